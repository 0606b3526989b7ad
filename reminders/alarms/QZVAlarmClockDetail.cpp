/*
 * Keeps the stored alarm list in user defaults: three alarm record strings followed, at index 3,
 * by a text time stamp of the week's beginning. defaultAlarmClockDetail builds a fresh list, and
 * the helpers turn an alarm time into today's or tomorrow's day flags or test it against now.
 * checkLocalOnceTimeAlarmClockState reads the stored list, passes it through expireOnceAlarms to
 * switch off one-time alarms whose moment has passed, and writes it back.
 */
#include "QZVAlarmClockDetail.h"

#include "platform/CheckedNumber.h"
#include "platform/UserDefaults.h"
#include "reminders/alarms/QZVAlarmClockRecord.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QDebug>

#include <cmath>
#include <optional>

namespace {

// An alarm counts as inside the smart window when its moment lies between now and 1800 later; the
// file counts clock time in seconds (hour * 3600).
constexpr double smartAlarmWindow = 1800.0;

// Day-flag position (0 Monday ... 6 Sunday) of a calendar weekday (1 Sunday ... 7 Saturday).
int dayFlagPosition(qint64 weekday)
{
    // Sunday (1) maps to 6, Monday (2) to 0 and Saturday (7) to 5, matching the Monday-first flag
    // lists.
    return weekday == 1 ? 6 : int(weekday - 2);
}

std::optional<double> weekBeginOf(const QVariantList &array)
{
    // A list must hold the three records plus the stamp. Fewer than four entries means no week
    // begin.
    if (array.size() < 4)
        return std::nullopt;
    bool ok = false;
    // The stamp is stored as text, so it is parsed back. Non-numeric text gives no week begin.
    const double stamp = array[3].toString().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Readers take the integer value.
    const std::optional<qint64> whole = CheckedNumber::toInteger(stamp, "alarm week stamp");
    if (!whole)
        return std::nullopt;
    return double(*whole);
}

} // namespace

const QString QZVAlarmClockDetail::smartAlarmClockDetailKey = QStringLiteral("smartAlarmClockDetailKey");

QString QZVAlarmClockDetail::alarmWeekBeginTimeStamp()
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    // Formatted with %f, so the stamp is stored with six decimals, for example 1234.5 becomes
    // "1234.500000".
    return QString::asprintf("%f", BOTimeStampAssistor::timeStampOfWeekBeginningWithTimeStamp(now));
}

QVariantList QZVAlarmClockDetail::defaultAlarmClockDetail()
{
    QVariantList detail;
    // Exactly three alarms, 0 to 2, each in its default record form; the week stamp comes last, at
    // index 3.
    for (int index = 0; index < 3; ++index)
        detail << QZVAlarmClockRecord::defaultRecordString(index);
    detail << alarmWeekBeginTimeStamp();
    return detail;
}

bool QZVAlarmClockDetail::isAfterCurrentTimeIntervel(const QString &alarmTime)
{
    // Strictly later: a time equal to now counts as already passed.
    return BOTimeStampAssistor::getTimeStampWithHourString(alarmTime) > BOTimeStampAssistor::getCurrentTime();
}

QStringList QZVAlarmClockDetail::onceAlarmDayFlags(const QString &alarmTime)
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    // A time still ahead today flags today's weekday; otherwise the weekday of the day after
    // today's start is flagged.
    const qint64 weekday = isAfterCurrentTimeIntervel(alarmTime)
                               ? BOTimeStampAssistor::weekdayWithTimeStamp(now)
                               : BOTimeStampAssistor::weekdayWithTimeStamp(
                                   double(LocalCalendar::dayStartAddingDays(qint64(std::floor(now)), 1)));
    // Seven "0" flags with a single "1". A Sunday time already past flags Monday, so the list
    // begins with "1".
    QStringList flags(7, QStringLiteral("0"));
    flags[dayFlagPosition(weekday)] = QStringLiteral("1");
    return flags;
}

bool QZVAlarmClockDetail::isInsideSmartAlarmWindow(const QString &alarmTime)
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    const double moment = BOTimeStampAssistor::getTimeStampWithHourString(alarmTime);
    // Both ends are inclusive: an alarm due exactly now or exactly 1800 ahead is inside.
    return now <= moment && moment <= now + smartAlarmWindow;
}

QVariantList QZVAlarmClockDetail::expireOnceAlarms(const QVariantList &array, double now)
{
    const std::optional<double> weekBegin = weekBeginOf(array);
    if (!weekBegin) {
        qWarning("alarm expiry check skipped: the stored alarm list has no week stamp");
        return array;
    }
    // A copy is changed and returned; the input list is left as given.
    QVariantList checked = array;
    // weekBeginOf having succeeded means at least four entries, so indices 0 to 2 exist.
    for (int index = 0; index < 3; ++index) {
        std::optional<QZVAlarmClockRecord> record = QZVAlarmClockRecord::recordWithString(array[index].toString());
        // Unparsable records and repeating alarms pass through untouched.
        if (!record || !record->isOnce())
            continue;
        // Each alarm is placed on its own flagged day; an alarm with none has no moment
        // ahead and goes off.
        // The moment is the clock time on that day of the week, whatever the length of the
        // days in between.
        const qsizetype day = record->alarmDays.lastIndexOf(QStringLiteral("1"));
        // The moment uses the last flagged day of the week and is passed only when now is strictly
        // later. Flags "0010000" with 7:30 give Wednesday after the week begin, at clock time
        // 27000.
        const bool passed = day < 0
                            || now > double(LocalCalendar::clockTimeOnDay(
                                   LocalCalendar::dayStartAddingDays(qint64(*weekBegin), day),
                                   record->hour() * 3600 + record->minute() * 60));
        if (passed) {
            // Only the state is switched off; the time and day flags are kept, and the record is
            // written back in string form.
            record->alarmState = QStringLiteral("0");
            checked[index] = record->recordString();
        }
    }
    return checked;
}

void QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState()
{
    UserDefaults &defaults = UserDefaults::standard();
    // Without a stored list nothing is written, so no default list is created here.
    if (!defaults.hasKey(smartAlarmClockDetailKey))
        return;
    const QVariantList stored = defaults.arrayForKey(smartAlarmClockDetailKey);
    // Written back even when no alarm changed, then synchronized so the store holds the checked
    // list.
    defaults.setObject(expireOnceAlarms(stored, BOTimeStampAssistor::getCurrentTime()), smartAlarmClockDetailKey);
    defaults.synchronize();
}
