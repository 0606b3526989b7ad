/*
 * Checks the discover tab's root screen. It covers the layout of its two rows at two screen
 * widths, the scroll view's bounce, and what tapping each row or calling each product and record
 * action pushes. It also checks the bar's tint on return and that the tab bar puts the screen at
 * the root of the third tab. showDiscover builds a new navigation stack around a new screen and
 * makes it the window's root on every call, so each case starts from a one-screen stack. screenOf
 * reads the root of whichever stack was built last.
 */
#include "DataCentreWorld.h"

#include "datacentre/discover/QZVDiscoverViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/ShellScreens.h"
#include "platform/UserDefaults.h"
#include "shell/categories/ViewGeometry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DiscoverScreenTest : public DataCentreWorld
{
protected:
    // The discover tab's root on its own navigation stack.
    QZVDiscoverViewController *showDiscover()
    {
        auto *screen = new QZVDiscoverViewController;
        navigation = new BaseNavigationController(screen);
        window->setRootViewController(navigation);
        settle();
        return screen;
    }
    QZVDiscoverViewController *screenOf() const
    {
        return dynamic_cast<QZVDiscoverViewController *>(navigation->viewControllers().value(0));
    }
};

TEST_F(DiscoverScreenTest, RowsScaleWithTheScreenWidth)
{
    // Row height scales 50 points per 320 of width: 50 at 320 wide and 58.59375 at 375. Labels are
    // 20 high and centred, so their top is (58.59375 − 20) / 2 = 19.296875.
    for (const QSizeF size : {QSizeF(320, 568), QSizeF(375, 667)}) {
        SCOPED_TRACE(size.width());
        useScreen(size);
        QZVDiscoverViewController *screen = showDiscover();
        const double w = size.width();
        const double row = w * 50 / 320;
        EXPECT_EQ(screen->fitnessButton()->frame(), QRectF(0, 25, w, row));
        // The circle row starts half a point below the fitness row.
        EXPECT_EQ(screen->circleButton()->frame(), QRectF(0, 25 + row + 0.5, w, row));
        EXPECT_EQ(screen->fitnessLabel()->frame(), QRectF(12, (row - 20) / 2, 80, 20));
        EXPECT_EQ(screen->circleLabel()->frame().topLeft(), QPointF(12, (row - 20) / 2));
        EXPECT_EQ(screen->circleHintLabel()->frame(),
                  QRectF(screen->circleLabel()->frame().right() + 8, (row - 20) / 2, 150, 20));
        EXPECT_EQ(screen->fitnessLabel()->text(), text("discover_fitness"));
        EXPECT_EQ(screen->circleHintLabel()->text(), text("discover_hint"));
        EXPECT_EQ(screen->titleText(), text("finder"));
        // The view is screen-high when the page is built.
        EXPECT_EQ(screen->scrollView()->contentSize(), QSizeF(w, size.height() - 80));
    }
    // On 375 points a row is 58.59375 high and its labels' top lies at 19.296875.
    EXPECT_EQ(ViewGeometry::height(screenOf()->fitnessButton()), 58.59375);
    // screenOf reads the last stack built, the 375-wide one.
    EXPECT_EQ(ViewGeometry::top(screenOf()->circleLabel()), 19.296875);
}

TEST_F(DiscoverScreenTest, PageBouncesThoughItsContentIsShorter)
{
    QZVDiscoverViewController *screen = showDiscover();
    // The content is shorter than the visible area, so any offset can come only from the bounce.
    ASSERT_LT(screen->scrollView()->contentSize().height(), screen->scrollView()->bounds().height());
    const QPointF middle(160, 300);
    press(middle);
    // Five 20-point moves, 10 ms apart, drag the page 100 points down.
    for (int i = 1; i <= 5; ++i) {
        advance(0.01);
        moveTo(middle + QPointF(0, 20 * i));
    }
    EXPECT_LT(screen->scrollView()->contentOffset().y(), 0) << "pulled down past the top";
    release(middle + QPointF(0, 100));
    // Two seconds let the page spring back fully.
    advance(2);
    EXPECT_EQ(screen->scrollView()->contentOffset().y(), 0) << "and back";
}

TEST_F(DiscoverScreenTest, CircleRowOpensNothingAndShowsNoNotice)
{
    QZVDiscoverViewController *screen = showDiscover();
    // Clears the notice first, so any text found afterwards would come from the tap.
    BONoticeBar::defaultBar()->setNoticeText(QString());
    LogCapture log;
    tapView(screen->circleButton());
    advance(0.6);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), QString());
    // The tap only logs its handler's name.
    EXPECT_TRUE(log.contains(QStringLiteral("circleButtonClick")));
}

TEST_F(DiscoverScreenTest, RowAndEntryActionsPushTheirScreensOnTheTab)
{
    ui::ViewController *weight = nullptr;
    // The weight editor is replaced by a plain screen that records itself, and it must be
    // requested with no record.
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::WeightEditor,
                                         [&weight](const QZVMainPageRecordedInfo *record) {
                                             EXPECT_EQ(record, nullptr);
                                             return weight = new BaseViewController;
                                         });
    struct Case {
        const char *name;
        std::function<void(QZVDiscoverViewController *)> act;
        const char *screenName; // what the registry opens for it
        const char *argument;
    };
    // Each action must push exactly one screen with the same class and title as the one the
    // registry creates for the given name and argument.
    const Case cases[] = {
        {"fitness row", [this](QZVDiscoverViewController *s) { tapView(s->fitnessButton()); }, "fitness-plans", ""},
        {"HALDO V3", [](QZVDiscoverViewController *s) { s->brelButtonClick(); }, "product", "HALDO V3"},
        {"HALDO V1", [](QZVDiscoverViewController *s) { s->haldoButtonClick(); }, "product", "HALDO V1"},
        {"RX05", [](QZVDiscoverViewController *s) { s->RX05ButtonClick(); }, "product", "RX05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZVDiscoverViewController *screen = showDiscover();
        c.act(screen);
        advance(0.6);
        ASSERT_EQ(navigation->viewControllers().size(), 2);
        ASSERT_NE(navigation->topViewController(), screen);
        std::unique_ptr<ui::ViewController> expected(ScreenRegistry::sharedRegistry()->create(
            QString::fromLatin1(c.screenName), QString::fromLatin1(c.argument)));
        EXPECT_STREQ(navigation->topViewController()->metaObject()->className(), expected->metaObject()->className());
        // Loads the expected screen's view before its title is read, since the pushed screen has
        // already been shown.
        expected->view();
        EXPECT_EQ(navigation->topViewController()->title(), expected->title());
    }
    QZVDiscoverViewController *screen = showDiscover();
    screen->weightButtonClick();
    advance(0.6);
    EXPECT_EQ(navigation->topViewController(), weight);
    // The heart and sport actions are only checked to push some other screen.
    for (auto action : {&QZVDiscoverViewController::heartFeelingButtonClick, &QZVDiscoverViewController::sportButtonClick}) {
        screen = showDiscover();
        (screen->*action)();
        advance(0.6);
        EXPECT_NE(navigation->topViewController(), screen);
    }
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::WeightEditor, {});
}

TEST_F(DiscoverScreenTest, ComingBackShowsTheBarInTheAccentTintAgain)
{
    QZVDiscoverViewController *screen = showDiscover();
    auto *other = new BaseViewController;
    navigation->pushViewController(other, false);
    settle();
    // The pushed screen hides the bar and tints it black, and the pop must undo both.
    navigation->setNavigationBarHidden(true, false);
    other->setNavigationBarTintColor(Qt::black);
    navigation->popViewController(false);
    advance(0.5);
    EXPECT_FALSE(navigation->navigationBarHidden());
    // The screen keeps its own accent tint and puts it back on the bar.
    EXPECT_EQ(screen->navigationBarTintColor(), QColor(244, 116, 39));
    EXPECT_EQ(navigation->navigationBar()->barTintColor(), QColor(244, 116, 39));
}

TEST_F(DiscoverScreenTest, IsTheThirdTabsRoot)
{
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    settle();
    // Index 2 is the third tab, and its navigation stack's root must be the discover screen.
    auto *third = qobject_cast<ui::NavigationController *>(tabs->viewControllers().value(2));
    ASSERT_NE(third, nullptr);
    EXPECT_NE(dynamic_cast<QZVDiscoverViewController *>(third->viewControllers().value(0)), nullptr);
}

} // namespace
