/*
 * Checks how SleepNightParser reads a night's feeling text and how SleepBarChartViewInfo reads the
 * chart entries the parser returns, each test walking a table of named cases under SCOPED_TRACE.
 * Segment nights (sport type 1) hold a date, then state and HHMM pairs. Slot nights (sport type 0)
 * hold one value per 1800 s slot. Each entry is a length followed by a kind suffix, such as 5400l.
 */
#include "SleepTestSupport.h"

#include "platform/Localization.h"
#include "sleep/pattern/SleepBarChartViewInfo.h"
#include "sleep/pattern/SleepNightParser.h"
#include "support/LogCapture.h"

#include <QStringList>

using SleepTestSupport::queried;

namespace {

// The date, then state 1 from 23:30, state 2 from 01:00, and 0 at 06:30, which only closes the
// night.
const QString exampleNight = QStringLiteral("20160508|1|2330|2|0100|0|0630|");

} // namespace

class SleepNightParserTest : public TestWorld
{
};

TEST_F(SleepNightParserTest, SegmentTextBecomesTriples)
{
    // Each two consecutive pairs become state|start|end, so the closing pair yields no triple of
    // its own. Fewer than two pairs, or an odd number of fields after the date, give an empty
    // result.
    const struct {
        const char *name;
        QString feeling;
        QString triples;
    } cases[] = {
        {"three pairs", exampleNight, QStringLiteral("1|2330|0100|2|0100|0630|")},
        {"end equal to start", QStringLiteral("20160508|1|2330|0|2330|"), QStringLiteral("1|2330|2330|")},
        {"one pair only", QStringLiteral("20160508|1|2330|"), QString()},
        {"a time missing (odd count)", QStringLiteral("20160508|1|2330|2|0100|0|"), QString()},
        {"only the date", QStringLiteral("20160508|"), QString()},
        {"missing text", QString(), QString()},
        {"no separators", QStringLiteral("garbage"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SleepNightParser::parseKelm3FeelingString(c.feeling), c.triples);
    }
}

TEST_F(SleepNightParserTest, SegmentNightsGiveEntriesOfWholeSeconds)
{
    // Lengths come from the clock times: 23:30 to 01:00 crosses midnight and gives 5400 s, and
    // 01:00 to 06:30 gives 19800 s.
    const qint64 day = qint64(localTime(2016, 5, 8, 23, 30));
    // A state that is no number drops only its segment, and an unreadable last time drops only the
    // last segment. An impossible earlier time or minutes of 60 empty the whole night. States 0, 1
    // and 2 map to w, l and d, and the five segments of the third case give only four entries.
    const struct {
        const char *name;
        QString feeling;
        QStringList entries;
    } cases[] = {
        {"across midnight", exampleNight, {"5400l", "19800d"}},
        {"end equal to start", QStringLiteral("20160508|1|2330|0|2330|"), {"0l"}},
        {"states 0 to 3 and an unknown one",
         QStringLiteral("20160508|0|2200|1|2230|2|2300|3|2330|9|2345|0|0000|"),
         {"1800w", "1800l", "1800d", "900Static"}},
        {"a state that is no number", QStringLiteral("20160508|x|2200|1|2230|0|2300|"), {"1800l"}},
        {"an unreadable last time", QStringLiteral("20160508|1|2330|2|0100|0|abcd|"), {"5400l"}},
        {"an impossible time in the middle", QStringLiteral("20160508|1|2330|2|2599|0|0630|"), {}},
        {"minutes beyond 59", QStringLiteral("20160508|1|2330|0|2360|"), {}},
        {"fewer than two pairs", QStringLiteral("20160508|1|2330|"), {}},
        {"missing text", QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SleepNightParser::getKelm3BarChartViewInfoWithRecordInfo(queried(day, 25200, c.feeling, 1)), c.entries);
    }
}

TEST_F(SleepNightParserTest, SegmentLengthsFollowTheClockAcrossSummerTimeChanges)
{
    setTimeZone("Europe/Berlin");
    // The text's date is the same in every case, so the record's day decides which real hours the
    // clock times fall on: the second and third nights contain the clock changes.
    const QString night = QStringLiteral("20160326|1|2300|2|0100|0|0700|");
    const struct {
        const char *name;
        qint64 day;
        QStringList entries;
    } cases[] = {
        {"an ordinary night", qint64(localTime(2016, 5, 7)), {"7200l", "21600d"}},
        {"spring: one hour less", qint64(localTime(2016, 3, 26)), {"7200l", "18000d"}},
        {"autumn: one hour more", qint64(localTime(2016, 10, 29)), {"7200l", "25200d"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SleepNightParser::getKelm3BarChartViewInfoWithRecordInfo(queried(c.day, 28800, night, 1)), c.entries);
    }
}

TEST_F(SleepNightParserTest, SlotNightsGiveRunsOfSlots)
{
    const qint64 start = qint64(localTime(2016, 5, 8, 23, 0));
    // Values below 35 read as deep and values from 35 up read as light, and each run of one kind
    // gives one entry. The last run counts its slots less one, plus the seconds left after the
    // earlier 1800 s slots divided by 1800, floored at 0. For example, 8000 s over five slots
    // leaves 800 s, so the light run is 1 + 1 + 0.444444. A night of a single slot gives a plain
    // 1.
    const struct {
        const char *name;
        QString feeling;
        qint64 seconds;
        QStringList entries;
    } cases[] = {
        {"two runs", QStringLiteral("20|20|40|40|40|"), 8000, {"2d", "2.444444l"}},
        {"just below and at the threshold", QStringLiteral("34|35|"), 3600, {"1d", "1.000000l"}},
        {"one slot of a few minutes, light", QStringLiteral("40|"), 300, {"1l"}},
        {"one slot, deep", QStringLiteral("10|"), 7200, {"1d"}},
        {"kinds that never change", QStringLiteral("40|40|40|"), 5400, {"3.000000l"}},
        {"a fractional last slot", QStringLiteral("10|10|"), 2700, {"1.500000d"}},
        {"a value that is no number reads as deep", QStringLiteral("x|50|"), 3600, {"1d", "1.000000l"}},
        {"duration shorter than the full slots", QStringLiteral("10|50|50|"), 1800, {"1d", "1.000000l"}},
        {"last slot longer than 30 minutes", QStringLiteral("10|50|"), 7200, {"1d", "3.000000l"}},
        {"missing text", QString(), 3600, {}},
    };
    LogCapture log;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SleepNightParser::getBarChartViewInfoWithRecordedInfo(queried(start, c.seconds, c.feeling)), c.entries);
    }
}

TEST_F(SleepNightParserTest, FiguresOfOneNight)
{
    const qint64 start = qint64(localTime(2016, 5, 8, 23, 30));
    // Deep and light add up seconds in the same way, so 20|20|40|40|40 over 8000 s gives deep 3600
    // and light 1800 + 1800 + 800. The span is the record's seconds, except for a slot night
    // without items, where it is 0.
    const struct {
        const char *name;
        QString feeling;
        qint64 sportType;
        qint64 seconds;
        qint64 deep, light, span;
    } cases[] = {
        {"segment night", exampleNight, 1, 25200, 19800, 5400, 25200},
        {"awake all night", QStringLiteral("20160508|0|2330|0|0630|"), 1, 25200, 0, 0, 25200},
        {"unreadable segments still count in the span", QStringLiteral("20160508|1|2330|0|99|"), 1, 25200, 0, 0, 25200},
        {"slot night", QStringLiteral("20|20|40|40|40|"), 0, 8000, 3600, 4400, 8000},
        {"short duration counts the last slot as 0", QStringLiteral("10|50|50|"), 0, 1800, 1800, 1800, 1800},
        {"slot night without items adds nothing", QString(), 0, 8000, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SleepNightParser::Figures figures = SleepNightParser::figuresWithRecord(queried(start, c.seconds, c.feeling, c.sportType));
        EXPECT_EQ(figures.deep, c.deep);
        EXPECT_EQ(figures.light, c.light);
        EXPECT_EQ(figures.span, c.span);
    }
}

TEST_F(SleepNightParserTest, DurationAndIntervalTexts)
{
    const QString h = LocalizedString(QStringLiteral("sleepHour"));
    const QString min = LocalizedString(QStringLiteral("sleepMinute"));
    // The text shows hours and whole minutes. Leftover seconds are dropped, and hours do not wrap
    // at 24.
    EXPECT_EQ(SleepNightParser::cellTimeStringWithTimeStamp(0), "0" + h + "0" + min);
    EXPECT_EQ(SleepNightParser::cellTimeStringWithTimeStamp(3 * 3600 + 5 * 60 + 59), "3" + h + "5" + min);
    EXPECT_EQ(SleepNightParser::cellTimeStringWithTimeStamp(26 * 3600), "26" + h + "0" + min);

    const qint64 start = qint64(localTime(2016, 5, 8, 23, 30));
    // 23:30 plus 25200 s ends at 06:30 the next day.
    EXPECT_EQ(SleepNightParser::cellTitleSleepIntervalStringWithRecordedInfo(queried(start, 25200, exampleNight, 1)),
              QStringLiteral("23:30-06:30"));
}

TEST_F(SleepNightParserTest, EveryChartReadsAnEntryAlike)
{
    // The length is the entry's leading number, or 0 when that number does not parse or overflows.
    // The kind comes from the suffix l, d or w, anything else being Other, and deep bars are 4
    // high while all the others are 3.
    const struct {
        QString entry;
        double length;
        SleepBarChartViewInfo::Kind kind;
        qint64 colour;
        double height;
    } cases[] = {
        {"5400l", 5400, SleepBarChartViewInfo::Kind::Light, 0x22D6FA, 3},
        {"2.444444d", 2.444444, SleepBarChartViewInfo::Kind::Deep, 0x00A9FF, 4},
        {"1800w", 1800, SleepBarChartViewInfo::Kind::Awake, 0xFF6200, 3},
        {"900Static", 900, SleepBarChartViewInfo::Kind::Other, 0x675E8C, 3},
        {"garbage", 0, SleepBarChartViewInfo::Kind::Other, 0x675E8C, 3},
        {"1e999d", 0, SleepBarChartViewInfo::Kind::Deep, 0x00A9FF, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_DOUBLE_EQ(SleepBarChartViewInfo::length(c.entry), c.length);
        EXPECT_EQ(SleepBarChartViewInfo::kind(c.entry), c.kind);
        // Masking drops the alpha byte, so only the RGB value is compared.
        EXPECT_EQ(SleepBarChartViewInfo::color(c.entry).rgb() & 0xFFFFFF, QRgb(c.colour));
        EXPECT_EQ(SleepBarChartViewInfo::relativeHeight(c.entry), c.height);
    }
}
