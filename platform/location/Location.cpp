/*
 * Measures distances along a sphere of the earth's mean radius with the haversine formula; a fix's
 * distance is the distance between the two coordinates.
 */
#include "Location.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double meanEarthRadius = 6371008.8; // metres
double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
} // namespace

double Location::distanceFromLocation(const Location &other) const
{
    return distanceBetweenCoordinates(coordinate, other.coordinate);
}

double distanceBetweenCoordinates(const LocationCoordinate2D &from, const LocationCoordinate2D &to)
{
    // Haversine: well conditioned for the few metres between neighbouring fixes.
    const double dLatitude = radians(to.latitude - from.latitude);
    const double dLongitude = radians(to.longitude - from.longitude);
    const double a = std::pow(std::sin(dLatitude / 2), 2)
        + std::cos(radians(from.latitude)) * std::cos(radians(to.latitude)) * std::pow(std::sin(dLongitude / 2), 2);
    // The clamp keeps asin's argument at most 1 when rounding pushes sqrt(a) just above it for
    // nearly opposite points; the result is then half the circumference, about 20,015 km.
    return 2 * meanEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}
