/*
 * Checks one month page of the main-page calendar. Each test builds a 42-block page for a month,
 * with records saved in the store, then reads each block's number, colour, mark dot, today
 * picture, tap response and selection. The clock stands at noon on 2016-05-10, which splits the
 * cases into three groups: past months, the current month and later months. Some tests also tap
 * blocks and record what the page or a block tells its delegate, and in what order.
 */
#include "CalendarTestSupport.h"

#include "mainpage/calendar/MonthCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarDateBlockDelegate.h"
#include "mainpage/calendar/QZVMainPageCalendarDelegate.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <memory>

namespace {

class CalendarPageTest : public CalendarTest
{
protected:
    // Builds a page seven blocks wide and 288 points tall, which holds six rows of 48-point
    // blocks. The page is dated at noon on the 9th, adds itself to the window, and then gets
    // setDate a second time before any test reads its blocks.
    QZVMainPageCalendar *page(int year, int month, double width = blockWidth)
    {
        const double date = noon(year, month, 9);
        auto *made = new QZVMainPageCalendar(date, QRectF(0, 0, 7 * width, 288), QSizeF(width, 48));
        window->addSubview(made);
        made->setDate(date);
        return made;
    }
};

// first is the block index of day 1, which is also its weekday counted from Sunday as 0. total is
// the month's length and previousTotal is the length of the month before.
struct GridCase {
    int year;
    int month;
    qint64 first;
    qint64 total;
    qint64 previousTotal;
};

// Past months (the clock stands in May 2016) starting on every weekday, of every length.
const GridCase gridCases[] = {
    {2015, 2, 0, 28, 31}, // a February starting on a Sunday: rows 4 and 5 are March 1 to 14
    {2016, 2, 1, 29, 31}, // leap February
    {2015, 12, 2, 31, 30},
    {2015, 7, 3, 31, 30}, // a Wednesday after a 30-day month: 28, 29, 30 lead
    {2015, 1, 4, 31, 31},
    {2016, 1, 5, 31, 31},
    {2015, 8, 6, 31, 31}, // a Saturday start: blocks 6 to 36, then 1 to 5
    {2015, 4, 3, 30, 31},
};

// Records persist from case to case. Each record saved for a neighbouring month falls on the first
// or last day of another listed month (for example, 2015-02 saves 2015-01-31), so every month's
// dots stay on days 1, 15 and its last day whatever the order.
TEST_F(CalendarPageTest, EveryBlockOfPastMonthsShowsItsDayColourTapsAndMark)
{
    for (const GridCase &c : gridCases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        // Records on the first, the 15th and the last day, and on both neighbouring months.
        for (int day : {1, 15, int(c.total)})
            saveRecord(c.year, c.month, day);
        // The month before January is December of the year before, and the month after December is
        // January of the next year. These records must never show a dot, because they sit in grey
        // neighbour blocks.
        saveRecord(c.month == 1 ? c.year - 1 : c.year, c.month == 1 ? 12 : c.month - 1, int(c.previousTotal));
        saveRecord(c.month == 12 ? c.year + 1 : c.year, c.month == 12 ? 1 : c.month + 1, 1);

        QZVMainPageCalendar *shown = page(c.year, c.month);
        ASSERT_EQ(shown->dateBlocks().size(), 42);
        for (qint64 i = 0; i < 42; ++i) {
            SCOPED_TRACE(testing::Message() << "block " << i);
            const QZVMainPageCalendarDateBlock *block = shown->dateBlocks().at(i);
            const bool inMonth = i >= c.first && i < c.first + c.total;
            // Leading blocks count up to the previous month's last day, so for 2015-07 (first 3,
            // previousTotal 30) block 0 shows 30 - 3 + 0 + 1 = 28. Trailing blocks restart at 1:
            // for 2015-08 (first 6, total 31) block 37 shows 37 - 6 - 31 + 1 = 1.
            const qint64 day = i < c.first ? c.previousTotal - c.first + i + 1
                : inMonth                  ? i - c.first + 1
                                           : i - c.first - c.total + 1;
            EXPECT_EQ(block->dayLabel()->text(), QString::number(day));
            EXPECT_EQ(block->dayLabel()->textColor(), inMonth ? dayColour : greyColour);
            // In a past month, every block is enabled, neighbour days included. Only
            // respondsToTaps separates them.
            EXPECT_TRUE(block->enabled());
            EXPECT_EQ(block->respondsToTaps(), inMonth);
            EXPECT_EQ(dotShows(block), inMonth && (day == 1 || day == 15 || day == c.total));
            EXPECT_FALSE(todayImageShows(block));
            // Blocks fill rows left to right, so block i sits in column i % 7 and row i / 7.
            EXPECT_EQ(block->frame(), QRectF((i % 7) * blockWidth, (i / 7) * 48, blockWidth, 48));
        }
        delete shown;
    }
}

TEST_F(CalendarPageTest, CurrentMonthShowsTodayAndDisablesEveryLaterDay)
{
    for (int day : {3, 10, 12, 20})
        saveRecord(2016, 5, day);
    saveRecord(2016, 6, 2);
    QZVMainPageCalendar *shown = page(2016, 5);
    for (qint64 i = 0; i < 42; ++i) {
        SCOPED_TRACE(testing::Message() << "block " << i);
        const QZVMainPageCalendarDateBlock *block = shown->dateBlocks().at(i);
        // May 2016 starts on a Sunday, so block i shows May i + 1 and block 9 is today. The record
        // on May 3 puts the only early dot on block 2.
        if (i < 9) { // May 1 to 9
            EXPECT_EQ(block->dayLabel()->textColor(), dayColour);
            EXPECT_TRUE(block->enabled());
            EXPECT_EQ(dotShows(block), i == 2);
        } else if (i == 9) { // today, May 10, with its record
            EXPECT_EQ(block->dayLabel()->textColor(), todayColour);
            EXPECT_TRUE(todayImageShows(block));
            EXPECT_TRUE(block->enabled());
            EXPECT_TRUE(block->respondsToTaps());
            EXPECT_TRUE(dotShows(block));
        } else { // later days of May and June 1 to 11, records or not
            EXPECT_EQ(block->dayLabel()->textColor(), greyColour);
            EXPECT_FALSE(block->enabled());
            EXPECT_FALSE(dotShows(block));
        }
        if (i != 9) {
            EXPECT_FALSE(todayImageShows(block));
        }
    }
    // The number stays in front of the today picture.
    const QZVMainPageCalendarDateBlock *today = shown->dateBlocks().at(9);
    // The last subview is drawn on top, so the day number stays visible over the picture.
    EXPECT_EQ(today->subviews().last(), today->dayLabel());
}

TEST_F(CalendarPageTest, LaterMonthsAreGreyAndIgnoreTaps)
{
    saveRecord(2016, 6, 5);
    // The June 5 record must not show a dot even on June's own page. These pages stay undeleted
    // for the rest of the test.
    for (const auto &[year, month] : {std::pair{2016, 6}, std::pair{2017, 1}}) {
        SCOPED_TRACE(testing::Message() << year << "-" << month);
        QZVMainPageCalendar *shown = page(year, month);
        for (QZVMainPageCalendarDateBlock *block : shown->dateBlocks()) {
            EXPECT_FALSE(block->enabled());
            EXPECT_EQ(block->dayLabel()->textColor(), greyColour);
            EXPECT_FALSE(dotShows(block));
        }
    }
}

// Counts the taps a page reports.
class TapCounter : public QZVMainPageCalendarDelegate
{
public:
    // Records each tap the page passes on as "index:day", so a repeated or missing report changes
    // the list.
    void dateBlockSelectedWithDate(double, qint64 index, qint64 day, QZVMainPageCalendar *) override
    {
        reports << QStringLiteral("%1:%2").arg(index).arg(day);
    }
    QStringList reports;
};

TEST_F(CalendarPageTest, ReDatingTurnsTappableDaysIntoUntappableNeighbourDays)
{
    saveRecord(2015, 3, 3);
    QZVMainPageCalendar *shown = page(2015, 8);
    TapCounter counter;
    shown->setDelegate(&counter);
    // August 2015 has first 6, so block 30 shows 30 - 6 + 1 = 25.
    QZVMainPageCalendarDateBlock *block = shown->dateBlocks().at(30); // August 25
    ASSERT_TRUE(block->respondsToTaps());
    tapView(block);
    EXPECT_EQ(counter.reports, QStringList{QStringLiteral("30:25")});

    // February 2015 has first 0 and 28 days, so block 30 shows 30 - 0 - 28 + 1 = 3, which is March
    // 3. That day has a record but, as a neighbour day, shows no dot and takes no taps.
    shown->setDate(noon(2015, 2, 1)); // block 30 now shows March 3, a day with a record
    EXPECT_EQ(block->dayLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(block->dayLabel()->textColor(), greyColour);
    EXPECT_FALSE(dotShows(block));
    EXPECT_FALSE(block->respondsToTaps());
    tapView(block);
    EXPECT_EQ(counter.reports.size(), 1);
    // Built once: the same 42 blocks serve every month.
    EXPECT_EQ(shown->dateBlocks().at(30), block);
}

// Every expected frame is centred at (width / 2, 16). On 40- and 50-point blocks the side is width
// - 18, which gives 22 and 32; at 60 points the side is held at 31, so the square starts at 30 -
// 15.5.
TEST_F(CalendarPageTest, TodayPictureIsAnInsetSquareOnNarrowBlocksAndA31PointCircleOnWideOnes)
{
    struct Case {
        double width;
        QRectF frame;
    };
    const Case cases[] = {
        {40, QRectF(9, 5, 22, 22)},
        {50, QRectF(9, 0, 32, 32)},
        {60, QRectF(30 - 15.5, 16 - 15.5, 31, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        QZVMainPageCalendar *shown = page(2016, 5, c.width);
        EXPECT_EQ(shown->dateBlocks().at(9)->todayImgV()->frame(), c.frame);
        delete shown;
    }
}

TEST_F(CalendarPageTest, MarksComeFromTheStoreAndIgnoreDeletedRecords)
{
    // Two records on March 9 must still give one dot, and the dots cover several record types.
    // Both deleted records, one removed through the store and one written directly with the
    // deleted flag, must leave March 20 and 21 unmarked.
    saveRecord(2016, 3, 2, QZVRecordTypeWeight);
    saveRecord(2016, 3, 9, QZVRecordTypeSport);
    saveRecord(2016, 3, 9, QZVRecordTypeFeeling);
    saveRecord(2016, 3, 31, QZVRecordTypeGPSSport);
    const QZVMainPageRecordedInfo removed = saveRecord(2016, 3, 20);
    ASSERT_TRUE(QZVDataCenter::defaultCenter()->recordedInfoDelete(&removed));
    QZVMainPageRecordedInfo flagged;
    flagged.infoType = QZVRecordTypeWeight;
    flagged.timeDate = LocalCalendar::midnight(2016, 3, 21);
    flagged.infoStatusFlag = QZVRecordStatusFlagDeleted;
    flagged.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    ASSERT_TRUE(QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&flagged));

    QZVMainPageCalendar *shown = page(2016, 3); // starts on a Tuesday
    QList<qint64> marked;
    for (qint64 i = 0; i < 42; ++i) {
        if (dotShows(shown->dateBlocks().at(i)))
            marked << shown->dateBlocks().at(i)->dayLabel()->text().toLongLong();
    }
    // The marks are collected in block order and read back from the day labels. March starts on a
    // Tuesday (first 2), so the neighbour blocks can add nothing here, since they never show dots.
    EXPECT_EQ(marked, (QList<qint64>{2, 9, 31}));
}

TEST_F(CalendarPageTest, SelectionShowsOnlyOnThePageOfItsMonthAndYear)
{
    struct Case {
        int year, month;
        QList<int> selected;
    };
    // Only March 2016 matches the selected date's month and year. The cases cover the same month
    // in another year and both neighbouring months.
    const Case cases[] = {{2016, 3, {10}}, {2015, 3, {}}, {2016, 4, {}}, {2016, 2, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        QZVMainPageCalendar *shown = page(c.year, c.month);
        EXPECT_TRUE(selectedBlocks(shown).isEmpty());
        shown->setSelectedDate(noon(2016, 3, 27));
        // The index is used as given, not derived from the selected day: on the March 2016 page,
        // block 10 shows March 9.
        shown->setSelectedIndex(10);
        EXPECT_TRUE(selectedBlocks(shown).isEmpty()); // shown at the next dating
        // Re-dating to the page's own date is enough to apply the stored selection.
        shown->setDate(shown->date());
        EXPECT_EQ(selectedBlocks(shown), c.selected);
        for (int i : c.selected)
            EXPECT_EQ(shown->dateBlocks().at(i)->backgroundColor(), selectedColour);
        // Block 11 keeps the plain block colour, so exactly the selected block changes colour.
        EXPECT_EQ(shown->dateBlocks().at(11)->backgroundColor(), blockColour);
        delete shown;
    }
}

// Writes down a block's four reports in the order they come.
class BlockReports : public QZVMainPageCalendarDateBlockDelegate
{
public:
    void dateBlockSelectedWithDate(double date, qint64 index, qint64 day) override
    {
        // Only the month of the reported date is kept, so the expected strings stay independent of
        // the time of day.
        calls << QStringLiteral("date %1 %2 %3").arg(MonthCalendar::month(date)).arg(index).arg(day);
    }
    void setTitleViewText(const QString &text, QZVMainPageCalendarDateBlock *) override { calls << "title " + text; }
    void coverClearImgVScaleWithCenter(const QPointF &center, QZVMainPageCalendarDateBlock *, bool hidden) override
    {
        // hidden is printed as 1 or 0. It is 1 for a day without a record.
        calls << QStringLiteral("dot %1,%2 %3").arg(center.x()).arg(center.y()).arg(hidden);
    }
    void calendarDateBlockSelected(QZVMainPageCalendarDateBlock *) override { calls << QStringLiteral("selected"); }
    QStringList calls;
};

TEST_F(CalendarPageTest, ABlockTapReportsDayIndexTitleAndDotInOrder)
{
    saveRecord(2015, 7, 6);
    QZVMainPageCalendar *shown = page(2015, 7); // first = 3
    BlockReports reports;
    struct Case {
        qint64 index;
        QStringList calls;
    };
    // The dot's centre is given in the block's own coordinates: half a block across and 37 points
    // down, in every column.
    const double dotX = blockWidth / 2;
    // July 2015 has first 3, so block 7 is July 5 with no record (dot hidden 1) and block 8 is
    // July 6 with the saved record (dot hidden 0). The title reads month-day.
    const Case cases[] = {
        {7, {"date 7 7 5", "title 7-5", QStringLiteral("dot %1,37 1").arg(dotX), "selected"}},
        {8, {"date 7 8 6", "title 7-6", QStringLiteral("dot %1,37 0").arg(dotX), "selected"}},
    };
    for (const Case &c : cases) {
        reports.calls.clear();
        // Replacing the block's delegate with the recorder cuts the block off from its page for
        // later taps.
        shown->dateBlocks().at(c.index)->setDelegate(&reports);
        tapView(shown->dateBlocks().at(c.index));
        EXPECT_EQ(reports.calls, c.calls);
    }
}

TEST_F(CalendarPageTest, TodaysTapIsTitledTodayAndTheBlockTapSelectsThroughThePage)
{
    QZVMainPageCalendar *shown = page(2016, 5);
    BlockReports reports;
    QZVMainPageCalendarDateBlock *today = shown->dateBlocks().at(9);
    // With the page still as its delegate, the tap on May 5 (block 4) selects that block.
    tapView(shown->dateBlocks().at(4));
    EXPECT_EQ(selectedBlocks(shown), QList<int>{4});
    today->setDelegate(&reports);
    tapView(today);
    // value(1) is the second report, the title; the first is the date report.
    EXPECT_EQ(reports.calls.value(1), "title " + LocalizedString(QStringLiteral("today")));
    // A tap on a later day does nothing.
    shown->dateBlocks().at(10)->setDelegate(&reports);
    reports.calls.clear();
    tapView(shown->dateBlocks().at(10));
    EXPECT_TRUE(reports.calls.isEmpty());
    EXPECT_EQ(selectedBlocks(shown), QList<int>{4});
}

} // namespace
