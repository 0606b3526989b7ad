/*
 * Implements a screen's life: its view is built on first use, an appearance state machine moves it
 * through will/did calls, and child, transition and modal presentation code links controllers
 * together. beginAppearanceTransition and endAppearanceTransition update the Appearance state and
 * pass the same call on to childrenInSight. A presentation goes to a host found at the root of the
 * parent chain and then at the end of the presented chain. The presented view slides over the
 * window at the Content level, and finishPresentation ends both transitions. QPointer guards let
 * animation completions skip controllers deleted in the meantime.
 */
#include "ViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TouchBlock.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Seconds a presented screen takes to slide in or out.
constexpr double presentationDuration = 0.4;

// The view a controller makes for itself: it tells its controller about layout passes.
class ControllerView : public View
{
public:
    ControllerView(ViewController *controller, const QRectF &frame)
        : View(frame)
        , m_controller(controller)
    {
    }

protected:
    // Surrounds the view's layout pass with the controller's will/did layout hooks. The QPointer
    // becomes null if the controller is deleted, so that case is checked again after the first
    // hook.
    void layoutSubviews() override
    {
        if (!m_controller)
            return;
        m_controller->viewWillLayoutSubviews();
        if (m_controller)
            m_controller->viewDidLayoutSubviews();
    }

private:
    QPointer<ViewController> m_controller;
};

} // namespace

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    // Owned controllers first, while this one is whole; then the view they lived in.
    if (m_presented) {
        // Clearing the back link first means the presented controller's destructor does not reach
        // back into this one while it dies.
        m_presented->m_presenting = nullptr;
        delete m_presented.data();
    }
    // Taking each child out and clearing its m_parent before deleting it stops the child's
    // destructor from editing m_children while the list is being emptied.
    while (!m_children.isEmpty()) {
        ViewController *child = m_children.takeLast();
        child->m_parent = nullptr;
        delete child;
    }
    // Covers a controller deleted directly rather than through removeFromParentViewController.
    if (m_parent)
        m_parent->m_children.removeOne(this);
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    // m_view is a QPointer, so a view already deleted along with a superview gives null here and
    // is not deleted twice.
    delete m_view.data();
}

bool ViewController::isViewLoaded() const
{
    return !m_view.isNull();
}

View *ViewController::view()
{
    // m_loadingView stops a view() call made inside loadView from starting a second load. If
    // loadView leaves no view, a screen-sized ControllerView takes its place. viewDidLoad runs
    // after the flag is cleared, so it may call view().
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        if (!m_view)
            setView(new ControllerView(this, Window::screenBounds()));
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(View *view)
{
    // Any different view replaces the old one, and the old view is deleted.
    if (m_view == view)
        return;
    delete m_view.data();
    m_view = view;
}

void ViewController::loadView()
{
    setView(new ControllerView(this, Window::screenBounds()));
}

// A second call in the same direction is ignored, so nested containers can pass calls on without
// repeating them. Appearing loads the view first, so viewWillAppear can use it. The animated flag
// is kept for the matching did call.
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        if (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared)
            return;
        view();
        m_appearance = Appearance::Appearing;
        m_appearanceAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared)
            return;
        m_appearance = Appearance::Disappearing;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    for (ViewController *child : childrenInSight())
        child->beginAppearanceTransition(appearing, animated);
}

// Finishes whichever transition is in progress. With none in progress it returns at once and the
// children hear nothing either.
void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    for (ViewController *child : childrenInSight())
        child->endAppearanceTransition();
}

// Both bar items receive the title and are created here if they do not exist yet.
void ViewController::setTitle(const QString &title)
{
    m_title = title;
    navigationItem()->setTitle(title);
    tabBarItem()->setTitle(title);
}

NavigationItem *ViewController::navigationItem()
{
    // Made on first use and given this controller as its QObject parent.
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

TabBarItem *ViewController::tabBarItem()
{
    if (!m_tabBarItem)
        m_tabBarItem = new TabBarItem(this);
    return m_tabBarItem;
}

// Sets both the controller link and the QObject parent.
void ViewController::adoptChild(ViewController *child)
{
    m_children.append(child);
    child->m_parent = this;
    child->setParent(this);
}

void ViewController::releaseChild(ViewController *child)
{
    m_children.removeOne(child);
    child->m_parent = nullptr;
    child->setParent(nullptr);
}

// deleteLater puts off the deletion, so callers still inside this controller's code can finish the
// current turn.
void ViewController::retire(ViewController *controller)
{
    if (controller)
        controller->deleteLater();
}

void ViewController::addChildViewController(ViewController *child)
{
    // Null, self and an existing child are ignored. willMove runs before the child leaves an old
    // parent; didMoveToParentViewController is not called here.
    if (!child || child == this || child->m_parent == this)
        return;
    child->willMoveToParentViewController(this);
    if (child->m_parent)
        child->m_parent->releaseChild(child);
    adoptChild(child);
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    m_parent->releaseChild(this);
    didMoveToParentViewController(nullptr);
    // The controller is deleted after this returns, so callers must not keep using it.
    retire(this);
}

void ViewController::transitionFromViewController(ViewController *from, ViewController *to, double duration,
                                                  AnimationTransition kind, std::function<void()> animations,
                                                  std::function<void(bool finished)> completion)
{
    // Nothing happens unless both are distinct children of this controller and `from` already has
    // a view.
    if (!from || !to || from == to || from->m_parent != this || to->m_parent != this || !from->isViewLoaded()) {
        qWarning("transitionFromViewController: both screens must be children of this one, the first in sight");
        return;
    }
    View *fromView = from->view();
    View *toView = to->view();
    // The arriving view takes the leaving view's frame before anything moves.
    toView->setFrame(fromView->frame());
    // Appearance calls are made only while this controller has fully appeared; otherwise neither
    // child hears any.
    const bool inSight = m_appearance == Appearance::Appeared;
    const bool animated = duration > 0;
    if (inSight) {
        from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> fromGuard(from), toGuard(to);
    // Ends the leaving child before the arriving one, then runs the caller's completion. A child
    // deleted during the animation is skipped.
    auto finish = [fromGuard, toGuard, inSight, completion = std::move(completion)](bool finished) {
        if (inSight && fromGuard)
            fromGuard->endAppearanceTransition();
        if (inSight && toGuard)
            toGuard->endAppearanceTransition();
        if (completion)
            completion(finished);
    };
    // If the leaving view sits in no view, this controller's view becomes the container.
    View *container = fromView->superview() ? fromView->superview() : view();
    Animation::transition(
        container, duration, kind,
        [&] {
            // The arriving view goes directly above the leaving one so it keeps its sibling's
            // stacking place; otherwise it goes on top.
            if (fromView->superview() == container)
                container->insertSubviewAboveSubview(toView, fromView);
            else
                container->addSubview(toView);
            // The leaving view stays with its controller, which deletes it when it goes.
            fromView->removeFromSuperview();
            if (animations)
                animations();
        },
        std::move(finish));
}

NavigationController *ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller never finds itself.
    for (ViewController *p = m_parent; p; p = p->m_parent)
        if (auto *navigation = qobject_cast<NavigationController *>(p))
            return navigation;
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent)
        if (auto *tabBar = qobject_cast<TabBarController *>(p))
            return tabBar;
    return nullptr;
}

// Climbs to the root of the containment chain, then follows presented links to the top. Example: a
// tab inside a tab bar controller T that presents P gives P, so a new screen goes over P.
ViewController *ViewController::presentationHost()
{
    ViewController *host = this;
    while (host->m_parent)
        host = host->m_parent;
    while (host->m_presented)
        host = host->m_presented;
    return host;
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    ViewController *host = presentationHost();
    Window *window = host->isViewLoaded() ? host->view()->window() : nullptr;
    // Without a window the presentation is refused and the controller is retired, so it is
    // deleted.
    if (!window) {
        qWarning("presentViewController: the presenting screen is not in a window");
        retire(controller);
        return;
    }
    host->m_presented = controller;
    controller->m_presenting = host;
    // The QObject parent makes the host own what it presents.
    controller->setParent(host);
    View *view = controller->view();
    const QRectF full = window->bounds();
    // Placed one full screen height lower without animation: on a 320 x 568 screen its frame
    // starts at y 568, then slides to y 0.
    Animation::performWithoutAnimation([&] {
        view->setFrame(animated ? full.translated(0, full.height()) : full);
    });
    // The Content level keeps covers, the HUD, notices and alerts above the presented screen.
    window->addSubview(view, Window::Level::Content);
    // The host's will-disappear comes before the presented screen's will-appear, as in every
    // change of screens.
    host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    if (!animated) {
        finishPresentation(host, controller, true, completion);
        return;
    }
    QPointer<ViewController> hostGuard(host), presentedGuard(controller);
    Animation::animate(
        presentationDuration, [view, full] { view->setFrame(full); },
        [hostGuard, presentedGuard, completion, block = TouchBlock::hold()](bool) {
            // If either controller is deleted mid-slide, finishPresentation and the completion do
            // not run.
            if (hostGuard && presentedGuard)
                finishPresentation(hostGuard, presentedGuard, true, completion);
        });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // This controller is the host if it presents something; otherwise the nearest presenting link
    // on this controller or its parents gives the host.
    ViewController *host = nullptr;
    if (m_presented) {
        host = this;
    } else {
        for (ViewController *v = this; v && !host; v = v->m_parent)
            host = v->m_presenting;
    }
    // With nothing to dismiss it returns, and the completion never runs.
    if (!host || !host->m_presented)
        return;
    ViewController *presented = host->m_presented;
    // Screens presented over the one being dismissed go with it, at once.
    if (presented->m_presented)
        presented->dismissViewController(false);
    View *view = presented->view();
    presented->beginAppearanceTransition(false, animated);
    host->beginAppearanceTransition(true, animated);
    if (!animated) {
        finishPresentation(host, presented, false, completion);
        return;
    }
    // Slides down by its own height: a frame at (0, 0, 320, 568) ends at y 568.
    const QRectF away = view->frame().translated(0, view->bounds().height());
    QPointer<ViewController> hostGuard(host), presentedGuard(presented);
    Animation::animate(
        presentationDuration, [view, away] { view->setFrame(away); },
        [hostGuard, presentedGuard, completion, block = TouchBlock::hold()](bool) {
            if (hostGuard && presentedGuard)
                finishPresentation(hostGuard, presentedGuard, false, completion);
        });
}

void ViewController::finishPresentation(ViewController *host, ViewController *presented, bool appearing,
                                        const std::function<void()> &completion)
{
    // When appearing, the host finishes before the presented screen. When dismissing, the
    // presented screen finishes first, then its view leaves the window, both links are cleared and
    // it is retired. The completion runs last in both cases.
    if (appearing) {
        host->endAppearanceTransition();
        presented->endAppearanceTransition();
    } else {
        presented->endAppearanceTransition();
        host->endAppearanceTransition();
        presented->view()->removeFromSuperview();
        host->m_presented = nullptr;
        presented->m_presenting = nullptr;
        retire(presented);
    }
    if (completion)
        completion();
}

} // namespace ui
