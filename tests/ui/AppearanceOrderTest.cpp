/*
 * Tests the order of view-controller life-cycle calls for navigation pushes and pops, tab
 * switches, held tabs, modal presentation and child transitions. JournalScreen writes each call as
 * "name.event" into a list shared with the fixture, so each test compares whole sequences. The
 * fixture creates a new Window for each test; showNavigation installs a navigation root, shows it
 * and clears the journal. Animated changes send their will-calls at once and their did-calls only
 * when advance carries the time past the slide. Controllers that are popped or presented are
 * checked through QPointer after the posted deferred deletes are flushed.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

using namespace ui;

namespace {

// A screen that writes each life-cycle call into a shared journal.
class JournalScreen : public ViewController
{
public:
    JournalScreen(QString name, QStringList *journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }
    void viewDidLoad() override { *m_journal << m_name + ".didLoad"; }
    void viewWillAppear(bool) override { *m_journal << m_name + ".willAppear"; }
    void viewDidAppear(bool) override { *m_journal << m_name + ".didAppear"; }
    void viewWillDisappear(bool) override { *m_journal << m_name + ".willDisappear"; }
    void viewDidDisappear(bool) override { *m_journal << m_name + ".didDisappear"; }

private:
    QString m_name;
    // This borrowed pointer refers to the fixture's journal, and every callback appends to it.
    QStringList *m_journal;
};

class AppearanceOrderTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        window = std::make_unique<Window>();
    }
    void TearDown() override
    {
        // The journal member is declared after the window, so it would be destroyed first.
        // Resetting the window here tears it down while the journal still exists.
        window.reset();
        TestWorld::TearDown();
    }
    // The screens are created with new and handed to controllers; the fixture never deletes them
    // itself.
    JournalScreen *screen(const QString &name) { return new JournalScreen(name, &journal); }
    NavigationController *showNavigation(ViewController *root)
    {
        auto *navigation = new NavigationController(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Clearing drops the root's load and appear entries, so each test sees only the changes it
        // makes.
        journal.clear();
        return navigation;
    }

    std::unique_ptr<Window> window;
    QStringList journal;
};

TEST_F(AppearanceOrderTest, WindowShowsRootScreenInOrder)
{
    auto *navigation = new NavigationController(screen("A"));
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    EXPECT_EQ(journal, QStringList({"A.didLoad", "A.willAppear", "A.didAppear"}));
}

TEST_F(AppearanceOrderTest, AnimatedPushCallsDidOnlyWhenTheSlideEnds)
{
    NavigationController *navigation = showNavigation(screen("A"));
    navigation->pushViewController(screen("B"), true);
    EXPECT_EQ(journal, QStringList({"B.didLoad", "A.willDisappear", "B.willAppear"}));
    // 0.05 s before the slide ends, no more than the three will-calls have been written.
    advance(NavigationController::transitionDuration - 0.05);
    EXPECT_EQ(journal.size(), 3);
    // Another 0.1 s passes the end by 0.05 s. Both did-calls arrive, the disappearing screen's
    // first.
    advance(0.1);
    EXPECT_EQ(journal, QStringList({"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
}

TEST_F(AppearanceOrderTest, PopAndPopToRootTellOnlyTheScreensInSight)
{
    NavigationController *navigation = showNavigation(screen("A"));
    navigation->pushViewController(screen("B"), false);
    navigation->pushViewController(screen("C"), false);
    journal.clear();
    // An unanimated pop sends all four calls at once, the wills before the dids.
    navigation->popViewController(false);
    EXPECT_EQ(journal, QStringList({"C.willDisappear", "B.willAppear", "C.didDisappear", "B.didAppear"}));

    navigation->pushViewController(screen("D"), false);
    journal.clear();
    // The QPointer on B lets the test observe B's deletion.
    QPointer<ViewController> middle = navigation->viewControllers().at(1);
    const QList<ViewController *> popped = navigation->popToRootViewController(true);
    // B and D are both popped, but only D and A are in sight, so only they appear in the journal.
    EXPECT_EQ(popped.size(), 2);
    advance(1.0);
    EXPECT_EQ(journal, QStringList({"D.willDisappear", "A.willAppear", "D.didDisappear", "A.didAppear"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // Popped screens are freed through deferred deletion, so the posted deletes are flushed before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(middle.isNull()) << "popped screens are deleted after the change";
}

TEST_F(AppearanceOrderTest, PushDuringASlideFinishesTheSlideFirst)
{
    NavigationController *navigation = showNavigation(screen("A"));
    navigation->pushViewController(screen("B"), true);
    navigation->pushViewController(screen("C"), true);
    // The second push first completes the running slide, so A's and B's did-calls come before C
    // loads.
    EXPECT_EQ(journal, QStringList({"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear",
                                    "C.didLoad", "B.willDisappear", "C.willAppear"}));
    advance(1.0);
    // The entries from index 8 on belong to the second slide.
    EXPECT_EQ(journal.mid(8), QStringList({"B.didDisappear", "C.didAppear"}));
    // With the slide finished, the top view rests at x 0.
    EXPECT_EQ(navigation->topViewController()->view()->frame().x(), 0);
}

TEST_F(AppearanceOrderTest, TabSwitchTellsTheLeavingTabFirst)
{
    auto *tabs = new TabBarController;
    tabs->setViewControllers({new NavigationController(screen("A")), new NavigationController(screen("B"))});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    journal.clear();
    tabs->setSelectedIndex(1);
    // The tab's navigation controller loads its root screen as it comes into sight.
    EXPECT_EQ(journal,
              QStringList({"A.willDisappear", "B.didLoad", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    journal.clear();
    tabs->setSelectedIndex(1);
    // The second selection of index 1 leaves the journal empty.
    EXPECT_TRUE(journal.isEmpty()) << "selecting the selected tab changes nothing";
}

// A held tab (under a screen that covers the tabs at launch) is not built and hears of no
// appearance until it is let go; selecting another tab lets go without telling it anything.
TEST_F(AppearanceOrderTest, AHeldTabIsBuiltAndAppearsWhenLetGo)
{
    auto *tabs = new TabBarController;
    tabs->setViewControllers({new NavigationController(screen("A")), new NavigationController(screen("B"))});
    // The tab is held before the controller becomes the root, so showing the window builds
    // nothing.
    tabs->setSelectedTabHeld(true);
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Layout is forced so that any lazy loading would have happened; the journal still stays
    // empty.
    window->layoutIfNeeded();
    EXPECT_TRUE(journal.isEmpty()) << journal.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(tabs->selectedViewController()->isViewLoaded());
    tabs->setSelectedTabHeld(false);
    EXPECT_EQ(journal, QStringList({"A.didLoad", "A.willAppear", "A.didAppear"}));
    // Once let go, the tab's view is placed inside the tab controller's view.
    EXPECT_EQ(tabs->selectedViewController()->view()->superview(), tabs->view());
    tabs->setSelectedTabHeld(true);
    EXPECT_FALSE(tabs->isSelectedTabHeld()) << "a tab in sight cannot be held";

    auto *other = new TabBarController;
    other->setViewControllers({new NavigationController(screen("C")), new NavigationController(screen("D"))});
    other->setSelectedTabHeld(true);
    window->setRootViewController(other);
    // The journal is cleared after the root swap, so only the tab change is checked.
    journal.clear();
    other->setSelectedIndex(1);
    // Selecting the other tab lets go of the hold. Only D is loaded and appears; C, never built,
    // hears nothing.
    EXPECT_EQ(journal, QStringList({"D.didLoad", "D.willAppear", "D.didAppear"}));
    EXPECT_FALSE(other->isSelectedTabHeld());
}

TEST_F(AppearanceOrderTest, ModalPresentationCoversAndUncoversTheScreenBelow)
{
    NavigationController *navigation = showNavigation(screen("A"));
    ViewController *top = navigation->topViewController();
    JournalScreen *modal = screen("M");
    bool presented = false;
    top->presentViewController(modal, true, [&] { presented = true; });
    EXPECT_EQ(journal, QStringList({"M.didLoad", "A.willDisappear", "M.willAppear"}));
    // 0.5 s lets the animated presentation finish, which runs its completion and the did-calls.
    advance(0.5);
    EXPECT_TRUE(presented);
    EXPECT_EQ(journal.mid(3), QStringList({"A.didDisappear", "M.didAppear"}));
    // The presented view covers the whole window.
    EXPECT_EQ(modal->view()->frame(), window->bounds());
    EXPECT_EQ(navigation->presentedViewController(), modal);

    journal.clear();
    // An unanimated dismissal sends the four calls at once.
    modal->dismissViewController(false);
    EXPECT_EQ(journal, QStringList({"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(AppearanceOrderTest, PushedScreenHidesTheTabBarAndRootKeepsIt)
{
    auto *tabs = new TabBarController;
    auto *navigation = new NavigationController(screen("A"));
    tabs->setViewControllers({navigation});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    EXPECT_FALSE(tabs->tabBar()->hidden());
    // A screen that does not extend its layout ends above the tab bar.
    navigation->topViewController()->setEdgesForExtendedLayout(RectEdgeNone);
    window->layoutIfNeeded();
    // The window is 320×568, so the view starts below the 64-point top bar and stops above the
    // 49-point tab bar: 568 − 64 − 49 = 455 high.
    EXPECT_EQ(navigation->topViewController()->view()->frame(), QRectF(0, 64, 320, 568 - 64 - 49));
    JournalScreen *pushed = screen("B");
    pushed->setHidesBottomBarWhenPushed(true);
    pushed->setEdgesForExtendedLayout(RectEdgeNone);
    navigation->pushViewController(pushed, false);
    EXPECT_TRUE(tabs->tabBar()->hidden());
    // With the tab bar hidden, the view reaches the bottom: 568 − 64 = 504 high.
    EXPECT_EQ(pushed->view()->frame(), QRectF(0, 64, 320, 568 - 64));
    navigation->popViewController(false);
    // Popping back to the root brings the tab bar back.
    EXPECT_FALSE(tabs->tabBar()->hidden());
}

} // namespace

namespace {

TEST_F(AppearanceOrderTest, AChildTransitionSwapsTheViewsAndTellsBothChildrenWhenTheFlipEnds)
{
    auto *parent = screen("P");
    showNavigation(parent);
    JournalScreen *first = screen("A");
    parent->addChildViewController(first);
    first->view()->setFrame(QRectF(0, 10, 200, 300));
    parent->view()->addSubview(first->view());
    // This unanimated begin and end pair puts A in the appeared state, so the transition can tell
    // it to disappear.
    first->beginAppearanceTransition(true, false);
    first->endAppearanceTransition();
    JournalScreen *second = screen("B");
    parent->addChildViewController(second);
    journal.clear();

    bool done = false;
    // The empty braces give an empty animation block; the completion flags when the flip ends.
    parent->transitionFromViewController(first, second, 0.3, AnimationTransition::FlipFromRight, {},
                                         [&](bool) { done = true; });
    EXPECT_EQ(journal, QStringList({"B.didLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_EQ(second->view()->superview(), parent->view());
    // The incoming view takes the outgoing view's frame.
    EXPECT_EQ(second->view()->frame(), QRectF(0, 10, 200, 300));
    // The outgoing view leaves its superview at once, while its did-call waits for the flip.
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_FALSE(done);
    // 0.4 s passes the 0.3 s flip.
    advance(0.4);
    EXPECT_TRUE(done);
    EXPECT_EQ(journal.mid(3), QStringList({"A.didDisappear", "B.didAppear"}));

    // Only children of the screen can be swapped.
    QStringList before = journal;
    // This screen is never added as a child, so the transition below is refused and nothing is
    // written.
    JournalScreen stranger("C", &journal);
    parent->transitionFromViewController(second, &stranger, 0.3, AnimationTransition::FlipFromRight, {}, {});
    EXPECT_EQ(journal, before);
    EXPECT_EQ(second->view()->superview(), parent->view());
}

TEST_F(AppearanceOrderTest, AWindowClosedWhileANavigationStackIsPresentedFreesEverything)
{
    // The same teardown is run twice: once with the root cleared first, and once with the window
    // closed directly.
    for (const bool rootReleasedFirst : {false, true}) {
        SCOPED_TRACE(rootReleasedFirst ? "root released first" : "window closed at once");
        NavigationController *navigation = showNavigation(screen("A"));
        QPointer<NavigationController> modal = new NavigationController(screen("M"));
        navigation->topViewController()->presentViewController(modal, false);
        ASSERT_EQ(navigation->presentedViewController(), modal.data());
        // The window's widgets and the presented stack's controllers go in one teardown.
        if (rootReleasedFirst)
            window->setRootViewController(nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(modal.isNull());
        // Each iteration makes a fresh window, both for the next pass and for TearDown.
        window = std::make_unique<Window>();
    }
}

TEST_F(AppearanceOrderTest, AStackClosedDuringAPopSlideFreesThePoppedScreens)
{
    for (const bool popToRoot : {false, true}) {
        SCOPED_TRACE(popToRoot ? "pop to root" : "pop one");
        NavigationController *navigation = showNavigation(screen("A"));
        QPointer<ViewController> second = screen("B");
        QPointer<ViewController> third = screen("C");
        navigation->pushViewController(second, false);
        navigation->pushViewController(third, false);
        if (popToRoot)
            navigation->popToRootViewController(true);
        else
            navigation->popViewController(true);
        // The window is closed half way through the pop slide, before the animation can finish.
        advance(NavigationController::transitionDuration / 2);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(second.isNull());
        EXPECT_TRUE(third.isNull());
        // A fresh window serves the next iteration and TearDown.
        window = std::make_unique<Window>();
    }
}

} // namespace
