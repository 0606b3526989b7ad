/*
 * Checks SleepDay::load, which gathers the nights stored for one calendar day into rows, sleep
 * totals and bar-chart entries. Nights are written with storeNight at local times in May 2016 and
 * read back as "HH:mm-HH:mm" rows. The tests pin which day a night belongs to around 21:00 and
 * midnight, how duplicates are dropped, how the figures add up, that malformed stored texts give
 * bounded figures, and how days fall across summer-time changes.
 */
#include "SleepTestSupport.h"

#include "sleep/pattern/SleepBarChartViewInfo.h"
#include "sleep/pattern/SleepDay.h"
#include "sleep/pattern/SleepNightParser.h"
#include "support/LogCapture.h"

#include <QStringList>

using SleepTestSupport::storeNight;

namespace {

// The rows of a day as "HH:mm-HH:mm".
QStringList rowsOf(const SleepDay &day)
{
    // Records are mapped in the order load returns them, so the expected lists also check that
    // order.
    QStringList rows;
    for (const QZVMainPageRecordedInfo &record : day.recordedInfos)
        rows << SleepNightParser::cellTitleSleepIntervalStringWithRecordedInfo(record);
    return rows;
}

// A fixed slot text, used where only a night's start and duration matter.
const QString slotNight = QStringLiteral("20|40|");

} // namespace

class SleepDayTest : public TestWorld
{
protected:
    // Local time on the given day of May 2016; minute defaults to 0.
    qint64 at(int day, int hour, int minute = 0) { return qint64(localTime(2016, 5, day, hour, minute)); }
};

TEST_F(SleepDayTest, ADayShowsItsOwnNightsThenThoseCarriedOver)
{
    storeNight(at(9, 1), 300, slotNight);              // own, 01:00-06:00
    storeNight(at(9, 21), 120, slotNight);             // starts at 21:00 exactly: stays
    storeNight(at(9, 21, 1), 119, slotNight);          // starts after 21:00: next day
    storeNight(at(9, 22), 180, slotNight);             // ends after midnight: next day
    storeNight(at(8, 22), 510, slotNight);             // carried over: 22:00-06:30
    storeNight(at(8, 19), 300, slotNight);             // ends at midnight exactly: stays on the 8th
    storeNight(at(8, 19, 30), 271, slotNight);         // ends at 00:01: carried over
    storeNight(at(8, 21, 30), 60, slotNight);          // starts after 21:00 of the day before: carried over
    storeNight(at(8, 20), 60, slotNight);              // within the day before: stays there

    const SleepDay day = SleepDay::load(at(9, 0));
    // The day's own nights come first, then the nights carried over from the 8th, such as the
    // 22:00 start with 510 minutes ending at 06:30.
    EXPECT_EQ(rowsOf(day), (QStringList{"21:00-23:00", "01:00-06:00", "22:00-06:30", "21:30-22:30", "19:30-00:01"}));
    // One list of bar entries per row.
    EXPECT_EQ(day.barChartViewArr.size(), day.recordedInfos.size());
    // The 10th receives the nights of the 9th that start after 21:00 or run past midnight.
    EXPECT_EQ(rowsOf(SleepDay::load(at(10, 0))), (QStringList{"22:00-01:00", "21:01-23:00"}));
    // The 8th keeps the 19:00 night that ends exactly at midnight and the 20:00 night.
    EXPECT_EQ(rowsOf(SleepDay::load(at(8, 0))), (QStringList{"20:00-21:00", "19:00-00:00"}));
}

TEST_F(SleepDayTest, DuplicatesGoWithinEachDayByStartTextAndDuration)
{
    storeNight(at(9, 1), 300, slotNight);
    storeNight(at(9, 1), 300, slotNight);              // the same night stored twice
    storeNight(at(9, 1), 240, slotNight);              // same start and text, other duration
    storeNight(at(9, 2), 60, QString());           // missing texts never match
    storeNight(at(9, 2), 60, QString());
    storeNight(at(8, 23), 420, slotNight);
    storeNight(at(8, 23), 420, slotNight);

    QStringList rows = rowsOf(SleepDay::load(at(9, 0)));
    // takeLast checks that the carried-over duplicate pair becomes a single row placed last. The
    // rest is sorted because only which rows remain is pinned.
    EXPECT_EQ(rows.takeLast(), QStringLiteral("23:00-06:00")) << "carried over after the day's own";
    rows.sort();
    // The identical 01:00 pair collapses to one row, the 240-minute night differs by duration and
    // stays, and both null-text 02:00 nights stay.
    EXPECT_EQ(rows, (QStringList{"01:00-05:00", "01:00-06:00", "02:00-03:00", "02:00-03:00"}));
}

TEST_F(SleepDayTest, DayFigures)
{
    // Segment night: 1.5 h light, 5.5 h deep over 7 h; slot night: 30 min deep, 30 min light.
    storeNight(at(8, 23, 30), 420, QStringLiteral("20160508|1|2330|2|0100|0|0630|"), 1);
    storeNight(at(9, 13), 60, QStringLiteral("10|50|"));
    const SleepDay day = SleepDay::load(at(9, 0));
    // 19800 s of deep sleep from the segment night plus 1800 s from the slot night.
    EXPECT_EQ(day.timeDeepSecond, 19800 + 1800);
    // Total sleep adds the segment night's 5400 s of light sleep and the whole 3600 s slot night,
    // giving 28800 s.
    EXPECT_EQ(day.timeTotalSecond, 19800 + 5400 + 3600);
    // Efficiency is deep seconds over the summed spans: 21600 / (25200 + 3600) = 0.75.
    EXPECT_DOUBLE_EQ(day.sleepEfficiency, 21600.0 / (25200 + 3600));
    // The slot night comes first as the day's own; the segment night gives one entry per segment,
    // with seconds and a kind letter.
    EXPECT_EQ(day.barChartViewArr, (QList<QStringList>{{"1d", "1.000000l"}, {"5400l", "19800d"}}));
}

TEST_F(SleepDayTest, AnAwakeNightHasASpanButNoSleep)
{
    storeNight(at(9, 1), 300, QStringLiteral("20160509|0|0100|0|0600|"), 1);
    const SleepDay day = SleepDay::load(at(9, 0));
    // A night with no sleep segment adds nothing to the total, so efficiency stays 0. The night
    // still gets its row.
    EXPECT_EQ(day.timeTotalSecond, 0);
    EXPECT_EQ(day.sleepEfficiency, 0);
    EXPECT_EQ(day.recordedInfos.size(), 1);
}

TEST_F(SleepDayTest, MalformedNightsInTheStoreGiveNoNegativeOrHugeFigure)
{
    LogCapture log;
    const QString garbage[] = {
        QStringLiteral("||||"),
        QStringLiteral("20160509|1|9999|2|-100|0|0600|"),
        QStringLiteral("20160509|7|0100|-3|0200|2|x0300|0|0400|"),
        QStringLiteral("-5|1e308|nan|inf|"),
        QStringLiteral("\u00e9\u00e9|\u0661\u0662\u0663\u0664|"),
        QString(2000, QLatin1Char('|')),
    };
    for (int i = 0; i < 6; ++i) {
        // Each malformed text is stored twice, with durations 50 and 49 and the sport type
        // swapped. This way each text is read both ways, and the two differ in duration so neither
        // is dropped as a duplicate, giving the 12 rows below.
        storeNight(at(9, 1 + i), 50, garbage[i], i % 2);
        storeNight(at(9, 1 + i), 49, garbage[i], 1 - i % 2);
    }
    const SleepDay day = SleepDay::load(at(9, 0));
    EXPECT_EQ(day.recordedInfos.size(), 12);
    EXPECT_GE(day.timeDeepSecond, 0);
    EXPECT_GE(day.timeTotalSecond, day.timeDeepSecond);
    // The total stays under two days whatever the texts hold.
    EXPECT_LE(day.timeTotalSecond, 2 * 86400);
    EXPECT_GE(day.sleepEfficiency, 0);
    for (const QStringList &entries : day.barChartViewArr)
        for (const QString &entry : entries)
            EXPECT_GE(SleepBarChartViewInfo::length(entry), 0) << entry.toStdString();
}

TEST_F(SleepDayTest, DaysAreCalendarDaysAcrossSummerTimeChanges)
{
    setTimeZone("Europe/Berlin");
    for (const auto &change : SleepTestSupport::summerTimeChanges) {
        SCOPED_TRACE(change.name);
        // The change days are 23 or 25 hours long, so the next day is built from the calendar
        // date, not by adding seconds.
        const qint64 changeDay = qint64(localTime(2016, change.month, change.day));
        const qint64 nextDay = qint64(localTime(2016, change.month, change.day + 1));
        storeNight(qint64(localTime(2016, change.month, change.day, 21, 30)), 60, slotNight); // after 21:00
        storeNight(qint64(localTime(2016, change.month, change.day, 20, 30)), 30, slotNight); // before
        // The 21:30 night starts after 21:00 on the change day and so belongs to the next day. The
        // 20:30 night stays on the change day.
        EXPECT_EQ(rowsOf(SleepDay::load(nextDay)), QStringList{"21:30-22:30"});
        EXPECT_EQ(rowsOf(SleepDay::load(changeDay)), QStringList{"20:30-21:00"});
    }
}
