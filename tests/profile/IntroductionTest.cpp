/*
 * Checks the introduction screen: the layout of its four pages, that only the first page exists
 * until the first frame, that the page dot follows settled swipes, and how its final button
 * leaves. From help, the button pops to the stack root. At first launch over the tab bar, it fades
 * the introduction out. The fixture's turnTo jumps to a page by setting the scroll offset, and
 * launch makes a new tab bar controller the window's root.
 */
#include "support/ScreenStackWorld.h"

#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "profile/help/QZVAppProfileViewController.h"
#include "profile/help/QZVHelpViewController.h"
#include "shell/ShellFonts.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "store/helpers/BOAssistor.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

class IntroductionTest : public ScreenStackWorld
{
protected:
    // Shows the page in sight without a swipe.
    void turnTo(QZVAppProfileViewController *screen, qint64 page)
    {
        // Page i starts at i times the view width, so this offset brings page i into sight; settle
        // lets the screen react to it.
        screen->scrollView()->setContentOffset(QPointF(screen->view()->bounds().width() * double(page), 0));
        settle();
    }
    BaseTabBarController *launch()
    {
        auto *tabs = new BaseTabBarController;
        window->setRootViewController(tabs);
        settle();
        return tabs;
    }
    // The picture is taken to be the page's first subview. QList::value gives nullptr for an empty
    // list, and dynamic_cast gives nullptr for a view of another type, so both cases fail the
    // callers' asserts.
    static ui::ImageView *pictureOf(ui::View *page) { return dynamic_cast<ui::ImageView *>(page->subviews().value(0)); }
};

TEST_F(IntroductionTest, ThreePagesOfTitleAndTextThenTheTextAndButton)
{
    auto *screen = show(new QZVAppProfileViewController);
    ASSERT_EQ(screen->pages().size(), 4);
    const double w = screen->view()->bounds().width();
    // One-line heights at 20 and 15 points; the title spacing below allows for one title line and
    // two detail lines.
    const double h20 = BOAssistor::string(QStringLiteral("0"), ShellFonts::textFont(20)).height();
    const double h15 = BOAssistor::string(QStringLiteral("0"), ShellFonts::textFont(15)).height();
    const double indicatorTop = ViewGeometry::top(screen->pageControl());
    EXPECT_EQ(ViewGeometry::bottom(screen->pageControl()), screen->view()->bounds().height() - 20);
    QList<double> textHeights;
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ui::View *page = screen->pages().at(i);
        EXPECT_EQ(page->frame(), QRectF(w * double(i), 0, w, screen->view()->bounds().height()));
        ui::ImageView *picture = pictureOf(page);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(ViewGeometry::top(picture), 30);
        // free is the height between the picture's bottom and the page indicator's top.
        const double free = indicatorTop - ViewGeometry::bottom(picture);
        ui::Label *title = screen->titleLabel(i);
        ui::Label *detail = screen->detailLabel(i);
        ASSERT_NE(title, nullptr);
        // Pages 0 to 2 use the keys in pairs: page i takes introduce_tv(2i+1) as title and
        // introduce_tv(2i+2) as detail.
        EXPECT_EQ(title->text(), text(QStringLiteral("introduce_tv%1").arg(2 * i + 1).toLatin1().constData()));
        EXPECT_EQ(detail->text(), text(QStringLiteral("introduce_tv%1").arg(2 * i + 2).toLatin1().constData()));
        // The title sits 40% of the way into the space left after one title line, two detail lines
        // and the 8-point gap. For example, free 300, h20 24 and h15 18 give 0.4 * (300 - 24 - 36
        // - 8) = 92.8 below the picture.
        EXPECT_DOUBLE_EQ(ViewGeometry::top(title), ViewGeometry::bottom(picture) + 0.4 * (free - h20 - 2 * h15 - 8));
        EXPECT_DOUBLE_EQ(ViewGeometry::top(detail), ViewGeometry::bottom(title) + 8);
        EXPECT_LE(ViewGeometry::width(detail), w - 40);
        EXPECT_DOUBLE_EQ(ViewGeometry::xCenter(detail), w / 2);
        textHeights << ViewGeometry::height(detail);
    }
    // The texts differ in length (some wrap to more lines) but the titles stand level.
    EXPECT_GT(*std::max_element(textHeights.begin(), textHeights.end()),
              *std::min_element(textHeights.begin(), textHeights.end()));
    EXPECT_EQ(ViewGeometry::top(screen->titleLabel(0)), ViewGeometry::top(screen->titleLabel(2)));

    // The fourth page has no title, only the tv7 detail and the 200 x 45 tv8 button placed 16
    // below it.
    EXPECT_EQ(screen->titleLabel(3), nullptr);
    EXPECT_EQ(screen->detailLabel(3)->text(), text("introduce_tv7"));
    ASSERT_NE(screen->experienceButton(), nullptr);
    EXPECT_EQ(screen->experienceButton()->currentTitle(), text("introduce_tv8"));
    EXPECT_EQ(screen->experienceButton()->frame().size(), QSizeF(200, 45));
    EXPECT_EQ(ViewGeometry::top(screen->experienceButton()), ViewGeometry::bottom(screen->detailLabel(3)) + 16);
    EXPECT_TRUE(screen->experienceButton()->isDescendantOfView(screen->pages().at(3)));
}

TEST_F(IntroductionTest, TheFirstPageIsBuiltAtOnceAndTheOthersAfterTheFirstFrame)
{
    auto *screen = new QZVAppProfileViewController;
    screen->view(); // a launch loads the screen before the window draws
    // Loading the view alone builds only the first page, with a picture but no button.
    ASSERT_EQ(screen->pages().size(), 1);
    ASSERT_NE(pictureOf(screen->pages().first()), nullptr);
    EXPECT_FALSE(pictureOf(screen->pages().first())->image().isNull());
    EXPECT_EQ(screen->experienceButton(), nullptr);

    // Showing the screen and settling past the first frame must add the other three pages, each
    // one view-width to the right of the last.
    show(screen);
    settle();
    ASSERT_EQ(screen->pages().size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(pictureOf(screen->pages().at(i)), nullptr);
        EXPECT_FALSE(pictureOf(screen->pages().at(i))->image().isNull());
        EXPECT_EQ(screen->pages().at(i)->frame().left(), screen->view()->bounds().width() * double(i));
    }
    ASSERT_NE(screen->experienceButton(), nullptr);
    EXPECT_TRUE(screen->experienceButton()->isDescendantOfView(screen->pages().at(3)));
}

TEST_F(IntroductionTest, SettledSwipesMoveTheCurrentDot)
{
    auto *screen = show(new QZVAppProfileViewController);
    EXPECT_EQ(screen->pageControl()->currentPage(), 0);
    // The current dot's tint must be the colour (244, 116, 39).
    EXPECT_EQ(screen->pageControl()->currentPageIndicatorTintColor(), QColor(244, 116, 39));
    for (qint64 expected : {1, 2}) {
        // A right-to-left drag from x 280 to x 60. The 1.5 s advance lets paging finish, after
        // which the offset must be exactly one page further each time.
        drag(QPointF(280, 300), QPointF(60, 300), 5, 0.01);
        advance(1.5);
        EXPECT_EQ(screen->scrollView()->contentOffset().x(), screen->view()->bounds().width() * double(expected));
        EXPECT_EQ(screen->pageControl()->currentPage(), expected);
    }
}

// Pushed above help, the introduction hides the navigation bar, and its button pops past help to
// the stack's root.
TEST_F(IntroductionTest, FromHelpTheButtonReturnsToTheStacksRoot)
{
    auto *help = show(new QZVHelpViewController);
    auto *screen = new QZVAppProfileViewController;
    navigation->pushViewController(screen, false);
    settle();
    EXPECT_TRUE(navigation->navigationBarHidden());
    turnTo(screen, 3);
    tapView(screen->experienceButton());
    advance(0.6);
    EXPECT_EQ(topScreen(), root);
    EXPECT_NE(topScreen(), help);
}

TEST_F(IntroductionTest, FirstLaunchFadesTheIntroductionAndTheTabsTakeTaps)
{
    BaseTabBarController *tabs = launch();
    auto *screen = dynamic_cast<QZVAppProfileViewController *>(tabs->appProfileScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->view()->frame(), tabs->view()->bounds());
    turnTo(screen, 3);
    tapView(screen->experienceButton());
    advance(0.1);
    // A QPointer turns null if the view is deleted, so the later check passes whether the view is
    // gone or only detached.
    QPointer<ui::View> introduction = screen->view();
    // At 0.1 s into the fade the alpha lies strictly between 0 and 1, and the view is still
    // attached.
    EXPECT_GT(introduction->presentationAlpha(), 0);
    EXPECT_LT(introduction->presentationAlpha(), 1);
    EXPECT_TRUE(introduction->superview());
    advance(0.2);
    EXPECT_TRUE(!introduction || !introduction->superview());
    // A tap on tab item 3 selecting tab 3 shows that nothing covers the tabs after the fade.
    tapView(tabs->customTabBarItems().at(3));
    settle();
    EXPECT_EQ(tabs->selectedIndex(), 3);

    // The next launch shows no introduction.
    BaseTabBarController *again = launch();
    // The first launch's tap must be remembered, so a second tab bar controller gets no
    // introduction.
    EXPECT_EQ(again->appProfileScreen(), nullptr);
}

TEST_F(IntroductionTest, AnInterruptedFadeStillRemovesTheIntroduction)
{
    // Cutting the fade short by removing its animations must still detach the introduction and
    // leave the tabs working.
    BaseTabBarController *tabs = launch();
    QZVAppProfileScreen *screen = tabs->appProfileScreen();
    ASSERT_NE(screen, nullptr);
    QPointer<ui::View> introduction = screen->view();
    screen->destroyAnimated(true);
    advance(0.1);
    introduction->removeAllAnimations();
    advance(0.1);
    EXPECT_TRUE(!introduction || !introduction->superview());
    tapView(tabs->customTabBarItems().at(3));
    settle();
    EXPECT_EQ(tabs->selectedIndex(), 3);
}

} // namespace
