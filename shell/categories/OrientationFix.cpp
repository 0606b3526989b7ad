#include "OrientationFix.h"

#include <QPainter>
#include <QTransform>

#include <numbers>

namespace OrientationFix {

ui::Image fixImageOrientationToOrientationUp(const ui::Image &image)
{
    using ui::ImageOrientation;
    const ImageOrientation orientation = image.orientation();
    if (orientation == ImageOrientation::Up || image.isNull())
        return image;
    const double w = image.size().width(), h = image.size().height();

    // The transform is built in the bitmap context's own coordinates, where y grows upward.
    QTransform transform;
    switch (orientation) {
    case ImageOrientation::Down:
    case ImageOrientation::DownMirrored:
        transform.translate(w, h);
        transform.rotateRadians(std::numbers::pi);
        break;
    case ImageOrientation::Left:
    case ImageOrientation::LeftMirrored:
        transform.translate(w, 0);
        transform.rotateRadians(std::numbers::pi / 2);
        break;
    case ImageOrientation::Right:
    case ImageOrientation::RightMirrored:
        transform.translate(0, h);
        transform.rotateRadians(-std::numbers::pi / 2);
        break;
    default:
        break;
    }
    switch (orientation) {
    case ImageOrientation::UpMirrored:
    case ImageOrientation::DownMirrored:
        transform.translate(w, 0);
        transform.scale(-1, 1);
        break;
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        transform.translate(h, 0);
        transform.scale(-1, 1);
        break;
    default:
        break;
    }

    QImage context(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    context.fill(Qt::transparent);
    QPainter painter(&context);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on, y grows upward as in the bitmap context; the transform follows.
    painter.translate(0, h);
    painter.scale(1, -1);
    painter.setTransform(transform, true);
    const bool sideways = orientation == ImageOrientation::Left || orientation == ImageOrientation::Right
        || orientation == ImageOrientation::LeftMirrored || orientation == ImageOrientation::RightMirrored;
    const QRectF target = sideways ? QRectF(0, 0, h, w) : QRectF(0, 0, w, h);
    // The stored pixels are drawn into the target the bitmap context's way: top row at top y.
    painter.translate(target.left(), target.bottom());
    painter.scale(1, -1);
    painter.drawImage(QRectF(QPointF(0, 0), target.size()), image.bitmap());
    painter.end();
    return ui::Image(context);
}

} // namespace OrientationFix
