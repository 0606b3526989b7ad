#pragma once

#include <QtGlobal>

// The moments of one local day's clock times, worked out for the day once: a list of a
// day's records turns each "HH:mm" into a moment without asking the time-zone rules for
// every row. On a day with one offset from UTC throughout, a clock time is the day's 00:00
// plus its seconds; on a summer-time change day, and for clock times beyond the day, each
// goes through LocalCalendar::clockTimeOnDay, as it would without this.
class LocalDayClock
{
public:
    // The day that holds the time stamp.
    explicit LocalDayClock(qint64 timeStamp);

    // The same as LocalCalendar::clockTimeOnDay(timeStamp, secondsOfClock).
    qint64 clockTime(qint64 secondsOfClock) const;

private:
    qint64 m_timeStamp = 0;
    qint64 m_midnight = 0;
    bool m_oneOffset = false; // the day keeps one offset from 00:00 to 23:59:59
};
