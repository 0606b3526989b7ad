// The running tab bar's slides with the real screens: every push from a tab's root, and the
// screens that hide or show the navigation bar (the share cards, the firmware updates, the
// introduction opened from help), show in each frame the leaving screen with its bars as
// they were and the arriving one where it stands, with its bars, once the slide has ended.

#include "ui/UiTestSupport.h"

#include "support/SlideFilm.h"

#include "datacentre/share/QZVRankingShareViewController.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"

#include <functional>

namespace {

// A notice fades out after three seconds.
constexpr double noticeGone = 4;

class TabSlidesTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        useLanguage(QStringLiteral("en"));
        UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
        tabs = new BaseTabBarController;
        window->setRootViewController(tabs);
        settle();
    }

    static ui::ViewController *named(const char *name, const char *argument = "")
    {
        return ScreenRegistry::sharedRegistry()->create(QString::fromLatin1(name), QString::fromLatin1(argument));
    }

    BaseTabBarController *tabs = nullptr;
};

struct TabSlide {
    const char *name;
    qint64 tab;
    std::function<ui::ViewController *()> screen;
    std::function<ui::ViewController *()> before; // pushed first without animation, when set
    bool leavesToRoot = false;                     // leaves by popping to the tab's root
};

TEST_F(TabSlidesTest, PushesFromEachTabRootAndBarHidingScreensShowWholeScreensInEveryFrame)
{
    const auto card = [] {
        auto *ranking = new QZVRankingShareViewController;
        ranking->setRankingInfos({});
        ranking->setAccountRankingInfo(nullptr);
        return ranking;
    };
    const TabSlide cases[] = {
        {"main page: the day's share card", 0, [] { return named("day-share"); }, {}},
        {"main page: the weight entry", 0, [] { return named("weight-record"); }, {}},
        {"main page: the mood entry", 0, [] { return named("mood-record"); }, {}},
        {"ranking: the ranking share card", 1, card, {}},
        {"discover: the fitness plans", 2, [] { return named("fitness-plans"); }, {}},
        {"discover: a product page", 2, [] { return named("product", "HALDO V3"); }, {}},
        {"me: the data centre", 3, [] { return named("data-centre"); }, {}},
        {"me: the paired bands", 3, [] { return named("paired-bands"); }, {}},
        {"me: help", 3, [] { return named("help"); }, {}},
        {"me: the person centre", 3, [] { return named("person-centre"); }, {}},
        {"me: the Orsk firmware update", 3, [] { return named("orsk-dfu", "http://127.0.0.1:9/a.hex"); }, {}},
        {"me: the Velto firmware update", 3, [] { return named("velto-dfu"); }, {}},
        // Its last page's button pops to the root: nothing else leaves it.
        {"help: the introduction", 3, [] { return named("app-profile"); }, [] { return named("help"); }, true},
    };
    for (const TabSlide &c : cases) {
        SCOPED_TRACE(c.name);
        tabs->setSelectedIndex(c.tab);
        advance(noticeGone); // a notice a tab shows as it appears lies over the slide, still
        settle();
        auto *navigation = qobject_cast<ui::NavigationController *>(tabs->selectedViewController());
        ASSERT_NE(navigation, nullptr);
        if (c.before) {
            navigation->pushViewController(c.before(), false);
            settle();
        }
        const qsizetype depth = navigation->viewControllers().size();
        const QStringList pushFaults =
            SlideFilm::faults(*window, *navigation, [&] { navigation->pushViewController(c.screen(), true); });
        EXPECT_TRUE(pushFaults.isEmpty()) << "push: " << pushFaults.join(QStringLiteral("; ")).toStdString();
        advance(noticeGone);
        for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
            alert->dismissWithClickedButtonIndex(0, false);
        settle();
        const QStringList popFaults = SlideFilm::faults(*window, *navigation, [navigation, &c] {
            if (c.leavesToRoot)
                navigation->popToRootViewController(true);
            else
                navigation->popViewController(true);
        });
        EXPECT_TRUE(popFaults.isEmpty()) << "pop: " << popFaults.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(navigation->viewControllers().size(), c.leavesToRoot ? 1 : depth);
        navigation->popToRootViewController(false);
        settle();
    }
}

} // namespace
