/*
 * Checks the alarm helpers against a fixed virtual clock: the default list, conversion of stored
 * comma-separated records into the band's pipe-separated strings, once-alarm day flags, the
 * smart-alarm window and expiry of once alarms. A stored list holds three records followed by a
 * week stamp, which is the local midnight of that week's Monday formatted with %f. Expiry cases
 * build such lists and read each alarm's on/off state from the third comma field. Malformed
 * records or lists must come back unchanged, and each one must leave its line in the log.
 */
#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

using AlarmClockRecordTest = TestWorld;

TEST_F(AlarmClockRecordTest, DefaultListAndItsBandStrings)
{
    // Tuesday 10 May 2016 12:00: the week began on Monday 9 May.
    const QVariantList detail = QZVAlarmClockDetail::defaultAlarmClockDetail();
    // Each default record is its index, 06:00 and ten zero fields. The fourth entry is the stamp
    // for Monday 9 May.
    EXPECT_EQ(detail, (QVariantList{"0,06:00,0,0,0,0,0,0,0,0,0,0", "1,06:00,0,0,0,0,0,0,0,0,0,0",
                                    "2,06:00,0,0,0,0,0,0,0,0,0,0", QString::asprintf("%f", localTime(2016, 5, 9))}));
    EXPECT_EQ(QZVAlarmClockRecord::fixAlarmClockRecordArray(detail),
              (QStringList{"0600|000|0|0000000|", "0600|100|0|0000000|", "0600|200|0|0000000|"}));
}

TEST_F(AlarmClockRecordTest, WeekStampOfASundayIsThePreviousMonday)
{
    Clock::setFixed(localTime(2016, 5, 15, 23, 59));
    EXPECT_EQ(QZVAlarmClockDetail::alarmWeekBeginTimeStamp(), QString::asprintf("%f", localTime(2016, 5, 9)));
    Clock::setFixed(localTime(2016, 5, 16, 0, 0));
    // Sunday 23:59 still belongs to the week of 9 May, and midnight on Monday starts the next
    // week.
    EXPECT_EQ(QZVAlarmClockDetail::alarmWeekBeginTimeStamp(), QString::asprintf("%f", localTime(2016, 5, 16)));
}

TEST_F(AlarmClockRecordTest, BandStrings)
{
    // The band string is the time without its colon, then index, field 3 and field 2 joined, then
    // field 4, then the seven day flags. For example, "0,09:05,1,0,0,0,0,1,0,0,0,0" gives 0905,
    // then 0+0+1, then 0, then 0010000.
    const QList<QPair<QString, QString>> cases{
        {"2,07:30,1,1,1,1,1,1,1,1,1,1", "0730|211|1|1111111|"},
        {"0,09:05,1,0,0,0,0,1,0,0,0,0", "0905|001|0|0010000|"},
        {"1,23:59,0,1,3,1,0,1,0,1,0,1", "2359|110|3|1010101|"},
    };
    for (const auto &[record, band] : cases) {
        EXPECT_EQ(QZVAlarmClockRecord::fixAlarmClockRecordString(record), band) << record.toStdString();
        // The parsed record must print back exactly as the text it came from.
        EXPECT_EQ(QZVAlarmClockRecord::recordWithString(record)->recordString(), record);
    }
}

TEST_F(AlarmClockRecordTest, MalformedRecordsGiveNoBandString)
{
    LogCapture capture;
    // The cases are: an empty record, eleven fields, thirteen fields, index 3, a one-digit hour,
    // hour 24, state 2, a fifth field of 4 and a non-digit flag.
    const QStringList malformed{"", "2,07:30,1,1,1,1,1,1,1,1,1", "2,07:30,1,1,1,1,1,1,1,1,1,1,1",
                                "3,07:30,1,1,1,1,1,1,1,1,1,1", "2,7:30,1,1,1,1,1,1,1,1,1,1",
                                "2,24:00,1,1,1,1,1,1,1,1,1,1", "2,07:30,2,1,1,1,1,1,1,1,1,1",
                                "2,07:30,1,1,4,1,1,1,1,1,1,1", "2,07:30,1,1,1,1,1,1,1,1,1,x"};
    for (const QString &record : malformed)
        EXPECT_TRUE(QZVAlarmClockRecord::fixAlarmClockRecordString(record).isEmpty()) << record.toStdString();
    // Every malformed record is logged exactly once.
    EXPECT_EQ(capture.count(QStringLiteral("alarm record ignored")), malformed.size());
    // A short list still gives three strings.
    EXPECT_EQ(QZVAlarmClockRecord::fixAlarmClockRecordArray({"2,07:30,1,1,1,1,1,1,1,1,1,1"}),
              (QStringList{"0730|211|1|1111111|", "", ""}));
}

TEST_F(AlarmClockRecordTest, OnceAlarmDayFlags)
{
    struct Case {
        double now;
        const char *time;
        int flag; // 0 Monday ... 6 Sunday
    };
    const QList<Case> cases{
        {localTime(2016, 5, 10, 10, 0), "10:00", 2},  // Tuesday, time not ahead: Wednesday
        {localTime(2016, 5, 10, 10, 0), "10:01", 1},  // still ahead today: Tuesday
        {localTime(2016, 5, 14, 22, 0), "07:00", 6},  // Saturday after the time: Sunday
        {localTime(2016, 5, 15, 6, 0), "07:00", 6},   // Sunday before the time: Sunday
        {localTime(2016, 5, 15, 8, 0), "07:00", 0},   // Sunday after the time: Monday
    };
    for (const Case &c : cases) {
        Clock::setFixed(c.now);
        // Exactly one of the seven flags is set.
        QStringList expected(7, QStringLiteral("0"));
        expected[c.flag] = QStringLiteral("1");
        EXPECT_EQ(QZVAlarmClockDetail::onceAlarmDayFlags(QString::fromLatin1(c.time)), expected) << c.time;
    }
}

TEST_F(AlarmClockRecordTest, SmartAlarmWindow)
{
    Clock::setFixed(localTime(2016, 5, 10, 7, 0, 0));
    // The window runs from now to thirty minutes ahead, with both ends included. A time earlier
    // than now, such as 06:59, is outside.
    EXPECT_TRUE(QZVAlarmClockDetail::isInsideSmartAlarmWindow(QStringLiteral("07:00")));
    EXPECT_TRUE(QZVAlarmClockDetail::isInsideSmartAlarmWindow(QStringLiteral("07:30")));
    EXPECT_FALSE(QZVAlarmClockDetail::isInsideSmartAlarmWindow(QStringLiteral("07:31")));
    EXPECT_FALSE(QZVAlarmClockDetail::isInsideSmartAlarmWindow(QStringLiteral("06:59")));
}

class AlarmExpiryTest : public TestWorld
{
protected:
    // Week of Monday 9 May 2016.
    static QVariantList list(const QString &a0, const QString &a1, const QString &a2)
    {
        return {a0, a1, a2, QString::asprintf("%f", localTime(2016, 5, 9))};
    }
    static QString stateOf(const QVariantList &checked, int index)
    {
        // Field 2 is the alarm's on/off state.
        return checked.value(index).toString().section(QLatin1Char(','), 2, 2);
    }
};

TEST_F(AlarmExpiryTest, OnceAlarmGoesOffOnceItsMomentHasPassed)
{
    // Day flags run from field 5 (Monday) to field 11 (Sunday), so field 7 set means Wednesday.
    const QString wednesdaySeven = QStringLiteral("0,07:00,1,0,0,0,0,1,0,0,0,0");
    const QVariantList stored = list(wednesdaySeven, "1,06:00,0,0,0,0,0,0,0,0,0,0", "2,06:00,0,0,0,0,0,0,0,0,0,0");
    struct Case {
        double now;
        const char *state;
    };
    // The alarm stays on exactly at Wednesday 07:00:00 and goes off one second later.
    for (const Case &c : {Case{localTime(2016, 5, 10, 12, 0), "1"}, Case{localTime(2016, 5, 11, 7, 0, 0), "1"},
                          Case{localTime(2016, 5, 11, 7, 0, 1), "0"}, Case{localTime(2016, 5, 12, 8, 0), "0"}}) {
        const QVariantList checked = QZVAlarmClockDetail::expireOnceAlarms(stored, c.now);
        EXPECT_EQ(stateOf(checked, 0), QString::fromLatin1(c.state));
        EXPECT_EQ(checked.value(3), stored.value(3)); // the week stamp stays
    }
    // Only field 2 changes. The day flag is kept.
    EXPECT_EQ(QZVAlarmClockDetail::expireOnceAlarms(stored, localTime(2016, 5, 12)).value(0).toString(),
              QStringLiteral("0,07:00,0,0,0,0,0,1,0,0,0,0"));
}

TEST_F(AlarmExpiryTest, EachAlarmIsPlacedOnItsOwnDay)
{
    // Alarm 0 is flagged for Sunday; alarm 1 has no day: it does not borrow Sunday from
    // alarm 0 and goes off; alarm 2 repeats and is never touched.
    const QVariantList stored = list("0,07:00,1,0,0,0,0,0,0,0,0,1", "1,07:00,1,0,0,0,0,0,0,0,0,0",
                                     "2,07:00,1,0,2,1,1,1,1,1,0,0");
    // Thursday 8:00 is before Sunday, so alarm 0 stays on. Alarm 1 has no day flag and goes off.
    const QVariantList checked = QZVAlarmClockDetail::expireOnceAlarms(stored, localTime(2016, 5, 12, 8, 0));
    EXPECT_EQ(stateOf(checked, 0), QStringLiteral("1"));
    EXPECT_EQ(stateOf(checked, 1), QStringLiteral("0"));
    EXPECT_EQ(checked.value(2), stored.value(2));
    // The repeating alarm stays on whatever the time.
    EXPECT_EQ(QZVAlarmClockDetail::expireOnceAlarms(stored, localTime(2017, 1, 1)).value(2), stored.value(2));
}

TEST_F(AlarmExpiryTest, MalformedRecordsAndListsAreLeftAlone)
{
    LogCapture capture;
    // The six-field record and the non-record are kept as they are and logged. The well-formed
    // Monday alarm has passed by Thursday and is switched off.
    const QVariantList stored = list("0,07:00,1,0,0,1", "1,07:00,1,0,0,1,0,0,0,0,0,0", "garbage");
    const QVariantList checked = QZVAlarmClockDetail::expireOnceAlarms(stored, localTime(2016, 5, 12));
    EXPECT_EQ(checked.value(0), stored.value(0));
    EXPECT_EQ(stateOf(checked, 1), QStringLiteral("0"));
    EXPECT_EQ(checked.value(2), stored.value(2));
    EXPECT_EQ(capture.count(QStringLiteral("alarm record ignored")), 2);

    const QVariantList noStamp{"0,07:00,1,0,0,1,0,0,0,0,0,0"};
    // A list without a stamp, or with a stamp that cannot be read, comes back unchanged, and each
    // such list logs one skip.
    EXPECT_EQ(QZVAlarmClockDetail::expireOnceAlarms(noStamp, localTime(2016, 5, 12)), noStamp);
    const QVariantList badStamp{"0,07:00,1,0,0,1,0,0,0,0,0,0", "", "", "monday"};
    EXPECT_EQ(QZVAlarmClockDetail::expireOnceAlarms(badStamp, localTime(2016, 5, 12)), badStamp);
    EXPECT_EQ(capture.count(QStringLiteral("alarm expiry check skipped")), 2);
}

TEST_F(AlarmExpiryTest, CheckWritesTheStoredListBack)
{
    UserDefaults &defaults = UserDefaults::standard();
    QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState();
    // With nothing stored, the check writes nothing.
    EXPECT_FALSE(defaults.hasKey(QZVAlarmClockDetail::smartAlarmClockDetailKey));

    defaults.setObject(list("0,07:00,1,0,0,1,0,0,0,0,0,0", "1,06:00,0,0,0,0,0,0,0,0,0,0", "2,06:00,0,0,0,0,0,0,0,0,0,0"),
                       QZVAlarmClockDetail::smartAlarmClockDetailKey);
    // Monday 07:00 has passed by Tuesday noon, so the Monday-flagged alarm is switched off.
    QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState(); // now: Tuesday 12:00
    // A new instance reads back what was stored.
    UserDefaults reread;
    EXPECT_EQ(reread.arrayForKey(QZVAlarmClockDetail::smartAlarmClockDetailKey).value(0).toString(),
              QStringLiteral("0,07:00,0,0,0,1,0,0,0,0,0,0"));
}

// Berlin changes its clocks on Sundays: a once alarm for Sunday 09:00 rings at 09:00 on the
// clock, so it is kept on until then and switched off after, on the short day and on the
// long one. The day of "tomorrow" is the next calendar day even late on the short day's eve.
TEST_F(AlarmExpiryTest, OnceAlarmsOnChangeDaysFollowTheWallClock)
{
    setTimeZone("Europe/Berlin");
    const QString sundayNine = QStringLiteral("0,09:00,1,0,0,0,0,0,0,0,0,1");
    struct Case {
        int weekMonth, weekDay; // the week's Monday
        int hour, minute;       // now, on that week's Sunday
        const char *state;
    };
    const Case cases[] = {
        {3, 21, 8, 59, "1"}, {3, 21, 9, 30, "0"}, {10, 24, 8, 30, "1"}, {10, 24, 9, 1, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.weekMonth << "-" << c.weekDay << " " << c.hour << ":" << c.minute);
        const QVariantList stored{sundayNine, "1,06:00,0,0,0,0,0,0,0,0,0,0", "2,06:00,0,0,0,0,0,0,0,0,0,0",
                                  QString::asprintf("%f", localTime(2016, c.weekMonth, c.weekDay))};
        // The week's Monday plus six days gives the change-day Sunday: 27 March or 30 October.
        const double now = localTime(2016, c.weekMonth, c.weekDay + 6, c.hour, c.minute);
        EXPECT_EQ(stateOf(QZVAlarmClockDetail::expireOnceAlarms(stored, now), 0), QString::fromLatin1(c.state));
    }

    struct Tomorrow {
        int month, day, hour, minute;
        int flag; // 0 Monday ... 6 Sunday
    };
    // On Saturday at 23:30, 07:00 falls on Sunday (flag 6) on either change weekend. On the spring
    // Sunday at 23:30 it falls on Monday (flag 0).
    for (const Tomorrow &t : {Tomorrow{3, 26, 23, 30, 6}, Tomorrow{10, 29, 23, 30, 6}, Tomorrow{3, 27, 23, 30, 0}}) {
        SCOPED_TRACE(testing::Message() << t.month << "-" << t.day);
        Clock::setFixed(localTime(2016, t.month, t.day, t.hour, t.minute));
        QStringList expected(7, QStringLiteral("0"));
        expected[t.flag] = QStringLiteral("1");
        EXPECT_EQ(QZVAlarmClockDetail::onceAlarmDayFlags(QStringLiteral("07:00")), expected);
    }
}
