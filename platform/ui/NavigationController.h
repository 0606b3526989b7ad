#pragma once

#include "platform/ui/ViewController.h"

#include <QImage>
#include <QPointer>

namespace ui {

class NavigationBar;
class NavigationControllerDelegate;
class TouchShield;

// The phone's navigation controller: a stack of screens under a navigation bar. A push
// slides the new screen in from the right (0.35 s when animated), a pop slides the top
// screen out to the right; the leaving screen hears viewWillDisappear before the arriving
// one hears viewWillAppear, and both "did" calls come when the slide has finished. A change
// asked for while another runs first finishes the running one. Popped screens are deleted
// once their change has finished. While a slide runs the stack, its bar and its screens, takes
// no touch: a second tap on Back, or on a row that pushes, goes nowhere until it has ended.
//
// Screens lie below the bar (under it when the bar is translucent and the screen extends
// its layout under the top edge) and above the tab bar when it shows for them. A bar that
// shows for one of the two screens of a slide only (the navigation bar hidden by the
// arriving screen as it appears, the tab bar under a screen that hides the bottom bar)
// slides with that screen, as a picture, while the bar itself stays hidden; each screen
// slides laid out as it stands for its bars.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    static constexpr double transitionDuration = 0.35;

    explicit NavigationController(ViewController *rootViewController = nullptr);
    ~NavigationController() override;

    QList<ViewController *> viewControllers() const { return childViewControllers(); }
    void setViewControllers(const QList<ViewController *> &controllers, bool animated);
    ViewController *topViewController() const;
    // The screen in sight: the top screen, or what it presents.
    ViewController *visibleViewController() const;

    virtual void pushViewController(ViewController *controller, bool animated);
    virtual ViewController *popViewController(bool animated);
    QList<ViewController *> popToRootViewController(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);

    NavigationBar *navigationBar();
    bool navigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    NavigationControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(NavigationControllerDelegate *delegate) { m_delegate = delegate; }
    bool isTransitioning() const { return m_transition.active; }

    // Whether a screen on the stack hides the tab bar: it, or one below it, asked to.
    bool hidesBottomBarFor(const ViewController *controller) const;
    // Where a screen's view goes in this controller's view.
    QRectF frameForViewController(ViewController *controller);
    // Whether the tab bar shows over this stack now: not while the top screen hides it, nor
    // while a slide carries its picture with one of the screens.
    bool showsTabBar() const;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<ViewController *> childrenInSight() const override;

private:
    struct Transition {
        bool active = false;
        quint64 generation = 0;
        bool animated = false;
        bool inSight = false;
        QPointer<ViewController> from;
        QPointer<ViewController> to;
        QPointer<ViewController> arrived; // pushed: told didMoveToParentViewController at the end
        QList<QPointer<ViewController>> leaving;
        // Bars shown for one of the two screens only, whose pictures slide with it.
        bool barRides = false;
        bool tabBarRides = false;
        QList<QPointer<View>> riders;
    };

    void changeScreens(ViewController *from, ViewController *to, bool forward, bool animated,
                       const QList<ViewController *> &leaving);
    void finishTransition();
    void finishRunningTransition();
    void installTopView();
    void refreshBar();
    void refreshTabBar();
    void applyBarVisibility();
    bool tabBarInSight() const;
    QImage barPicture();
    View *addRider(const QImage &picture, const QRectF &home, View *page);

    // Guarded: a window closing with this stack presented may free the views first.
    QPointer<NavigationBar> m_bar;
    QPointer<View> m_statusArea;
    QPointer<TouchShield> m_transitionShield;
    bool m_barHidden = false;
    NavigationControllerDelegate *m_delegate = nullptr;
    Transition m_transition;
    quint64 m_generation = 0;
};

} // namespace ui
