/*
 * Draws the standard pin by hand: a grey needle, then a head filled in the pin colour with a
 * darker outline, then a small translucent highlight on the head. When the view has an image, the
 * base class draws that instead. The constructor sizes the view to the pin and lifts it by half
 * its height.
 */
#include "PinAnnotationView.h"

#include <QPainter>

namespace {
constexpr double headDiameter = 14;

// Red falls through to the shared return after the switch, as does any value outside the three
// cases, so those draw in the red colour.
QColor colorOf(PinAnnotationView::PinColor color)
{
    switch (color) {
    case PinAnnotationView::PinColor::Green:
        return QColor(0x3C, 0xB3, 0x4A);
    case PinAnnotationView::PinColor::Purple:
        return QColor(0x9B, 0x4D, 0xCA);
    case PinAnnotationView::PinColor::Red:
        break;
    }
    return QColor(0xE5, 0x39, 0x35);
}
} // namespace

PinAnnotationView::PinAnnotationView(std::shared_ptr<Annotation> annotation, const QString &reuseIdentifier)
    : AnnotationView(std::move(annotation), reuseIdentifier)
{
    // With bounds of 16 by 32 and an offset of −16 in y, the bottom edge of the view lands on the
    // coordinate.
    setBounds(QRectF(0, 0, pinWidth, pinHeight));
    // The needle's tip, not the view's middle, sits on the coordinate.
    setCenterOffset(QPointF(0, -pinHeight / 2));
}

void PinAnnotationView::setPinColor(PinColor color)
{
    m_pinColor = color;
    // The view is marked for redraw because the colour is only read in drawRect.
    setNeedsDisplay();
}

void PinAnnotationView::drawRect(QPainter &painter, const QRectF &rect)
{
    if (!image().isNull()) {
        AnnotationView::drawRect(painter, rect);
        return;
    }
    const QRectF frame = bounds();
    const double middle = frame.center().x();
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 2, Qt::SolidLine, Qt::RoundCap));
    // The needle starts at y 13, inside the head (y 1 to 15), and is drawn first so the head
    // covers its top end.
    painter.drawLine(QPointF(middle, headDiameter - 1), QPointF(middle, frame.bottom() - 1));
    painter.setPen(QPen(colorOf(m_pinColor).darker(140), 1));
    painter.setBrush(colorOf(m_pinColor));
    painter.drawEllipse(QRectF(middle - headDiameter / 2, 1, headDiameter, headDiameter));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    // With the middle at x 8, the highlight spans x 3.5 to about 8.2 from y 3.5, in the upper left
    // of the head.
    painter.drawEllipse(QRectF(middle - headDiameter / 4 - 1, 3.5, headDiameter / 3, headDiameter / 3));
}
