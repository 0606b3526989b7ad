/*
 * Checks the map projection's helpers against fixed values. Map points are made from coordinates,
 * and the metres between them are compared with published degree lengths. Over a few metres they
 * are also compared with the great-circle distance. The test also reads a coordinate back from its
 * map point and checks the corners of the world square, including a pole clamped to a finite
 * point.
 */
#include "platform/location/Location.h"
#include "platform/map/MapGeometry.h"

#include <gtest/gtest.h>

TEST(MapGeometryTest, MetersBetweenMapPointsMatchKnownDistancesAtTheEquatorAndAt60North)
{
    // Lengths of one degree on the WGS 84 ellipsoid, as surveying tables give them.
    const struct {
        const char *what;
        LocationCoordinate2D from, to;
        double knownMetres;
    } cases[] = {
        {"a degree of longitude on the equator", {0, 10}, {0, 11}, 111320},
        {"a degree of latitude at the equator", {-0.5, 10}, {0.5, 10}, 110574},
        {"a degree of longitude at 60° N", {60, 24}, {60, 25}, 55800},
        {"a degree of latitude at 60° N", {59.5, 24}, {60.5, 24}, 111412},
    };
    // Each case is measured in both directions, and SCOPED_TRACE names the case in any failure.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const double metres = metersBetweenMapPoints(mapPointForCoordinate(c.from), mapPointForCoordinate(c.to));
        // The tolerance is half a percent of the known length, e.g. about 557 m for the 111320 m
        // degree on the equator.
        EXPECT_NEAR(metres, c.knownMetres, c.knownMetres * 0.005);
        // Swapping the two ends must give exactly the same distance, not merely a near one.
        EXPECT_DOUBLE_EQ(metres, metersBetweenMapPoints(mapPointForCoordinate(c.to), mapPointForCoordinate(c.from)));
    }
}

TEST(MapGeometryTest, ShortStepsAgreeWithTheGreatCircleAndPointsRoundTrip)
{
    const LocationCoordinate2D start{22.5125, 113.947};
    const LocationCoordinate2D fiveMetresEast{22.5125, 113.947 + 5 / 102800.0};
    // Over a step this short, the map distance and the great-circle distance may differ by at most
    // 2 cm.
    EXPECT_NEAR(metersBetweenMapPoints(mapPointForCoordinate(start), mapPointForCoordinate(fiveMetresEast)),
                distanceBetweenCoordinates(start, fiveMetresEast), 0.02);

    const MapPoint point = mapPointForCoordinate(start);
    const LocationCoordinate2D back = coordinateForMapPoint(point);
    EXPECT_NEAR(back.latitude, start.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, start.longitude, 1e-9);
    // The square's corners and middle.
    EXPECT_EQ(mapPointForCoordinate({0, 0}), (MapPoint{mapWorldWidth / 2, mapWorldWidth / 2}));
    EXPECT_NEAR(mapPointForCoordinate({mapMaximumLatitude, -180}).y, 0, 1);
    EXPECT_NEAR(mapPointForCoordinate({90, -180}).y, 0, 1); // clamped, not infinite
}
