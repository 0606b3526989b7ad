/*
 * Builds the world the sport page tests run in: English text and a navigation controller over a
 * plain root screen as the window's root. It also provides helpers to push screens, tap back, find
 * the top alert and link a simulated band. SetUp and TearDown wrap UiTestWorld's own in mirrored
 * order.
 */
#include "SportPagesWorld.h"

#include "peers/SimulatedBandLink.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"

void SportPagesWorld::SetUp()
{
    UiTestWorld::SetUp();
    useLanguage(QStringLiteral("en"));
    navigation = new BaseNavigationController(new BaseViewController);
    window->setRootViewController(navigation);
    settle();
}

void SportPagesWorld::TearDown()
{
    // The window is checked first because it may already be null at this point.
    if (window)
        window->setRootViewController(nullptr);
    // Shared simulated band links are dropped so a band linked in one test is not seen by the
    // next.
    SimulatedBandLink::forgetSharedInstances();
    UiTestWorld::TearDown();
    // Reloading localization last undoes any language a test chose with useLanguage.
    Localization::reload();
}

QString SportPagesWorld::text(const char *key)
{
    return LocalizedString(QLatin1String(key));
}

void SportPagesWorld::push(ui::ViewController *screen)
{
    navigation->pushViewController(screen, false);
    settle();
    advance(0.5);
}

ui::ViewController *SportPagesWorld::topScreen() const
{
    return navigation->topViewController();
}

void SportPagesWorld::tapBack()
{
    auto *screen = dynamic_cast<BaseScreen<ui::ViewController> *>(topScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->backButton(), nullptr);
    tapView(screen->backButton());
    // The pop is given 0.6 s before layout is flushed.
    advance(0.6);
    settle();
}

ui::AlertView *SportPagesWorld::alert()
{
    const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
    // When several alerts are visible, the last one in the list is taken.
    return alerts.isEmpty() ? nullptr : alerts.constLast();
}

bool SportPagesWorld::linkBand()
{
    return SimulatedBandLink::linkAsCurrentBand(SimulatedBandLink::addBand(QStringLiteral("Orsk 2")));
}
