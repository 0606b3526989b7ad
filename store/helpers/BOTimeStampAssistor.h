#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class LocalDayClock;

// Turns time stamps (seconds since 1970 UTC) into local wall-clock texts and back, finds
// the beginnings and ends of days, weeks and months, and answers calendar questions. It is
// the one place where the application formats and reads dates: the record store's day key
// ("yyyy-MM-dd") and time key ("HH:mm") come from here.
//
// Every text is made and read in the process's local time zone with a fixed pattern. The
// functions keep no state, so any thread may call them. A text that does not match its
// pattern reads as time stamp 0.
class BOTimeStampAssistor
{
public:
    BOTimeStampAssistor() = delete;

    // Texts of a time stamp.
    static QString getTimeStringWithTimeStamp(double timeStamp);  // "yyyy-M-d HH:mm"
    static QString getYearStringWithTimeStamp(double timeStamp);  // "yyyy"
    static QString getMonthStringWithTimeStamp(double timeStamp); // "M"
    static QString getDayStringWithTimeStamp(double timeStamp);   // "d"
    static QString getDateStringWithTimeStamp(double timeStamp);  // "yyyy-MM-dd", the day key
    static QString getHourStringWithTimeStamp(double timeStamp);  // "HH:mm", the time key
    // "HH:mm" of the instant `seconds` after `sinceDate`.
    static QString getHourStringWithTimeStamp(double seconds, const QDateTime &sinceDate);
    static QString timeStampToTimeHHString(double timeStamp); // "yyyyMMddHHmm"
    static QString timeStampToTimeString(double timeStamp);   // "yyyyMMddHHmm"
    static QString localStringWithTimeStamp(double timeStamp); // "yyyyMMdd"
    static QString timeStringWithDate(const QDateTime &date);  // "yyyyMMddHHmmss"
    // Date style 0 none, 1 "yyyy-M-d", 2 "M-d", 3 "M.d", 4 "yyyy年M月d日", 5 "yyyy年M月",
    // 6 "M月d日", 7 "M月d"; time style 0 none, 1 "HH:mm:ss", 2 "HH:mm"; other values none.
    // Both join with a blank; with neither the pattern is "yyyy-M-d HH:mm:ss".
    static QString getTimeStringWithTimeStamp(double timeStamp, qint64 dateStyle, qint64 timeStyle);

    // Texts of the present moment.
    static QString getCurrentTimeString(); // "yyyy-M-d HH:mm:ss", also logged
    static QString getCurrentYearString(); // "yyyy", also logged
    // "yyyy-M-d HH:mm:ss" of now followed by a random number 0 to 9999: a picture file name.
    static QString getImageTimeStringWithTimeStamp();

    // Time stamps of texts and numbers.
    static double getTimeStampWithDateString(const QString &text);  // "yyyy-MM-dd", 00:00
    static double timeStringToTimeStamp(const QString &text);       // "yyyyMMddHHmm"
    static double localTimeStampWithString(const QString &text);    // "yyyy-MM-dd HH:mm"
    // Today's local clock time hour:minute (hours beyond the day carry into the next); a
    // part that is no number counts as 0.
    static double getTimeStampWithHourString(const QString &text);
    // The same on the day of `dayTimeStamp`, for lists that read today once.
    static double getTimeStampWithHourString(const QString &text, double dayTimeStamp);
    // The same on a day whose clock is worked out already, for lists of many records.
    static double getTimeStampWithHourString(const QString &text, const LocalDayClock &day);
    static double getTimeStampWithYear(int year, int month, int day);

    // The present moment.
    static double getCurrentTime();
    // Now, shifted by the local zone's offset minus Shanghai's: the clock an Orsk band
    // expects.
    static double currentTimeWithTimeZoneOffset();
    static qint64 weekdayOfToday(); // 1 Sunday to 7 Saturday

    // Beginnings, ends and calendar questions. Beginnings and ends are whole seconds;
    // ends are the last second before the next beginning.
    static double timeStampOfDayBeginningForToday();
    static double timeStampOfDayBeginningWithTimeStamp(double timeStamp);
    static double timeStampOfMonthBeginningWithTimeStamp(double timeStamp);
    static double timeStampOfMonthEndWithTimeStamp(double timeStamp);
    static double timeStampOfWeekBeginningWithTimeStamp(double timeStamp); // Monday 00:00:00
    static double timeStampOfWeekEndWithTimeStamp(double timeStamp);       // Sunday 23:59:59
    static qint64 weekdayWithTimeStamp(double timeStamp); // 1 Sunday to 7 Saturday
    // Zeller's congruence: 0 Sunday to 6 Saturday.
    static int getWeekdayWithYear(quint32 year, quint32 month, quint32 day);
    static int daysInYear(int year, int month); // 0 for a month outside 1 to 12
    static int daysPerMonthWithTimeStamp(double timeStamp);
    static qint64 getAgeWithTimeStamp(double birthTimeStamp); // whole years; 0 if not born yet
};
