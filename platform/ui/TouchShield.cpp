/*
 * Accepting each press, move and release keeps Qt from passing them on to the widget beneath the
 * shield.
 */
#include "TouchShield.h"

#include <QMouseEvent>

namespace ui {

TouchShield::TouchShield(const QRectF &frame)
    : View(frame)
{
}

void TouchShield::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TouchShield::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void TouchShield::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace ui
