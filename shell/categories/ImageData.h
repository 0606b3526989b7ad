#pragma once

#include "platform/ui/Image.h"

#include <QByteArray>

// Encoded image data; empty when the image cannot be encoded.
namespace ImageData {

QByteArray pngData(const ui::Image &image);
QByteArray jpgData(const ui::Image &image);
// JPEG at a quality clamped to [0, 1].
QByteArray jpgDataWithCompressionQuality(const ui::Image &image, double quality);
// PNG, or JPEG when no PNG can be made.
QByteArray imageData(const ui::Image &image);

} // namespace ImageData
