#pragma once

#include <QGraphicsEffect>
#include <QPointer>

namespace ui {

class View;

// Draws a view (with its subviews) the way its layer settings ask: alpha, transform about
// the centre, shadow, clipping to rounded corners or a mask path, and a running transition.
// A view carries one only while one of these differs from the plain look.
class LayerEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit LayerEffect(View *view);

    // True when the view's look needs this effect at all.
    static bool isNeeded(const View *view);

    QRectF boundingRectFor(const QRectF &sourceRect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    QPointer<View> m_view;
};

} // namespace ui
