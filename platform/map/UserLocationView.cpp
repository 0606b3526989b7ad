/*
 * Draws the user's location in a 36-point square. When asked, a translucent wedge is drawn first,
 * turned to the latest fix's course. Then either the view's image, centred, or a blue dot with a
 * white rim covers the wedge's inner end.
 */
#include "UserLocationView.h"

#include "UserLocation.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double viewSide = 36;
constexpr double dotDiameter = 16;
constexpr double rimWidth = 3;
const QColor dotColor(0x1A, 0x8C, 0xFF);
} // namespace

UserLocationView::UserLocationView(const std::shared_ptr<UserLocation> &userLocation)
    : AnnotationView(userLocation, QStringLiteral("userLocation"))
{
    setBounds(QRectF(0, 0, viewSide, viewSide));
}

void UserLocationView::setShowsHeadingIndicator(bool shows)
{
    m_showsHeading = shows;
    setNeedsDisplay();
}

void UserLocationView::drawRect(QPainter &painter, const QRectF &rect)
{
    const QPointF middle = bounds().center();
    const auto userLocation = std::static_pointer_cast<UserLocation>(annotation());
    const auto location = userLocation->location();
    // The wedge needs the indicator switched on, a first fix, and a course of zero or more; a
    // negative course is skipped.
    if (m_showsHeading && location && location->course >= 0) {
        painter.save();
        painter.translate(middle);
        // The painter turns clockwise in degrees from straight up, so a course of 90 points the
        // wedge to the right.
        painter.rotate(location->course);
        QPainterPath wedge;
        wedge.moveTo(0, -viewSide / 2);
        // The tip is at the square's top edge, 18 from the centre, and the base lies one point
        // above the dot, 9 from the centre.
        wedge.lineTo(-dotDiameter / 2, -dotDiameter / 2 - 1);
        wedge.lineTo(dotDiameter / 2, -dotDiameter / 2 - 1);
        wedge.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(dotColor.red(), dotColor.green(), dotColor.blue(), 170));
        painter.drawPath(wedge);
        painter.restore();
    }
    // The image is drawn at its own size, centred, without scaling.
    if (!image().isNull()) {
        const QSizeF size = image().size();
        image().draw(painter, QRectF(middle - QPointF(size.width() / 2, size.height() / 2), size));
        Q_UNUSED(rect);
        return;
    }
    // The 3-point pen is centred on the dot's edge, so the rim reaches 9.5 from the centre and
    // covers the wedge's base.
    painter.setPen(QPen(Qt::white, rimWidth));
    painter.setBrush(dotColor);
    painter.drawEllipse(middle, dotDiameter / 2, dotDiameter / 2);
}
