#pragma once

#include "Location.h"
#include "LocationAuthorizationStatus.h"
#include "LocationError.h"

#include <QList>

class LocationManager;

// What a location manager tells its delegate, on the main thread; every method is optional.
class LocationManagerDelegate
{
public:
    virtual ~LocationManagerDelegate() = default;

    // The user (or the settings) changed whether the application may locate the phone.
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager *, LocationAuthorizationStatus) {}
    // New fixes, oldest first; the last one is the current position.
    virtual void locationManagerDidUpdateLocations(LocationManager *, const QList<Location> &) {}
    // No position can be given now (Denied: the user refused; updates then stop).
    virtual void locationManagerDidFailWithError(LocationManager *, LocationError) {}
};
