#pragma once

#include <QPointF>
#include <QRectF>

// The centre (mid x, mid y) of a rectangle.
inline QPointF RectGetCenter(const QRectF &rect)
{
    return QPointF(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
}
