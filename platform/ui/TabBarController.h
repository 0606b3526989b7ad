#pragma once

#include "platform/ui/ViewController.h"

namespace ui {

class TabBar;
class TabBarControllerDelegate;

// The phone's tab bar controller: one screen per tab, the selected one in sight above the
// tab bar. Switching tabs tells the leaving tab viewWillDisappear, then the arriving one
// viewWillAppear, then both "did" calls, without animation. The tab bar hides while the
// selected tab's navigation stack holds a screen that hides the bottom bar when pushed, and
// while that stack slides its picture in or out with a screen.
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    TabBarController();
    ~TabBarController() override;

    // The controller takes the screens (and deletes those it held before and drops now).
    void setViewControllers(const QList<ViewController *> &controllers);
    QList<ViewController *> viewControllers() const { return childViewControllers(); }
    // -1 when there are no tabs.
    qint64 selectedIndex() const { return m_selectedIndex; }
    // An index out of range, or the one selected, changes nothing.
    void setSelectedIndex(qint64 index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);
    TabBar *tabBar() const { return m_tabBar; }
    TabBarControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(TabBarControllerDelegate *delegate) { m_delegate = delegate; }

    // Shows or hides the tab bar for the selected tab's top screen; navigation controllers
    // call it as their stacks change.
    void updateTabBarVisibility();

    // Holds the selected tab's screen back before it first appears: it is neither built nor
    // told of appearances while a screen covering the tabs (the first launch's introduction)
    // draws first. Letting go shows it, and it appears if the tabs are in sight. Selecting
    // a tab, or new tabs, let go too.
    void setSelectedTabHeld(bool held);
    bool isSelectedTabHeld() const { return m_selectedTabHeld; }

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<ViewController *> childrenInSight() const override;

private:
    QRectF frameForChild(ViewController *child);
    void showSelected();
    void refreshItems();

    TabBar *m_tabBar = nullptr;
    qint64 m_selectedIndex = -1;
    TabBarControllerDelegate *m_delegate = nullptr;
    bool m_selectedTabHeld = false;
};

} // namespace ui
