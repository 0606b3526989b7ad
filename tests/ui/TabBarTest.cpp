#include "ui/UiTestSupport.h"

#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <functional>

using namespace ui;

namespace {

using TabBarTest = UiTestWorld;

// An owner that lays its own bar over the platform's keeps the taps on it, however often the
// platform builds its item slots again.
TEST_F(TabBarTest, AViewLaidOverTheBarKeepsItsTapsWhenTheSlotsAreBuiltAgain)
{
    const struct {
        const char *name;
        std::function<void(TabBarController *)> rebuild;
    } cases[] = {
        {"another tab selected", [](TabBarController *tabs) { tabs->setSelectedIndex(1); }},
        {"an item's title changed",
         [](TabBarController *tabs) { tabs->viewControllers().at(1)->tabBarItem()->setTitle(QStringLiteral("B2")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *first = new ViewController;
        auto *second = new ViewController;
        auto *tabs = new TabBarController;
        tabs->setViewControllers({new NavigationController(first), new NavigationController(second)});
        window->setRootViewController(tabs);
        settle();
        auto *overlay = new Control(tabs->tabBar()->bounds());
        int overlayTaps = 0;
        overlay->addTarget(TouchUpInside, [&overlayTaps] { ++overlayTaps; }, overlay);
        tabs->tabBar()->addSubview(overlay);

        c.rebuild(tabs);
        settle();
        const qint64 selected = tabs->selectedIndex();
        // The middle of the right half: the second slot, were it on top.
        const QRectF bar = tabs->tabBar()->bounds();
        tap(tabs->tabBar()->convertPointToView(QPointF(bar.width() * 0.75, bar.height() / 2), nullptr));
        settle();
        EXPECT_EQ(overlayTaps, 1);
        EXPECT_EQ(tabs->selectedIndex(), selected) << "no slot beneath the overlay took the tap";
    }
}

} // namespace
