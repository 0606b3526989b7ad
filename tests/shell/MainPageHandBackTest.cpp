/*
 * Tests how a screen pushed on the first tab hands a day back to that tab's root screen through
 * the MainPageHandBack interface. MainPageHandBack::firstTabRoot() must find the root through a
 * tab bar at the window's root, whichever tab is selected. It must return null when there is no
 * tab bar, when the root lacks the interface, or when there is no window. The placeholder root
 * shows a handed day only when the reload flag is set, and clears the flag after using it.
 */
#include "TabBarTestWorld.h"

#include "platform/ui/NavigationController.h"
#include "shell/tabbar/MainPageHandBack.h"
#include "shell/tabbar/MainPagePlaceholder.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "shell/tabbar/ShellScreens.h"

namespace {

class MainPageHandBackTest : public TabBarTestWorld
{
protected:
    ui::NavigationController *firstTab() const { return tab(0); }

    // An editor comes and goes on the first tab, handing back as the editors do.
    void editAndHandBack(qint64 day, bool reload)
    {
        // The day and flag are set while the editor covers the root, so the root sees them only
        // when it reappears after the pop. Each settle() lets a transition finish before the next
        // step.
        firstTab()->pushViewController(new PlaceholderScreen(QStringLiteral("editor")), false);
        settle();
        MainPageHandBack *mainPage = MainPageHandBack::firstTabRoot();
        ASSERT_NE(mainPage, nullptr);
        mainPage->setSelectedDateBeginningTimeStamp(day);
        mainPage->setIsReloadData(reload);
        firstTab()->popViewController(false);
        settle();
    }
};

TEST_F(MainPageHandBackTest, FirstTabRootIsFoundThroughTheTabBarWhicheverTabIsSelected)
{
    showTabs();
    tabs->setSelectedIndex(3);
    MainPageHandBack *found = MainPageHandBack::firstTabRoot();
    ASSERT_NE(found, nullptr);
    // The interface pointer is cast to a view controller so it can be compared with the first
    // tab's bottom controller.
    EXPECT_EQ(dynamic_cast<ui::ViewController *>(found), firstTab()->viewControllers().first());
}

TEST_F(MainPageHandBackTest, NoneWithoutATabBarOrWithoutTheInterface)
{
    window->setRootViewController(new ui::NavigationController(new MainPagePlaceholder));
    settle();
    EXPECT_EQ(MainPageHandBack::firstTabRoot(), nullptr) << "a navigation controller is no tab bar";

    // This factory's main-page screen lacks the interface, so a tab bar exists but the lookup
    // still yields null.
    ShellScreens::setFactory(ShellScreens::Slot::MainPage, [] { return new PlaceholderScreen(QStringLiteral("plain")); });
    showTabs();
    EXPECT_EQ(MainPageHandBack::firstTabRoot(), nullptr);

    // With the window dropped, there is no root controller to search.
    window.reset();
    EXPECT_EQ(MainPageHandBack::firstTabRoot(), nullptr) << "no window";
}

TEST_F(MainPageHandBackTest, PlaceholderShowsTheHandedDayOnceAndClearsTheFlag)
{
    // The main page library installs its own first tab; the placeholder stands in without it.
    ShellScreens::setFactory(ShellScreens::Slot::MainPage, [] { return new MainPagePlaceholder; });
    showTabs();
    auto *mainPage = dynamic_cast<MainPagePlaceholder *>(MainPageHandBack::firstTabRoot());
    ASSERT_NE(mainPage, nullptr);
    // Nothing has been handed yet, so no day text is shown.
    EXPECT_EQ(mainPage->shownDayText(), QString());

    editAndHandBack(qint64(localTime(2016, 5, 3)), true);
    EXPECT_EQ(mainPage->shownDayText(), QStringLiteral("2016-05-03"));
    // The reload flag is consumed once the day is shown.
    EXPECT_FALSE(mainPage->isReloadData());

    // A day handed without the reload request waits for one.
    editAndHandBack(qint64(localTime(2016, 4, 30)), false);
    // The earlier day stays because this hand-back came without the reload flag.
    EXPECT_EQ(mainPage->shownDayText(), QStringLiteral("2016-05-03"));
    editAndHandBack(qint64(localTime(2016, 4, 30)), true);
    EXPECT_EQ(mainPage->shownDayText(), QStringLiteral("2016-04-30"));
}

} // namespace
