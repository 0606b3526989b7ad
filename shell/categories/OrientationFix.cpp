/*
 * Redraws an image's pixels upright at the same scale; upright or null images return unchanged.
 */
#include "OrientationFix.h"

namespace OrientationFix {

ui::Image fixImageOrientationToOrientationUp(const ui::Image &image)
{
    if (image.orientation() == ui::ImageOrientation::Up || image.isNull())
        return image;
    return ui::Image(image.uprightBitmap(), image.scale());
}

} // namespace OrientationFix
