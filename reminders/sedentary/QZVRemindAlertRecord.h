#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The sedentary reminder settings of one band: the interval, the daily window (seconds of
// the clock after 00:00) and the switch. Stored per band under "remindAlertMarkKey", a
// dictionary keyed by the band's UUID text, as [interval, start, end, on].
struct QZVRemindAlertRecord
{
    static const QString remindAlertMarkKey;

    quint64 interval = 0;
    quint64 startTime = 0;
    quint64 endTime = 0;
    bool isOn = false;

    bool operator==(const QZVRemindAlertRecord &) const = default;

    // The stored record of the band; nothing when there is none. Stored settings are not
    // trusted: a missing or unreadable number counts as 0.
    static std::optional<QZVRemindAlertRecord> storedRecord(const QString &deviceUUID);
    // Puts the record under the band's key of the stored dictionary (created when missing)
    // and writes the defaults out.
    static void store(const QString &deviceUUID, const QZVRemindAlertRecord &record);

    static QZVRemindAlertRecord fromList(const QVariantList &list);
    QVariantList toList() const;
};
