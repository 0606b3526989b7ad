/*
 * Keeps the fixed flag, the fixed value and an optional reading function in atomics, so now() can
 * be called from any thread. now() prefers the fixed value, then the set reading, then the wall
 * clock.
 */
#include "Clock.h"

#include <QDateTime>

#include <atomic>

namespace {
std::atomic<bool> fixed{false};
std::atomic<double> fixedValue{0.0};
std::atomic<Clock::Reading> systemReading{nullptr};
} // namespace

double Clock::now()
{
    if (fixed.load())
        return fixedValue.load();
    if (const Reading reading = systemReading.load())
        return reading();
    // The milliseconds become seconds with a fraction: 12345 ms gives 12.345.
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void Clock::setFixed(double secondsSince1970)
{
    // The value is stored before the flag, so a reader that sees the flag set also sees the new
    // value.
    fixedValue.store(secondsSince1970);
    fixed.store(true);
}

void Clock::advance(double seconds)
{
    // Advancing a clock that is not fixed first freezes it at the current reading.
    if (!fixed.load())
        setFixed(now());
    fixedValue.store(fixedValue.load() + seconds);
}

void Clock::useSystemClock()
{
    fixed.store(false);
}

bool Clock::isFixed()
{
    return fixed.load();
}

void Clock::setSystemReading(Reading reading)
{
    systemReading.store(reading);
}
