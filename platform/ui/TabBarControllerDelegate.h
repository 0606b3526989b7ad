#pragma once

namespace ui {

class TabBarController;
class ViewController;

// What a tab bar controller asks and tells its delegate about taps on its bar.
class TabBarControllerDelegate
{
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(TabBarController *tabBar, ViewController *controller)
    {
        (void)tabBar;
        (void)controller;
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(TabBarController *tabBar, ViewController *controller)
    {
        (void)tabBar;
        (void)controller;
    }
};

} // namespace ui
