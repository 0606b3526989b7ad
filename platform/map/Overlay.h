#pragma once

#include <QRectF>

// A shape laid over the map in map points; a renderer the delegate gives draws it.
class Overlay
{
public:
    virtual ~Overlay() = default;
    // The smallest rectangle of map points that holds the shape.
    virtual QRectF boundingMapRect() const = 0;
};
