#pragma once

#include "platform/location/LocationManager.h"
#include "platform/location/LocationManagerDelegate.h"
#include "platform/location/SimulatedLocation.h"

#include <QByteArray>
#include <QList>

// Writes down what a location manager tells its delegate.
class RecordingLocationDelegate : public LocationManagerDelegate
{
public:
    void locationManagerDidChangeAuthorizationStatus(LocationManager *, LocationAuthorizationStatus status) override
    {
        statuses << status;
    }
    void locationManagerDidUpdateLocations(LocationManager *, const QList<Location> &locations) override
    {
        fixes << locations;
    }
    void locationManagerDidFailWithError(LocationManager *, LocationError error) override { errors << error; }

    QList<LocationAuthorizationStatus> statuses;
    QList<Location> fixes;
    QList<LocationError> errors;
};

// A manager that updates from the moment it is made, with its delegate.
struct UpdatingManager
{
    UpdatingManager()
    {
        manager.setDelegate(&heard);
        manager.startUpdatingLocation();
    }
    RecordingLocationDelegate heard;
    LocationManager manager;
};

// An NMEA sentence from its body (between "$" and "*"), with its checksum.
inline QByteArray nmeaSentence(const QByteArray &body)
{
    quint8 checksum = 0;
    for (char c : body)
        checksum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(checksum, 16).rightJustified(2, '0').toUpper();
}

inline Location fixAt(double latitude, double longitude, double accuracy = 5)
{
    Location fix;
    fix.coordinate = {latitude, longitude};
    fix.horizontalAccuracy = accuracy;
    return fix;
}

// Degrees of latitude for a distance north, near enough for tests over a few metres.
constexpr double degreesPerMetreNorth = 1.0 / 111195.0;
