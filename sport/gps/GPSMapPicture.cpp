/*
 * Scales an oversized map picture down by the square root of the area ratio.
 */
#include "GPSMapPicture.h"

#include "platform/ui/Image.h"
#include "shell/categories/ScaleExt.h"

#include <cmath>

namespace GPSMapPicture {

ui::Image reducedForAlbum(const ui::Image &picture)
{
    const QSizeF size = picture.size();
    const double area = size.width() * size.height();
    if (area <= largestArea)
        return picture;
    // For 1200×1000 (1,200,000), the factor √0.5 ≈ 0.7071 gives about 848.5×707.1, close to
    // 600,000.
    const double factor = std::sqrt(largestArea / area);
    return ScaleExt::scaleToSize(picture, size * factor);
}

} // namespace GPSMapPicture
