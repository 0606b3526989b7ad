/*
 * A container controller that keeps a stack of child controllers and shows the top one's view
 * below a status area and the navigation bar. Push, pop, pop-to and replacing the stack all go
 * through changeScreens, which records a Transition, refreshes the bar and tab bar, starts
 * appearance callbacks, and either finishes at once or slides the two views. During a slide,
 * pictures ("riders") of any bar shown for only one screen move with that screen. finishTransition
 * then removes the old view, ends appearance, and completes the parent-move calls. Each new change
 * finishes any running one first, and a generation number lets a late completion from an earlier
 * slide be ignored.
 */
#include "NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TouchShield.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPainter>

namespace ui {

namespace {
// How far the screen underneath moves while another slides over it.
constexpr double underlapFactor = 0.3;
// Seconds taken by the top view's frame change when the bar is shown or hidden with animation. For
// underlapFactor, a 320-wide container moves the screen underneath by 96 points.
constexpr double barSlideDuration = 0.2;
} // namespace

NavigationController::NavigationController(ViewController *rootViewController)
{
    m_bar = new NavigationBar;
    // The bar's back button pops the top screen with animation.
    m_bar->setBackAction([this] { popViewController(true); });
    m_statusArea = new View(QRectF(0, 0, 320, NavigationBar::statusBarHeight));
    m_statusArea->setAutoresizingMask(FlexibleWidth);
    // Keeps the status area the same colour as the bar whenever the bar's look changes.
    connect(m_bar, &NavigationBar::appearanceChanged, this,
            [this] { m_statusArea->setBackgroundColor(m_bar->effectiveBarColor()); });
    m_statusArea->setBackgroundColor(m_bar->effectiveBarColor());
    // Above the bar and every screen, and only while a slide runs.
    m_transitionShield = new TouchShield;
    m_transitionShield->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // Stays hidden except during a slide, so touches reach the screens otherwise.
    m_transitionShield->setStackingLevel(1);
    m_transitionShield->setHidden(true);
    if (rootViewController) {
        // The root is adopted between the will/did move calls, and refreshBar hands its item to
        // the bar.
        rootViewController->willMoveToParentViewController(this);
        adoptChild(rootViewController);
        rootViewController->didMoveToParentViewController(this);
        refreshBar();
    }
}

NavigationController::~NavigationController()
{
    // Before the view is loaded the bar belongs to no view yet.
    if (m_bar && !m_bar->superview())
        delete m_bar.data();
    if (m_statusArea && !m_statusArea->superview())
        delete m_statusArea.data();
    if (m_transitionShield && !m_transitionShield->superview())
        delete m_transitionShield.data();
    // Screens popped by a slide that never ended already belong to no container: the end of
    // the slide would have freed them.
    if (m_transition.active)
        for (const QPointer<ViewController> &controller : m_transition.leaving)
            retire(controller);
}

NavigationBar *NavigationController::navigationBar()
{
    return m_bar;
}

ViewController *NavigationController::topViewController() const
{
    const QList<ViewController *> &stack = childViewControllers();
    // The top screen is the last child.
    return stack.isEmpty() ? nullptr : stack.constLast();
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    if (!top)
        return nullptr;
    // Follows the chain of presented controllers down to the deepest one.
    while (top->presentedViewController())
        top = top->presentedViewController();
    return top;
}

QList<ViewController *> NavigationController::childrenInSight() const
{
    ViewController *top = topViewController();
    // Only the top child counts as in sight; the others stay on the stack unseen.
    return top ? QList<ViewController *>{top} : QList<ViewController *>{};
}

bool NavigationController::hidesBottomBarFor(const ViewController *controller) const
{
    const QList<ViewController *> &stack = childViewControllers();
    // indexOf needs a non-const pointer, hence the cast; the list itself is not changed.
    const qsizetype index = stack.indexOf(const_cast<ViewController *>(controller));
    // A controller not on the stack, such as one about to be pushed, is judged by its own flag;
    // null gives false.
    if (index < 0)
        return controller && controller->hidesBottomBarWhenPushed();
    // A screen at or below this one that hides the bottom bar hides it here too: on a stack A, B
    // (hides), C, the bar is hidden for B and C but not for A.
    for (qsizetype i = 0; i <= index; ++i)
        if (stack.at(i)->hidesBottomBarWhenPushed())
            return true;
    return false;
}

QRectF NavigationController::frameForViewController(ViewController *controller)
{
    const QRectF b = view()->bounds();
    const unsigned edges = controller->edgesForExtendedLayout();
    double top = 0;
    // Content starts 64 points down, below the status area and bar, unless the bar is hidden or is
    // translucent and the controller extends under the top edge.
    if (!m_barHidden && !(m_bar->translucent() && (edges & RectEdgeTop)))
        top = NavigationBar::statusBarHeight + NavigationBar::barHeight;
    double bottom = 0;
    if (TabBarController *tabs = tabBarController()) {
        // Tab bar height is subtracted unless the bar is hidden for this controller or is
        // translucent and the controller extends under the bottom edge.
        if (!hidesBottomBarFor(controller) && !(tabs->tabBar()->translucent() && (edges & RectEdgeBottom)))
            bottom = TabBar::height;
    }
    // The height is floored at zero for containers shorter than the bars.
    return QRectF(0, top, b.width(), std::max(b.height() - top - bottom, 0.0));
}

void NavigationController::loadView()
{
    // The status area, bar and shield are added in that order; screens are later inserted below
    // the status area, so they stay under all three.
    ViewController::loadView();
    View *container = view();
    m_statusArea->setFrame(QRectF(0, 0, container->bounds().width(), NavigationBar::statusBarHeight));
    m_bar->setFrame(QRectF(0, NavigationBar::statusBarHeight, container->bounds().width(), NavigationBar::barHeight));
    container->addSubview(m_statusArea);
    container->addSubview(m_bar);
    m_transitionShield->setFrame(container->bounds());
    container->addSubview(m_transitionShield);
}

void NavigationController::viewDidLayoutSubviews()
{
    const double w = view()->bounds().width();
    m_statusArea->setFrame(QRectF(0, 0, w, NavigationBar::statusBarHeight));
    m_bar->setFrame(QRectF(0, NavigationBar::statusBarHeight, w, NavigationBar::barHeight));
    // Every relayout reapplies bar visibility and the top view's frame.
    applyBarVisibility();
    installTopView();
}

void NavigationController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    installTopView();
}

void NavigationController::installTopView()
{
    ViewController *top = topViewController();
    // While a slide runs, changeScreens and finishTransition own the views' placement.
    if (!top || m_transition.active)
        return;
    View *topView = top->view();
    // Inserted below the status area so the bars stay on top.
    if (topView->superview() != view())
        view()->insertSubviewBelowSubview(topView, m_statusArea);
    topView->setFrame(frameForViewController(top));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    // Returns early if nothing changes, so repeated calls do not restart the frame animation.
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    // Asked for while a slide runs (by the arriving screen as it appears, mostly), the
    // change shapes the slide and is complete when it ends.
    applyBarVisibility();
    ViewController *top = topViewController();
    // The frame is updated only with loaded views and no slide running; after a slide,
    // finishTransition sets the final frame.
    if (!top || !isViewLoaded() || !top->isViewLoaded() || m_transition.active)
        return;
    View *topView = top->view();
    const QRectF frame = frameForViewController(top);
    // With animation, the top view eases to its new insets over barSlideDuration.
    if (animated)
        Animation::animate(barSlideDuration, [topView, frame] { topView->setFrame(frame); });
    else
        topView->setFrame(frame);
}

void NavigationController::refreshBar()
{
    QList<NavigationItem *> items;
    // One item per child in stack order, the top last, as setItems expects.
    for (ViewController *controller : childViewControllers())
        items << controller->navigationItem();
    m_bar->setItems(items);
}

void NavigationController::refreshTabBar()
{
    if (TabBarController *tabs = tabBarController())
        tabs->updateTabBarVisibility();
}

void NavigationController::applyBarVisibility()
{
    // The real bar is also hidden while its picture rides in its place during a slide.
    const bool hidden = m_barHidden || (m_transition.active && m_transition.barRides);
    m_statusArea->setHidden(hidden);
    m_bar->setHidden(hidden);
}

bool NavigationController::showsTabBar() const
{
    // While the tab bar's picture rides, the real tab bar is reported as not shown.
    if (m_transition.active && m_transition.tabBarRides)
        return false;
    return !hidesBottomBarFor(topViewController());
}

bool NavigationController::tabBarInSight() const
{
    const TabBarController *tabs = tabBarController();
    // The tab bar is in sight only when this controller is the selected tab and the bar is not
    // hidden.
    return tabs && tabs->selectedViewController() == this && !tabs->tabBar()->hidden();
}

QImage NavigationController::barPicture()
{
    // Renders the status area above the bar into one image of width x 64 points at screen scale;
    // 320 points at scale 2 gives 640x128 pixels.
    const double scale = Window::screenScale();
    const QImage status = m_statusArea->renderedImage(scale);
    const QImage bar = m_bar->renderedImage(scale);
    QImage picture((QSizeF(m_bar->bounds().width(), NavigationBar::statusBarHeight + NavigationBar::barHeight) * scale)
                       .toSize(),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(QPointF(0, 0), status);
    painter.drawImage(QPointF(0, NavigationBar::statusBarHeight), bar);
    return picture;
}

View *NavigationController::addRider(const QImage &picture, const QRectF &start, View *page)
{
    // The frame is set outside any animation so the rider starts at start. It is inserted just
    // above its screen's view so it is stacked with that screen.
    auto *rider = new ImageView(Image(picture, picture.devicePixelRatio()));
    Animation::performWithoutAnimation([rider, start] { rider->setFrame(start); });
    view()->insertSubviewAboveSubview(rider, page);
    m_transition.riders << rider;
    return rider;
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // Null, self and controllers already on the stack are ignored.
    if (!controller || controller == this || childViewControllers().contains(controller))
        return;
    if (controller->parentViewController()) {
        qWarning("pushViewController: the screen already belongs to another container");
        return;
    }
    // A running slide is finished first so the stack and views are settled before the change.
    finishRunningTransition();
    ViewController *from = topViewController();
    controller->willMoveToParentViewController(this);
    adoptChild(controller);
    // A forward change with nothing leaving.
    changeScreens(from, controller, true, animated, {});
    // changeScreens resets the record, so arrived is set afterwards; finishTransition then sends
    // the did-move call. If the change already finished inside changeScreens, it is sent here
    // instead.
    m_transition.arrived = controller;
    if (!m_transition.active) {
        controller->didMoveToParentViewController(this);
    }
}

ViewController *NavigationController::popViewController(bool animated)
{
    const QList<ViewController *> stack = childViewControllers();
    if (stack.size() < 2)
        return nullptr;
    // Popping the top is popping to the screen beneath it; value(0) is the old top, or null.
    return popToViewController(stack.at(stack.size() - 2), animated).value(0);
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    const QList<ViewController *> stack = childViewControllers();
    if (stack.isEmpty())
        return {};
    return popToViewController(stack.constFirst(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    finishRunningTransition();
    const QList<ViewController *> stack = childViewControllers();
    const qsizetype index = stack.indexOf(controller);
    // Nothing is popped when the target is not on the stack or is already the top.
    if (index < 0 || index == stack.size() - 1)
        return {};
    const QList<ViewController *> popped = stack.mid(index + 1);
    ViewController *from = stack.constLast();
    // Leaving screens get the will-move call and are released at once; their did-move call and
    // retirement wait for finishTransition.
    for (ViewController *leaving : popped) {
        leaving->willMoveToParentViewController(nullptr);
        releaseChild(leaving);
    }
    changeScreens(from, controller, false, animated, popped);
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    finishRunningTransition();
    ViewController *from = topViewController();
    const QList<ViewController *> old = childViewControllers();
    QList<ViewController *> leaving;
    // Every old child is released and the kept ones are readopted in the new order below; only
    // those being dropped get the will-move call.
    for (ViewController *controller : old) {
        if (!controllers.contains(controller)) {
            controller->willMoveToParentViewController(nullptr);
            leaving << controller;
        }
        releaseChild(controller);
    }
    for (ViewController *controller : controllers) {
        // Nulls and duplicates in the new list are skipped.
        if (!controller || childViewControllers().contains(controller))
            continue;
        // Newcomers owned by another container are warned about and skipped; kept screens get no
        // second will-move call.
        if (!old.contains(controller)) {
            if (controller->parentViewController()) {
                qWarning("setViewControllers: a screen already belongs to another container");
                continue;
            }
            controller->willMoveToParentViewController(this);
        }
        adoptChild(controller);
    }
    ViewController *to = topViewController();
    // With the same top there is no screen change: the bars are refreshed and the dropped screens
    // retired at once.
    if (to == from) {
        refreshBar();
        refreshTabBar();
        for (ViewController *controller : leaving)
            retire(controller);
        return;
    }
    // The change counts as forward when the new top was not on the old stack.
    changeScreens(from, to, !old.contains(to), animated, leaving);
}

void NavigationController::changeScreens(ViewController *from, ViewController *to, bool forward, bool animated,
                                         const QList<ViewController *> &leaving)
{
    // A fresh record; the generation number rises with every change.
    m_transition = Transition();
    m_transition.active = true;
    m_transition.generation = ++m_generation;
    m_transition.animated = animated;
    // Appearance callbacks run only when this container is itself on screen.
    m_transition.inSight = appearance() == Appearance::Appeared;
    m_transition.from = from;
    m_transition.to = to;
    for (ViewController *controller : leaving)
        m_transition.leaving << controller;
    // The bars as the leaving screen shows them, before they turn to the arriving one.
    View *fromView = from && from->isViewLoaded() && isViewLoaded() && from->view()->superview() == view()
                         ? from->view()
                         : nullptr;
    // fromView above exists only when the leaving screen's view is currently in this container.
    const bool barWasShown = !m_barHidden;
    const bool tabBarWasShown = tabBarInSight();
    // The leaving bar is pictured before refreshBar switches it to the arriving item; the picture
    // is needed only for an animated slide with the bar shown.
    const QImage leavingBar = animated && fromView && to && barWasShown ? barPicture() : QImage();
    if (m_delegate && to)
        m_delegate->navigationControllerWillShowViewController(this, to, animated);
    refreshBar();
    refreshTabBar();
    // With no destination or no loaded view, the change finishes immediately.
    if (!to || !isViewLoaded()) {
        finishTransition();
        return;
    }
    View *container = view();
    View *toView = to->view();
    const double w = container->bounds().width();
    const bool slides = animated && fromView;
    // Push: the leaving screen moves 30% left and the arriving one starts a full width to the
    // right. Pop: the leaving screen moves a full width right and the arriving one starts 30%
    // left. With w 320, a push gives -96 and +320.
    const double fromShift = forward ? -w * underlapFactor : w;
    const double toShift = forward ? w : -w * underlapFactor;
    auto placeArriving = [&] {
        const QRectF frame = frameForViewController(to);
        Animation::performWithoutAnimation([&] { toView->setFrame(slides ? frame.translated(toShift, 0) : frame); });
        return frame;
    };
    // Placed without animation, offset when sliding, before appearance begins.
    placeArriving();
    // On a push the arriving view goes above the other screens; on a pop it goes beneath the
    // leaving view, which slides off to uncover it.
    if (forward || !fromView)
        container->insertSubviewBelowSubview(toView, m_statusArea);
    else
        container->insertSubviewBelowSubview(toView, fromView);
    // The begin calls here are paired with the end calls in finishTransition.
    if (m_transition.inSight) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    if (!slides) {
        finishTransition();
        return;
    }
    // The arriving screen may have shown or hidden the bar as it appeared: it slides in laid
    // out for its bars as they will be.
    const QRectF finalFrame = placeArriving();

    // A bar shown for one screen only slides with it: each rider moves by its screen's shift.
    struct Ride {
        View *rider;
        QRectF end;
    };
    QList<Ride> rides;
    auto ride = [&](const QImage &picture, const QRectF &home, bool withLeaving) {
        if (withLeaving)
            rides << Ride{addRider(picture, home, fromView), home.translated(fromShift, 0)};
        else
            rides << Ride{addRider(picture, home.translated(toShift, 0), toView), home};
    };
    // The bar's visibility differs between the two screens, so its picture rides with the screen
    // that shows it: the leaving picture slides out with fromShift, or the new bar's picture
    // slides in from toShift.
    if (barWasShown != !m_barHidden) {
        const QRectF home(0, 0, w, NavigationBar::statusBarHeight + NavigationBar::barHeight);
        ride(barWasShown ? leavingBar : barPicture(), home, barWasShown);
        m_transition.barRides = true;
    }
    // The same applies to the tab bar, whose rect is converted into container coordinates.
    if (const bool tabBarShown = tabBarInSight(); tabBarShown != tabBarWasShown) {
        TabBar *tabBar = tabBarController()->tabBar();
        ride(tabBar->renderedImage(Window::screenScale()), tabBar->convertRectToView(tabBar->bounds(), container),
             tabBarWasShown);
        m_transition.tabBarRides = true;
    }
    // Hides the real bars now that riders stand in for them.
    applyBarVisibility();
    refreshTabBar();

    m_transitionShield->setFrame(container->bounds());
    m_transitionShield->setHidden(false);
    // The completion finishes only if this same slide is still active; a slide already ended by a
    // later change leaves a stale completion that does nothing. self guards against the controller
    // being deleted.
    const quint64 generation = m_transition.generation;
    const QRectF fromAway = fromView->frame().translated(fromShift, 0);
    QPointer<NavigationController> self(this);
    Animation::animate(
        transitionDuration,
        [toView, fromView, finalFrame, fromAway, rides] {
            toView->setFrame(finalFrame);
            fromView->setFrame(fromAway);
            for (const Ride &r : rides)
                r.rider->setFrame(r.end);
        },
        [self, generation](bool) {
            if (self && self->m_transition.active && self->m_transition.generation == generation)
                self->finishTransition();
        });
}

void NavigationController::finishRunningTransition()
{
    if (m_transition.active)
        finishTransition();
}

void NavigationController::finishTransition()
{
    // The record is copied and deactivated first, so calls below see no slide running and any
    // change started from a callback begins fresh.
    const Transition t = m_transition;
    m_transition.active = false;
    if (m_transitionShield)
        m_transitionShield->setHidden(true);
    // Riders may already be gone; the remaining ones are removed and deleted later.
    for (const QPointer<View> &rider : t.riders) {
        if (!rider)
            continue;
        rider->removeFromSuperview();
        rider->deleteLater();
    }
    if (m_bar && m_statusArea)
        applyBarVisibility();
    if (t.tabBarRides)
        refreshTabBar();
    // The old view is removed only if it is still in this container and is not also the arriving
    // view.
    if (t.from && t.from != t.to && t.from->isViewLoaded() && t.from->view()->superview() == view()) {
        View *fromView = t.from->view();
        fromView->removeFromSuperview();
        // Stops its slide so it does not keep moving off screen.
        fromView->removeAllAnimations();
    }
    if (t.to && t.to->isViewLoaded() && isViewLoaded())
        t.to->view()->setFrame(frameForViewController(t.to)); // ends a slide cut short
    // Ends appearance only if changeScreens began it.
    if (t.inSight) {
        if (t.from)
            t.from->endAppearanceTransition();
        if (t.to)
            t.to->endAppearanceTransition();
    }
    // Leaving screens get the did-move call and are retired; entries whose controller was deleted
    // are skipped.
    for (const QPointer<ViewController> &controller : t.leaving) {
        if (!controller)
            continue;
        controller->didMoveToParentViewController(nullptr);
        retire(controller);
    }
    // A pushed screen gets its did-move call last, just before the delegate is told.
    if (t.arrived)
        t.arrived->didMoveToParentViewController(this);
    if (m_delegate && t.to)
        m_delegate->navigationControllerDidShowViewController(this, t.to, t.animated);
}

} // namespace ui
