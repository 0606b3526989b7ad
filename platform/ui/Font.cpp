/*
 * Builds QFonts whose pixel size is the requested size in points, so one point draws as one
 * logical pixel.
 */
#include "Font.h"

#include <QFontDatabase>

#include <cmath>

namespace ui::Font {

QFont withSize(const QFont &font, double size)
{
    QFont sized = font;
    // Rounded to the nearest whole pixel, at least 1: 12.5 gives 13, and 0.4 gives 1.
    sized.setPixelSize(std::max(1, int(std::lround(size))));
    return sized;
}

QFont systemFont(double size)
{
    return withSize(QFontDatabase::systemFont(QFontDatabase::GeneralFont), size);
}

QFont boldSystemFont(double size)
{
    QFont font = systemFont(size);
    font.setBold(true);
    return font;
}

QFont fontWithName(const QString &family, double size)
{
    QFont font(family);
    return withSize(font, size);
}

double pointSize(const QFont &font)
{
    // Fonts made here carry a pixel size; a font sized in points reports pixelSize as -1 and falls
    // through to its point size.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF();
}

} // namespace ui::Font
