/*
 * Scales images by painting them, upright, into a new context of the target size; drawInto does
 * all drawing, and the callers differ only in the target rectangle and whether smoothing is on.
 */
#include "ScaleExt.h"

#include "shell/categories/ImageContext.h"

#include <QPainter>

namespace ScaleExt {

namespace {

ui::Image drawInto(const ui::Image &image, const QSizeF &size, const QRectF &target, bool smooth)
{
    QImage context = makeImageContext(size);
    if (context.isNull() || image.isNull())
        return {};
    QPainter painter(&context);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(target, image.uprightBitmap());
    painter.end();
    return ui::Image(context);
}

} // namespace

ui::Image resizeWithQuality(const ui::Image &image, qint32 quality, double rate)
{
    const QSizeF size = image.size() * rate;
    // Only InterpolationNone turns smoothing off; every other quality draws smoothed. Example: 100
    // x 50 at rate 0.5 gives 50 x 25.
    return drawInto(image, size, QRectF(QPointF(0, 0), size), quality != InterpolationNone);
}

ui::Image scaleToSize(const ui::Image &image, const QSizeF &size)
{
    return drawInto(image, size, QRectF(QPointF(0, 0), size), true);
}

ui::Image scaleImage(const ui::Image &image, const QSizeF &size)
{
    return scaleToSize(image, size);
}

ui::Image imageByScalingAndCroppingForSize(const ui::Image &image, const QSizeF &size)
{
    const QSizeF source = image.size();
    QPointF origin(0, 0);
    QSizeF scaled = size;
    if (source != size && !source.isEmpty()) {
        const double widthFactor = size.width() / source.width();
        const double heightFactor = size.height() / source.height();
        // The larger factor makes the image cover both sides. Example: a 200 x 100 source into 100
        // x 100 gives factors 0.5 and 1, so it is drawn 200 x 100 at x = -50 and the middle half
        // of its width shows.
        const double factor = std::max(widthFactor, heightFactor);
        scaled = source * factor;
        if (widthFactor > heightFactor)
            origin.setY((size.height() - scaled.height()) * 0.5);
        else if (widthFactor < heightFactor)
            origin.setX((size.width() - scaled.width()) * 0.5);
    }
    ui::Image result = drawInto(image, size, QRectF(origin, scaled), true);
    if (result.isNull())
        qWarning("could not scale image");
    return result;
}

} // namespace ScaleExt
