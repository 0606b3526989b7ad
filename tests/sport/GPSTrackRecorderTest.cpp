#include "sport/gps/GPSTrackRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr LocationCoordinate2D origin{22.5125, 113.947};

LocationCoordinate2D northOf(const LocationCoordinate2D &from, double metres)
{
    // Newton steps on the latitude until the measured chord is the asked length.
    constexpr double step = 1e-4;
    const double metresPerDegree = GPSTrackRecorder::chordMetres(from, {from.latitude + step, from.longitude}) / step;
    LocationCoordinate2D to{from.latitude + metres / metresPerDegree, from.longitude};
    for (int round = 0; round < 4; ++round)
        to.latitude += (std::abs(metres) - GPSTrackRecorder::chordMetres(from, to)) / metresPerDegree
            * (metres < 0 ? -1 : 1);
    // Never a hair over: "exactly 5 m" must not pass for more.
    while (GPSTrackRecorder::chordMetres(from, to) > std::abs(metres))
        to.latitude = std::nextafter(to.latitude, from.latitude);
    return to;
}

Location fixAt(const LocationCoordinate2D &coordinate, double accuracy = 8)
{
    Location fix;
    fix.coordinate = coordinate;
    fix.horizontalAccuracy = accuracy;
    return fix;
}

} // namespace

TEST(GPSTrackRecorderTest, KeepsOnlyFixesWithAKnownAccuracyBelow70MetresAndARealCoordinate)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        LocationCoordinate2D coordinate;
        double accuracy;
        bool kept;
    } cases[] = {
        {"accurate", origin, 8, true},
        {"just under the limit", origin, 69.99, true},
        {"exactly 70 m", origin, 70.0, false},
        {"worse", origin, 70.01, false},
        {"zero accuracy", origin, 0, true},
        {"marked invalid", origin, -1, false},
        {"no accuracy", origin, nan, false},
        {"infinite", origin, infinity, false},
        {"latitude beyond the pole", {91, 113.9}, 8, false},
        {"longitude beyond 180", {22.5, 181}, 8, false},
        {"no coordinate", {nan, nan}, 8, false},
    };
    for (const auto &c : cases) {
        GPSTrackRecorder recorder;
        const auto result = recorder.addFix(fixAt(c.coordinate, c.accuracy));
        EXPECT_EQ(result != GPSTrackRecorder::FixResult::Refused, c.kept) << c.what;
        EXPECT_EQ(recorder.fixCount(), c.kept ? 1 : 0) << c.what;
    }
}

// Every second fix from the third measures the chord from the fix two back; the fix between
// is skipped, so a detour through it adds nothing, and an even count never measures.
TEST(GPSTrackRecorderTest, MeasuresOnOddCountsOverTheChordSkippingTheFixBetween)
{
    using R = GPSTrackRecorder::FixResult;
    GPSTrackRecorder recorder;
    const LocationCoordinate2D second = northOf(origin, 20.6);
    const LocationCoordinate2D third = northOf(second, 30.6);
    const struct {
        LocationCoordinate2D at;
        R result;
        qint64 distance;
    } steps[] = {
        {origin, R::Kept, 0},
        {northOf(origin, 500), R::Kept, 0}, // a detour the chord 0 → 2 never sees
        {second, R::Measured, 20},
        {northOf(origin, 900), R::Kept, 20},
        {third, R::Measured, 51}, // 20.6 + 30.6: fractions add before the truncation
    };
    for (const auto &step : steps) {
        EXPECT_EQ(recorder.addFix(fixAt(step.at)), step.result);
        EXPECT_EQ(recorder.distance(), step.distance);
    }
    // A refused fix changes neither the count nor the pairing.
    EXPECT_EQ(recorder.addFix(fixAt(origin, 80)), R::Refused);
    EXPECT_EQ(recorder.fixCount(), 5);
    recorder.clear();
    EXPECT_EQ(recorder.fixCount(), 0);
    EXPECT_EQ(recorder.distance(), 0);
}

// Chords of 5 m or less are dropped, not carried; the rest add up unrounded and the whole
// metres are truncated once (two chords of 5.9 m make 11 m).
TEST(GPSTrackRecorderTest, ChordsAround5MetresAndTruncationOnce)
{
    const struct {
        const char *what;
        QList<double> chords;
        qint64 distance;
    } cases[] = {
        {"just under 5 m", {4.99}, 0},
        {"exactly 5 m", {5.0}, 0},
        {"just over 5 m", {5.01}, 5},
        {"two of 5.9 m", {5.9, 5.9}, 11},
        {"dropped chords are not carried", {4.9, 4.9, 4.9}, 0},
        {"mixed", {5.5, 3.0, 5.6}, 11},
        {"many small fractions", {5.15, 5.15, 5.15, 5.15, 5.15, 5.15, 5.15, 5.15, 5.15, 5.15}, 51},
    };
    for (const auto &c : cases) {
        GPSTrackRecorder recorder;
        LocationCoordinate2D at = origin;
        recorder.addFix(fixAt(at));
        for (double chord : c.chords) {
            // Out 300 m east and back: the fix between lies far off the chord.
            recorder.addFix(fixAt({at.latitude, at.longitude + 0.003}));
            at = northOf(at, chord);
            recorder.addFix(fixAt(at));
        }
        EXPECT_EQ(recorder.distance(), c.distance) << c.what;
    }
}

// The chord is measured over the map's flat projection, which agrees with the distance
// along the earth to well under a percent over a few metres.
TEST(GPSTrackRecorderTest, ChordAgreesWithTheGroundDistance)
{
    for (double latitude : {0.0, 22.5, 60.0}) {
        const LocationCoordinate2D from{latitude, 10};
        const LocationCoordinate2D to{latitude + 0.0003, 10.0004};
        const double ground = distanceBetweenCoordinates(from, to);
        EXPECT_NEAR(GPSTrackRecorder::chordMetres(from, to), ground, ground * 0.01) << latitude;
    }
}
