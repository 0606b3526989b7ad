#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QZVAlarmClockRecord;

// The stored alarm list: user defaults "smartAlarmClockDetailKey", an array of four texts,
// the records of alarms 0, 1 and 2 (QZVAlarmClockRecord) and alarmWeekBeginTimeStamp, the
// Monday 00:00 of the week the alarms were last saved in. Also the rules every writer of
// a record follows, and the expiry check that switches passed once alarms off.
class QZVAlarmClockDetail
{
public:
    static const QString smartAlarmClockDetailKey;
    // Beside the list, by alarm index: the day start ("%lld") of the Monday a once alarm was
    // placed on when a writer flagged Monday on a Sunday (that Monday lies in the week after
    // the stored stamp's), else "".
    static const QString nextWeekMondayMarkKey;

    // "%f" of Monday 00:00 of the current week (a Sunday belongs to the week before).
    static QString alarmWeekBeginTimeStamp();
    // The three default records and a fresh week stamp.
    static QVariantList defaultAlarmClockDetail();

    // Today's moment of the alarm time is strictly later than now.
    static bool isAfterCurrentTimeIntervel(const QString &alarmTime);
    // The day flags of a once alarm: today's when its time is still ahead today, else
    // tomorrow's; the other six "0".
    static QStringList onceAlarmDayFlags(const QString &alarmTime);
    // A smart alarm saved now is too close to wake smartly: the next moment of the time
    // (today's when at or after now, else tomorrow's) lies within the next 30 minutes (both
    // ends included).
    static bool isInsideSmartAlarmWindow(const QString &alarmTime);

    // The stored list, or an empty one when none is stored.
    static QVariantList storedAlarmClockDetail();
    // Creates the default list when none is stored; returns the stored list.
    static QVariantList storedAlarmClockDetailCreatingDefault();
    // The record of an alarm in a list; a missing or malformed entry gives the alarm's
    // default record (the bad entry logged).
    static QZVAlarmClockRecord recordAtIndex(const QVariantList &array, int index);
    // A writer's save: reads the stored list afresh, puts the record at its index, writes a
    // fresh week stamp, stores and synchronises; keeps the record's next-week Monday mark.
    // Returns the list as stored.
    static QVariantList storeRecord(const QZVAlarmClockRecord &record);

    // The expiry check on a stored list: each once alarm whose moment (week stamp + day of
    // its last day flag + time) is earlier than `now` is switched off; an alarm with no day
    // flag is switched off too. Other alarms and element 3 stay. Each alarm is placed on
    // its own day; a once alarm flagged Monday with a next-week Monday mark (element n of
    // `nextWeekMondays`) is placed on that Monday. A malformed record is left as it is (with a
    // log line); a list without a readable week stamp is returned unchanged.
    static QVariantList expireOnceAlarms(const QVariantList &array, double now,
                                         const QVariantList &nextWeekMondays = QVariantList());
    // The same on the user defaults at the current time, written back and synchronised.
    // Nothing happens when no list is stored.
    static void checkLocalOnceTimeAlarmClockState();
};
