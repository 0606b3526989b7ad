#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

#include <QVariant>

using AlarmWriterRulesTest = TestWorld;

namespace {

QZVAlarmClockRecord record(const char *text)
{
    return *QZVAlarmClockRecord::recordWithString(QString::fromLatin1(text));
}

QString stored(int index)
{
    return UserDefaults::standard().arrayForKey(QZVAlarmClockDetail::smartAlarmClockDetailKey).value(index).toString();
}

} // namespace

// The smart window looks at the alarm's next ring: today's time when at or after now,
// else tomorrow's; both ends of the half hour count.
TEST_F(AlarmWriterRulesTest, SmartWindowOfTheNextRing)
{
    struct Case {
        int day, hour, minute, second;
        const char *time;
        bool inside;
    };
    const Case cases[] = {
        {10, 7, 0, 0, "07:00", true},   {10, 7, 0, 0, "07:30", true},  {10, 7, 0, 0, "07:31", false},
        {10, 7, 0, 0, "06:59", false},  {10, 7, 0, 1, "07:00", false}, // tomorrow's 07:00
        {10, 7, 0, 1, "07:30", true},   {10, 7, 0, 1, "07:31", false}, {10, 23, 50, 0, "00:10", true},
        {10, 23, 50, 0, "00:20", true}, {10, 23, 50, 0, "00:21", false},
    };
    for (const Case &c : cases) {
        Clock::setFixed(localTime(2016, 5, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(QZVAlarmClockDetail::isInsideSmartAlarmWindow(QString::fromLatin1(c.time)), c.inside)
            << c.hour << ":" << c.minute << ":" << c.second << " " << c.time;
    }
}

// Berlin's change days: times are clock times of the day, the next day is the next
// calendar day, and half an hour is half an hour of real time.
TEST_F(AlarmWriterRulesTest, ClockTimesOnChangeDays)
{
    setTimeZone("Europe/Berlin");
    struct Case {
        int month, day, hour, minute;
        const char *time;
        bool ahead;      // isAfterCurrentTimeIntervel
        int flag;        // the once flag written now
        bool smartClose; // inside the smart window
    };
    const Case cases[] = {
        {3, 27, 7, 30, "07:00", false, 0, false}, // spring Sunday: 07:00 has rung; Monday's flag
        {3, 27, 6, 30, "07:00", true, 6, true},    // half an hour ahead: inside
        {3, 27, 1, 50, "03:10", true, 6, true},   // 03:10 is 20 real minutes after 01:50
        {3, 27, 1, 50, "03:25", true, 6, false},  // 35 real minutes
        {3, 26, 23, 50, "00:10", false, 6, true}, // the eve: Sunday's 00:10 is 20 minutes on
        {10, 30, 7, 30, "07:00", false, 0, false}, // autumn Sunday
        {10, 30, 6, 30, "07:00", true, 6, true},
        {10, 29, 23, 30, "07:00", false, 6, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << " " << c.time);
        Clock::setFixed(localTime(2016, c.month, c.day, c.hour, c.minute));
        const QString time = QString::fromLatin1(c.time);
        EXPECT_EQ(QZVAlarmClockDetail::isAfterCurrentTimeIntervel(time), c.ahead);
        QStringList flags(7, QStringLiteral("0"));
        flags[c.flag] = QStringLiteral("1");
        EXPECT_EQ(QZVAlarmClockDetail::onceAlarmDayFlags(time), flags);
        EXPECT_EQ(QZVAlarmClockDetail::isInsideSmartAlarmWindow(time), c.smartClose);
    }
}

// Readers take a missing or malformed entry as the alarm's default record.
TEST_F(AlarmWriterRulesTest, BadEntriesReadAsTheDefaultRecord)
{
    LogCapture capture;
    const QString good = QStringLiteral("0,07:30,1,1,1,1,1,1,1,1,1,1");
    struct Case {
        QVariantList list;
        int index;
        QString expected;
    };
    const QList<Case> cases{
        {{good}, 0, good},
        {{good}, 2, QZVAlarmClockRecord::defaultRecordString(2)},                       // list too short
        {{}, 1, QZVAlarmClockRecord::defaultRecordString(1)},                           // no list
        {{"garbage"}, 0, QZVAlarmClockRecord::defaultRecordString(0)},                  // not a record
        {{"0,07:30,1,1,1,1,1,1,1,1,1"}, 0, QZVAlarmClockRecord::defaultRecordString(0)}, // eleven fields
        {{"0,24:00,1,1,1,1,1,1,1,1,1,1"}, 0, QZVAlarmClockRecord::defaultRecordString(0)}, // no such hour
        {{"0,07:30,1,1,4,1,1,1,1,1,1,1"}, 0, QZVAlarmClockRecord::defaultRecordString(0)}, // no such repeat
        {{good, good}, 1, QZVAlarmClockRecord::defaultRecordString(1)},                 // another alarm's record
        {{QVariant(42)}, 0, QZVAlarmClockRecord::defaultRecordString(0)},               // not a text
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZVAlarmClockDetail::recordAtIndex(c.list, c.index).recordString(), c.expected) << c.index;
    EXPECT_EQ(capture.count(QStringLiteral("its default record stands in")), 8);
}

// A writer replaces one record, writes this week's stamp and keeps the rest; a list too
// short gets the missing alarms' defaults; a record that is not a stored alarm is refused.
TEST_F(AlarmWriterRulesTest, StoreRecordReplacesOneAlarm)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QVariantList{"0,05:00,1,0,1,1,1,1,1,1,1,1"}, QZVAlarmClockDetail::smartAlarmClockDetailKey);
    const QVariantList written = QZVAlarmClockDetail::storeRecord(record("2,09:00,1,0,2,1,1,1,1,1,0,0"));
    const QVariantList expected{"0,05:00,1,0,1,1,1,1,1,1,1,1", QZVAlarmClockRecord::defaultRecordString(1),
                                "2,09:00,1,0,2,1,1,1,1,1,0,0", QString::asprintf("%f", localTime(2016, 5, 9))};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(UserDefaults().arrayForKey(QZVAlarmClockDetail::smartAlarmClockDetailKey), expected);

    LogCapture capture;
    QZVAlarmClockRecord bad = record("1,09:00,1,0,2,1,1,1,1,1,0,0");
    bad.alarmIndex = QStringLiteral("7");
    EXPECT_EQ(QZVAlarmClockDetail::storeRecord(bad), expected);
    EXPECT_EQ(defaults.arrayForKey(QZVAlarmClockDetail::smartAlarmClockDetailKey), expected);
    EXPECT_EQ(capture.count(QStringLiteral("alarm not stored")), 1);
}

// A once alarm flagged Monday by a writer on a Sunday rings on the next Monday: the
// expiry check (the list's and the band link's) keeps it until then. One flagged Monday
// on a Monday and first checked on Sunday has rung.
TEST_F(AlarmWriterRulesTest, MondayFlaggedOnSundayRingsTheNextMonday)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QZVAlarmClockDetail::defaultAlarmClockDetail(), QZVAlarmClockDetail::smartAlarmClockDetailKey);
    struct Step {
        int day, hour, minute;
        const char *state;
    };
    // Written Sunday 15 May 20:00 (the stamp is Monday 9 May).
    Clock::setFixed(localTime(2016, 5, 15, 20, 0));
    QZVAlarmClockDetail::storeRecord(record("0,07:00,1,0,0,1,0,0,0,0,0,0"));
    EXPECT_EQ(defaults.arrayForKey(QZVAlarmClockDetail::nextWeekMondayMarkKey).value(0).toString(),
              QString::number(qint64(localTime(2016, 5, 16))));
    for (const Step &s : {Step{15, 23, 59, "1"}, Step{16, 6, 59, "1"}, Step{16, 7, 0, "1"}, Step{16, 7, 1, "0"}}) {
        Clock::setFixed(localTime(2016, 5, s.day, s.hour, s.minute));
        QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState();
        EXPECT_EQ(stored(0).section(',', 2, 2), QString::fromLatin1(s.state)) << s.day << " " << s.hour << ":" << s.minute;
    }

    // Written Monday 9 May 06:00 for 07:00: checked first on Sunday, it is off.
    Clock::setFixed(localTime(2016, 5, 9, 6, 0));
    QZVAlarmClockDetail::storeRecord(record("0,07:00,1,0,0,1,0,0,0,0,0,0"));
    EXPECT_EQ(defaults.arrayForKey(QZVAlarmClockDetail::nextWeekMondayMarkKey).value(0).toString(), QString());
    Clock::setFixed(localTime(2016, 5, 15, 20, 0));
    QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState();
    EXPECT_EQ(stored(0), QStringLiteral("0,07:00,0,0,0,1,0,0,0,0,0,0"));

    // A later write of the alarm drops its mark; the mark of another alarm stays.
    Clock::setFixed(localTime(2016, 5, 15, 20, 0));
    QZVAlarmClockDetail::storeRecord(record("1,07:00,1,0,0,1,0,0,0,0,0,0"));
    QZVAlarmClockDetail::storeRecord(record("0,07:00,1,0,0,0,0,0,0,0,0,1"));
    const QVariantList marks = defaults.arrayForKey(QZVAlarmClockDetail::nextWeekMondayMarkKey);
    EXPECT_EQ(marks.value(0).toString(), QString());
    EXPECT_EQ(marks.value(1).toString(), QString::number(qint64(localTime(2016, 5, 16))));
}
