#pragma once

#include <QImage>
#include <QSizeF>

#include <cmath>

// A bitmap to draw an image into, the phone's image context: not opaque, `scale` pixels a
// point (1 for the image operations, the screen's scale for view snapshots). A size with
// no area gives a null image.
inline QImage makeImageContext(const QSizeF &size, double scale = 1.0)
{
    const QSize pixels(int(std::ceil(size.width() * scale - 1e-9)), int(std::ceil(size.height() * scale - 1e-9)));
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    QImage context(pixels, QImage::Format_ARGB32_Premultiplied);
    context.setDevicePixelRatio(scale);
    context.fill(Qt::transparent);
    return context;
}
