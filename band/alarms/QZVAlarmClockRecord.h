#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The digit of an alarm's repeat field.
enum QZVAlarmRepeatState : qint64 {
    QZVAlarmRepeatOnce = 0,
    QZVAlarmRepeatEveryday = 1,
    QZVAlarmRepeatWorkdays = 2,
    QZVAlarmRepeatCustom = 3,
};

// One of the band's three alarm clocks as the phone stores it: twelve fields joined by ","
// ("2,07:30,1,1,1,1,1,1,1,1,1,1": index, time, on/off, smart, repeat digit, then the day
// flags Monday to Sunday), and the short text the band is sent for it.
class QZVAlarmClockRecord
{
public:
    QString alarmIndex;       // "0", "1" or "2"
    QString alarmTime;        // "HH:mm", 24-hour clock
    QString alarmState;       // "1" on, "0" off
    QString alarmSmart;       // "1" smart alarm, "0" plain
    QString alarmRepeatState; // one QZVAlarmRepeatState digit
    QStringList alarmDays;    // seven "1"/"0" flags, Monday first

    // "n,06:00,0,0,0,0,0,0,0,0,0,0": 06:00, off, plain, once, no day.
    static QString defaultRecordString(int index);

    // The record in a stored text; none (with a log line) unless the text has the stored
    // shape: twelve fields, index 0 to 2, a valid "HH:mm" time, "0"/"1" flags and a repeat
    // digit 0 to 3.
    static std::optional<QZVAlarmClockRecord> recordWithString(const QString &text);
    QString recordString() const;

    int hour() const;
    int minute() const;
    bool isOnce() const { return alarmRepeatState == QStringLiteral("0"); }

    // The band alarm string (QZVAlarmClockCommandString): "HHmm|" index, smart, on/off "|"
    // repeat "|" seven day flags "|", for example "0730|211|1|1111111|".
    QString commandString() const;

    // The band alarm string of a stored record text; empty (with a log line) when the text
    // is not a record.
    static QString fixAlarmClockRecordString(const QString &record);
    // The band alarm strings of elements 0, 1 and 2 of the stored alarm list, in that order
    // (always three; a missing or malformed record gives an empty text).
    static QStringList fixAlarmClockRecordArray(const QVariantList &array);
};
