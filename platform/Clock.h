#pragma once

// The one source of the present moment: seconds since 1970-01-01 00:00:00 UTC, with the
// fraction of the current second. Tests switch it to a fixed value that only moves when
// they move it (directly, or through the scheduler's virtual time).
class Clock
{
public:
    static double now();

    static void setFixed(double secondsSince1970);
    static void advance(double seconds);
    static void useSystemClock();
    static bool isFixed();

    // Where the system clock is read while the clock is not fixed; null for the machine's
    // own wall clock. Tests put a clock here that ticks or is set between two readings.
    using Reading = double (*)();
    static void setSystemReading(Reading reading);
};
