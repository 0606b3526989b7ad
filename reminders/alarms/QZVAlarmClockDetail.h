#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The stored alarm list: user defaults "smartAlarmClockDetailKey", an array of four texts,
// the records of alarms 0, 1 and 2 (QZVAlarmClockRecord) and alarmWeekBeginTimeStamp, the
// Monday 00:00 of the week the alarms were last saved in. Also the rules every writer of
// a record follows, and the expiry check that switches passed once alarms off.
class QZVAlarmClockDetail
{
public:
    static const QString smartAlarmClockDetailKey;

    // "%f" of Monday 00:00 of the current week (a Sunday belongs to the week before).
    static QString alarmWeekBeginTimeStamp();
    // The three default records and a fresh week stamp.
    static QVariantList defaultAlarmClockDetail();

    // Today's moment of the alarm time is strictly later than now.
    static bool isAfterCurrentTimeIntervel(const QString &alarmTime);
    // The day flags of a once alarm: today's when its time is still ahead today, else
    // tomorrow's; the other six "0".
    static QStringList onceAlarmDayFlags(const QString &alarmTime);
    // A smart alarm saved now is too close to wake smartly: today's moment of the time lies
    // within the next 30 minutes (both ends included).
    static bool isInsideSmartAlarmWindow(const QString &alarmTime);

    // The expiry check on a stored list: each once alarm whose moment (week stamp + day of
    // its last day flag + time) is earlier than `now` is switched off; an alarm with no day
    // flag is switched off too. Other alarms and element 3 stay. Each alarm is placed on
    // its own day; a malformed record is left as it is (with a log line); a list without a
    // readable week stamp is returned unchanged.
    static QVariantList expireOnceAlarms(const QVariantList &array, double now);
    // The same on the user defaults at the current time, written back and synchronised.
    // Nothing happens when no list is stored.
    static void checkLocalOnceTimeAlarmClockState();
};
