/*
 * Switches among child view controllers with a tab bar built at construction and added to the view
 * in loadView. On each selection the old child's view is removed and the new one is inserted
 * beneath the bar. Appearance transitions go to children only while this controller is in sight,
 * begun before the views swap and ended after. A held selected tab stays out of sight until
 * released. setViewControllers, setSelectedIndex and bar taps all end in showSelected, which
 * places the child's view and shows or hides the bar.
 */
#include "TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/View.h"

namespace ui {

TabBarController::TabBarController()
{
    m_tabBar = new TabBar;
    // The tap is dropped when the index has no child or the delegate refuses. The delegate hears
    // of the selection afterwards, even for the tab already selected, since setSelectedIndex then
    // returns early.
    m_tabBar->setOnItemTapped([this](qint64 index) {
        ViewController *controller = childViewControllers().value(index);
        if (!controller)
            return;
        if (m_delegate && !m_delegate->tabBarControllerShouldSelectViewController(this, controller))
            return;
        setSelectedIndex(index);
        if (m_delegate)
            m_delegate->tabBarControllerDidSelectViewController(this, controller);
    });
}

TabBarController::~TabBarController()
{
    // The bar is deleted here only when it never joined a view.
    if (!m_tabBar->superview())
        delete m_tabBar;
}

ViewController *TabBarController::selectedViewController() const
{
    return childViewControllers().value(m_selectedIndex);
}

QList<ViewController *> TabBarController::childrenInSight() const
{
    ViewController *selected = selectedViewController();
    return selected && !m_selectedTabHeld ? QList<ViewController *>{selected} : QList<ViewController *>{};
}

void TabBarController::setSelectedTabHeld(bool held)
{
    ViewController *selected = selectedViewController();
    // A hold is accepted only when the selected child has disappeared or there is none; repeating
    // the current value does nothing.
    if (held == m_selectedTabHeld || (held && selected && selected->appearance() != Appearance::Disappeared))
        return;
    m_selectedTabHeld = held;
    // Releasing shows the held child and sends the appearance it missed: a begin while this
    // controller is appearing, a begin and an end once it has appeared.
    if (held || !selected)
        return;
    showSelected();
    if (appearance() == Appearance::Appearing || appearance() == Appearance::Appeared)
        selected->beginAppearanceTransition(true, false);
    if (appearance() == Appearance::Appeared)
        selected->endAppearanceTransition();
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    // A held tab never appeared: its leaving needs no telling.
    m_selectedTabHeld = false;
    ViewController *old = selectedViewController();
    const bool inSight = appearance() == Appearance::Appeared;
    if (old && inSight)
        old->beginAppearanceTransition(false, false);
    if (old && old->isViewLoaded())
        old->view()->removeFromSuperview();
    if (old && inSight)
        old->endAppearanceTransition();
    const QList<ViewController *> previous = childViewControllers();
    // Every old child is released, and only those missing from the new list are retired.
    for (ViewController *controller : previous) {
        releaseChild(controller);
        if (!controllers.contains(controller))
            retire(controller);
    }
    for (ViewController *controller : controllers) {
        // Null entries and controllers that still have a parent are skipped.
        if (!controller || controller->parentViewController())
            continue;
        controller->willMoveToParentViewController(this);
        adoptChild(controller);
        controller->didMoveToParentViewController(this);
    }
    m_selectedIndex = childViewControllers().isEmpty() ? -1 : 0;
    refreshItems();
    showSelected();
    // The new first child gets begin and end back to back, and only while this controller has
    // appeared.
    if (ViewController *selected = selectedViewController(); selected && inSight) {
        selected->beginAppearanceTransition(true, false);
        selected->endAppearanceTransition();
    }
}

void TabBarController::refreshItems()
{
    QList<TabBarItem *> items;
    for (ViewController *controller : childViewControllers())
        items << controller->tabBarItem();
    m_tabBar->setItems(items);
    m_tabBar->setSelectedIndex(m_selectedIndex);
}

void TabBarController::setSelectedIndex(qint64 index)
{
    // Out-of-range indices and the current index do nothing.
    if (index < 0 || index >= childViewControllers().size() || index == m_selectedIndex)
        return;
    m_selectedTabHeld = false;
    ViewController *old = selectedViewController();
    ViewController *arriving = childViewControllers().at(index);
    const bool inSight = appearance() == Appearance::Appeared;
    arriving->view(); // loads it first, as the phone does
    // Old before new, both begin before the views swap and end after it.
    if (inSight) {
        if (old)
            old->beginAppearanceTransition(false, false);
        arriving->beginAppearanceTransition(true, false);
    }
    if (old && old->isViewLoaded())
        old->view()->removeFromSuperview();
    m_selectedIndex = index;
    m_tabBar->setSelectedIndex(index);
    showSelected();
    if (inSight) {
        if (old)
            old->endAppearanceTransition();
        arriving->endAppearanceTransition();
    }
}

void TabBarController::setSelectedViewController(ViewController *controller)
{
    // An unknown controller gives -1, which setSelectedIndex ignores.
    setSelectedIndex(childViewControllers().indexOf(controller));
}

QRectF TabBarController::frameForChild(ViewController *child)
{
    const QRectF b = view()->bounds();
    // A navigation controller keeps its screens clear of the tab bar itself.
    if (qobject_cast<NavigationController *>(child))
        return b;
    // A child extending its bottom edge under a translucent bar, or any child while the bar is
    // hidden, gets the full height; otherwise 49 points come off the bottom, so a 568-point view
    // leaves 519.
    const bool under = m_tabBar->translucent() && (child->edgesForExtendedLayout() & RectEdgeBottom);
    return QRectF(0, 0, b.width(), b.height() - (under || m_tabBar->hidden() ? 0 : TabBar::height));
}

void TabBarController::showSelected()
{
    ViewController *selected = selectedViewController();
    // Does nothing before the view loads or while the tab is held; viewWillAppear and
    // viewDidLayoutSubviews call it again.
    if (!selected || !isViewLoaded() || m_selectedTabHeld)
        return;
    View *selectedView = selected->view();
    // Inserted below the bar so the bar stays on top; a view already there is only refitted.
    if (selectedView->superview() != view())
        view()->insertSubviewBelowSubview(selectedView, m_tabBar);
    updateTabBarVisibility();
    selectedView->setFrame(frameForChild(selected));
}

void TabBarController::updateTabBarVisibility()
{
    ViewController *selected = selectedViewController();
    bool hidden = false;
    // Only a navigation controller can hide the bar, through showsTabBar.
    if (auto *navigation = qobject_cast<NavigationController *>(selected))
        hidden = !navigation->showsTabBar();
    m_tabBar->setHidden(hidden);
}

void TabBarController::loadView()
{
    ViewController::loadView();
    View *container = view();
    m_tabBar->setFrame(QRectF(0, container->bounds().height() - TabBar::height, container->bounds().width(),
                              TabBar::height));
    container->addSubview(m_tabBar);
}

void TabBarController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    showSelected();
}

void TabBarController::viewDidLayoutSubviews()
{
    const QRectF b = view()->bounds();
    // Re-pins the bar to the bottom at each layout, then refits the selected child to the new
    // bounds.
    m_tabBar->setFrame(QRectF(0, b.height() - TabBar::height, b.width(), TabBar::height));
    showSelected();
}

} // namespace ui
