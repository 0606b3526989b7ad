/*
 * Checks the month panel of the main page. The panel has a title bar, a week-day bar, a three-page
 * paging area and a today button and strip. Each test starts from a panel in the window with a
 * recorder as its delegate, at the clock's month of May 2016. The tests step months with the
 * arrows, with the bar halves, by drag or by calls, and then check that the panel keeps the three
 * pages as previous, shown and next month, with the paging area resting on the middle page. They
 * also check what a day tap or a today tap reports to the owner, and where the selection ends up.
 */
#include "CalendarTestSupport.h"

#include "mainpage/calendar/MonthCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarView.h"
#include "mainpage/calendar/QZVMainPageCalendarViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "support/LogCapture.h"

namespace {

// Writes down what the panel tells its owner, in order.
class PanelReports : public QZVMainPageCalendarViewDelegate
{
public:
    void setTitleViewArrow(QZVMainPageCalendarView *) override { calls << QStringLiteral("arrow"); }
    // Reads the panel's title text at the moment the panel asks for it, so each title report shows
    // the text current at that call.
    void setTitleViewLabelText(QZVMainPageCalendarView *panel) override { calls << "title " + panel->titleText(); }
    void coverClearImgVScaleWithCenter(const QPointF &center, bool hidden) override
    {
        calls << QStringLiteral("dot %1,%2 %3").arg(center.x()).arg(center.y()).arg(hidden);
    }
    void dateBlockSelectedIndex(qint64 index, double date, qint64 day) override
    {
        // The date is printed with no decimals, so a report compares exactly with the expected
        // moment.
        calls << QStringLiteral("day %1 %2 %3").arg(index).arg(day).arg(date, 0, 'f', 0);
    }
    QStringList calls;
};

class CalendarPanelTest : public CalendarTest
{
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        panel = new QZVMainPageCalendarView();
        panel->setDelegate(&reports);
        window->addSubview(panel);
        // settle runs before any test reads the panel, so the first pages are already laid out and
        // dated.
        settle();
    }

    // Page 1 of the three is the one shown between its previous and next months.
    QZVMainPageCalendar *middle() const { return panel->calendarViewsArr().at(1); }
    // The middle month as year * 100 + month.
    qint64 shownMonth() const { return MonthCalendar::year(panel->date()) * 100 + MonthCalendar::month(panel->date()); }
    // The month of page i as year * 100 + month, for example 201604 for April 2016.
    qint64 pageMonth(int i) const
    {
        const double date = panel->calendarViewsArr().at(i)->date();
        return MonthCalendar::year(date) * 100 + MonthCalendar::month(date);
    }
    // Rebuilds the title from the localized "year" and "mouth" keys, with the year and the month
    // number between them.
    static QString titleOf(int year, int month)
    {
        return QStringLiteral("%1%2%3%4")
            .arg(year)
            .arg(LocalizedString(QStringLiteral("year")))
            .arg(month)
            .arg(LocalizedString(QStringLiteral("mouth")));
    }
    // The pages' months, left to right, and the paging area resting on the middle one.
    void expectPages(qint64 previous, qint64 shown, qint64 next)
    {
        EXPECT_EQ(pageMonth(0), previous);
        EXPECT_EQ(pageMonth(1), shown);
        EXPECT_EQ(pageMonth(2), next);
        EXPECT_EQ(shownMonth(), shown);
        // An offset of one 320-point page across means the middle page is the one visible.
        EXPECT_EQ(panel->scrollView()->contentOffset(), QPointF(320, 0));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel->calendarViewsArr().at(i)->frame(), QRectF(i * 320, 0, 320, 288));
        // shown / 100 and shown % 100 split 201605 back into 2016 and 5.
        EXPECT_EQ(panel->titleDateLabel()->text(), titleOf(int(shown / 100), int(shown % 100)));
    }
    int selectedInPanel() const
    {
        int count = 0;
        for (QZVMainPageCalendar *page : panel->calendarViewsArr())
            count += int(selectedBlocks(page).size());
        return count;
    }
    // Opens the panel at a day as the main page does: selection first, then moveToDate.
    void openAt(int year, int month, int day)
    {
        const double date = noon(year, month, day);
        panel->setSelectedDate(date);
        // The index is day + first weekday - 1, so March 27, 2016 (first weekday 2) gives block 28
        // and May 10 gives block 9.
        panel->setSelectedIndex(day + MonthCalendar::firstWeekdayInThisMonth(date) - 1);
        panel->moveToDate(date);
    }

    QZVMainPageCalendarView *panel = nullptr;
    PanelReports reports;
};

TEST_F(CalendarPanelTest, BuildsBarsPagingAreaAndTodayStripWithoutSelection)
{
    // The default pages are April to June 2016 because the clock stands in May.
    EXPECT_EQ(panel->frame(), QRectF(0, 0, 320, 548));
    expectPages(201604, 201605, 201606);
    // The paging area starts 43 points down, below the 21-point title bar and the 22-point
    // week-day bar. Its content is three pages of 320 points, which is 960 points.
    EXPECT_EQ(panel->scrollView()->frame(), QRectF(0, 43, 320, 288));
    EXPECT_EQ(panel->scrollView()->contentSize(), QSizeF(960, 288));
    EXPECT_TRUE(panel->scrollView()->pagingEnabled());
    EXPECT_FALSE(panel->scrollView()->bounces());
    // The button's frame is converted to panel coordinates. Its top, 336, is 5 points below the
    // paging area's bottom edge at 43 + 288.
    EXPECT_EQ(panel->todayButton()->convertRectToView(panel->todayButton()->bounds(), panel),
              QRectF(260, 336, 51, 22));
    EXPECT_EQ(panel->todayButton()->title(), LocalizedString(QStringLiteral("today")));
    EXPECT_EQ(selectedInPanel(), 0);
    EXPECT_TRUE(panel->titleText().isEmpty());

    QStringList weekDays;
    for (ui::View *bar : panel->subviews()) {
        // The week-day bar is found by its frame: the 22-point strip just under the title bar.
        if (bar->frame() == QRectF(0, 21, 320, 22)) {
            for (ui::View *label : bar->subviews())
                weekDays << static_cast<ui::Label *>(label)->text();
        }
    }
    QStringList expected;
    for (const char *key : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        expected << LocalizedString(QString::fromLatin1(key));
    EXPECT_EQ(weekDays, expected);
}

TEST_F(CalendarPanelTest, ADayTapReportsInOrderAndLeavesOneSelectedBlock)
{
    saveRecord(2016, 5, 10);
    openAt(2016, 5, 10);
    EXPECT_EQ(selectedInPanel(), 1);
    EXPECT_EQ(selectedBlocks(middle()), QList<int>{9});

    // May 2016 starts on a Sunday: May 5 is block 4, in the first row.
    const double dotX = 4 * blockWidth + blockWidth / 2;
    // A block tap reaches the owner as the day report, then the title, then the dot. The day
    // report carries the page's date, noon on May 10 where openAt moved it, not the tapped day.
    // The dot is in panel coordinates: column 4's centre, and 43 + 37 down.
    tapView(middle()->dateBlocks().at(4));
    EXPECT_EQ(reports.calls,
              (QStringList{QStringLiteral("day 4 5 %1").arg(noon(2016, 5, 10), 0, 'f', 0), "title 5-5",
                           QStringLiteral("dot %1,%2 1").arg(dotX).arg(43 + 37)}));
    // The tap moves the single selection from block 9 to block 4, and the panel's selected index
    // follows.
    EXPECT_EQ(selectedInPanel(), 1);
    EXPECT_EQ(selectedBlocks(middle()), QList<int>{4});
    EXPECT_EQ(panel->selectedIndex(), 4);
    EXPECT_EQ(panel->titleText(), QStringLiteral("5-5"));

    // Today, with its record, in the second row.
    reports.calls.clear();
    tapView(middle()->dateBlocks().at(9));
    EXPECT_EQ(reports.calls.value(1), "title " + LocalizedString(QStringLiteral("today")));
    // Today sits in row 1, column 2, so the dot is one row (48 points) lower than the May 5 dot.
    // It shows (0) because May 10 has a record.
    EXPECT_EQ(reports.calls.value(2), QStringLiteral("dot %1,%2 0").arg(2 * blockWidth + blockWidth / 2).arg(43 + 48 + 37));
    EXPECT_EQ(selectedInPanel(), 1);
}

TEST_F(CalendarPanelTest, SelectionFollowsTheMonthAcrossSteps)
{
    openAt(2016, 3, 27);
    EXPECT_EQ(selectedBlocks(middle()), QList<int>{28});
    panel->setNextMonthDate();
    // Stepping keeps the selection on block 28 of March's page wherever that page sits: left after
    // one step forward, right after two steps back.
    EXPECT_EQ(selectedInPanel(), 1); // March is now the left page
    EXPECT_EQ(selectedBlocks(panel->calendarViewsArr().at(0)), QList<int>{28});
    panel->setLastMonthDate();
    panel->setLastMonthDate();
    EXPECT_EQ(selectedInPanel(), 1);
    EXPECT_EQ(selectedBlocks(panel->calendarViewsArr().at(2)), QList<int>{28});
    panel->setDate(noon(2015, 3, 1));
    // After setDate the pages show February to April 2015, so the March 2016 selection matches
    // none of them.
    EXPECT_EQ(selectedInPanel(), 0); // March of another year
}

TEST_F(CalendarPanelTest, ArrowsAndBothHalvesOfTheTopBarsStepOneMonth)
{
    struct Case {
        QPointF point;
        qint64 from;
        qint64 to;
    };
    // The title bar spans y 0 to 21 and the week-day bar spans y 21 to 43. Taps on the left half
    // step back and taps on the right half step forward, and the cases alternate so that each one
    // starts where the last one ended.
    const Case cases[] = {
        {QPointF(80, 10), 201601, 201512},  // left arrow, across the year
        {QPointF(240, 10), 201512, 201601}, // right arrow, back across the year
        {QPointF(20, 32), 201601, 201512},  // left half of the week-day bar
        {QPointF(300, 32), 201512, 201601}, // right half of the week-day bar
        {QPointF(150, 10), 201601, 201512}, // left half of the title
    };
    panel->setDate(noon(2016, 1, 20));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        ASSERT_EQ(shownMonth(), c.from);
        tap(c.point);
        // The neighbours of 201601 are 201601 - 100 + 11 = 201512 and 201602. The neighbours of
        // 201512 are 201511 and 201512 + 100 - 11 = 201601.
        const qint64 previous = c.to % 100 == 1 ? c.to - 100 + 11 : c.to - 1;
        const qint64 next = c.to % 100 == 12 ? c.to + 100 - 11 : c.to + 1;
        expectPages(previous, c.to, next);
    }
    // Stepping months tells the owner nothing.
    EXPECT_TRUE(reports.calls.isEmpty());
}

TEST_F(CalendarPanelTest, ASwipeAndBackEndsOnTheFirstMiddlePageWithItsBlocks)
{
    QZVMainPageCalendar *first = middle();
    QZVMainPageCalendar *right = panel->calendarViewsArr().at(2);
    const QList<QZVMainPageCalendarDateBlock *> blocks = first->dateBlocks();
    // Drags run along a row 100 points into the paging area, which is inside the calendar blocks.
    const QPointF row(0, 43 + 100);

    // A 160-point drag is half a page, enough to page to the next month.
    drag(row + QPointF(280, 0), row + QPointF(120, 0));
    // advance lets the paging animation finish before the pages are read.
    advance(1);
    expectPages(201605, 201606, 201607);
    // The pages are reused rather than rebuilt: the right page becomes the middle one.
    EXPECT_EQ(middle(), right); // the page swiped to moved into the middle unchanged

    drag(row + QPointF(40, 0), row + QPointF(200, 0));
    advance(1);
    expectPages(201604, 201605, 201606);
    EXPECT_EQ(middle(), first);
    // The original middle page returns with the very same 42 blocks.
    EXPECT_EQ(first->dateBlocks(), blocks);
}

TEST_F(CalendarPanelTest, ADragOfOneAndAHalfPagesStepsTheMonthBothWays)
{
    const QPointF row(0, 43 + 100);
    // Slow and held at the end: the content stops at the edge without decelerating.
    drag(row + QPointF(310, 0), row + QPointF(310 - 480, 0), 12, 0.1);
    // A 480-point drag is one and a half pages. With bouncing off, the content stops at the edge
    // of its three pages, so each drag steps exactly one month.
    advance(1);
    expectPages(201605, 201606, 201607);
    drag(row + QPointF(10, 0), row + QPointF(10 + 480, 0), 12, 0.1);
    advance(1);
    expectPages(201604, 201605, 201606);
}

TEST_F(CalendarPanelTest, StepsFromThe31stKeepTheSmallerDayAndOnlyTheMonthShows)
{
    panel->setDate(noon(2016, 1, 31));
    // Starting from January 31, February 2016 clamps the day to 29, and the later steps keep 29
    // even in 31-day months.
    const qint64 expected[][2] = {{201602, 29}, {201603, 29}, {201604, 29}};
    for (const auto &e : expected) {
        panel->setNextMonthDate();
        EXPECT_EQ(shownMonth(), e[0]);
        EXPECT_EQ(MonthCalendar::day(panel->date()), e[1]);
    }
    expectPages(201603, 201604, 201605);
}

TEST_F(CalendarPanelTest, StepsFarPastTheCurrentMonthShowOnlyDisabledDays)
{
    // Fourteen taps on the right arrow step from May 2016 to July 2017, a month with every day
    // after today.
    for (int i = 0; i < 14; ++i)
        tap(QPointF(300, 10));
    expectPages(201706, 201707, 201708);
    // All three pages, June to August 2017, lie wholly in the future, so no block is enabled.
    for (QZVMainPageCalendar *page : panel->calendarViewsArr()) {
        for (QZVMainPageCalendarDateBlock *block : page->dateBlocks())
            EXPECT_FALSE(block->enabled());
    }
}

TEST_F(CalendarPanelTest, TodayButtonAndStripOnlyTellTheOwner)
{
    openAt(2016, 3, 27);
    const QList<qint64> months{pageMonth(0), pageMonth(1), pageMonth(2)};
    const QString today = LocalizedString(QStringLiteral("today"));
    // Both points sit 347 points down: inside the button (x 260 to 311), then further left on the
    // strip.
    for (const QPointF &point : {QPointF(285, 347), QPointF(40, 347)}) { // the button, then the strip
        reports.calls.clear();
        tap(point);
        // A today tap only reports the arrow and a "today" title. The pages and the selection stay
        // where openAt put them.
        EXPECT_EQ(reports.calls, (QStringList{QStringLiteral("arrow"), "title " + today}));
    }
    EXPECT_EQ(panel->titleText(), today);
    EXPECT_EQ((QList<qint64>{pageMonth(0), pageMonth(1), pageMonth(2)}), months);
    EXPECT_EQ(selectedBlocks(middle()), QList<int>{28});
}

TEST_F(CalendarPanelTest, ReDatingInTheShownMonthRefreshesAllPagesWithTheirMarks)
{
    QZVMainPageCalendar *left = panel->calendarViewsArr().at(0);
    // April 2016 starts on a Friday (first 5), so April 3 is block 3 + 5 - 1 = 7 of the left page.
    EXPECT_FALSE(dotShows(left->dateBlocks().at(7))); // April 3, 2016 (April starts on a Friday)
    saveRecord(2016, 4, 3);
    LogCapture log;
    // The new date is still in May, but re-dating still refreshes the left page so that it picks
    // up the new record.
    panel->setDate(noon(2016, 5, 2));
    EXPECT_TRUE(dotShows(left->dateBlocks().at(7)));
    // The refresh reuses the same left page object.
    EXPECT_EQ(panel->calendarViewsArr().at(0), left);
    // The log must hold the exact message that the calendar writes when its refresh call ends.
    EXPECT_TRUE(log.contains(QStringLiteral("日历。。更新调用结束")));
}

} // namespace
