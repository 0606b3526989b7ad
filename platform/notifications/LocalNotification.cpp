/*
 * Converts notifications to and from variant maps and computes when a repeating notification next
 * fires. Reading drops any notification with an out-of-range fire date or an unknown repeat
 * interval. Minute and hour repeats step by fixed seconds. Day, week, month and year repeats step
 * through local calendar dates, each one offset from the first fire date rather than from the
 * previous occurrence. Dates are seconds since 1970.
 */
#include "LocalNotification.h"

#include "platform/CheckedNumber.h"

#include <QDateTime>

#include <cmath>

namespace {

const QString fireDateKey = QStringLiteral("fireDate");
const QString repeatIntervalKey = QStringLiteral("repeatInterval");
const QString badgeNumberKey = QStringLiteral("applicationIconBadgeNumber");
const QString identifierKey = QStringLiteral("identifier");

// 0001-01-01 and 9999-12-31 23:59:59 UTC.
constexpr double earliestFireDate = -62135596800.0;
constexpr double latestFireDate = 253402300799.0;

std::optional<RepeatInterval> knownRepeatInterval(qint64 number)
{
    // Any number that matches no enumerator falls through the switch to the empty result.
    switch (RepeatInterval(number)) {
    case RepeatInterval::None:
    case RepeatInterval::Year:
    case RepeatInterval::Month:
    case RepeatInterval::Day:
    case RepeatInterval::Hour:
    case RepeatInterval::Minute:
    case RepeatInterval::Week:
        return RepeatInterval(number);
    }
    return std::nullopt;
}

// Both moments must be readable fire dates.
QDateTime localDateTime(double moment)
{
    // Rounds down to whole milliseconds. Callers pass only readable dates, which fit in
    // milliseconds.
    const qint64 milliseconds = CheckedNumber::toInteger(std::floor(moment * 1000.0), "fire date").value_or(0);
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

double seconds(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

double firstAfterInSeconds(double start, double step, double moment)
{
    // Example: start 0, step 60, moment 125: floor(125/60) is 2, so next is 3 × 60 = 180. A moment
    // of exactly 120 also gives 180, because the result must be strictly after the moment.
    double next = start + (std::floor((moment - start) / step) + 1) * step;
    if (next <= moment) // rounding of the division
        next += step;
    return next;
}

// Whole calendar days (or months) keep the local wall-clock time across summer-time changes.
double firstAfterInDays(double start, qint64 stepDays, double moment)
{
    const QDateTime first = localDateTime(start);
    // Not negative, because callers only ask about a moment at or after the start.
    qint64 days = first.date().daysTo(localDateTime(moment).date());
    // Rounds down to whole steps, then walks forward. Weekly from a Monday 09:00 with the moment
    // on the Wednesday after, days is 9. That rounds to 7, and that Monday is before the moment,
    // so 14 is returned.
    days -= days % stepDays;
    QDateTime next = first.addDays(days);
    while (seconds(next) <= moment)
        next = first.addDays(days += stepDays);
    return seconds(next);
}

double firstAfterInMonths(double start, int stepMonths, double moment)
{
    const QDateTime first = localDateTime(start);
    const QDate from = first.date();
    const QDate to = localDateTime(moment).date();
    // Example, yearly from 2020-02-29 with moment 2021-05-01: months is 15, rounded to 12, giving
    // 2021-02-28. That is not after the moment, so 24 gives 2022-02-28.
    int months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    months -= months % stepMonths;
    // Always offset from the first date, so a monthly series from 31 January lands on the last day
    // of February and then on 31 March again.
    QDateTime next = first.addMonths(months);
    while (seconds(next) <= moment)
        next = first.addMonths(months += stepMonths);
    return seconds(next);
}

} // namespace

QVariantMap LocalNotification::toMap() const
{
    return {
        {fireDateKey, fireDate},
        {repeatIntervalKey, static_cast<qint64>(repeatInterval)},
        {QStringLiteral("alertBody"), alertBody},
        {QStringLiteral("alertAction"), alertAction},
        {QStringLiteral("alertLaunchImage"), alertLaunchImage},
        {QStringLiteral("soundName"), soundName},
        {QStringLiteral("userInfo"), userInfo},
        {badgeNumberKey, applicationIconBadgeNumber},
        {identifierKey, identifier},
    };
}

std::optional<LocalNotification> LocalNotification::fromMap(const QVariantMap &map)
{
    LocalNotification n;
    bool readable = false;
    n.fireDate = map.value(fireDateKey).toDouble(&readable);
    if (!readable || !isReadableFireDate(n.fireDate)) {
        // Shows the number when it parsed, and otherwise at most 40 characters of the raw value.
        const QString shown = readable ? QString::number(n.fireDate) : map.value(fireDateKey).toString().left(40);
        qWarning().noquote() << QStringLiteral("LocalNotification: dropped a notification with the unreadable fire date %1")
                                    .arg(shown);
        return std::nullopt;
    }
    // Without the key, the default interval stays.
    if (map.contains(repeatIntervalKey)) {
        const std::optional<qint64> number = CheckedNumber::toInteger(map.value(repeatIntervalKey), "repeat interval");
        const std::optional<RepeatInterval> interval = number ? knownRepeatInterval(*number) : std::nullopt;
        if (!interval) {
            qWarning().noquote() << QStringLiteral("LocalNotification: dropped a notification with the unknown repeat interval %1")
                                        .arg(map.value(repeatIntervalKey).toString().left(40));
            return std::nullopt;
        }
        n.repeatInterval = *interval;
    }
    n.alertBody = map.value(QStringLiteral("alertBody")).toString();
    n.alertAction = map.value(QStringLiteral("alertAction")).toString();
    n.alertLaunchImage = map.value(QStringLiteral("alertLaunchImage")).toString();
    n.soundName = map.value(QStringLiteral("soundName")).toString();
    n.userInfo = map.value(QStringLiteral("userInfo")).toMap();
    if (map.contains(badgeNumberKey))
        n.applicationIconBadgeNumber = CheckedNumber::toInteger(map.value(badgeNumberKey), "badge number").value_or(0);
    // Identifiers stay well below the top, so that the next one can always be counted.
    if (map.contains(identifierKey))
        n.identifier = quint64(CheckedNumber::toInteger(map.value(identifierKey), "notification identifier", 0,
                                                        CheckedNumber::maximumInteger / 2)
                                   .value_or(0));
    return n;
}

bool LocalNotification::isReadableFireDate(double fireDate)
{
    // NaN and infinities fail the finiteness test before the range is compared.
    return std::isfinite(fireDate) && fireDate >= earliestFireDate && fireDate <= latestFireDate;
}

double LocalNotification::nextFireDate(double fireDate, RepeatInterval interval)
{
    // Passing the fire date as the moment yields the occurrence after it. With no repeat, the date
    // itself comes back.
    return firstFireDateAfter(fireDate, interval, fireDate);
}

double LocalNotification::firstFireDateAfter(double fireDate, RepeatInterval interval, double moment)
{
    // A fire date still ahead is already the first one after the moment, and unreadable dates come
    // back unchanged.
    if (fireDate > moment || !isReadableFireDate(fireDate) || !isReadableFireDate(moment))
        return fireDate;
    switch (interval) {
    case RepeatInterval::None: return fireDate;
    case RepeatInterval::Minute: return firstAfterInSeconds(fireDate, 60, moment);
    case RepeatInterval::Hour: return firstAfterInSeconds(fireDate, 3600, moment);
    case RepeatInterval::Day: return firstAfterInDays(fireDate, 1, moment);
    case RepeatInterval::Week: return firstAfterInDays(fireDate, 7, moment);
    case RepeatInterval::Month: return firstAfterInMonths(fireDate, 1, moment);
    case RepeatInterval::Year: return firstAfterInMonths(fireDate, 12, moment);
    }
    // Reached only for a value outside the enumeration, which then does not repeat.
    return fireDate;
}
