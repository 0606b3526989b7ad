/*
 * Lists the error codes the location layer reports and gives each a short English text for logs or
 * the screen.
 */
#pragma once

#include <QString>

// Why the location layer could not answer; the phone's error codes.
enum class LocationError {
    LocationUnknown = 0,
    Denied = 1,
    Network = 2,
    GeocodeFoundNoResult = 8,
    GeocodeCanceled = 10,
};

inline QString locationErrorDescription(LocationError error)
{
    switch (error) {
    case LocationError::LocationUnknown:
        return QStringLiteral("The position is not known");
    case LocationError::Denied:
        return QStringLiteral("Location access is denied");
    case LocationError::Network:
        return QStringLiteral("The network is not reachable");
    case LocationError::GeocodeFoundNoResult:
        return QStringLiteral("No place was found");
    case LocationError::GeocodeCanceled:
        return QStringLiteral("The lookup was cancelled");
    }
    // Reached only for a value outside the named ones, such as an integer cast into the enum,
    // since every named case returns first.
    return QStringLiteral("Unknown location error");
}
