#pragma once

#include "GeoPlace.h"
#include "LocationError.h"

// An answer of the simulated geocoders. Tests order them for the next requests of either
// kind: a place (its names may be empty), no result, a failure, or no answer at all.
// Unmapped is the table's own answer for a point far from every place.
struct ScriptedGeoAnswer
{
    enum class Kind { Place, NoResult, Failure, Silence, Unmapped };

    Kind kind = Kind::Place;
    GeoPlace place;
    LocationError error = LocationError::Network;
    double delaySeconds = -1; // below 0: the usual delay

    static ScriptedGeoAnswer placeAnswer(const GeoPlace &place, double delaySeconds = -1)
    {
        return {Kind::Place, place, LocationError::Network, delaySeconds};
    }
    static ScriptedGeoAnswer noResult() { return {Kind::NoResult, {}, LocationError::GeocodeFoundNoResult, -1}; }
    static ScriptedGeoAnswer failure(LocationError error) { return {Kind::Failure, {}, error, -1}; }
    static ScriptedGeoAnswer silence() { return {Kind::Silence, {}, LocationError::Network, -1}; }
};
