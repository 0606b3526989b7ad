/*
 * Keeps the three alarms in user defaults as one list. Positions 0 to 2 hold the record texts, and
 * position 3 holds the start of the week in which the list was last written. A parallel list
 * holds, per alarm, the day start of a Monday in the following week. storeRecord writes both
 * lists. checkLocalOnceTimeAlarmClockState reads them back and switches off each once alarm whose
 * moment in the stamped week has passed.
 */
#include "QZVAlarmClockDetail.h"

#include "band/alarms/QZVAlarmClockRecord.h"
#include "platform/CheckedNumber.h"
#include "platform/UserDefaults.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QDebug>

#include <cmath>
#include <optional>

namespace {

constexpr double smartAlarmWindow = 1800.0;

// Day-flag position (0 Monday ... 6 Sunday) of a calendar weekday (1 Sunday ... 7 Saturday).
int dayFlagPosition(qint64 weekday)
{
    // Example: Sunday (1) maps to 6, Monday (2) to 0 and Saturday (7) to 5.
    return weekday == 1 ? 6 : int(weekday - 2);
}

std::optional<double> weekBeginOf(const QVariantList &array)
{
    // Fewer than four entries means no stamp, and expireOnceAlarms then leaves the list alone.
    if (array.size() < 4)
        return std::nullopt;
    bool ok = false;
    const double stamp = array[3].toString().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Readers take the integer value.
    const std::optional<qint64> whole = CheckedNumber::toInteger(stamp, "alarm week stamp");
    if (!whole)
        return std::nullopt;
    return double(*whole);
}

int clockSeconds(const QString &alarmTime)
{
    const QStringList parts = alarmTime.split(QLatin1Char(':'));
    // Example: "07:30" gives 7 × 3600 + 30 × 60 = 27000 seconds.
    return parts.value(0).toInt() * 3600 + parts.value(parts.size() - 1).toInt() * 60;
}

// The mark of a record as a writer stores it now: the day start of tomorrow when this is a
// switched-on once alarm flagged for Monday written on a Sunday, else "".
QString nextWeekMondayOf(const QZVAlarmClockRecord &record)
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    // When the last set flag is at position 0, Monday is the only flagged day.
    const bool mondayOnly = record.alarmDays.lastIndexOf(QStringLiteral("1")) == 0;
    if (!record.isOnce() || record.alarmState != QStringLiteral("1") || !mondayOnly
        || BOTimeStampAssistor::weekdayWithTimeStamp(now) != 1)
        return QString();
    return QString::number(LocalCalendar::dayStartAddingDays(qint64(std::floor(now)), 1));
}

std::optional<qint64> markedMonday(const QVariant &mark)
{
    const QString text = mark.toString();
    if (text.isEmpty())
        return std::nullopt;
    return CheckedNumber::toInteger(text, "alarm next-week Monday");
}

} // namespace

const QString QZVAlarmClockDetail::smartAlarmClockDetailKey = QStringLiteral("smartAlarmClockDetailKey");
const QString QZVAlarmClockDetail::nextWeekMondayMarkKey = QStringLiteral("smartAlarmClockNextWeekMondayKey");

QString QZVAlarmClockDetail::alarmWeekBeginTimeStamp()
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    return QString::asprintf("%f", BOTimeStampAssistor::timeStampOfWeekBeginningWithTimeStamp(now));
}

QVariantList QZVAlarmClockDetail::defaultAlarmClockDetail()
{
    QVariantList detail;
    // Positions 0 to 2 take the default records and position 3 the stamp, which is the layout
    // every reader expects.
    for (int index = 0; index < 3; ++index)
        detail << QZVAlarmClockRecord::defaultRecordString(index);
    detail << alarmWeekBeginTimeStamp();
    return detail;
}

bool QZVAlarmClockDetail::isAfterCurrentTimeIntervel(const QString &alarmTime)
{
    return BOTimeStampAssistor::getTimeStampWithHourString(alarmTime) > BOTimeStampAssistor::getCurrentTime();
}

QStringList QZVAlarmClockDetail::onceAlarmDayFlags(const QString &alarmTime)
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    // Example: on Sunday at 22:00, "07:00" has already passed today, so tomorrow (Monday, position
    // 0) is flagged. An alarm at "23:00" would flag Sunday, position 6.
    const qint64 weekday = isAfterCurrentTimeIntervel(alarmTime)
                               ? BOTimeStampAssistor::weekdayWithTimeStamp(now)
                               : BOTimeStampAssistor::weekdayWithTimeStamp(
                                   double(LocalCalendar::dayStartAddingDays(qint64(std::floor(now)), 1)));
    QStringList flags(7, QStringLiteral("0"));
    flags[dayFlagPosition(weekday)] = QStringLiteral("1");
    return flags;
}

bool QZVAlarmClockDetail::isInsideSmartAlarmWindow(const QString &alarmTime)
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    double moment = BOTimeStampAssistor::getTimeStampWithHourString(alarmTime);
    if (moment < now) {
        // Already passed today: the alarm rings next at that clock time tomorrow.
        const qint64 tomorrow = LocalCalendar::dayStartAddingDays(qint64(std::floor(now)), 1);
        moment = double(LocalCalendar::clockTimeOnDay(tomorrow, clockSeconds(alarmTime)));
    }
    // Example: at 23:50, "00:10" lies in the past today, so it moves to 00:10 tomorrow. That is
    // twenty minutes ahead, inside the window. At 06:00, "07:10" is seventy minutes ahead and
    // outside it.
    return now <= moment && moment <= now + smartAlarmWindow;
}

QVariantList QZVAlarmClockDetail::storedAlarmClockDetail()
{
    // Empty when nothing has been stored; unlike the next method, this one writes nothing.
    return UserDefaults::standard().arrayForKey(smartAlarmClockDetailKey);
}

QVariantList QZVAlarmClockDetail::storedAlarmClockDetailCreatingDefault()
{
    UserDefaults &defaults = UserDefaults::standard();
    if (!defaults.hasKey(smartAlarmClockDetailKey)) {
        defaults.setObject(defaultAlarmClockDetail(), smartAlarmClockDetailKey);
        defaults.synchronize();
    }
    return defaults.arrayForKey(smartAlarmClockDetailKey);
}

QZVAlarmClockRecord QZVAlarmClockDetail::recordAtIndex(const QVariantList &array, int index)
{
    const QString text = index < array.size() ? array[index].toString() : QString();
    std::optional<QZVAlarmClockRecord> record = QZVAlarmClockRecord::recordWithString(text);
    // An entry that is missing, does not parse, or carries another index is replaced by the
    // default record for that position.
    if (!record || record->alarmIndex != QString::number(index)) {
        qWarning("alarm %d: stored entry unusable, its default record stands in", index);
        record = QZVAlarmClockRecord::recordWithString(QZVAlarmClockRecord::defaultRecordString(index));
    }
    return *record;
}

QVariantList QZVAlarmClockDetail::storeRecord(const QZVAlarmClockRecord &record)
{
    UserDefaults &defaults = UserDefaults::standard();
    const int index = record.alarmIndex.toInt();
    const QVariantList stored = defaults.arrayForKey(smartAlarmClockDetailKey);
    // The record must survive a round trip through its own text. If it does not, nothing is
    // written and the stored list comes back unchanged.
    if (!QZVAlarmClockRecord::recordWithString(record.recordString())) {
        qWarning("alarm not stored: the record is not a stored alarm");
        return stored;
    }
    QVariantList detail;
    // Only the record's own position changes. The others keep their stored text, or their default
    // when the stored list is short.
    for (int i = 0; i < 3; ++i)
        detail << (i == index ? record.recordString()
                              : (i < stored.size() ? stored[i] : QVariant(QZVAlarmClockRecord::defaultRecordString(i))));
    // The stamp is renewed on every write, so expiry measures flagged days from the week of the
    // latest write.
    detail << alarmWeekBeginTimeStamp();
    defaults.setObject(detail, smartAlarmClockDetailKey);

    QVariantList marks = defaults.arrayForKey(nextWeekMondayMarkKey);
    // The list is padded to three so the record's slot exists; only this alarm's mark is
    // recomputed.
    while (marks.size() < 3)
        marks << QString();
    marks[index] = nextWeekMondayOf(record);
    defaults.setObject(marks, nextWeekMondayMarkKey);
    defaults.synchronize();
    return detail;
}

QVariantList QZVAlarmClockDetail::expireOnceAlarms(const QVariantList &array, double now,
                                                   const QVariantList &nextWeekMondays)
{
    const std::optional<double> weekBegin = weekBeginOf(array);
    if (!weekBegin) {
        qWarning("alarm expiry check skipped: the stored alarm list has no week stamp");
        return array;
    }
    QVariantList checked = array;
    // weekBeginOf already guaranteed at least four entries, so reading positions 0 to 2 stays in
    // range.
    for (int index = 0; index < 3; ++index) {
        std::optional<QZVAlarmClockRecord> record = QZVAlarmClockRecord::recordWithString(array[index].toString());
        // Unparsable records and repeating alarms are left as they are.
        if (!record || !record->isOnce())
            continue;
        // Each alarm is placed on its own flagged day; an alarm with none has no moment
        // ahead and goes off.
        // The moment is the clock time on that day of the week, whatever the length of the
        // days in between.
        const qsizetype day = record->alarmDays.lastIndexOf(QStringLiteral("1"));
        qint64 dayStart = LocalCalendar::dayStartAddingDays(qint64(*weekBegin), day);
        if (day == 0) {
            // Flagged Monday on a Sunday: that Monday is in the week after the stamp's.
            const std::optional<qint64> monday = markedMonday(nextWeekMondays.value(index));
            if (monday)
                dayStart = *monday;
        }
        // Example: with the stamp at a Monday's start and an alarm flagged for Wednesday (position
        // 2) at 07:30, the day start is two days later. The alarm goes off once now is past 07:30
        // that Wednesday.
        const bool passed =
            day < 0 || now > double(LocalCalendar::clockTimeOnDay(dayStart, record->hour() * 3600 + record->minute() * 60));
        if (passed) {
            record->alarmState = QStringLiteral("0");
            checked[index] = record->recordString();
        }
    }
    return checked;
}

void QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState()
{
    UserDefaults &defaults = UserDefaults::standard();
    // Without a stored list, nothing is checked and no default is created.
    if (!defaults.hasKey(smartAlarmClockDetailKey))
        return;
    const QVariantList stored = defaults.arrayForKey(smartAlarmClockDetailKey);
    // The checked list is written back even when no alarm changed.
    defaults.setObject(expireOnceAlarms(stored, BOTimeStampAssistor::getCurrentTime(),
                                        defaults.arrayForKey(nextWeekMondayMarkKey)),
                       smartAlarmClockDetailKey);
    defaults.synchronize();
}
