/*
 * Month arithmetic on moments in seconds. Each function turns the moment into local calendar
 * fields through LocalCalendar, then reads or moves the year and month. Non-finite or huge moments
 * read as moment 0. Month steps keep the time of day and clamp the day to the target month's
 * length. The grid helper lays a month out Sunday first over 42 cells, with neighbouring months'
 * days before and after it.
 */
#include "MonthCalendar.h"

#include "store/helpers/LocalCalendar.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds of a date the calendar can hold (about ±300,000 years); any other reads as 0.
qint64 wholeSeconds(double date)
{
    constexpr double limit = 1e13;
    return std::isfinite(date) && std::abs(date) < limit ? qint64(date) : 0;
}

LocalDateTime fieldsOf(double date)
{
    return LocalCalendar::fields(wholeSeconds(date)).value_or(LocalDateTime());
}

double movedByMonths(double date, int months)
{
    LocalDateTime local = fieldsOf(date);
    // Counting months from year 0 makes the carry across years plain: March 2024 minus 3 gives
    // 2024 × 12 + 2 − 3 = 24287, which splits into year 2023 and remainder 11, so month 12.
    const int monthIndex = local.year * 12 + (local.month - 1) + months;
    local.year = monthIndex / 12;
    local.month = monthIndex % 12 + 1;
    // The day is clamped to the target month: 31 March 2024 minus one month becomes 29 February,
    // since 2024 is a leap year.
    local.day = std::min(local.day, LocalCalendar::daysInMonth(local.year, local.month));
    // Whole seconds come from the calendar; the fraction of the second rides along.
    const double fraction = date - double(wholeSeconds(date));
    // A moment that read as 0 leaves a fraction of 1 or more, which is dropped instead of being
    // added back.
    return double(LocalCalendar::timeStamp(local)) + (std::abs(fraction) < 1 ? fraction : 0);
}

} // namespace

namespace MonthCalendar {

qint64 year(double date)
{
    return fieldsOf(date).year;
}

qint64 month(double date)
{
    return fieldsOf(date).month;
}

qint64 day(double date)
{
    return fieldsOf(date).day;
}

qint64 firstWeekdayInThisMonth(double date)
{
    const LocalDateTime local = fieldsOf(date);
    // The remainder turns Qt's Sunday 7 into 0 and leaves Monday to Saturday at 1 to 6.
    return QDate(local.year, local.month, 1).dayOfWeek() % 7; // Qt counts Monday 1 to Sunday 7
}

qint64 totaldaysInMonth(double date)
{
    const LocalDateTime local = fieldsOf(date);
    return LocalCalendar::daysInMonth(local.year, local.month);
}

double lastMonth(double date)
{
    return movedByMonths(date, -1);
}

double nextMonth(double date)
{
    return movedByMonths(date, 1);
}

bool isSameMonth(double date, double other)
{
    const LocalDateTime a = fieldsOf(date);
    const LocalDateTime b = fieldsOf(other);
    return a.year == b.year && a.month == b.month;
}

bool isLaterMonth(double date, double reference)
{
    const LocalDateTime a = fieldsOf(date);
    const LocalDateTime b = fieldsOf(reference);
    return a.year > b.year || (a.year == b.year && a.month > b.month);
}

GridDay gridDay(double date, qint64 index)
{
    const qint64 first = firstWeekdayInThisMonth(date);
    const qint64 total = totaldaysInMonth(date);
    if (index < first)
        return {totaldaysInMonth(lastMonth(date)) - first + index + 1, -1};
    if (index < first + total)
        return {index - first + 1, 0};
    // Trailing cells count from 1 again: with first = 3 and a 31-day month, index 34 shows 1.
    return {index - first - total + 1, 1};
}

} // namespace MonthCalendar
