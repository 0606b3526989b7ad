/*
 * Draws and toggles the on/off switch. Its size is fixed at switchSize whatever frame or fit is
 * asked for, and setOn stores the state and repaints without animating. A touch released inside
 * flips it and sends ValueChanged.
 */
#include "Switch.h"

#include <QPainter>

namespace ui {

namespace {
const QSizeF switchSize(51, 31);
} // namespace

// Only the frame's origin is kept; the size is always switchSize.
Switch::Switch(const QRectF &frame)
    : Control(QRectF(frame.topLeft(), switchSize))
{
}

QSizeF Switch::sizeThatFits(const QSizeF &size) const
{
    Q_UNUSED(size);
    return switchSize;
}

void Switch::setOn(bool on, bool animated)
{
    Q_UNUSED(animated);
    m_on = on;
    update();
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTintColor = color;
    update();
}

void Switch::endTracking(const QPointF &point, bool inside)
{
    Q_UNUSED(point);
    // A touch ending outside changes nothing and sends nothing.
    if (!inside)
        return;
    setOn(!m_on, true);
    sendActionsForControlEvents(ValueChanged);
}

void Switch::drawRect(QPainter &painter, const QRectF &rect)
{
    const QRectF track = QRectF(rect.topLeft(), switchSize).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    painter.setPen(m_on ? QPen(Qt::NoPen) : QPen(QColor(0xE5, 0xE5, 0xE5), 1.5));
    painter.setBrush(m_on ? m_onTintColor : QColor(Qt::white));
    if (!enabled())
        painter.setOpacity(0.5);
    painter.drawRoundedRect(track, radius, radius);
    const double knob = track.height() - 2;
    // The track is 30 points high after the half-point inset, so the knob is 28 across and sits
    // one point in from the right end when on, the left end when off.
    const QPointF centre(m_on ? track.right() - 1 - knob / 2 : track.left() + 1 + knob / 2, track.center().y());
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, knob / 2, knob / 2);
}

} // namespace ui
