#include "MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// WGS 84: equatorial radius and first eccentricity squared.
constexpr double semiMajorAxis = 6378137.0;
constexpr double eccentricitySquared = 0.00669437999014;
constexpr double pi = std::numbers::pi;
constexpr double mapPointsPerRadian = mapWorldWidth / (2 * pi);

double mapGeometryRadians(double degrees)
{
    return degrees * pi / 180.0;
}

double degrees(double mapGeometryRadians)
{
    return mapGeometryRadians * 180.0 / pi;
}

// Radii of curvature of the ellipsoid at a latitude: along the meridian, and across it.
double meridianRadius(double latitude)
{
    const double s = std::sin(mapGeometryRadians(latitude));
    return semiMajorAxis * (1 - eccentricitySquared) / std::pow(1 - eccentricitySquared * s * s, 1.5);
}

double primeVerticalRadius(double latitude)
{
    const double s = std::sin(mapGeometryRadians(latitude));
    return semiMajorAxis / std::sqrt(1 - eccentricitySquared * s * s);
}

} // namespace

MapPoint mapPointForCoordinate(const LocationCoordinate2D &coordinate)
{
    const double latitude = std::clamp(coordinate.latitude, -mapMaximumLatitude, mapMaximumLatitude);
    const double mercator = std::log(std::tan(pi / 4 + mapGeometryRadians(latitude) / 2));
    return {(coordinate.longitude + 180.0) / 360.0 * mapWorldWidth, mapWorldWidth / 2 - mercator * mapPointsPerRadian};
}

LocationCoordinate2D coordinateForMapPoint(const MapPoint &point)
{
    const double mercator = (mapWorldWidth / 2 - point.y) / mapPointsPerRadian;
    return {degrees(2 * std::atan(std::exp(mercator)) - pi / 2), point.x / mapWorldWidth * 360.0 - 180.0};
}

double metersPerMapPointAtLatitude(double latitude)
{
    return primeVerticalRadius(latitude) * std::cos(mapGeometryRadians(latitude)) / mapPointsPerRadian;
}

double metersBetweenMapPoints(const MapPoint &from, const MapPoint &to)
{
    const double latitude = (coordinateForMapPoint(from).latitude + coordinateForMapPoint(to).latitude) / 2;
    // The Mercator stretch is the same both ways on the sphere; the ellipsoid's two radii
    // turn it into metres east-west and north-south.
    const double east = (to.x - from.x) * metersPerMapPointAtLatitude(latitude);
    const double north =
        (to.y - from.y) * meridianRadius(latitude) * std::cos(mapGeometryRadians(latitude)) / mapPointsPerRadian;
    return std::hypot(east, north);
}
