/*
 * Tests BaseTabBarController: four custom tab items arranged around a central plus control, and
 * the quick-add sheet of five cards that the plus opens with staggered animations. While
 * animationLock is on, taps are ignored. A picked card acts only after the sheet has closed,
 * either opening an editor built by a ShellScreens factory or showing the cloud-sync wait alert. A
 * first launch, decided by the UserDefaults key firstTimeLaunchedMark, cancels scheduled
 * notifications and shows an introduction above the tabs. Most tests therefore call
 * markLaunchedBefore before showTabs. Several tests compare pixels captured on screen, because the
 * plus disc draws over the bar.
 */
#include "ui/UiTestSupport.h"

#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/notice/BONoticeTextView.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/datacenter/QZVDataCenter.h"

#include <QFontMetricsF>
#include <QTest>
#include <QWindow>

namespace {

class BaseTabBarControllerTest : public UiTestWorld
{
protected:
    BaseTabBarController *showTabs()
    {
        tabs = new BaseTabBarController;
        window->setRootViewController(tabs);
        settle();
        return tabs;
    }

    void markLaunchedBefore()
    {
        // Setting the key before the controller is built skips the first-launch introduction.
        UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    }

    ui::ViewController *topOfSelectedTab() const
    {
        // Each tab is a navigation controller. Anything else gives nullptr.
        auto *navigation = qobject_cast<ui::NavigationController *>(tabs->selectedViewController());
        return navigation ? navigation->topViewController() : nullptr;
    }

    BaseTabBarController *tabs = nullptr;
};

TEST_F(BaseTabBarControllerTest, ItemsSplitAround60PointPlusOn320PointBar)
{
    markLaunchedBefore();
    showTabs();
    ASSERT_EQ(tabs->tabBar()->bounds().width(), 320.0);
    // The 60-point plus spans 130 to 190. The remaining 260 points are split into four items of
    // 65: two to the left of the plus at 0 and 65, and two to the right at 190 and 255.
    const double expectedX[] = {0, 65, 190, 255};
    ASSERT_EQ(tabs->customTabBarItems().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QRectF frame = tabs->customTabBarItems().at(i)->frame();
        EXPECT_DOUBLE_EQ(frame.x(), expectedX[i]) << "item " << i;
        EXPECT_DOUBLE_EQ(frame.width(), 65.0) << "item " << i;
        EXPECT_DOUBLE_EQ(frame.height(), 49.0) << "item " << i;
    }
    EXPECT_DOUBLE_EQ(tabs->plusControl()->frame().left(), 130.0);
    EXPECT_DOUBLE_EQ(tabs->plusControl()->frame().right(), 190.0);
}

TEST_F(BaseTabBarControllerTest, ItemTitlesAreSizedInThePhonesPoints)
{
    markLaunchedBefore();
    showTabs();
    const QFont expected = ui::Font::fontWithName(QString::fromLatin1(AppFonts::arialFamily), 10);
    ASSERT_EQ(tabs->customTabBarItemLabels().size(), 4);
    for (ui::Label *title : tabs->customTabBarItemLabels()) {
        EXPECT_DOUBLE_EQ(QFontMetricsF(title->font()).height(), QFontMetricsF(expected).height()) << title->text().toStdString();
        // A free-standing label in the expected font, sized to fit the same text, gives the size
        // each title should have.
        ui::Label reference;
        reference.setFont(expected);
        reference.setText(title->text());
        reference.sizeToFit();
        EXPECT_EQ(title->frame().size(), reference.frame().size()) << title->text().toStdString();
    }
}

TEST_F(BaseTabBarControllerTest, AfterLoadingItemZeroIsHighlightedAndNoDotShows)
{
    markLaunchedBefore();
    showTabs();
    EXPECT_EQ(tabs->selectedItemIndex(), 0u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->customTabBarItemIcons().at(i)->highlighted(), i == 0) << i;
        EXPECT_EQ(tabs->customTabBarItemLabels().at(i)->highlighted(), i == 0) << i;
        EXPECT_TRUE(tabs->customTabBarItemNewMarkDots().at(i)->hidden()) << i;
    }
    EXPECT_EQ(tabs->customTabBarItemLabels().at(0)->text(), LocalizedString(QStringLiteral("homepage")));
}

TEST_F(BaseTabBarControllerTest, TouchDownOnAnItemSelectsItsTabAndHidesItsDot)
{
    markLaunchedBefore();
    showTabs();
    tabs->tabBarDotIconViewWithTabBarItemIndex(3)->setHidden(false);
    // Selection happens on touch down, before the release.
    press(centreOf(tabs->customTabBarItems().at(3)));
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_EQ(tabs->selectedItemIndex(), 3u);
    EXPECT_TRUE(tabs->customTabBarItemIcons().at(3)->highlighted());
    EXPECT_FALSE(tabs->customTabBarItemIcons().at(0)->highlighted());
    EXPECT_TRUE(tabs->tabBarDotIconViewWithTabBarItemIndex(3)->hidden());
    release(centreOf(tabs->customTabBarItems().at(3)));
    // There are dots for items 0 to 3 only.
    EXPECT_EQ(tabs->tabBarDotIconViewWithTabBarItemIndex(4), nullptr);
    EXPECT_EQ(tabs->tabBarDotIconViewForViewController(topOfSelectedTab()), tabs->customTabBarItemNewMarkDots().at(3));
}

TEST_F(BaseTabBarControllerTest, SecondPlusTapWithinTheAnimationIsIgnoredAndTheSheetEndsOpen)
{
    markLaunchedBefore();
    showTabs();
    tapView(tabs->plusControl());
    EXPECT_TRUE(tabs->isPlusViewExpanded());
    EXPECT_TRUE(tabs->animationLock());
    EXPECT_FALSE(tabs->buttonSheetView()->hidden());
    // The sheet is visible at once but accepts touches only after the opening animation.
    EXPECT_FALSE(tabs->buttonSheetView()->userInteractionEnabled());
    advance(0.2);
    // At 0.2 s the lock is still on, so this tap is ignored and the sheet stays open.
    tapView(tabs->plusControl());
    EXPECT_TRUE(tabs->isPlusViewExpanded());
    advance(0.3);
    EXPECT_FALSE(tabs->animationLock());
    EXPECT_TRUE(tabs->buttonSheetView()->userInteractionEnabled());
    EXPECT_DOUBLE_EQ(tabs->buttonSheetBgView()->alpha(), 1.0);
    // The plus icon is turned by a quarter of a half turn, π/4.
    EXPECT_NEAR(tabs->plusIcon()->transform().rotation, M_PI / 4, 1e-9);
    EXPECT_DOUBLE_EQ(tabs->orangePan()->alpha(), 0.8);
}

// The stack takes no touch only while a screen slides: once a push and its pop have ended,
// the first tap on the plus opens the sheet and the first tap on a tab selects it.
TEST_F(BaseTabBarControllerTest, AfterASlideThePlusAndTheTabsAnswerTheFirstTap)
{
    markLaunchedBefore();
    showTabs();
    auto *navigation = qobject_cast<ui::NavigationController *>(tabs->selectedViewController());
    ASSERT_NE(navigation, nullptr);
    navigation->pushViewController(new PlaceholderScreen(QStringLiteral("pushed")), true);
    advance(1.0);
    navigation->popViewController(true);
    advance(1.0);
    // The push and the pop have both finished before the first taps.
    settle();

    tapView(tabs->plusControl());
    EXPECT_TRUE(tabs->isPlusViewExpanded());
    tabs->setIsPlusViewExpanded(false);
    advance(1.0);
    tapView(tabs->customTabBarItems().at(3));
    EXPECT_EQ(tabs->selectedIndex(), 3);
}

TEST_F(BaseTabBarControllerTest, CardsRiseToTheirPlacesInStaggeredTimes)
{
    markLaunchedBefore();
    showTabs();
    const double S = tabs->buttonSheetView()->bounds().height();
    // The sheet fills the window above the tab bar: 568 − 49 = 519.
    ASSERT_DOUBLE_EQ(S, 568.0 - 49.0);
    for (ui::Button *card : tabs->buttonItems())
        EXPECT_DOUBLE_EQ(card->frame().top(), S);
    tabs->setIsPlusViewExpanded(true);
    // Resting tops 46 apart, card 4 lowest.
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(tabs->buttonItems().at(i)->frame().top(), S - ((4 - i) * 46.0 + 46.0)) << i;
    // Card 4 takes 0.08 s, card 0 the full 0.4 s: at 0.1 s card 4 rests and card 0 still moves.
    advance(0.1);
    ui::Button *first = tabs->buttonItems().at(0);
    ui::Button *last = tabs->buttonItems().at(4);
    // A centre 33 below the top implies a 66-point card. Card 4 has already come to rest.
    EXPECT_NEAR(last->presentationCenter().y(), S - 46.0 + 33.0, 1e-6);
    EXPECT_GT(first->presentationCenter().y(), S - 230.0 + 33.0 + 1.0);
    // Late in its ease-in run card 0 is past the overshoot key frame: above its resting place
    // by at most 20 pt, settling back.
    advance(0.24);
    EXPECT_LT(first->presentationCenter().y(), S - 230.0 + 33.0);
    EXPECT_GE(first->presentationCenter().y(), S - 230.0 - 20.0 + 33.0 - 1e-6);
    advance(0.1);
    // At 0.44 s card 0 has come back to its resting centre.
    EXPECT_NEAR(first->presentationCenter().y(), S - 230.0 + 33.0, 1e-6);
}

TEST_F(BaseTabBarControllerTest, ClosingSinksCardsAndHidesTheSheetAfterItsFade)
{
    markLaunchedBefore();
    showTabs();
    tabs->setIsPlusViewExpanded(true);
    advance(0.5);
    tapView(tabs->buttonSheetBgView());
    EXPECT_FALSE(tabs->isPlusViewExpanded());
    // The sheet stays visible until its fade has finished.
    EXPECT_FALSE(tabs->buttonSheetView()->hidden());
    advance(0.1);
    // Card 0 sinks in 0.08 s, card 4 in 0.4 s.
    const double S = tabs->buttonSheetView()->bounds().height();
    // Closing runs in reverse order: card 0 is fastest and card 4 slowest.
    EXPECT_NEAR(tabs->buttonItems().at(0)->presentationCenter().y(), S + 33.0, 1e-6);
    EXPECT_LT(tabs->buttonItems().at(4)->presentationCenter().y(), S + 33.0);
    // After 0.45 s in all the sheet is hidden and the decorations are back at rest.
    advance(0.35);
    EXPECT_TRUE(tabs->buttonSheetView()->hidden());
    EXPECT_DOUBLE_EQ(tabs->whiteCircle()->alpha(), 0.0);
    EXPECT_EQ(tabs->orangePan()->transform().scaleX, 1.0);
}

TEST_F(BaseTabBarControllerTest, TheBarLooksAsBeforeOnScreenAfterTheSheetCloses)
{
    // The plus disc grows past the bar's ends while the sheet is open; when it shrinks
    // back, every pixel of the bar it left must be drawn again.
    markLaunchedBefore();
    showTabs();
    struct Case {
        qint64 tab;
        bool pickCard; // else the dim background closes the sheet
    };
    // The cases visit different tabs and alternate between picking a card and tapping the
    // background, so both ways of closing are checked on more than one tab.
    const Case cases[] = {{0, false}, {3, true}, {1, true}, {2, false}};
    // The bar's rectangle in window coordinates is the region compared before and after.
    const QRect bar = tabs->tabBar()->convertRectToView(tabs->tabBar()->bounds(), nullptr).toRect();
    QWindow *screen = window->windowHandle();
    ASSERT_NE(screen, nullptr);
    for (const Case &c : cases) {
        // Clicks go through QTest to the real window so that drawing is exercised as on screen.
        QTest::mouseClick(screen, Qt::LeftButton, {}, centreOf(tabs->customTabBarItems().at(c.tab)).toPoint());
        advance(1.0);
        settle();
        ASSERT_EQ(tabs->selectedIndex(), c.tab);
        const QImage before = shownOnScreen().copy(bar);

        QTest::mouseClick(screen, Qt::LeftButton, {}, centreOf(tabs->plusControl()).toPoint());
        // 36 frames at 60 per second give 0.6 s, past the opening animation.
        for (int frame = 0; frame < 36; ++frame)
            advance(1.0 / 60);
        ASSERT_TRUE(tabs->isPlusViewExpanded());
        ASSERT_NE(shownOnScreen().copy(bar), before) << "the orange disc covers the bar while the sheet is open";
        ui::View *closer = c.pickCard ? static_cast<ui::View *>(tabs->buttonItems().at(QZVSheetItemHeartRate))
                                      : tabs->buttonSheetBgView();
        QTest::mouseClick(screen, Qt::LeftButton, {}, centreOf(closer).toPoint());
        // 60 frames give one second, enough for the close and the fade.
        for (int frame = 0; frame < 60; ++frame)
            advance(1.0 / 60);
        settle();
        ASSERT_FALSE(tabs->isPlusViewExpanded());
        ASSERT_TRUE(tabs->buttonSheetView()->hidden());

        const QImage after = shownOnScreen().copy(bar);
        int changed = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    ++changed;
        EXPECT_EQ(changed, 0) << "tab " << c.tab << (c.pickCard ? ", card picked" : ", background tapped");
    }
}

TEST_F(BaseTabBarControllerTest, CardOpensItsEditorAfterTheSheetClosesAndTouchesWaitMeanwhile)
{
    markLaunchedBefore();
    showTabs();
    tabs->setIsPlusViewExpanded(true);
    advance(0.5);
    ui::ViewController *root = topOfSelectedTab();
    tapView(tabs->buttonItems().at(QZVSheetItemWeight));
    EXPECT_FALSE(tabs->isPlusViewExpanded());
    // While the sheet closes, the whole tab view accepts no touches.
    EXPECT_FALSE(tabs->view()->userInteractionEnabled());
    advance(0.39);
    // At 0.39 s the editor has not been pushed yet. By 0.41 s input is enabled again.
    EXPECT_EQ(topOfSelectedTab(), root);
    advance(0.02);
    EXPECT_TRUE(tabs->view()->userInteractionEnabled());
    advance(1.0);
    // The weight editor installed at start-up, or its placeholder: both are titled so.
    auto *editor = dynamic_cast<BaseViewController *>(topOfSelectedTab());
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(topOfSelectedTab(), root);
    EXPECT_EQ(editor->titleText(), LocalizedString(QStringLiteral("add_weight")));
}

// While the quick-add sheet closes the application takes no touch: the second tap of a double
// tap on its dimmed area reaches nothing of the screen beneath, and the first tap after it works.
TEST_F(BaseTabBarControllerTest, ASecondTapOnTheDimmedAreaWhileTheSheetClosesReachesNothingBeneath)
{
    markLaunchedBefore();
    showTabs();
    int taps = 0;
    ui::View *page = topOfSelectedTab()->view();
    // A button covering the whole page counts every tap that reaches the page.
    auto *beneath = new ui::Button(page->bounds());
    beneath->addTarget(ui::TouchUpInside, [&taps] { ++taps; }, beneath);
    page->addSubview(beneath);
    tapView(tabs->plusControl());
    advance(1);
    settle();
    ASSERT_TRUE(tabs->isPlusViewExpanded());

    const QPointF dimmed(290, 80); // over the main page's share button
    tap(dimmed);
    EXPECT_FALSE(tabs->isPlusViewExpanded());
    // 0.12 s into the close, the point already hits the page beneath, so only the disabled input
    // stops the second tap.
    advance(0.12);
    QWidget *hit = window->childAt(dimmed.toPoint());
    ASSERT_TRUE(hit == beneath || beneath->isAncestorOf(hit)) << "the second tap would land on the page beneath";
    tap(dimmed);
    EXPECT_EQ(taps, 0) << "the second tap reached the page beneath";
    // The remainder of animationDuration plus 0.01 s ends the close.
    advance(BaseTabBarController::animationDuration - 0.12 + 0.01);
    settle();
    tap(dimmed);
    EXPECT_EQ(taps, 1);
}

TEST_F(BaseTabBarControllerTest, EachCardDoesItsAction)
{
    markLaunchedBefore();
    struct Case {
        QZVSheetItem item;
        ShellScreens::Slot editor;
        bool opens;
    };
    // HeartRate and GPS open no editor. Their slot is given only so that a factory is installed
    // and left unused.
    const Case cases[] = {
        {QZVSheetItemHeartRate, ShellScreens::Slot::WeightEditor, false},
        {QZVSheetItemWeight, ShellScreens::Slot::WeightEditor, true},
        {QZVSheetItemFeeling, ShellScreens::Slot::FeelingEditor, true},
        {QZVSheetItemGPS, ShellScreens::Slot::WeightEditor, false},
        {QZVSheetItemSport, ShellScreens::Slot::SportEditor, true},
    };
    for (const Case &c : cases) {
        ui::ViewController *opened = nullptr;
        // The factory records the screen it builds, so the test can tell whether the card asked
        // for an editor.
        ShellScreens::setFactory(c.editor, [&opened] { return opened = new PlaceholderScreen(QStringLiteral("editor")); });
        showTabs();
        BONoticeBar::defaultBar()->setNoticeText(QString());
        ui::ViewController *root = topOfSelectedTab();
        tabs->selectOneSheetItemWithIndex(QString::number(c.item));
        advance(1.0);
        EXPECT_EQ(opened != nullptr, c.opens) << c.item;
        EXPECT_EQ(topOfSelectedTab() != root, c.opens) << c.item;
        // The factory is reset to empty so later cases and tests do not use it.
        ShellScreens::setFactory(c.editor, {});
    }
}

TEST_F(BaseTabBarControllerTest, HeartRateCardShowsTheDiscoverHint)
{
    markLaunchedBefore();
    showTabs();
    tabs->selectOneSheetItemWithIndex(QString::number(QZVSheetItemHeartRate));
    settle();
    bool shown = false;
    for (BONoticeTextView *notice : window->findChildren<BONoticeTextView *>())
        shown = shown || notice->findChildren<ui::Label *>().size() > 0;
    EXPECT_TRUE(shown);
}

TEST_F(BaseTabBarControllerTest, CardDuringCloudSyncShowsTheWaitAlertAfterTheSheetCloses)
{
    markLaunchedBefore();
    showTabs();
    tabs->setIsPlusViewExpanded(true);
    advance(0.5);
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
    ui::ViewController *root = topOfSelectedTab();
    tapView(tabs->buttonItems().at(QZVSheetItemSport));
    // The alert waits for the sheet to close instead of appearing at the tap.
    EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty());
    advance(0.41);
    ASSERT_EQ(ui::AlertView::visibleAlertViews().size(), 1);
    EXPECT_EQ(ui::AlertView::visibleAlertViews().first()->message(), LocalizedString(QStringLiteral("ps_cloud_sync_wait")));
    EXPECT_TRUE(tabs->view()->userInteractionEnabled());
    advance(1.0);
    // With sync locked, the card opens no editor.
    EXPECT_EQ(topOfSelectedTab(), root);
    // The lock is on the shared data center, so it is released for other tests.
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
}

TEST_F(BaseTabBarControllerTest, BadCardIndexDoesNothing)
{
    markLaunchedBefore();
    showTabs();
    ui::ViewController *root = topOfSelectedTab();
    // An index past the last card, a negative one, the largest 64-bit value and a non-numeric
    // string all leave the stack unchanged.
    for (const QString &index : {QStringLiteral("5"), QStringLiteral("-1"), QStringLiteral("9223372036854775807"),
                                 QStringLiteral("card")})
        tabs->selectOneSheetItemWithIndex(index);
    advance(1.0);
    EXPECT_EQ(topOfSelectedTab(), root);
}

TEST_F(BaseTabBarControllerTest, FirstLaunchCancelsNotificationsAndShowsTheIntroductionOnce)
{
    // The reminder is scheduled before the first launch so that its cancellation can be seen.
    LocalNotification reminder;
    reminder.fireDate = defaultStartTime + 3600;
    reminder.alertBody = QStringLiteral("Drink");
    Application::sharedApplication()->scheduleLocalNotification(reminder);

    showTabs();
    EXPECT_TRUE(Application::sharedApplication()->scheduledLocalNotifications().isEmpty());
    EXPECT_TRUE(UserDefaults::standard().boolForKey(QStringLiteral("firstTimeLaunchedMark")));
    ASSERT_NE(tabs->appProfileScreen(), nullptr);
    EXPECT_EQ(tabs->appProfileScreen()->view()->superview(), tabs->view());
    // The introduction is the topmost subview of the tab view.
    EXPECT_EQ(tabs->view()->subviews().last(), tabs->appProfileScreen()->view());

    QPointer<ui::View> introduction = tabs->appProfileScreen()->view();
    tabs->appProfileScreen()->experienceButtonTap();
    EXPECT_FALSE(tabs->isAppProfileVisible());
    EXPECT_LT(introduction->alpha(), 1.0);
    advance(0.3);
    settle();
    // After its fade the introduction view is deleted or at least detached.
    EXPECT_TRUE(!introduction || !introduction->superview());

    // The second launch, even one that follows a first launch left before the last page.
    Application::sharedApplication()->scheduleLocalNotification(reminder);
    // Clearing the root ends the first controller. The key set by the first launch makes the next
    // one a later launch.
    window->setRootViewController(nullptr);
    showTabs();
    // On a later launch, scheduled notifications are kept.
    EXPECT_EQ(Application::sharedApplication()->scheduledLocalNotifications().size(), 1);
    EXPECT_FALSE(tabs->isAppProfileVisible());
    EXPECT_EQ(tabs->appProfileScreen(), nullptr);
}

// At a first launch the introduction covers the tabs: the first tab's screen is built after
// the introduction's first frame, not before it.
TEST_F(BaseTabBarControllerTest, FirstLaunchBuildsTheFirstTabAfterTheIntroductionsFirstFrame)
{
    tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    // Only layout runs here, with no settle, so this is the state before the first frame.
    window->layoutIfNeeded();
    ASSERT_NE(tabs->appProfileScreen(), nullptr);
    EXPECT_EQ(tabs->view()->subviews().last(), tabs->appProfileScreen()->view());
    ui::ViewController *mainTab = tabs->selectedViewController();
    EXPECT_FALSE(mainTab->isViewLoaded());
    // The first tab's view is not loaded before the first frame and counts as disappeared.
    EXPECT_EQ(mainTab->appearance(), ui::ViewController::Appearance::Disappeared);

    settle();
    ASSERT_TRUE(mainTab->isViewLoaded());
    EXPECT_EQ(mainTab->view()->superview(), tabs->view());
    EXPECT_EQ(mainTab->appearance(), ui::ViewController::Appearance::Appeared);
    EXPECT_TRUE(topOfSelectedTab()->isViewLoaded());
    // The tab's view is inserted below the introduction.
    EXPECT_EQ(tabs->view()->subviews().last(), tabs->appProfileScreen()->view()) << "the introduction stays on top";

    // A later launch builds it at once.
    window->setRootViewController(nullptr);
    tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    EXPECT_TRUE(tabs->selectedViewController()->isViewLoaded());
}

// The plus button's sheet is hidden at launch: it is built after the first frame, or by a
// tap that comes first, and lies over the tab's screen either way.
TEST_F(BaseTabBarControllerTest, ThePlusSheetIsBuiltAfterTheFirstFrameOrByItsFirstUse)
{
    markLaunchedBefore();
    tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    // Before the first frame the sheet does not exist yet.
    EXPECT_EQ(tabs->buttonSheetView(), nullptr);
    settle();
    ASSERT_NE(tabs->buttonSheetView(), nullptr);
    EXPECT_TRUE(tabs->buttonSheetView()->hidden());
    EXPECT_EQ(tabs->buttonItems().size(), 5);
    const QList<ui::View *> layers = tabs->view()->subviews();
    // The sheet lies above the selected tab's view in the subview order.
    EXPECT_GT(layers.indexOf(tabs->buttonSheetView()), layers.indexOf(tabs->selectedViewController()->view()));

    window->setRootViewController(nullptr);
    tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    // A tap before the first frame builds the sheet at once and opens it.
    tabs->plusViewTap(tabs->plusControl());
    ASSERT_NE(tabs->buttonSheetView(), nullptr);
    EXPECT_FALSE(tabs->buttonSheetView()->hidden());
    advance(1);
    settle();
    // The later scheduled build must not add a second set of cards.
    EXPECT_EQ(tabs->buttonItems().size(), 5) << "built once";
}

// The bar's top hairline is drawn over the white item bar from the first view on, as it is
// after a visit to another tab.
TEST_F(BaseTabBarControllerTest, TheTopHairlineShowsFromTheFirstView)
{
    markLaunchedBefore();
    showTabs();
    const QRect bar = tabs->tabBar()->convertRectToView(tabs->tabBar()->bounds(), nullptr).toRect();
    ASSERT_EQ(bar.top(), 568 - 49);
    const auto hairline = [this, &bar] { return shownOnScreen().copy(bar.left(), bar.top(), bar.width(), 1); };
    const QImage first = hairline();
    int whitePixels = 0;
    for (int x = 0; x < first.width(); ++x)
        whitePixels += qGray(first.pixel(x, 0)) >= 250 ? 1 : 0;
    EXPECT_EQ(whitePixels, 0) << "the hairline runs across the whole bar";
    // Black at 30 % over the white bar, half a point high, away from the plus disc.
    for (int x : {0, first.width() / 4, first.width() - 1})
        EXPECT_NEAR(qGray(first.pixel(x, 0)), 217, 6) << x;

    QWindow *screen = window->windowHandle();
    ASSERT_NE(screen, nullptr);
    // The test visits tab 1 and then returns to tab 0 before comparing.
    for (int visit : {1, 0}) {
        QTest::mouseClick(screen, Qt::LeftButton, {}, centreOf(tabs->customTabBarItems().at(visit)).toPoint());
        advance(1.0);
        settle();
        ASSERT_EQ(tabs->selectedIndex(), visit);
    }
    EXPECT_EQ(hairline(), first) << "the same line after another tab was visited";
}

TEST_F(BaseTabBarControllerTest, SelectingTheSelectedTabKeepsTheHighlight)
{
    markLaunchedBefore();
    showTabs();
    tabs->setSelectedIndex(0);
    // Item index 7 is out of range, so the highlight stays on tab 0.
    tabs->setSelectedItemIndex(7);
    EXPECT_EQ(tabs->selectedItemIndex(), 0u);
    EXPECT_TRUE(tabs->customTabBarItemIcons().at(0)->highlighted());
}

TEST_F(BaseTabBarControllerTest, EveryTabTappedFromEveryOtherTabIsTheOneHighlightedAndThePlusStaysReachable)
{
    markLaunchedBefore();
    showTabs();
    // All 16 pairs are tried, including tapping the tab that is already selected.
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            tapView(tabs->customTabBarItems().at(from));
            advance(1);
            tapView(tabs->customTabBarItems().at(to));
            advance(1);
            EXPECT_EQ(tabs->selectedIndex(), to);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(tabs->customTabBarItemIcons().at(i)->highlighted(), i == to) << i;
                EXPECT_EQ(tabs->customTabBarItemLabels().at(i)->highlighted(), i == to) << i;
            }
        }
    }
    // The plus between the items still opens the sheet, on the tab it was tapped on.
    tapView(tabs->plusControl());
    advance(1);
    EXPECT_TRUE(tabs->isPlusViewExpanded());
    // The last pair ended on tab 3, and opening the sheet keeps that selection.
    EXPECT_EQ(tabs->selectedIndex(), 3);
}
} // namespace
