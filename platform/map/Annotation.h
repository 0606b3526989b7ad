#pragma once

#include "platform/location/LocationCoordinate2D.h"

#include <QString>

// Something marked on the map at a coordinate: a pin the application adds, or the user's
// own location. The map shows each through an annotation view its delegate makes.
class Annotation
{
public:
    virtual ~Annotation() = default;
    virtual LocationCoordinate2D coordinate() const = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }
};
