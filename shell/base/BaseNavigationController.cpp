/*
 * Styles the bar in viewDidLoad, after the base class has built it, and marks each pushed screen
 * before handing it to the base stack.
 */
#include "BaseNavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"
#include "shell/ShellFonts.h"

#include <QColor>

BaseNavigationController::BaseNavigationController(ui::ViewController *rootViewController)
    : ui::NavigationController(rootViewController)
{
}

void BaseNavigationController::viewDidLoad()
{
    ui::NavigationController::viewDidLoad();
    ui::NavigationBar *bar = navigationBar();
    bar->setBarStyle(ui::NavigationBar::BarStyle::Black);
    bar->setTranslucent(false);
    // Each component is divided by 255, because fromRgbF takes values from 0 to 1.
    const QColor accent = QColor::fromRgbF(244 / 255.0f, 116 / 255.0f, 39 / 255.0f, 1.0f);
    bar->setTintColor(accent);
    bar->setBarTintColor(accent);
    bar->setTitleTextAttributes(ShellFonts::textFont(19), std::nullopt);
}

void BaseNavigationController::pushViewController(ui::ViewController *controller, bool animated)
{
    // Set before the base push, so the flag is in place when the transition starts; nullptr is
    // passed on untouched.
    if (controller)
        controller->setHidesBottomBarWhenPushed(true);
    ui::NavigationController::pushViewController(controller, animated);
}

void BaseNavigationController::pushViewControllerWithBottomBar(ui::ViewController *controller, bool animated)
{
    // Leaves the screen's own hidesBottomBarWhenPushed setting as it stands.
    ui::NavigationController::pushViewController(controller, animated);
}

ui::View *BaseNavigationController::navigationBarSeparatorLine()
{
    // Fetched from the bar once and cached; a line given through the setter is used instead, and a
    // null result is looked up again next time.
    if (!m_separatorLine)
        m_separatorLine = navigationBar()->separatorLine();
    return m_separatorLine;
}

void BaseNavigationController::setNavigationBarSeparatorLineHidden(bool hidden)
{
    if (ui::View *line = navigationBarSeparatorLine())
        line->setHidden(hidden);
}
