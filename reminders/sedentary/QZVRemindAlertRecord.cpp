/*
 * Converts a band's sedentary reminder record to and from the four-value list kept in the user
 * defaults, and reads or writes it under the band's UUID in one shared dictionary. Reading goes
 * storedRecord, then fromList, then storedSeconds for each number; writing goes toList, then
 * store.
 */
#include "QZVRemindAlertRecord.h"

#include "platform/CheckedNumber.h"
#include "platform/UserDefaults.h"

#include <QDebug>

namespace {

// Far beyond any day's window or interval; keeps the arithmetic on stored values safe.
constexpr qint64 largestStoredSeconds = 10 * 86400;

// Gives 0 for an index past the end of the list, and whenever the check against 0 to
// largestStoredSeconds yields no value.
quint64 storedSeconds(const QVariantList &list, int index, const char *what)
{
    if (index >= list.size())
        return 0;
    return quint64(CheckedNumber::toInteger(list.at(index), what, 0, largestStoredSeconds).value_or(0));
}

} // namespace

const QString QZVRemindAlertRecord::remindAlertMarkKey = QStringLiteral("remindAlertMarkKey");

QZVRemindAlertRecord QZVRemindAlertRecord::fromList(const QVariantList &list)
{
    // A short list is still read: [1800, 32400] gives interval 1800, start 32400, end 0 and off.
    if (list.size() != 4)
        qWarning("sedentary reminder record of %lld values; missing ones count as 0", qint64(list.size()));
    QZVRemindAlertRecord record;
    record.interval = storedSeconds(list, 0, "sedentary interval");
    record.startTime = storedSeconds(list, 1, "sedentary start");
    record.endTime = storedSeconds(list, 2, "sedentary end");
    record.isOn = list.size() > 3 && list.at(3).toBool();
    return record;
}

QVariantList QZVRemindAlertRecord::toList() const
{
    return QVariantList{QVariant::fromValue(interval), QVariant::fromValue(startTime), QVariant::fromValue(endTime),
                        QVariant(isOn)};
}

std::optional<QZVRemindAlertRecord> QZVRemindAlertRecord::storedRecord(const QString &deviceUUID)
{
    if (deviceUUID.isEmpty())
        return std::nullopt;
    // A missing dictionary or key gives an invalid variant, which means no record.
    const QVariant stored = UserDefaults::standard().dictionaryForKey(remindAlertMarkKey).value(deviceUUID);
    if (!stored.isValid())
        return std::nullopt;
    const int type = stored.metaType().id();
    if (type != QMetaType::QVariantList && type != QMetaType::QStringList) {
        qWarning("sedentary reminder of %s is no list; read as empty", qPrintable(deviceUUID));
        // Any other stored type yields a record of zeros and off rather than none.
        return fromList(QVariantList());
    }
    return fromList(stored.toList());
}

void QZVRemindAlertRecord::store(const QString &deviceUUID, const QZVRemindAlertRecord &record)
{
    UserDefaults &defaults = UserDefaults::standard();
    // The whole dictionary is read, changed and written back, so the other bands' entries keep
    // their values.
    QVariantMap reminders = defaults.dictionaryForKey(remindAlertMarkKey);
    reminders.insert(deviceUUID, record.toList());
    defaults.setObject(reminders, remindAlertMarkKey);
    defaults.synchronize();
}
