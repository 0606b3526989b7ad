#pragma once

#include "LocationCoordinate2D.h"

// One position fix of the phone. Negative accuracies, speed or course mean "not known", as
// on the phone; the time stamp is the moment the fix was delivered (seconds since 1970).
struct Location
{
    LocationCoordinate2D coordinate;
    double altitude = 0;           // metres above sea level
    double horizontalAccuracy = -1; // metres
    double verticalAccuracy = -1;   // metres
    double speed = -1;              // metres a second
    double course = -1;             // degrees clockwise from north
    double timestamp = 0;

    // The distance along the earth's surface to another fix, in metres.
    double distanceFromLocation(const Location &other) const;
};

// The great-circle distance between two coordinates, in metres.
double distanceBetweenCoordinates(const LocationCoordinate2D &from, const LocationCoordinate2D &to);
