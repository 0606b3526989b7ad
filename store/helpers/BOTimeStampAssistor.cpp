/*
 * Converts between time stamps and local texts through a fixed set of DatePattern objects and
 * LocalCalendar field lookups. Every text conversion first turns the stamp into local fields with
 * localFields, which gives nothing for values no calendar holds; nothing becomes an empty text or
 * stamp 0. Parsing goes the other way through DatePattern::parse and LocalCalendar::timeStamp.
 * Week and month boundaries are built as local midnights plus a day offset, minus one second for
 * ends, so days that summer time lengthens or shortens are handled.
 */
#include "BOTimeStampAssistor.h"

#include "platform/CheckedNumber.h"
#include "platform/Clock.h"
#include "store/helpers/DatePattern.h"
#include "store/helpers/LocalCalendar.h"
#include "store/helpers/LocalDayClock.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace {

// The fixed patterns, read once; a pattern is immutable, so every thread may use it.
const DatePattern &pattern(const char *text)
{
    // A function-local static is built once in a thread-safe way by the language, and after that
    // it is only read, so the lookup needs no lock.
    static const QHash<QByteArray, DatePattern> patterns = [] {
        QHash<QByteArray, DatePattern> all;
        for (const char *p : {"yyyy-M-d HH:mm", "yyyy", "M", "d", "yyyy-MM-dd", "HH:mm", "yyyyMMddHHmm", "yyyyMMdd",
                              "yyyyMMddHHmmss", "yyyy-M-d HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-M-d"})
            all.insert(p, DatePattern(QString::fromLatin1(p)));
        return all;
    }();
    // Callers must pass one of the texts listed above; the Q_ASSERT checks this only in debug
    // builds.
    const auto found = patterns.constFind(QByteArray::fromRawData(text, qsizetype(qstrlen(text))));
    Q_ASSERT(found != patterns.cend());
    return *found;
}

// Clock times of texts are kept within some 30,000 years of today's midnight.
constexpr qint64 maximumClockSeconds = qint64(1) << 40;

const char *const dateKeyPattern = "yyyy-MM-dd";
const char *const fullTimePattern = "yyyy-M-d HH:mm:ss";

// The local fields of a time stamp's whole second; nothing for a value no calendar holds.
std::optional<LocalDateTime> localFields(double timeStamp)
{
    // Rejects NaN, infinities and any magnitude above 2^31−1 times 400 seconds, so the floor and
    // the qint64 cast below stay in range.
    constexpr double limit = double(std::numeric_limits<qint32>::max()) * 400.0;
    if (!std::isfinite(timeStamp) || std::fabs(timeStamp) > limit)
        return std::nullopt;
    // Flooring keeps the whole second that contains the stamp even for negative values: -0.5 gives
    // -1, not 0.
    return LocalCalendar::fields(qint64(std::floor(timeStamp)));
}

QString textWithTimeStamp(double timeStamp, const DatePattern &pattern)
{
    const auto local = localFields(timeStamp);
    return local ? pattern.format(*local) : QString();
}

QString textWithTimeStamp(double timeStamp, const char *patternText)
{
    return textWithTimeStamp(timeStamp, pattern(patternText));
}

double timeStampWithText(const QString &text, const char *patternText)
{
    const auto local = pattern(patternText).parse(text);
    // A text that does not match gives 0.0. Callers cannot tell that apart from the 1970 epoch
    // itself.
    return local ? double(LocalCalendar::timeStamp(*local)) : 0.0;
}

// The leading whole number of a text (blanks, an optional sign, digits); 0 when none.
qint64 leadingInteger(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        // Stopping a little below max/10 keeps value * 10 + digit from overflowing. Any further
        // digits are ignored, so the result stays a finite number.
        if (value > std::numeric_limits<qint64>::max() / 10 - 10)
            break; // a longer number only needs to stay a number
        value = value * 10 + (text.at(i).unicode() - u'0');
    }
    return negative ? -value : value;
}

// The seconds after 00:00 that "hour:minute" shows on the clock face (the day's clock
// time, not midnight plus seconds: a summer-time change day is 23 or 25 hours long). Parts
// that no calendar holds read as nothing.
std::optional<qint64> clockSecondsOfHourString(const QString &text)
{
    const qsizetype firstColon = text.indexOf(u':');
    const qsizetype lastColon = text.lastIndexOf(u':');
    // The hour is read before the first colon and the minute after the last colon. "7:30" gives 7
    // * 3600 + 30 * 60 = 27000.
    const qint64 hour = leadingInteger(firstColon < 0 ? QStringView(text) : QStringView(text).left(firstColon));
    const qint64 minute = leadingInteger(lastColon < 0 ? QStringView(text) : QStringView(text).mid(lastColon + 1));
    // The sum is built in double so that huge hour values cannot overflow. Anything beyond ±2^40
    // seconds is turned into nothing instead of a time.
    return CheckedNumber::toInteger(double(hour) * 3600.0 + double(minute) * 60.0, "clock time", -maximumClockSeconds,
                                    maximumClockSeconds);
}

QString datePatternForStyle(qint64 dateStyle)
{
    switch (dateStyle) {
    case 1: return QStringLiteral("yyyy-M-d");
    case 2: return QStringLiteral("M-d");
    case 3: return QStringLiteral("M.d");
    case 4: return QStringLiteral("yyyy年M月d日");
    case 5: return QStringLiteral("yyyy年M月");
    case 6: return QStringLiteral("M月d日");
    case 7: return QStringLiteral("M月d");
    default: return {};
    }
}

QString timePatternForStyle(qint64 timeStyle)
{
    switch (timeStyle) {
    case 1: return QStringLiteral("HH:mm:ss");
    case 2: return QStringLiteral("HH:mm");
    default: return {};
    }
}

} // namespace

QString BOTimeStampAssistor::getTimeStringWithTimeStamp(double timeStamp)
{
    return textWithTimeStamp(timeStamp, "yyyy-M-d HH:mm");
}

QString BOTimeStampAssistor::getYearStringWithTimeStamp(double timeStamp)
{
    return textWithTimeStamp(timeStamp, "yyyy");
}

QString BOTimeStampAssistor::getMonthStringWithTimeStamp(double timeStamp)
{
    return textWithTimeStamp(timeStamp, "M");
}

QString BOTimeStampAssistor::getDayStringWithTimeStamp(double timeStamp)
{
    return textWithTimeStamp(timeStamp, "d");
}

QString BOTimeStampAssistor::getDateStringWithTimeStamp(double timeStamp)
{
    return textWithTimeStamp(timeStamp, dateKeyPattern);
}

QString BOTimeStampAssistor::getHourStringWithTimeStamp(double timeStamp)
{
    return textWithTimeStamp(timeStamp, "HH:mm");
}

QString BOTimeStampAssistor::getHourStringWithTimeStamp(double seconds, const QDateTime &sinceDate)
{
    if (!sinceDate.isValid())
        return {};
    return getHourStringWithTimeStamp(double(sinceDate.toMSecsSinceEpoch()) / 1000.0 + seconds);
}

QString BOTimeStampAssistor::timeStampToTimeHHString(double timeStamp)
{
    return textWithTimeStamp(timeStamp, "yyyyMMddHHmm");
}

QString BOTimeStampAssistor::timeStampToTimeString(double timeStamp)
{
    return timeStampToTimeHHString(timeStamp);
}

QString BOTimeStampAssistor::localStringWithTimeStamp(double timeStamp)
{
    return textWithTimeStamp(timeStamp, "yyyyMMdd");
}

QString BOTimeStampAssistor::timeStringWithDate(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    return textWithTimeStamp(double(date.toMSecsSinceEpoch()) / 1000.0, "yyyyMMddHHmmss");
}

QString BOTimeStampAssistor::getTimeStringWithTimeStamp(double timeStamp, qint64 dateStyle, qint64 timeStyle)
{
    // Unknown style numbers give an empty pattern. For example, date style 2 with time style 2
    // gives "M-d HH:mm", and date style 5 with time style 0 gives "yyyy年M月".
    const QString datePattern = datePatternForStyle(dateStyle);
    const QString timePattern = timePatternForStyle(timeStyle);
    QString pattern;
    if (!datePattern.isEmpty() && !timePattern.isEmpty())
        pattern = datePattern + u' ' + timePattern;
    else if (!datePattern.isEmpty() || !timePattern.isEmpty())
        pattern = datePattern + timePattern;
    else
        pattern = QString::fromLatin1(fullTimePattern);
    // Builds a fresh DatePattern on each call, because the combined pattern is not in the fixed
    // table.
    return textWithTimeStamp(timeStamp, DatePattern(pattern));
}

QString BOTimeStampAssistor::getCurrentTimeString()
{
    const QString text = textWithTimeStamp(getCurrentTime(), fullTimePattern);
    qDebug("%s", qPrintable(text));
    return text;
}

QString BOTimeStampAssistor::getCurrentYearString()
{
    const QString text = getYearStringWithTimeStamp(getCurrentTime());
    qDebug("%s", qPrintable(text));
    return text;
}

QString BOTimeStampAssistor::getImageTimeStringWithTimeStamp()
{
    // The random number is appended with no separator or zero padding, so its length varies from 1
    // to 4 digits.
    return textWithTimeStamp(getCurrentTime(), fullTimePattern)
        + QString::number(QRandomGenerator::global()->bounded(10000));
}

double BOTimeStampAssistor::getTimeStampWithDateString(const QString &text)
{
    return timeStampWithText(text, dateKeyPattern);
}

double BOTimeStampAssistor::timeStringToTimeStamp(const QString &text)
{
    return timeStampWithText(text, "yyyyMMddHHmm");
}

double BOTimeStampAssistor::localTimeStampWithString(const QString &text)
{
    return timeStampWithText(text, "yyyy-MM-dd HH:mm");
}

double BOTimeStampAssistor::getTimeStampWithHourString(const QString &text)
{
    return getTimeStampWithHourString(text, getCurrentTime());
}

double BOTimeStampAssistor::getTimeStampWithHourString(const QString &text, double dayTimeStamp)
{
    const auto clock = clockSecondsOfHourString(text);
    // The day is taken from the whole second of dayTimeStamp. An hour text that cannot be read
    // gives 0.0.
    return clock ? double(LocalCalendar::clockTimeOnDay(qint64(std::floor(dayTimeStamp)), *clock)) : 0.0;
}

double BOTimeStampAssistor::getTimeStampWithHourString(const QString &text, const LocalDayClock &day)
{
    const auto clock = clockSecondsOfHourString(text);
    return clock ? double(day.clockTime(*clock)) : 0.0;
}

double BOTimeStampAssistor::getTimeStampWithYear(int year, int month, int day)
{
    // Builds a text such as "2024-3-5" and reads it back with "yyyy-M-d", so an impossible date
    // such as month 13 or February 30 gives 0.0.
    return timeStampWithText(QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day), "yyyy-M-d");
}

double BOTimeStampAssistor::getCurrentTime()
{
    return Clock::now();
}

double BOTimeStampAssistor::currentTimeWithTimeZoneOffset()
{
    const double now = getCurrentTime();
    const qint64 whole = qint64(std::floor(now));
    // If the zone database lacks Asia/Shanghai, UTC+8 is used as a fixed fallback offset.
    const QTimeZone shanghai(QByteArrayLiteral("Asia/Shanghai"));
    const qint64 shanghaiOffset = shanghai.isValid()
        ? shanghai.offsetFromUtc(QDateTime::fromSecsSinceEpoch(whole, QTimeZone::utc()))
        : 8 * 3600;
    // Shifts now by the local offset minus Shanghai's offset at this instant. At UTC+1 the result
    // is now + (3600 − 28800) = now − 25200.
    return now + double(LocalCalendar::offsetFromUtc(whole) - shanghaiOffset);
}

qint64 BOTimeStampAssistor::weekdayOfToday()
{
    return weekdayWithTimeStamp(getCurrentTime());
}

double BOTimeStampAssistor::timeStampOfDayBeginningForToday()
{
    return timeStampOfDayBeginningWithTimeStamp(getCurrentTime());
}

double BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double timeStamp)
{
    const auto local = localFields(timeStamp);
    return local ? double(LocalCalendar::midnight(local->year, local->month, local->day)) : 0.0;
}

double BOTimeStampAssistor::timeStampOfMonthBeginningWithTimeStamp(double timeStamp)
{
    const auto local = localFields(timeStamp);
    return local ? double(LocalCalendar::midnight(local->year, local->month, 1)) : 0.0;
}

double BOTimeStampAssistor::timeStampOfMonthEndWithTimeStamp(double timeStamp)
{
    // The second before the next month begins: a month with a summer-time change is not
    // a whole number of 86400 s days.
    const auto local = localFields(timeStamp);
    if (!local)
        return 0.0;
    const int days = LocalCalendar::daysInMonth(local->year, local->month);
    // The fourth argument counts days from the 1st. Midnight `days` days later is the next month's
    // first midnight, so subtracting 1 gives the month's last second.
    return double(LocalCalendar::midnight(local->year, local->month, 1, days) - 1);
}

double BOTimeStampAssistor::timeStampOfWeekBeginningWithTimeStamp(double timeStamp)
{
    const auto local = localFields(timeStamp);
    if (!local)
        return 0.0;
    const int weekday = local->weekday == 1 ? 8 : local->weekday; // Sunday ends the week
    // The weekday field runs 1 for Sunday to 7 for Saturday; mapping Sunday to 8 makes Monday the
    // first day of the week. A Wednesday (4) steps back 2 days and a Sunday steps back 6, both
    // landing on Monday.
    return double(LocalCalendar::midnight(local->year, local->month, local->day, -(weekday - 2)));
}

double BOTimeStampAssistor::timeStampOfWeekEndWithTimeStamp(double timeStamp)
{
    const auto local = localFields(timeStamp);
    if (!local)
        return 0.0;
    const int weekday = local->weekday == 1 ? 8 : local->weekday;
    // For a Wednesday (4) this moves 5 days ahead to the next Monday's midnight; for a Sunday it
    // moves 1 day. One second before that midnight is Sunday 23:59:59.
    return double(LocalCalendar::midnight(local->year, local->month, local->day, 8 - weekday + 1) - 1);
}

qint64 BOTimeStampAssistor::weekdayWithTimeStamp(double timeStamp)
{
    const auto local = localFields(timeStamp);
    return local ? local->weekday : 0;
}

int BOTimeStampAssistor::getWeekdayWithYear(quint32 year, quint32 month, quint32 day)
{
    qint64 y = year;
    qint64 m = month;
    // Zeller counts January and February as months 13 and 14 of the previous year. Example,
    // 2024-01-01: m = 13, y = 2023, century 20, year of century 23, so w = 5 − 40 + 23 + 5 + 36 +
    // 1 − 1 = 29, and 29 mod 7 = 1, Monday.
    if (m == 1 || m == 2) {
        m += 12;
        y -= 1;
    }
    const qint64 century = y / 100;
    const qint64 yearOfCentury = y % 100;
    const qint64 w = century / 4 - 2 * century + yearOfCentury + yearOfCentury / 4 + (13 * (m + 1)) / 5
        + qint64(day) - 1;
    // w can be negative because of the −2 * century term; adding 7 before the second modulo keeps
    // the result in 0 to 6.
    return int(((w % 7) + 7) % 7);
}

int BOTimeStampAssistor::daysInYear(int year, int month)
{
    // Returns the number of days in the given month, not in a year.
    return LocalCalendar::daysInMonth(year, month);
}

int BOTimeStampAssistor::daysPerMonthWithTimeStamp(double timeStamp)
{
    const auto fields = localFields(timeStamp);
    return fields ? daysInYear(fields->year, fields->month) : 0;
}

qint64 BOTimeStampAssistor::getAgeWithTimeStamp(double birthTimeStamp)
{
    const double now = getCurrentTime();
    // Written as a negation so that a NaN birth stamp also returns 0.
    if (!(birthTimeStamp < now))
        return 0;
    const auto today = localFields(now);
    const auto birth = localFields(birthTimeStamp);
    if (!today || !birth)
        return 0;
    qint64 age = today->year - birth->year;
    // Takes one year off when this year's birthday is still ahead. Born 2000-05-10 and checked on
    // 2024-05-09 gives 24 − 1 = 23.
    if (today->month < birth->month || (today->month == birth->month && today->day < birth->day))
        age -= 1;
    return age;
}
