#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

// Recognizes a drag: begins once the touch has moved a few points, then reports each move
// (translation since the start or the last reset) until the touch lifts. Once begun, the
// drag is kept from the views below.
class PanGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;

    // Distance moved since the start (or the last setTranslation), in the view's coordinates.
    QPointF translationInView(const View *view) const;
    void setTranslation(const QPointF &translation, const View *view);
    // Points a second, over the last moves.
    QPointF velocityInView(const View *view) const;

protected:
    bool touchBegan(const QPointF &global) override;
    bool touchMoved(const QPointF &global) override;
    bool touchEnded(const QPointF &global) override;

private:
    QPointF m_origin; // global position where the translation is zero
    QPointF m_current;
    QPointF m_previous;
    double m_previousTime = 0;
    double m_currentTime = 0;
};

} // namespace ui
