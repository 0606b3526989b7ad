#pragma once

#include "platform/Clock.h"

#include <QDateTime>

#include <atomic>

// While it lives, the clock is the machine's wall clock moved by a different offset at every
// reading: a clock that ticks, or is set by its user, between any two readings. The offsets
// follow a fixed pattern of up to `amplitude` seconds either way, so a run is repeatable.
class WanderingClock
{
public:
    explicit WanderingClock(double amplitude)
    {
        s_amplitude = amplitude;
        s_readings = 0;
        Clock::useSystemClock();
        Clock::setSystemReading(&reading);
    }
    ~WanderingClock() { Clock::setSystemReading(nullptr); }
    WanderingClock(const WanderingClock &) = delete;
    WanderingClock &operator=(const WanderingClock &) = delete;

private:
    static double reading()
    {
        // Seven steps, so that the pattern never lines up with a fixed number of readings.
        static constexpr double pattern[] = {0, 1, -0.5, 0.25, -1, 0.75, -0.25};
        const unsigned step = s_readings.fetch_add(1) % 7;
        return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 + s_amplitude * pattern[step];
    }

    static inline std::atomic<double> s_amplitude{0};
    static inline std::atomic<unsigned> s_readings{0};
};
