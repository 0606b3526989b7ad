/*
 * Tests the sleep pattern pager, a horizontal scroll view of three 320-point table pages that
 * shows the day before, the chosen day and the day after. Each test opens the screen on a day
 * through the world's open(). It then moves by setting a day, dragging, tapping a header half or
 * calling the arrow action, and checks the chosen day, the title, the page days and the scroll
 * geometry. The count of day-query log lines shows how many pages a move reloaded. May 10 2016
 * acts as today, and the pager never pages past it.
 */
#include "SleepPagerWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "sleep/monitor/QZVSleepMonitorViewController.h"
#include "SleepTestSupport.h"
#include "support/LogCapture.h"

#include <QPointer>

namespace {

// Log text written once for each page's day query; counting it tells how many pages a step
// reloaded.
const QString dayQueryLine = QStringLiteral("TableViewsetDateTimeStamp dateString:");

} // namespace

class SleepPatternPagerTest : public SleepPagerWorld
{
protected:
    // A day of May 2016 from localTime; the screen's dateBeginningTimeStamp is compared against
    // it, so it stands for that day's start.
    qint64 may(int day) { return qint64(localTime(2016, 5, day)); }
};

TEST_F(SleepPatternPagerTest, OpensOnTheMainPageDayWithItsNeighbours)
{
    LogCapture log;
    open(may(7));
    EXPECT_EQ(pageDays(), daysAround(may(7)));
    // One query for each of the three pages.
    EXPECT_EQ(log.count(dayQueryLine), 3);
    EXPECT_EQ(screen->titleText(), QStringLiteral("5-7"));
    EXPECT_EQ(screen->scrollView()->contentSize().width(), 3 * 320);
    // An offset of one page width shows the middle page, the chosen day.
    EXPECT_EQ(screen->scrollView()->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(screen->tableViews().first()->tableView()->refreshControl()->title(ui::RefreshControl::Idle),
              text("xlistview_header_hint_normal"));
}

TEST_F(SleepPatternPagerTest, AOneDayMoveLoadsOnlyTheOuterPageAJumpLoadsThree)
{
    open(may(7));
    LogCapture log;
    // Each move starts where the previous one left the pager, so the expected counts depend on
    // this order. A one-day step keeps two loaded pages and queries only the new outer one. A
    // jump, or setting the day already shown, reloads all three.
    const struct {
        const char *name;
        qint64 to;
        int dayQueries;
    } moves[] = {
        {"back one day", may(6), 1},
        {"forward one day", may(7), 1},
        {"forward again", may(8), 1},
        {"a jump", may(1), 3},
        {"the same day again", may(1), 3},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.name);
        log.clear();
        screen->setDateBeginningTimeStamp(move.to);
        EXPECT_EQ(log.count(dayQueryLine), move.dayQueries);
        EXPECT_EQ(pageDays(), daysAround(move.to));
        // After any move the pages lie at 0, 320 and 640.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screen->tableViews()[i]->frame().left(), i * 320);
    }
}

TEST_F(SleepPatternPagerTest, DraggingPagesMovesADayAndStopsAtToday)
{
    open(may(9));
    // A 250-point drag to the right, more than half a page, turns back one day.
    drag(pageMiddle() + QPointF(-120, 0), pageMiddle() + QPointF(130, 0));
    advance(1);
    EXPECT_EQ(screen->dateBeginningTimeStamp(), may(8));
    EXPECT_EQ(screen->titleText(), QStringLiteral("5-8"));

    drag(pageMiddle() + QPointF(130, 0), pageMiddle() + QPointF(-130, 0));
    advance(1);
    drag(pageMiddle() + QPointF(130, 0), pageMiddle() + QPointF(-130, 0));
    advance(1);
    EXPECT_EQ(screen->dateBeginningTimeStamp(), may(10));
    EXPECT_EQ(screen->titleText(), text("today"));
    // At today the pager has no next page, so the content is only two pages wide.
    EXPECT_EQ(screen->scrollView()->contentSize().width(), 2 * 320);

    drag(pageMiddle() + QPointF(130, 0), pageMiddle() + QPointF(-130, 0));
    advance(1);
    EXPECT_EQ(screen->dateBeginningTimeStamp(), may(10)) << "no page past today";
    // With two pages, an offset of 320 still shows the second page, today's.
    EXPECT_EQ(screen->scrollView()->contentOffset(), QPointF(320, 0));
}

TEST_F(SleepPatternPagerTest, HeaderHalvesStepDaysButNotPastToday)
{
    open(may(10));
    QZVMainSleepTableView *middle = screen->tableViews()[1];
    // The right half asks for the next day; on today the day does not change.
    tapView(middle->rightTapArea());
    EXPECT_EQ(screen->dateBeginningTimeStamp(), may(10));
    tapView(middle->leftTapArea());
    EXPECT_EQ(screen->dateBeginningTimeStamp(), may(9));
    // One day back from today the next page exists again, so three pages return.
    EXPECT_EQ(screen->scrollView()->contentSize().width(), 3 * 320);
    tapView(screen->tableViews()[1]->rightTapArea());
    EXPECT_EQ(screen->dateBeginningTimeStamp(), may(10));
}

TEST_F(SleepPatternPagerTest, TheBackButtonReportsTheDayShownAndLeaves)
{
    open(may(7));
    QPointer<QZVSleepPatternViewController> watched = screen;
    tapView(screen->sleepPatternBackButton());
    settle();
    // The day shown is reported on leaving even when it is unchanged, and the screen is gone from
    // the tab's stack.
    EXPECT_EQ(listener.days, QList<qint64>{may(7)}) << "also when it is the day it opened with";
    EXPECT_EQ(selectedTab()->viewControllers().size(), 1);

    open(may(7));
    // true steps back one day, so the report is May 6.
    screen->headerViewArrowAction(true);
    tapView(screen->sleepPatternBackButton());
    EXPECT_EQ(listener.days.last(), may(6));
}

TEST_F(SleepPatternPagerTest, ATapOnANightOpensItsMonitorWithTheRowsBars)
{
    // A night of 420 minutes stored as starting at 23:30 on May 6 is expected in the first row of
    // the May 7 page.
    SleepTestSupport::storeNight(qint64(localTime(2016, 5, 6, 23, 30)), 420, QStringLiteral("20160506|1|2330|2|0100|0|0630|"), 1);
    open(may(7));
    auto *row = screen->tableViews()[1]->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(row, nullptr);
    tapView(row);
    advance(1);
    auto *monitor = dynamic_cast<QZVSleepMonitorViewController *>(selectedTab()->topViewController());
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(monitor->RecordInfo().has_value());
    EXPECT_EQ(monitor->RecordInfo()->timeStart, qint64(localTime(2016, 5, 6, 23, 30)));
    // The two bars add up to 5400 + 19800 = 25200 seconds, the stored 420 minutes.
    EXPECT_EQ(monitor->barChartViewArr(), (QStringList{"5400l", "19800d"}));
    EXPECT_EQ(monitor->timeSleepStart(), QStringLiteral("23:30"));
    EXPECT_EQ(monitor->timeSleepEnd(), QStringLiteral("06:30"));
}

TEST_F(SleepPatternPagerTest, DaysStepByTheCalendarAcrossSummerTimeChanges)
{
    // Berlin's 2016 change days last 23 and 25 hours, so stepping by a fixed 86400 seconds would
    // miss the local day starts.
    setTimeZone("Europe/Berlin");
    for (const auto &change : SleepTestSupport::summerTimeChanges) {
        SCOPED_TRACE(change.name);
        const qint64 after = qint64(localTime(2016, change.month, change.day + 1));
        const qint64 changeDay = qint64(localTime(2016, change.month, change.day));
        const qint64 before = qint64(localTime(2016, change.month, change.day - 1));
        open(after);
        screen->headerViewArrowAction(true);
        EXPECT_EQ(screen->dateBeginningTimeStamp(), changeDay);
        EXPECT_EQ(screen->titleText(), QStringLiteral("%1-%2").arg(change.month).arg(change.day));
        EXPECT_EQ(pageDays(), (QList<qint64>{before, changeDay, after}));
        screen->headerViewArrowAction(false);
        // After a step back and a step forward, the pages follow the calendar; the last one comes
        // from dayStartAddingDays.
        EXPECT_EQ(pageDays(), (QList<qint64>{changeDay, after, LocalCalendar::dayStartAddingDays(after, 1)}));
        // Closes the screen before the next change day opens a new one.
        screen->popBackEventWillHappen();
        settle();
    }
}
