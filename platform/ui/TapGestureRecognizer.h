#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

// Recognizes a tap (or several quick taps in one place): a touch that goes down and up
// without moving more than a few points. The tap's release is kept from the views below.
class TapGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = std::max(taps, 1); }

protected:
    bool touchBegan(const QPointF &global) override;
    bool touchMoved(const QPointF &global) override;
    bool touchEnded(const QPointF &global) override;

private:
    int m_tapsRequired = 1;
    int m_taps = 0;
    double m_lastTapTime = 0;
    QPointF m_start;
    bool m_moved = false;
};

} // namespace ui
