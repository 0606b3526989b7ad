#pragma once

#include <QtGlobal>

// The month arithmetic of the month calendar: a Gregorian calendar in the local time zone,
// weeks starting on Sunday whatever the locale. A date is a moment in seconds since 1970;
// only its local year, month and day are read. A moment the calendar cannot hold reads as
// the moment 0, the start of 1970 (UTC).
namespace MonthCalendar {

qint64 year(double date);
qint64 month(double date);  // 1 to 12
qint64 day(double date);    // 1 to 31
// The column of the month's first day in a week that starts on Sunday: 0 Sunday to 6 Saturday.
qint64 firstWeekdayInThisMonth(double date);
qint64 totaldaysInMonth(double date); // 28 to 31

// The same moment one month earlier or later; a day the target month lacks becomes its last day.
double lastMonth(double date);
double nextMonth(double date);

bool isSameMonth(double date, double other);
// Whether the date's month lies after the month of `reference`.
bool isLaterMonth(double date, double reference);

// What a cell of the 42-cell grid (six weeks of seven days, Sunday first) shows for the
// month of `date`: the day of the month, and -1, 0 or 1 for the previous, the shown and the
// next month.
struct GridDay {
    qint64 day = 0;
    int monthOffset = 0;
};
GridDay gridDay(double date, qint64 index);
inline constexpr qint64 gridSize = 42;

} // namespace MonthCalendar
