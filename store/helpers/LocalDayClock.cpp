#include "LocalDayClock.h"

#include "store/helpers/LocalCalendar.h"

namespace {

constexpr qint64 lastSecondOfDay = 24 * 3600 - 1;

} // namespace

LocalDayClock::LocalDayClock(qint64 timeStamp)
    : m_timeStamp(timeStamp)
{
    // Both ends of the day as the calendar gives them: on a change day they are an hour
    // more or less apart, or their offsets differ.
    const qint64 midnight = LocalCalendar::clockTimeOnDay(timeStamp, 0);
    const qint64 last = LocalCalendar::clockTimeOnDay(timeStamp, lastSecondOfDay);
    m_midnight = midnight;
    m_oneOffset = midnight != 0 && last - midnight == lastSecondOfDay
        && LocalCalendar::offsetFromUtc(midnight) == LocalCalendar::offsetFromUtc(last);
}

qint64 LocalDayClock::clockTime(qint64 secondsOfClock) const
{
    if (m_oneOffset && secondsOfClock >= 0 && secondsOfClock <= lastSecondOfDay)
        return m_midnight + secondsOfClock;
    return LocalCalendar::clockTimeOnDay(m_timeStamp, secondsOfClock);
}
