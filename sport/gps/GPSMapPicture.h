#pragma once

namespace ui {
class Image;
}

// The map picture a GPS workout keeps: one larger than 600,000 square points is redrawn at
// scale 1 with the same proportions and 600,000 pixels; a smaller one stays as it is.
namespace GPSMapPicture {

constexpr double largestArea = 600000.0;

ui::Image reducedForAlbum(const ui::Image &picture);

} // namespace GPSMapPicture
