#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace ui {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;
enum class AnimationTransition;

// Edges of a screen (the phone's rect edges), for edgesForExtendedLayout.
enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1 << 0,
    RectEdgeLeft = 1 << 1,
    RectEdgeBottom = 1 << 2,
    RectEdgeRight = 1 << 3,
    RectEdgeAll = 0xF,
};

// The phone's view controller: one screen. Its view is built on first use (loadView, then
// viewDidLoad). As it comes into and leaves sight it hears, in the phone's order,
// viewWillAppear → viewDidAppear and viewWillDisappear → viewDidDisappear; in a change of
// screens the leaving screen's "will" comes before the arriving screen's, and both "did"
// calls come when the change has finished (after its animation). Containers (navigation,
// tab bar, presentation, child controllers) pass these calls on to the children in sight.
//
// Ownership: a container owns its children, a presenting controller what it presents, and
// the window its root controller. A controller popped, dismissed or removed from its parent
// is deleted once its change has finished (hold a QPointer to notice).
class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;

    View *view();
    bool isViewLoaded() const;
    // Gives the controller its view (from loadView, or before the view is first asked for).
    void setView(View *view);

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    Appearance appearance() const { return m_appearance; }
    // Drive the appearance calls by hand (containers and the window use them).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    NavigationItem *navigationItem();
    TabBarItem *tabBarItem();
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }
    unsigned edgesForExtendedLayout() const { return m_edgesForExtendedLayout; }
    void setEdgesForExtendedLayout(unsigned edges) { m_edgesForExtendedLayout = edges; }

    ViewController *parentViewController() const { return m_parent; }
    const QList<ViewController *> &childViewControllers() const { return m_children; }
    // A plain child controller: the caller adds the child's view where it wants it.
    void addChildViewController(ViewController *child);
    // Leaves the parent; the former parent deletes the controller soon after.
    void removeFromParentViewController();
    // Puts one child's view in place of another's inside this controller's view: `to` takes
    // `from`'s frame and place, shown as the transition `kind` over `duration` seconds, with
    // `animations` run inside it. While this controller is in sight both children hear their
    // appearance calls. Moving the children into and out of this parent stays the caller's
    // task, usually in the completion, which runs once the change has finished.
    void transitionFromViewController(ViewController *from, ViewController *to, double duration,
                                      AnimationTransition kind, std::function<void()> animations,
                                      std::function<void(bool finished)> completion);
    virtual void willMoveToParentViewController(ViewController *parent) { Q_UNUSED(parent); }
    virtual void didMoveToParentViewController(ViewController *parent) { Q_UNUSED(parent); }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // Modal presentation over the whole window: the presented screen slides up from the
    // bottom (0.4 s when animated) and covers the screens below until dismissed. While it
    // slides in or out the application takes no touch (TouchBlock).
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presents, or, when it is presented itself (or inside a
    // presented one), itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }

protected:
    // The children that share this controller's appearance (all children by default; a
    // navigation controller only its top screen, a tab bar controller the selected tab).
    virtual QList<ViewController *> childrenInSight() const { return m_children; }
    // For containers: adopt and drop children without the public API's side effects.
    void adoptChild(ViewController *child);
    void releaseChild(ViewController *child);
    // Hands a controller that left its container to the event loop for deletion.
    static void retire(ViewController *controller);

private:
    ViewController *presentationHost();
    static void finishPresentation(ViewController *host, ViewController *presented, bool appearing,
                                   const std::function<void()> &completion);

    QPointer<View> m_view;
    bool m_loadingView = false;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem *m_tabBarItem = nullptr;
    bool m_hidesBottomBarWhenPushed = false;
    unsigned m_edgesForExtendedLayout = RectEdgeAll;
    ViewController *m_parent = nullptr;
    QList<ViewController *> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
};

} // namespace ui
