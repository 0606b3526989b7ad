/*
 * Test fixture that puts the shell's root tab bar on the window. showTabs marks the first launch
 * as done, installs a fresh BaseTabBarController as root and settles. tab and selectedTab read its
 * tabs back as navigation controllers. tabs stays null until showTabs runs, so the accessors must
 * come after it.
 */
#pragma once

#include "ui/UiTestSupport.h"

#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "shell/tabbar/BaseTabBarController.h"

// A test world with the root tab bar on the window, past the first launch's introduction.
class TabBarTestWorld : public UiTestWorld
{
protected:
    BaseTabBarController *showTabs()
    {
        // Set before the controller is built, so the launch check sees the mark.
        UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
        tabs = new BaseTabBarController;
        window->setRootViewController(tabs);
        settle();
        return tabs;
    }

    ui::NavigationController *tab(qint64 index) const
    {
        // qobject_cast yields null if the tab is not a navigation controller. The index must be in
        // range for at().
        return qobject_cast<ui::NavigationController *>(tabs->viewControllers().at(index));
    }
    ui::NavigationController *selectedTab() const
    {
        return qobject_cast<ui::NavigationController *>(tabs->selectedViewController());
    }

    BaseTabBarController *tabs = nullptr;
};
