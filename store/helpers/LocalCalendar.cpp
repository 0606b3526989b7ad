/*
 * Converts between time stamps and local wall-clock fields through the C library's localtime_r and
 * mktime, and does day arithmetic with QDate so that whole calendar days are added, not fixed
 * 86400-second spans. The helpers that move by days read a date with fields or localDate, shift it
 * with QDate::addDays, and turn it back into a stamp through timeOnDate and timeStamp. A failure
 * anywhere along that path comes back as nullopt, an invalid QDate or 0.
 */
#include "LocalCalendar.h"

#include <QDate>

#include <ctime>

std::optional<LocalDateTime> LocalCalendar::fields(qint64 timeStamp)
{
    const time_t seconds = time_t(timeStamp);
    struct tm local = {};
    // localtime_r gives a null pointer when the broken-down time cannot be represented, for
    // example a year beyond int.
    if (!localtime_r(&seconds, &local))
        return std::nullopt;
    LocalDateTime result;
    // tm_year counts from 1900 and tm_mon from 0; tm_wday is 0 for Sunday, so adding 1 gives 1
    // Sunday to 7 Saturday.
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.weekday = local.tm_wday + 1;
    return result;
}

qint64 LocalCalendar::timeStamp(const LocalDateTime &local)
{
    struct tm broken = {};
    broken.tm_year = local.year - 1900;
    broken.tm_mon = local.month - 1;
    broken.tm_mday = local.day;
    broken.tm_hour = local.hour;
    broken.tm_min = local.minute;
    broken.tm_sec = local.second;
    broken.tm_isdst = -1; // let the zone's rules decide summer time
    // mktime gives -1 when the time cannot be represented, and that -1 is passed on unchanged.
    return qint64(mktime(&broken));
}

qint64 LocalCalendar::midnight(int year, int month, int day, int dayOffset)
{
    // Calendar days, not multiples of 86400 s: a day with a summer-time change is 23 or
    // 25 hours long.
    return timeOnDate(QDate(year, month, day).addDays(dayOffset), 0, 0, 0);
}

qint64 LocalCalendar::dayStartAddingDays(qint64 timeStamp, qint64 days)
{
    const auto local = fields(timeStamp);
    if (!local)
        return 0;
    const QDate date = QDate(local->year, local->month, local->day).addDays(days);
    // addDays past the range QDate can hold gives an invalid date.
    if (!date.isValid())
        return 0;
    return midnight(date.year(), date.month(), date.day());
}

qint64 LocalCalendar::calendarDaysBetween(qint64 from, qint64 to)
{
    const auto a = fields(from);
    const auto b = fields(to);
    if (!a || !b)
        return 0;
    // Only the dates count: 23:30 on 1 March to 00:10 on 2 March gives 1, though the two are 40
    // minutes apart.
    return QDate(a->year, a->month, a->day).daysTo(QDate(b->year, b->month, b->day));
}

qint64 LocalCalendar::clockTimeOnDay(qint64 timeStamp, qint64 secondsOfClock)
{
    // A day on the clock face has 24 hours whatever its length in seconds.
    constexpr qint64 clockDay = 24 * 3600;
    qint64 days = secondsOfClock / clockDay;
    qint64 rest = secondsOfClock % clockDay;
    // C++ division truncates toward zero, so a negative value is moved down by one whole day:
    // -3600 gives days 0 and rest -3600, which becomes days -1 and rest 82800, that is 23:00 on
    // the previous day.
    if (rest < 0) {
        days -= 1;
        rest += clockDay;
    }
    return timeOnDate(localDate(timeStamp).addDays(days), int(rest / 3600), int(rest % 3600 / 60), int(rest % 60));
}

qint64 LocalCalendar::sameClockTimeAddingDays(qint64 timeStamp, qint64 days)
{
    const auto local = fields(timeStamp);
    if (!local)
        return 0;
    return timeOnDate(QDate(local->year, local->month, local->day).addDays(days), local->hour, local->minute,
                      local->second);
}

qint64 LocalCalendar::timeOnDate(const QDate &date, int hour, int minute, int second)
{
    if (!date.isValid())
        return 0;
    LocalDateTime local;
    local.year = date.year();
    local.month = date.month();
    local.day = date.day();
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    return timeStamp(local);
}

QDate LocalCalendar::localDate(qint64 timeStamp)
{
    const auto local = fields(timeStamp);
    return local ? QDate(local->year, local->month, local->day) : QDate();
}

qint64 LocalCalendar::offsetFromUtc(qint64 timeStamp)
{
    const time_t seconds = time_t(timeStamp);
    struct tm local = {};
    if (!localtime_r(&seconds, &local))
        return 0;
    // tm_gmtoff holds seconds east of UTC, including any summer-time hour in force.
    return qint64(local.tm_gmtoff);
}

bool LocalCalendar::isLeapYear(int year)
{
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int LocalCalendar::daysInMonth(int year, int month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}
