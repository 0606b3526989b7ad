#pragma once

#include "platform/ui/Image.h"

// Images redrawn so that their pixels stand upright.
namespace OrientationFix {

// The same look with orientation up (an upright image is returned as it is).
ui::Image fixImageOrientationToOrientationUp(const ui::Image &image);

} // namespace OrientationFix
