/*
 * Fixture over UiTestWorld that shows a screen in English, pushed without animation onto a
 * navigation stack over a new plain root screen.
 */
#include "ScreenStackWorld.h"

#include "platform/Localization.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"

void ScreenStackWorld::SetUp()
{
    UiTestWorld::SetUp();
    TestWorld::useLanguage(QStringLiteral("en"));
}

void ScreenStackWorld::TearDown()
{
    // The window may be absent; when present, its root is cleared before the base fixture tears
    // down.
    if (window)
        window->setRootViewController(nullptr);
    UiTestWorld::TearDown();
    Localization::reload();
}

void ScreenStackWorld::useScreen(const QSizeF &size)
{
    // The old window goes first, so the new one is built after the screen size has changed.
    window.reset();
    ui::Window::setScreenSize(size);
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    settle();
}

void ScreenStackWorld::showOverRoot(ui::ViewController *screen)
{
    root = new BaseViewController;
    navigation = new BaseNavigationController(root);
    window->setRootViewController(navigation);
    // The root settles before the push, so the pushed screen lands on a stack already on show.
    settle();
    navigation->pushViewController(screen, false);
    settle();
}

ui::ViewController *ScreenStackWorld::topScreen() const
{
    return navigation->topViewController();
}

QString ScreenStackWorld::text(const char *key)
{
    return LocalizedString(QString::fromLatin1(key));
}
