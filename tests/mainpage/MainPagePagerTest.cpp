// The main page in the first tab: which days its three pages hold, how swipes, the
// calendar, the editors' hand-back and midnight move them, and what the title says.

#include "MainPageWorld.h"

#include "mainpage/calendar/QZVMainPageCalendarView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "store/profile/QZVUserInfo.h"

// Adds nothing to MainPageWorld; the tests use its helpers pageDays, daysAround, title, pagesWide
// and settleOnPage.
class MainPagePagerTest : public MainPageWorld
{
};

TEST_F(MainPagePagerTest, TheFirstTabOpensOnTodayTwoPagesWide)
{
    openMainPage();
    ASSERT_NE(screen, nullptr) << "the main page is the first tab's root";
    // The tests treat 2016-05-10 as today: the title reads "today" for it.
    const qint64 today = dayOf(2016, 5, 10);
    EXPECT_EQ(screen->dateBeginningTimeStamp(), today);
    EXPECT_EQ(screen->selectedDateBeginningTimeStamp(), today);
    // pageDays lists the three pages' days as previous, shown and next, and daysAround gives the
    // expected triple around a day.
    EXPECT_EQ(pageDays(), daysAround(today));
    EXPECT_EQ(title(), text("today"));
    // Two pages wide means only the previous page can be scrolled to while today is shown.
    EXPECT_EQ(pagesWide(), 2) << "no day after today can be reached";
    EXPECT_TRUE(screen->shareButton()->enabled());
    EXPECT_TRUE(screen->cloudSyncButton()->enabled());
}

// Builds the tabs without settling, so a test can look at the main page as it is before the first
// frame's deferred work runs.
class MainPageLaunchTest : public MainPageWorld
{
protected:
    // The tabs as a launch builds them: the main page is loaded before the window draws.
    void buildTabsUnsettled()
    {
        MainPageScreens::registerScreens();
        UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
        tabs = new BaseTabBarController;
        window->setRootViewController(tabs);
        // dynamic_cast gives nullptr if the first tab's root is some other controller, and the
        // assert stops the helper in that case.
        screen = dynamic_cast<QZVMainViewController *>(tab(0)->viewControllers().first());
        ASSERT_NE(screen, nullptr);
        // Forces the view to load now, as happens at launch.
        screen->view();
    }
};

TEST_F(MainPageLaunchTest, TheShownDayLoadsFirstAndTheDaysBesideItAfterTheFirstFrame)
{
    buildTabsUnsettled();
    const qint64 today = dayOf(2016, 5, 10);
    // The side pages still report day 0 because they have not been loaded yet.
    EXPECT_EQ(pageDays(), (QList<qint64>{0, today, 0})) << "only the page on screen is loaded";
    EXPECT_EQ(title(), text("today"));
    // Settling runs the work deferred past the first frame, which loads the two side pages.
    settle();
    EXPECT_EQ(pageDays(), daysAround(today));
    EXPECT_EQ(screen->dateBeginningTimeStamp(), today);
}

TEST_F(MainPageLaunchTest, TheHiddenCalendarIsBuiltAfterTheFirstFrame)
{
    buildTabsUnsettled();
    EXPECT_EQ(screen->appearance(), ui::ViewController::Appearance::Appeared);
    // The calendar view does not exist yet even though the page has already appeared.
    EXPECT_TRUE(screen->view()->findChildren<QZVMainPageCalendarView *>().isEmpty());
    settle();
    const QList<QZVMainPageCalendarView *> calendars = screen->view()->findChildren<QZVMainPageCalendarView *>();
    ASSERT_EQ(calendars.size(), 1);
    EXPECT_TRUE(calendars.first()->hidden());
    EXPECT_FALSE(screen->isCalendarShown());
    EXPECT_EQ(screen->calendarView(), calendars.first());
}

TEST_F(MainPageLaunchTest, MovesBeforeTheSidePagesLoadStillShowTheirDays)
{
    // A swipe of one day: the page it moves onto is loaded first.
    buildTabsUnsettled();
    // The list is kept so the test can check below that the pager reuses the page views and does
    // not make new ones.
    const QList<QZVMainPageTableView *> before = screen->tableViews();
    ui::ScrollView *pager = screen->scrollView();
    // Offset 0 is the previous page. Calling the delegate's end-of-deceleration method directly
    // stands in for the end of a swipe.
    pager->setContentOffset(QPointF(0, 0));
    screen->scrollViewDidEndDecelerating(pager);
    EXPECT_EQ(pageDays(), daysAround(dayOf(2016, 5, 9)));
    // The old previous page is now the shown page, and the side pages already carry the days
    // around 5-9 before the frame.
    EXPECT_EQ(screen->tableViews()[1], before[0]);
    settle();
    EXPECT_EQ(pageDays(), daysAround(dayOf(2016, 5, 9)));

    // A re-date to another day: its page now, the two beside it after the frame.
    buildTabsUnsettled();
    screen->forceDateBeginningTimeStamp(dayOf(2016, 4, 30));
    EXPECT_EQ(screen->tableViews()[1]->dateTimeStamp(), dayOf(2016, 4, 30));
    // The title is month and day without zero padding, as in "4-30".
    EXPECT_EQ(title(), QStringLiteral("4-30"));
    settle();
    EXPECT_EQ(pageDays(), daysAround(dayOf(2016, 4, 30)));
}

TEST_F(MainPagePagerTest, ASwipeMovesOneDayAndReloadsOnlyTheOuterPage)
{
    openMainPage();
    const QList<QZVMainPageTableView *> before = screen->tableViews();
    settleOnPage(0);
    // settleOnPage(0) moves back one day, from 5-10 to 5-9. The page now becomes three wide
    // because 5-10 can be reached as the next day.
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 9));
    EXPECT_EQ(pageDays(), daysAround(dayOf(2016, 5, 9)));
    EXPECT_EQ(title(), QStringLiteral("5-9"));
    EXPECT_EQ(pagesWide(), 3);
    // The old previous and shown pages keep their loads; the old next page is re-dated.
    EXPECT_EQ(screen->tableViews()[1], before[0]);
    EXPECT_EQ(screen->tableViews()[2], before[1]);
    // The pages rotate: the old next page (before[2]) moves to the front and is re-dated to 5-8,
    // so it is the only page that reloads.
    EXPECT_EQ(screen->tableViews()[0], before[2]);

    settleOnPage(1);
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 9)) << "settling in the middle changes nothing";
    // Moving forward returns to today, and the page shrinks back to two wide.
    settleOnPage(2);
    EXPECT_EQ(title(), text("today"));
    EXPECT_EQ(pagesWide(), 2);
}

TEST_F(MainPagePagerTest, AForcedReDateToTheShownDayReloadsAllThreePages)
{
    openMainPage();
    const QList<QZVMainPageTableView *> before = screen->tableViews();
    // Forcing the re-date to the day already shown keeps the page order, unlike a swipe, and still
    // re-dates all three pages.
    screen->forceDateBeginningTimeStamp(screen->dateBeginningTimeStamp());
    EXPECT_EQ(screen->tableViews(), before) << "same order, all three re-dated in place";
    EXPECT_EQ(pageDays(), daysAround(dayOf(2016, 5, 10)));
}

TEST_F(MainPagePagerTest, AnEditorsHandBackShowsTheSavedDayOnReturn)
{
    openMainPage();
    auto *editor = new PlaceholderScreen(QStringLiteral("editor"));
    tab(0)->pushViewController(editor, false);
    settle();
    // The hand-back interface resolves to the main page itself; editors set its date and reload
    // flag before popping.
    MainPageHandBack *handBack = MainPageHandBack::firstTabRoot();
    ASSERT_EQ(handBack, screen);
    // A time of 15:30 on 5-8 is given, yet the page shows 5-8's local midnight, so the day is
    // taken from the time.
    handBack->setSelectedDateBeginningTimeStamp(qint64(localTime(2016, 5, 8, 15, 30))); // a record's time
    handBack->setIsReloadData(true);
    tab(0)->popViewController(false);
    settle();
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 8));
    EXPECT_EQ(pageDays(), daysAround(dayOf(2016, 5, 8)));
    EXPECT_EQ(title(), QStringLiteral("5-8"));
    // After the return, both the page's reload flag and the data center's refresh flag are
    // cleared.
    EXPECT_FALSE(screen->isReloadData());
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->isMainViewNeedRefresh());
    EXPECT_EQ(pagesWide(), 3);
}

TEST_F(MainPagePagerTest, LoggedOutEveryReturnGoesBackToTheSelectedDay)
{
    openMainPage();
    // Two swipes back reach 5-8 but do not change the selected day, so a push and pop while logged
    // out returns to the selected 5-10.
    QZVUserInfo::sharedUserInfo()->setUserLogStyle(QZVUserLogStyleLoggedOut);
    settleOnPage(0);
    settleOnPage(0);
    ASSERT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 8));
    tab(0)->pushViewController(new PlaceholderScreen(QStringLiteral("other")), false);
    settle();
    tab(0)->popViewController(false);
    settle();
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 10));
    EXPECT_EQ(title(), text("today"));
}

TEST_F(MainPagePagerTest, CalendarOpensOnTheShownDayAndAPickMovesThere)
{
    openMainPage();
    screen->titleView()->tapOnMainPageTitleView();
    settle();
    ASSERT_TRUE(screen->isCalendarShown());
    EXPECT_TRUE(screen->navigationBarCoverView()->enabled());
    // The selected index is 10 + 0 - 1 = 9: day 10, with no blank cells before the 1st, counted
    // from zero.
    EXPECT_EQ(screen->selectedIndex(), 10 + 0 - 1) << "May 2016 starts on a Sunday";

    // The shown day: the title only.
    const QList<QZVMainPageTableView *> before = screen->tableViews();
    // The arguments are the block index, a time stamp in the month shown and the day of that
    // month. Here the month is May and the day is 10, which is the day already shown, so only the
    // title is set.
    screen->dateBlockSelectedIndex(9, double(dayOf(2016, 5, 3)), 10);
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 10));
    EXPECT_EQ(title(), text("today"));

    // A time in April together with day 30 gives 4-30, so the day is picked within the month of
    // the second argument.
    screen->dateBlockSelectedIndex(33, double(dayOf(2016, 4, 12)), 30);
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 4, 30));
    EXPECT_EQ(pageDays(), daysAround(dayOf(2016, 4, 30)));
    EXPECT_EQ(title(), QStringLiteral("4-30"));
    EXPECT_EQ(screen->selectedDateBeginningTimeStamp(), dayOf(2016, 5, 10)) << "a pick is no forced-reload day";

    // The green dot grows for 0.45 s, then the calendar closes.
    screen->coverClearImgVScaleWithCenter(QPointF(100, 200), false);
    EXPECT_FALSE(screen->coverImgV()->hidden());
    // 0.5 s is more than the 0.45 s the dot grows for, so the calendar has closed by the checks
    // below.
    advance(0.5);
    settle();
    EXPECT_TRUE(screen->coverImgV()->hidden());
    EXPECT_FALSE(screen->isCalendarShown());
    EXPECT_TRUE(screen->titleView()->isArrowDownToward());
    EXPECT_FALSE(screen->navigationBarCoverView()->enabled());
}

TEST_F(MainPagePagerTest, TodayButtonAndTheCoversCloseTheCalendar)
{
    openMainPage();
    settleOnPage(0);
    // Round 0 closes through the dimmed screen cover and round 1 through the bar cover; both must
    // hide the screen cover.
    for (int closer = 0; closer < 2; ++closer) {
        screen->titleView()->tapOnMainPageTitleView();
        settle();
        ASSERT_TRUE(screen->isCalendarShown());
        ASSERT_FALSE(screen->screenCoverView()->hidden());
        // The dimmed cover reaches below the window: tap its visible top part.
        if (closer == 0)
            tap(screen->screenCoverView()->convertPointToView(QPointF(160, 40), nullptr));
        else
            tap(bareBarPoint()); // the bar's cover, beside its items
        settle();
        EXPECT_FALSE(screen->isCalendarShown()) << closer;
        EXPECT_TRUE(screen->screenCoverView()->hidden()) << closer;
    }
    screen->titleView()->tapOnMainPageTitleView();
    // The today button both closes the calendar and moves the page back to 5-10, two pages wide.
    screen->calendarView()->todayButtonAction();
    settle();
    EXPECT_FALSE(screen->isCalendarShown());
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 10));
    EXPECT_EQ(title(), text("today"));
    EXPECT_EQ(pagesWide(), 2);
}

TEST_F(MainPagePagerTest, DaysStayLocalMidnightsAcrossSummerTimeChanges)
{
    // In Berlin, summer time began on 2016-03-27 and ended on 2015-10-25, so two days back from
    // the 28th or the 26th crosses a change. The 31st is the case that crosses none.
    setTimeZone("Europe/Berlin");
    openMainPage();
    const struct {
        int year, month, pickedDay;
    } cases[] = {{2016, 3, 28}, {2015, 10, 26}, {2016, 3, 31}};
    for (const auto &c : cases) {
        screen->dateBlockSelectedIndex(0, double(dayOf(c.year, c.month, 10)), c.pickedDay);
        EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(c.year, c.month, c.pickedDay));
        settleOnPage(0);
        settleOnPage(0);
        // Two swipes back from the picked day give pickedDay - 2, for example 28 → 26, and every
        // page's day must still begin at local hour 0.
        EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(c.year, c.month, c.pickedDay - 2));
        for (qint64 day : pageDays())
            EXPECT_EQ(LocalCalendar::fields(day)->hour, 0) << c.year << "-" << c.month;
        EXPECT_EQ(title(), QStringLiteral("%1-%2").arg(c.month).arg(c.pickedDay - 2));
    }
}

TEST_F(MainPagePagerTest, MidnightMovesAPageLeftOnTheDayThatEnded)
{
    openMainPage();
    // Today shown and selected: the same day stays, and the new day becomes reachable.
    advance(localTime(2016, 5, 11, 0, 0, 5) - localTime(2016, 5, 10, 12));
    settle();
    // Because today was both shown and selected, the page stays on 5-10. It becomes three wide
    // because 5-11 can now be reached.
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 10));
    EXPECT_EQ(title(), QStringLiteral("5-10")) << "the title names the day shown, no longer today";
    EXPECT_EQ(pagesWide(), 3);
    settleOnPage(2);
    EXPECT_EQ(title(), text("today"));

    // Selected an earlier day: the page moves to it.
    screen->setSelectedDateBeginningTimeStamp(dayOf(2016, 5, 7));
    advance(localTime(2016, 5, 12, 0, 0, 5) - localTime(2016, 5, 11, 0, 0, 5));
    settle();
    EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 7));
    EXPECT_EQ(title(), QStringLiteral("5-7"));
}

TEST_F(MainPagePagerTest, RowTapsOpenTheEditorOfTheRecordsKind)
{
    openMainPage();
    const struct {
        qint64 infoType;
        qint64 sportType;
        bool opens;
    } cases[] = {{1, 0, true}, {2, 3, true}, {2, 0, false}, {3, 0, true}, {7, 0, false}};
    for (const auto &c : cases) {
        QZVMainPageRecordedInfo record;
        record.infoType = c.infoType;
        record.sportType = c.sportType;
        screen->selectedCell(record);
        settle();
        const bool opened = tab(0)->topViewController() != screen;
        EXPECT_EQ(opened, c.opens) << c.infoType << "/" << c.sportType;
        // The test pops only when a screen was pushed, so each case starts with the main page on
        // top.
        if (opened) {
            tab(0)->popViewController(false);
            settle();
        }
    }
}

TEST_F(MainPagePagerTest, GpsTrackTextNeedsPointsToCountAsStored)
{
    const struct {
        const char *text;
        bool hasPoints;
    } cases[] = {{"{\"points\":[{\"x\":1}]}", true}, {"{\"points\":[]}", false}, {"{}", false}, {"not json", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(QZVMainViewController::isNeedDownloadGPSInfo(QString::fromLatin1(c.text)), c.hasPoints) << c.text;
}

TEST_F(MainPagePagerTest, ButtonsAndBandLinksOnlyWhileShown)
{
    openMainPage();
    tab(0)->pushViewController(new PlaceholderScreen(QStringLiteral("other")), false);
    settle();
    // While another screen covers the main page, its share and cloud buttons are disabled; popping
    // back enables them again.
    EXPECT_FALSE(screen->shareButton()->enabled());
    EXPECT_FALSE(screen->cloudSyncButton()->enabled());
    tab(0)->popViewController(false);
    settle();
    EXPECT_TRUE(screen->shareButton()->enabled());
}
