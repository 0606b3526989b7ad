#pragma once

#include <QtGlobal>

#include <optional>

class QDate;

// A wall-clock time in the process's local time zone, split into calendar fields.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
    int weekday = 5; // 1 Sunday to 7 Saturday
};

// Conversions between time stamps (whole seconds since 1970 UTC) and local wall-clock
// fields. They go through the C library on every call, so a change of the TZ variable
// followed by tzset() is honoured at once, and they keep no state, so any thread may call
// them.
class LocalCalendar
{
public:
    // The local fields of a time stamp; nothing when the platform cannot represent it.
    static std::optional<LocalDateTime> fields(qint64 timeStamp);

    // The time stamp of a local wall-clock time (weekday ignored; fields out of range are
    // carried over, so day 0 is the last day of the previous month).
    static qint64 timeStamp(const LocalDateTime &local);

    // 00:00:00 local time of the given date, after moving it by `dayOffset` calendar days.
    static qint64 midnight(int year, int month, int day, int dayOffset = 0);

    // Local midnight of the day `days` calendar days from the stamp's own day (negative
    // days go back). Every day step goes through here: a summer-time change day is 23 or
    // 25 hours long, so adding multiples of 86400 s drifts by an hour.
    static qint64 dayStartAddingDays(qint64 timeStamp, qint64 days);

    // Whole calendar days from the day of `from` to the day of `to` (negative when `to`
    // lies on an earlier day), whatever the times of day and the summer-time changes.
    static qint64 calendarDaysBetween(qint64 from, qint64 to);

    // The moment the local clock shows the time `secondsOfClock` after 00:00 (hours,
    // minutes and seconds as read on the clock face) on the day of `timeStamp`; a day or
    // more carries into the following days, a negative value into the previous ones. Unlike
    // midnight plus seconds it is right on a summer-time change day. 0 for a day beyond
    // the calendar.
    static qint64 clockTimeOnDay(qint64 timeStamp, qint64 secondsOfClock);

    // The same local clock time `days` calendar days later (earlier when negative): one day
    // after 23:00 is 23:00 of the next day, however long the day in between. 0 for a day
    // beyond the calendar.
    static qint64 sameClockTimeAddingDays(qint64 timeStamp, qint64 days);

    // Seconds the local time zone is ahead of UTC at that moment.
    static qint64 offsetFromUtc(qint64 timeStamp);

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month); // 0 for a month outside 1 to 12

private:
    // The time stamp of a local wall-clock time on a date; 0 for an invalid date.
    static qint64 timeOnDate(const QDate &date, int hour, int minute, int second);
    // The local calendar date of a time stamp; invalid when the platform cannot hold it.
    static QDate localDate(qint64 timeStamp);
};
