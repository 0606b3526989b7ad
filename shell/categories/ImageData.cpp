/*
 * Encodes an image as PNG or JPEG bytes through the image's own encoders; imageData falls back to
 * maximum-quality JPEG when PNG yields nothing.
 */
#include "ImageData.h"

#include <algorithm>

namespace ImageData {

QByteArray pngData(const ui::Image &image)
{
    return image.pngData();
}

QByteArray jpgData(const ui::Image &image)
{
    return image.jpegData(1.0);
}

QByteArray jpgDataWithCompressionQuality(const ui::Image &image, double quality)
{
    return image.jpegData(std::clamp(quality, 0.0, 1.0));
}

QByteArray imageData(const ui::Image &image)
{
    const QByteArray png = pngData(image);
    return png.isEmpty() ? jpgData(image) : png;
}

} // namespace ImageData
