#pragma once

#include <QColor>
#include <QImage>

#include <cstdlib>

// A picture whose left half is red and right half blue: shows whether it was turned or
// mirrored on its way.
inline QImage redBlueHalves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

// Close enough to a colour after a JPEG round trip.
inline bool nearColour(const QColor &pixel, const QColor &expected)
{
    return std::abs(pixel.red() - expected.red()) < 40 && std::abs(pixel.green() - expected.green()) < 40
           && std::abs(pixel.blue() - expected.blue()) < 40;
}
