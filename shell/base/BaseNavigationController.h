#pragma once

#include "platform/ui/NavigationController.h"

namespace ui {
class View;
}

// The navigation stack of every tab: an opaque black-style bar in the accent colour
// RGB(244, 116, 39) with the application's text font at 19 points for titles. A pushed
// screen hides the tab bar, unless pushed with pushViewControllerWithBottomBar.
class BaseNavigationController : public ui::NavigationController
{
    Q_OBJECT
public:
    explicit BaseNavigationController(ui::ViewController *rootViewController = nullptr);

    void viewDidLoad() override;
    void pushViewController(ui::ViewController *controller, bool animated) override;
    void pushViewControllerWithBottomBar(ui::ViewController *controller, bool animated);

    // The bar's one-point hairline.
    ui::View *navigationBarSeparatorLine();
    void setNavigationBarSeparatorLine(ui::View *line) { m_separatorLine = line; }
    void setNavigationBarSeparatorLineHidden(bool hidden);

private:
    ui::View *m_separatorLine = nullptr;
};
