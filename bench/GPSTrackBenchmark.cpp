// A GPS workout's cost per fix (acceptance and the chord) and of writing its track text,
// over workouts of 1,000, 10,000 and 50,000 fixes about 5 m apart; and the cost of showing a
// stored one: reading its track text, smoothing it and building the line drawn on the map.

#include "platform/map/Polyline.h"
#include "sport/gps/GPSPointsString.h"
#include "sport/gps/GPSTrackSmoothing.h"
#include "sport/gps/GPSTrackRecorder.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

namespace {

// Fixes step 4e-5 degrees of latitude apart (about 4.4 m) with longitude cycling over 50 values,
// and 4 s apart in time; accuracy runs from 5 to 11 and altitude from 10 to 22.
QList<Location> walkOf(qint64 count)
{
    QList<Location> fixes;
    fixes.reserve(count);
    for (qint64 index = 0; index < count; ++index) {
        Location fix;
        fix.coordinate = {22.5 + double(index) * 4e-5, 113.9 + double(index % 50) * 1e-5};
        fix.horizontalAccuracy = 5 + double(index % 7);
        fix.altitude = 10 + double(index % 13);
        fix.speed = 1.4;
        fix.timestamp = 1462852800.0 + double(index) * 4;
        fixes.append(fix);
    }
    return fixes;
}

void BM_FixHandling(benchmark::State &state)
{
    // Built before the loop, so generating the fixes is not timed.
    const QList<Location> fixes = walkOf(state.range(0));
    for (auto _ : state) {
        // A new recorder each iteration, so every run starts from an empty track.
        GPSTrackRecorder recorder;
        for (const Location &fix : fixes)
            recorder.addFix(fix);
        benchmark::DoNotOptimize(recorder.distance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // kIsRate divides the total fix count by the time and kInvert turns that into seconds per fix.
    state.counters["time_per_fix"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TrackText(benchmark::State &state)
{
    const QList<Location> fixes = walkOf(state.range(0));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString text = GPSPointsString::fromLocations(fixes);
        // The UTF-8 conversion lies inside the timed loop, so its cost is counted.
        bytes = text.toUtf8().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_point"] = double(bytes) / double(state.range(0));
}

void BM_StoredTrackDisplay(benchmark::State &state)
{
    const QString text = GPSPointsString::fromLocations(walkOf(state.range(0)));
    // Hides the default category's debug lines for the loop; the empty rules set afterwards drop
    // this filter again.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); // the smoothing's counts
    qsizetype drawn = 0;
    for (auto _ : state) {
        const QVariantList smoothed = GPSTrackSmoothing::parseLocationPointInfoWithArray(GPSTrackSmoothing::storedPoints(text));
        const QList<LocationCoordinate2D> coordinates = GPSTrackSmoothing::coordinates(smoothed);
        const auto line = Polyline::polylineWithCoordinates(coordinates, coordinates.size());
        drawn = line->coordinates().size();
        benchmark::DoNotOptimize(drawn);
    }
    QLoggingCategory::setFilterRules(QString());
    // Taken from the last iteration.
    state.counters["points_drawn"] = double(drawn);
}

} // namespace

BENCHMARK(BM_StoredTrackDisplay)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixHandling)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackText)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Supplies main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
