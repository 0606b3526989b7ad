#pragma once

#include <QRectF>

namespace ui {

// Distances inward from the four edges of a rectangle, in points.
struct EdgeInsets
{
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    QRectF inset(const QRectF &rect) const { return rect.adjusted(left, top, -right, -bottom); }
    bool operator==(const EdgeInsets &) const = default;
};

} // namespace ui
