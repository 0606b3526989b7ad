#pragma once

#include "platform/ui/Image.h"

#include <QColor>
#include <QSizeF>

// Plain-colour images, stretchable from their middle.
namespace ColorCreation {

// A 4 x 4 image of the colour.
ui::Image imageWithColor(const QColor &color);
// An image of the size filled with the colour, resizable (stretching) with cap insets of
// trunc(h − 1) / 2 above and below and trunc(w − 1) / 2 at the sides.
ui::Image imageWithColor(const QColor &color, const QSizeF &size);
ui::Image imageWithColorHexValue(qint64 hex);
ui::Image imageWithColorHexValue(qint64 hex, const QSizeF &size);
// The colour of a 0xRRGGBB integer, opaque.
QColor colorWithHexValue(qint64 hex);

} // namespace ColorCreation
