// The main page's navigation bar under a finger: the title, sleep, cloud-sync and share
// buttons keep working after the month calendar was opened and closed, and while the
// calendar is open a tap on the bar around them closes it.

#include "MainPageWorld.h"

#include "mainpage/calendar/QZVMainPageCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarDateBlock.h"
#include "mainpage/calendar/QZVMainPageCalendarView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <QTest>
#include <QWindow>

namespace {

// The three ways closeCalendar shuts the calendar; the first test pairs each of them with each
// MainBarButton, so it runs 3 × 4 = 12 rounds.
enum class MainBarCloser { PickADay, TitleAgain, DimmedArea };
enum class MainBarButton { Title, Sleep, CloudSync, Share };

// Gives the label that SCOPED_TRACE shows, so a failing round names its closer. The final empty
// return is reached only by a value outside the three enumerators, and it keeps every path
// returning.
const char *mainBarCloserName(MainBarCloser closer)
{
    switch (closer) {
    case MainBarCloser::PickADay: return "pick a day";
    case MainBarCloser::TitleAgain: return "title again";
    case MainBarCloser::DimmedArea: return "dimmed area";
    }
    return "";
}

// Gives the button's half of the SCOPED_TRACE label, for example "dimmed area, then share". The
// empty return covers values outside the four enumerators.
const char *mainBarButtonName(MainBarButton button)
{
    switch (button) {
    case MainBarButton::Title: return "title";
    case MainBarButton::Sleep: return "sleep";
    case MainBarButton::CloudSync: return "cloud sync";
    case MainBarButton::Share: return "share";
    }
    return "";
}

} // namespace

// Drives the page through real mouse events on the window, not by calling handlers, so hit-testing
// decides which view gets each click, including the cover views that sit over the bar while the
// calendar is open.
class MainPageBarTest : public MainPageWorld
{
protected:
    // A click where the window system puts it: on the view under the point.
    void clickAt(const QPointF &point)
    {
        QWindow *handle = window->windowHandle();
        // An ASSERT inside a void helper returns only from the helper, so a failure here stops the
        // click but not the calling test.
        ASSERT_NE(handle, nullptr);
        QTest::mouseClick(handle, Qt::LeftButton, {}, point.toPoint());
        // Without this advance and settle, the next check would see the page halfway through an
        // animation or a push.
        advance(1.0); // past the pick animation and any push
        settle();
    }
    // Clicks at centreOf's point for the view, so the view must be visible there and not covered
    // for the click to reach it.
    void click(ui::View *view) { clickAt(centreOf(view)); }

    void openCalendar()
    {
        // Opening goes through the title, like a user would, and both checks must pass. The
        // enabled bar cover is what catches taps on the bar while the calendar is shown.
        click(screen->titleView());
        ASSERT_TRUE(screen->isCalendarShown());
        ASSERT_TRUE(screen->navigationBarCoverView()->enabled());
    }

    // Whichever way is taken, the calendar must end hidden and the bar cover disabled; otherwise
    // the cover would keep swallowing the bar buttons' clicks in pressAndCheck.
    void closeCalendar(MainBarCloser closer)
    {
        switch (closer) {
        case MainBarCloser::PickADay:
            // The 5th of May: a day without records, so the calendar closes at once.
            click(screen->calendarView()->calendarViewsArr().at(1)->dateBlocks().at(4));
            break;
        case MainBarCloser::TitleAgain:
            click(screen->titleView());
            break;
        case MainBarCloser::DimmedArea:
            // (160, 40) is in the dimmed cover's own coordinates, near its top. Converting it to
            // the window (nullptr target) gives a click point inside the window, because the cover
            // reaches below it.
            clickAt(screen->screenCoverView()->convertPointToView(QPointF(160, 40), nullptr));
            break;
        }
        ASSERT_FALSE(screen->isCalendarShown());
        ASSERT_FALSE(screen->navigationBarCoverView()->enabled());
    }

    // The first tab's navigation controller, whose top controller tells whether a screen was
    // pushed over the main page.
    ui::NavigationController *mainTab() const { return tab(0); }

    // Clicks the button and checks it did its job; then leaves the main page as it was.
    void pressAndCheck(MainBarButton button)
    {
        switch (button) {
        case MainBarButton::Title:
            click(screen->titleView());
            EXPECT_TRUE(screen->isCalendarShown()) << "the title opens the calendar";
            click(screen->titleView());
            EXPECT_FALSE(screen->isCalendarShown());
            break;
        case MainBarButton::Sleep: {
            // The point is taken while the main page is on top, because after the push the sleep
            // screen covers it and its own back button sits at that point.
            const QPointF spot = centreOf(screen->sleepPatternButton());
            clickAt(spot);
            EXPECT_NE(mainTab()->topViewController(), screen) << "the sleep screen opens";
            EXPECT_TRUE(screen->sleepPatternButton()->selected());
            clickAt(spot); // the sleep screen's own back button sits in the same place
            EXPECT_EQ(mainTab()->topViewController(), screen);
            EXPECT_FALSE(screen->sleepPatternButton()->selected());
            break;
        }
        case MainBarButton::CloudSync:
            click(screen->cloudSyncButton());
            EXPECT_EQ(lastAlertMessage(), text("login_before_sync")) << "no account: the sync asks for one";
            // Dismisses each visible alert with button 0 and no animation, so the next round's
            // clicks are not sent to a leftover alert.
            for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
                alert->dismissWithClickedButtonIndex(0, false);
            settle();
            break;
        case MainBarButton::Share:
            click(screen->shareButton());
            EXPECT_NE(mainTab()->topViewController(), screen) << "the day's share card opens";
            // A pop without animation; settle then brings the main page back on top before the
            // check.
            mainTab()->popViewController(false);
            settle();
            EXPECT_EQ(mainTab()->topViewController(), screen);
            break;
        }
    }
};

TEST_F(MainPageBarTest, EveryBarButtonWorksAfterTheCalendarClosedEachWay)
{
    openMainPage();
    const MainBarCloser closers[] = {MainBarCloser::PickADay, MainBarCloser::TitleAgain,
                                      MainBarCloser::DimmedArea};
    const MainBarButton buttons[] = {MainBarButton::Title, MainBarButton::Sleep, MainBarButton::CloudSync, MainBarButton::Share};
    // The calendar is opened and closed again in every round, so each button is tried right after
    // each way of closing.
    for (MainBarCloser closer : closers) {
        for (MainBarButton button : buttons) {
            SCOPED_TRACE(std::string(mainBarCloserName(closer)) + ", then " + mainBarButtonName(button));
            openCalendar();
            closeCalendar(closer);
            pressAndCheck(button);
        }
    }
}

TEST_F(MainPageBarTest, ATapOnTheBarAroundItsButtonsClosesTheOpenCalendar)
{
    openMainPage();
    // A window point on the navigation bar beside its items. The assert below checks that the
    // point really lies inside the bar's rectangle, converted to window coordinates.
    const QPointF bare = bareBarPoint();
    ui::NavigationBar *bar = mainTab()->navigationBar();
    ASSERT_TRUE(bar->convertRectToView(bar->bounds(), nullptr).contains(bare));

    // With the calendar closed, this click must open nothing; this sets a baseline for the same
    // point.
    clickAt(bare);
    EXPECT_FALSE(screen->isCalendarShown()) << "a closed calendar: the bare bar does nothing";
    openCalendar();
    // childAt must return the bar cover itself, so the next click is delivered to the cover and
    // not to a bar item above it.
    ASSERT_EQ(window->childAt(bare.toPoint()), static_cast<QWidget *>(screen->navigationBarCoverView()))
        << "the enabled cover lies there, and nothing above it";
    clickAt(bare);
    EXPECT_FALSE(screen->isCalendarShown());
    // The arrow pointing down, the disabled cover and the main page still on top together show
    // that the click closed the calendar and pushed nothing.
    EXPECT_TRUE(screen->titleView()->isArrowDownToward());
    EXPECT_FALSE(screen->navigationBarCoverView()->enabled());
    EXPECT_EQ(mainTab()->topViewController(), screen);
}
