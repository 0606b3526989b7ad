#pragma once

#include "LocationCoordinate2D.h"

#include <QString>

// A question to the geo search client: the address at a point. The tag is the asker's
// own text and comes back unchanged with the answer.
struct ReverseGeocodeRequest
{
    LocationCoordinate2D location;
    qint64 radius = 1000;          // metres searched around the point
    bool requireExtension = false; // ask for streets and points of interest too
    QString tag;
};
