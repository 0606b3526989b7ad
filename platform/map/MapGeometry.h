#pragma once

#include "platform/location/LocationCoordinate2D.h"

// The map's flat projection (spherical Web Mercator): the whole world is a square of
// mapWorldWidth map points, x growing eastwards from 180° W, y southwards from 85.05° N.
// How many metres a map point covers depends on the latitude.
struct MapPoint
{
    double x = 0;
    double y = 0;

    bool operator==(const MapPoint &) const = default;
};

constexpr double mapWorldWidth = 268435456.0; // 2^28
// Web Mercator stops short of the poles, where the square ends.
constexpr double mapMaximumLatitude = 85.0511287798;

MapPoint mapPointForCoordinate(const LocationCoordinate2D &coordinate);
LocationCoordinate2D coordinateForMapPoint(const MapPoint &point);

// The straight distance between two map points in metres, with the scale of the earth's
// ellipsoid at the mean of their latitudes (east-west and north-south each their own).
double metersBetweenMapPoints(const MapPoint &from, const MapPoint &to);
// Metres an east-west map point covers at a latitude.
double metersPerMapPointAtLatitude(double latitude);
