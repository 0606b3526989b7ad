/*
 * Tests the base screen classes hosted in a BaseNavigationController inside a tab bar controller.
 * They cover back-button handling while screens are pushed and popped, when the tab bar hides, the
 * navigation bar's look, and the shared event delegate. They also follow a data-server request
 * from postUrlRequestWithMessageCode through DataServerRequestHook. FakeChannel records each
 * request, so a test calls the stored completion or failure itself to play the server's reply. The
 * default notice bar is shared state, so notices are read from it after each step.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseTableViewController.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/DataServerRequestHook.h"
#include "shell/base/EventDelegateSlot.h"
#include "shell/notice/BONoticeBar.h"

#include <QPointer>

namespace {

// A screen with its own left item.
class ScreenWithCloseItem : public BaseViewController
{
public:
    // The base viewDidLoad runs first and the custom left item is set afterwards; the screen must
    // still show "Close" after being pushed.
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        navigationItem()->setLeftBarButtonItem(new ui::BarButtonItem(QStringLiteral("Close"), [] {}));
    }
};

// A data-server channel that keeps the requests it is given.
struct FakeChannel {
    // The hook reads this flag at request time, so it can be changed after install.
    bool network = true;
    struct Request {
        quint64 code;
        QVariantMap params;
        DataServerRequestHook::Completion completion;
        DataServerRequestHook::Failure failure;
    };
    QList<Request> requests;

    // Both lambdas capture this, so the channel must stay alive for as long as the hook can call
    // them. Each install replaces the previously installed callbacks.
    void install()
    {
        DataServerRequestHook::install({[this] { return network; },
                                        [this](quint64 code, const QVariantMap &params, DataServerRequestHook::Completion c,
                                               DataServerRequestHook::Failure f) {
                                            // Completion and failure are stored rather than
                                            // called, so the reply arrives only when a test
                                            // invokes one of them.
                                            requests.append({code, params, std::move(c), std::move(f)});
                                        }});
    }
};

class BaseScreensTest : public UiTestWorld
{
protected:
    // The tab bar with one tab whose root is a base screen.
    BaseViewController *showTab()
    {
        // The root is created first and passed to the navigation controller, which becomes the tab
        // bar controller's only tab.
        auto *root = new BaseViewController;
        navigation = new BaseNavigationController(root);
        tabs = new ui::TabBarController;
        tabs->setViewControllers({navigation});
        window->setRootViewController(tabs);
        settle();
        return root;
    }
    bool hudShown()
    {
        // Only the window's direct subviews are searched for a shown ProgressHUD.
        for (ui::View *view : window->subviews())
            if (auto *hud = qobject_cast<ui::ProgressHUD *>(view); hud && hud->isShown())
                return true;
        return false;
    }
    // The notice bar is a shared default instance, so its text can carry over between requests; a
    // later test compares against its earlier value.
    QString lastNotice() { return BONoticeBar::defaultBar()->noticeText(); }

    BaseNavigationController *navigation = nullptr;
    ui::TabBarController *tabs = nullptr;
};

TEST_F(BaseScreensTest, RootKeepsTheTabBarAndHasNoBackButton)
{
    BaseViewController *root = showTab();
    EXPECT_FALSE(tabs->tabBar()->hidden());
    EXPECT_TRUE(root->navigationItem()->leftBarButtonItems().isEmpty());
    EXPECT_EQ(root->view()->backgroundColor(), QColor(0xF8, 0xF8, 0xF8));
    EXPECT_EQ(root->customEdgesForExtendedLayout(), unsigned(ui::RectEdgeNone));
    // On the 320 by 568 window the view starts below the 64-point top area and stops above the
    // 49-point tab bar: 568 − 64 − 49 = 455 points tall.
    EXPECT_EQ(root->view()->frame(), QRectF(0, 64, 320, 568 - 64 - 49)) << "below the bar, above the tabs";
    // Whichever screen is showing becomes the event delegate.
    EXPECT_EQ(EventDelegateSlot::eventDelegate(), root);
}

TEST_F(BaseScreensTest, PushedScreenGetsAWorkingBackButtonAndHidesTheTabBar)
{
    BaseViewController *root = showTab();
    QPointer<BaseViewController> pushed = new BaseViewController;
    navigation->pushViewController(pushed, true);
    EXPECT_TRUE(tabs->tabBar()->hidden());
    EXPECT_EQ(EventDelegateSlot::eventDelegate(), pushed.data());
    ui::BarButtonItem *back = pushed->navigationItem()->leftBarButtonItem();
    ASSERT_EQ(back, pushed->naviBackButtonItem());
    EXPECT_TRUE(back->enabled());
    EXPECT_FALSE(pushed->backButton()->hidden());
    // Advancing by one second lets the push animation finish before the back button is tapped.
    advance(1.0);

    const QPointF backPoint = centreOf(pushed->backButton());
    tap(backPoint);
    EXPECT_FALSE(back->enabled()) << "disabled as soon as the screen starts to leave";
    // The second tap lands while the pop is running, and the stack must still shrink by only one
    // screen.
    tap(backPoint);
    advance(1.0);
    EXPECT_EQ(navigation->viewControllers(), QList<ui::ViewController *>({root}));
    EXPECT_FALSE(tabs->tabBar()->hidden());
    EXPECT_EQ(EventDelegateSlot::eventDelegate(), root);
}

// Three deep, the screen beneath enables its own back item as soon as the pop starts; the
// second of two quick taps must not reach it while the top screen slides away.
TEST_F(BaseScreensTest, TwoQuickBackTapsThreeDeepPopOneScreen)
{
    BaseViewController *root = showTab();
    auto *middle = new BaseViewController;
    auto *top = new BaseViewController;
    navigation->pushViewController(middle, true);
    advance(1.0);
    navigation->pushViewController(top, true);
    advance(1.0);

    const QPointF backPoint = centreOf(top->backButton());
    tap(backPoint);
    // After 0.12 s the pop is under way but not finished.
    advance(0.12);
    EXPECT_TRUE(middle->naviBackButtonItem()->enabled()) << "the screen beneath comes with its back item working";
    tap(backPoint);
    advance(1.0);
    EXPECT_EQ(navigation->viewControllers(), QList<ui::ViewController *>({root, middle}));
    EXPECT_EQ(EventDelegateSlot::eventDelegate(), middle);

    // The same point now hits the middle screen's back button, which pops one screen more.
    tap(backPoint);
    advance(1.0);
    EXPECT_EQ(navigation->viewControllers(), QList<ui::ViewController *>({root}));
}

TEST_F(BaseScreensTest, ScreenWithItsOwnLeftItemKeepsIt)
{
    showTab();
    auto *screen = new ScreenWithCloseItem;
    navigation->pushViewController(screen, false);
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem()->title(), QStringLiteral("Close"));
}

TEST_F(BaseScreensTest, PushWithBottomBarKeepsTheTabBar)
{
    showTab();
    auto *screen = new BaseViewController;
    navigation->pushViewControllerWithBottomBar(screen, false);
    EXPECT_FALSE(tabs->tabBar()->hidden());
    // A screen pushed this way does not ask for the bottom bar to be hidden.
    EXPECT_FALSE(screen->hidesBottomBarWhenPushed());
}

TEST_F(BaseScreensTest, NavigationBarHasTheAccentLookAndTheTextFont)
{
    showTab();
    ui::NavigationBar *bar = navigation->navigationBar();
    EXPECT_EQ(bar->barStyle(), ui::NavigationBar::BarStyle::Black);
    EXPECT_FALSE(bar->translucent());
    EXPECT_EQ(bar->barTintColor(), QColor(244, 116, 39));
    EXPECT_EQ(bar->titleFont().family(), QString::fromLatin1(AppFonts::textFamily));
    EXPECT_EQ(bar->titleFont().pixelSize(), 19);
    EXPECT_EQ(navigation->navigationBarSeparatorLine(), bar->separatorLine());
    // The controller's hidden setting is applied to the bar's own separator line.
    navigation->setNavigationBarSeparatorLineHidden(true);
    EXPECT_TRUE(bar->separatorLine()->hidden());
}

TEST_F(BaseScreensTest, TableScreenHasItsOwnBackground)
{
    auto *screen = new BaseTableViewController;
    window->setRootViewController(new BaseNavigationController(screen));
    EXPECT_EQ(screen->view()->backgroundColor(), QColor(0xFC, 0xFC, 0xFF));
    EXPECT_TRUE(screen->clearsSelectionOnViewWillAppear());
}

TEST_F(BaseScreensTest, RequestWithoutNetworkShowsTheNoticeAndSendsNothing)
{
    BaseViewController *screen = showTab();
    FakeChannel channel;
    channel.network = false;
    channel.install();
    bool completed = false;
    // With no network the completion is never called, no HUD is shown and the disconnect notice
    // appears instead.
    screen->postUrlRequestWithMessageCode(102001, QStringLiteral("Loading"), {}, [&](const QVariant &) { completed = true; });
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), LocalizedString(QStringLiteral("netword_disconnect_notice")));
    EXPECT_TRUE(channel.requests.isEmpty());
    EXPECT_FALSE(completed);
}

TEST_F(BaseScreensTest, RequestWithoutAChannelCountsAsNoNetwork)
{
    BaseViewController *screen = showTab();
    // An empty hook has no network callback, so any request is treated as offline and a "not
    // installed" message is logged.
    DataServerRequestHook::install({}); // DataServerChannel installs the channel at start-up
    LogCapture log;
    screen->postUrlRequestWithMessageCode(102001, QStringLiteral("Loading"), {}, [](const QVariant &) {});
    EXPECT_EQ(lastNotice(), LocalizedString(QStringLiteral("netword_disconnect_notice")));
    EXPECT_TRUE(log.contains(QStringLiteral("not installed")));
}

TEST_F(BaseScreensTest, FailureHidesTheHUDAndTellsTimeoutFromOtherErrors)
{
    BaseViewController *screen = showTab();
    FakeChannel channel;
    channel.install();
    bool completed = false;
    screen->postUrlRequestWithMessageCode(103001, QStringLiteral("Ranking"), {{QStringLiteral("day"), 1}},
                                          [&](const QVariant &) { completed = true; });
    ASSERT_EQ(channel.requests.size(), 1);
    EXPECT_EQ(channel.requests.constFirst().code, 103001u);
    // The HUD stays visible while the request is pending.
    EXPECT_TRUE(hudShown());
    // The log is captured only after posting, so the checks below see only what the failure
    // handler logs.
    LogCapture log;
    // The failure text "The request timed out." selects the timeout notice. The logged line has
    // the form "httpRequestFailed! msgCode:<code>, Error - <text> <url>".
    channel.requests.constFirst().failure(
        103001, {QStringLiteral("The request timed out."), QStringLiteral("http://data.example/api")});
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), LocalizedString(QStringLiteral("network_timeout")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("httpRequestFailed! msgCode:103001, Error - The request timed out. http://data.example/api")));

    screen->postUrlRequestWithMessageCode(103001, QStringLiteral("Ranking"), {}, [&](const QVariant &) { completed = true; });
    // Any other failure text selects the general network error notice, even when the URL is empty.
    channel.requests.constLast().failure(103001, {QStringLiteral("Could not connect to the server."), QString()});
    EXPECT_EQ(lastNotice(), LocalizedString(QStringLiteral("network_error")));
    EXPECT_FALSE(completed);
}

TEST_F(BaseScreensTest, SuccessLeavesTheHUDToTheCompletion)
{
    BaseViewController *screen = showTab();
    FakeChannel channel;
    channel.install();
    bool hudWhileCompleting = false;
    QVariant body;
    // The completion records whether the HUD is still up while it runs; the base screen leaves
    // hiding the HUD to it.
    screen->postUrlRequestWithMessageCode(200101, QStringLiteral("Checking"), {}, [&](const QVariant &reply) {
        hudWhileCompleting = hudShown();
        body = reply;
    });
    channel.requests.constFirst().completion(QVariantMap{{QStringLiteral("result"), 0}});
    EXPECT_TRUE(hudWhileCompleting);
    EXPECT_EQ(body.toMap().value(QStringLiteral("result")), 0);
}

TEST_F(BaseScreensTest, FailureAfterTheScreenIsGoneDoesNothing)
{
    showTab();
    FakeChannel channel;
    channel.install();
    auto *pushed = new BaseViewController;
    navigation->pushViewController(pushed, false);
    pushed->postUrlRequestWithMessageCode(101001, QStringLiteral("Uploading"), {}, [](const QVariant &) {});
    // The screen is popped without animation and deferred deletions are flushed, so the screen is
    // destroyed before its request fails.
    navigation->popViewController(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString before = lastNotice();
    channel.requests.constFirst().failure(101001, {QStringLiteral("Lost"), QString()});
    // The late failure must leave the notice unchanged.
    EXPECT_EQ(lastNotice(), before);
}

} // namespace
