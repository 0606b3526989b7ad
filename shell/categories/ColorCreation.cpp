/*
 * Makes plain-colour images: a transparent bitmap is filled with the colour and turned into a
 * stretchable image, and the hex forms decode the colour first.
 */
#include "ColorCreation.h"

#include "shell/categories/ImageContext.h"

#include <cmath>

namespace ColorCreation {

ui::Image imageWithColor(const QColor &color)
{
    return imageWithColor(color, QSizeF(4, 4));
}

ui::Image imageWithColor(const QColor &color, const QSizeF &size)
{
    QImage context = makeImageContext(size);
    // A size with no area returns an empty image.
    if (context.isNull())
        return {};
    context.fill(color);
    // Differences in double precision, truncated and halved in single precision.
    const float vertical = std::trunc(float(size.height() - 1)) / 2.0f;
    const float horizontal = std::trunc(float(size.width() - 1)) / 2.0f;
    const ui::EdgeInsets caps{vertical, horizontal, vertical, horizontal};
    return ui::Image(context).resizableImage(caps, ui::ImageResizingMode::Stretch);
}

ui::Image imageWithColorHexValue(qint64 hex)
{
    return imageWithColor(colorWithHexValue(hex));
}

ui::Image imageWithColorHexValue(qint64 hex, const QSizeF &size)
{
    return imageWithColor(colorWithHexValue(hex), size);
}

QColor colorWithHexValue(qint64 hex)
{
    return QColor::fromRgbF(double((hex & 0xFF0000) >> 16) / 255.0, double((hex & 0xFF00) >> 8) / 255.0,
                            double(hex & 0xFF) / 255.0, 1.0);
}

} // namespace ColorCreation
