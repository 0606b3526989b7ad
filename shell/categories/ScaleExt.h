#pragma once

#include "platform/ui/Image.h"

#include <QSizeF>

// Scaling images (scale 1: the result's pixel size is its point size).
namespace ScaleExt {

// The platform's interpolation qualities.
enum InterpolationQuality : qint32 {
    InterpolationDefault = 0,
    InterpolationNone = 1,
    InterpolationLow = 2,
    InterpolationMedium = 4,
    InterpolationHigh = 3,
};

// A copy at (w × rate, h × rate), drawn with the given interpolation quality.
ui::Image resizeWithQuality(const ui::Image &image, qint32 quality, double rate);
// The image stretched to the size (its aspect ratio is not kept).
ui::Image scaleToSize(const ui::Image &image, const QSizeF &size);
ui::Image scaleImage(const ui::Image &image, const QSizeF &size);
// Scaled to fill the size and cut evenly on the axis that overflows; a null image (and a
// log line) when nothing could be drawn.
ui::Image imageByScalingAndCroppingForSize(const ui::Image &image, const QSizeF &size);

} // namespace ScaleExt
