/*
 * Checks a scroll view's paging, rubber band, animated offsets, wheel input, touch hand-off and
 * pull to refresh by driving touches and a test clock, then reading the content offset. Most tests
 * build the same pager, three 320-point pages whose offsets are 0, 320 and 640, with a
 * ScrollJournal as its delegate, so each test can also count the delegate calls that a gesture or
 * a change of content brings.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QWheelEvent>

using namespace ui;

namespace {

// Records what a scroll view tells its delegate.
struct ScrollJournal : ScrollViewDelegate {
    int scrolls = 0;
    int endedDecelerating = 0;
    int endedAnimation = 0;
    // One entry per drag that ends, holding whether the content goes on moving after it.
    QList<bool> endedDragging;
    void scrollViewDidScroll(ScrollView *) override { ++scrolls; }
    void scrollViewDidEndDragging(ScrollView *, bool decelerate) override { endedDragging << decelerate; }
    void scrollViewDidEndDecelerating(ScrollView *) override { ++endedDecelerating; }
    void scrollViewDidEndScrollingAnimation(ScrollView *) override { ++endedAnimation; }
};

class ScrollViewTest : public UiTestWorld
{
protected:
    // Three pages side by side, each with a label on it.
    ScrollView *pager()
    {
        auto *scroll = new ScrollView(QRectF(0, 0, 320, 400));
        scroll->setPagingEnabled(true);
        scroll->setContentSize(QSizeF(960, 400));
        for (int page = 0; page < 3; ++page) {
            auto *label = new Label(QRectF(320 * page, 0, 320, 400));
            label->setText(QStringLiteral("page %1").arg(page));
            scroll->addSubview(label);
        }
        // The journal is a fixture member, so it lasts as long as the test that uses the pager.
        scroll->setDelegate(&journal);
        window->addSubview(scroll);
        settle();
        return scroll;
    }

    ScrollJournal journal;
};

TEST_F(ScrollViewTest, SlowDragPastHalfAPageSnapsToTheNextPage)
{
    ScrollView *scroll = pager();
    // 200 points left is past half the 320-point page, so even slowly the pager snaps on to offset
    // 320 and still decelerates after the release.
    drag(QPointF(300, 200), QPointF(100, 200), 5, 0.05);
    EXPECT_EQ(journal.endedDragging, QList<bool>({true}));
    EXPECT_TRUE(scroll->isDecelerating());
    advance(0.15);
    const double midway = scroll->contentOffset().x();
    EXPECT_GT(midway, 200);
    EXPECT_LT(midway, 320);
    advance(0.2);
    // 0.35 seconds after the release the snap has ended exactly on the page.
    EXPECT_EQ(scroll->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(journal.endedDecelerating, 1);
    EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(ScrollViewTest, ShortDragSnapsBackUnlessFlicked)
{
    ScrollView *scroll = pager();
    drag(QPointF(200, 200), QPointF(150, 200), 5, 0.1);
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0)) << "50 points, slowly: back to the first page";

    drag(QPointF(200, 200), QPointF(150, 200), 5, 0.01);
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), QPointF(320, 0)) << "50 points in 50 ms is a flick";
}

TEST_F(ScrollViewTest, DragPastTheEdgeStretchesAndSpringsBack)
{
    ScrollView *scroll = pager();
    // The finger moves right on the first page, pulling the content past its left edge into
    // negative offsets.
    press(QPointF(100, 200));
    moveTo(QPointF(160, 200));
    moveTo(QPointF(300, 200));
    const double stretched = scroll->contentOffset().x();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200) << "the rubber band gives less than the finger moved";
    release(QPointF(300, 200));
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(journal.endedDecelerating, 1);

    scroll->setBounces(false);
    press(QPointF(100, 200));
    moveTo(QPointF(200, 200));
    EXPECT_EQ(scroll->contentOffset().x(), 0) << "without bouncing the content stops at the edge";
    release(QPointF(200, 200));
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsWithTheScrollingAnimationCall)
{
    ScrollView *scroll = pager();
    scroll->setContentOffset(QPointF(640, 0), true);
    // Right after an animated call the offset has not moved; the animation takes it there over the
    // following frames.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    advance(0.15);
    EXPECT_GT(scroll->contentOffset().x(), 0);
    advance(0.2);
    EXPECT_EQ(scroll->contentOffset(), QPointF(640, 0));
    EXPECT_EQ(journal.endedAnimation, 1);
    // An animated offset ends with the scrolling-animation call and not with the deceleration one.
    EXPECT_EQ(journal.endedDecelerating, 0);
    EXPECT_GT(journal.scrolls, 2) << "the content offset changes frame by frame";
}

// A pager whose last page goes away while it shows it moves to the page before, and its
// delegate hears the move; pages that stay in reach keep the offset.
TEST_F(ScrollViewTest, PagerThatLosesThePageItShowsMovesToItsLastPage)
{
    ScrollView *scroll = pager();
    scroll->setContentOffset(QPointF(640, 0));
    // Reset so that only moves brought by the content size changes are counted.
    journal.scrolls = 0;
    // 640 points wide leaves a largest offset of 640 - 320 = 320, so the pager showing offset 640
    // moves back one page.
    scroll->setContentSize(QSizeF(640, 400));
    EXPECT_EQ(scroll->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(journal.scrolls, 1);
    scroll->setContentSize(QSizeF(640, 200));
    EXPECT_EQ(scroll->contentOffset(), QPointF(320, 0)) << "no taller than the pager: the top stays";
    EXPECT_EQ(journal.scrolls, 1);
}

TEST_F(ScrollViewTest, WheelTurnsAPageLikeASwipe)
{
    ScrollView *scroll = pager();
    // One notch down, an angle delta of -120, sent straight to the scroll view; it turns one page
    // right as a leftward swipe would.
    QWheelEvent wheel(QPointF(100, 100), scroll->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll, &wheel);
    advance(0.5);
    EXPECT_EQ(scroll->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(journal.endedDecelerating, 1);
}

TEST_F(ScrollViewTest, DragThatStartsOnAButtonScrollsAndCancelsTheButton)
{
    ScrollView *scroll = pager();
    auto *button = new Button(QRectF(100, 150, 120, 60));
    int taps = 0, cancels = 0;
    button->addTarget(TouchUpInside, [&] { ++taps; });
    button->addTarget(TouchCancel, [&] { ++cancels; });
    scroll->addSubview(button);
    settle();
    // The finger lands on the button (the window finds it under the point) and moves left.
    drag(QPointF(210, 180), QPointF(10, 180), 5, 0.05);
    advance(1.0);
    // The button spans x 100 to 220, so the 200-point drag from x 210 turns the page, cancels the
    // button's touch once and fires no tap.
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(button->highlighted());
    EXPECT_EQ(scroll->contentOffset(), QPointF(320, 0));

    // On the second page the button, placed at x 100 to 220 on the first, lies out of sight, so
    // tapping it does nothing.
    tapView(button);
    EXPECT_EQ(taps, 0) << "the button scrolled out of sight";
}

TEST_F(ScrollViewTest, SidewaysDragOnAnInnerVerticalListMovesTheOuterPager)
{
    ScrollView *outer = pager();
    // The inner list covers the first page and scrolls up and down through 1200 points.
    auto *inner = new ScrollView(QRectF(0, 0, 320, 400));
    inner->setContentSize(QSizeF(320, 1200));
    outer->addSubview(inner);
    settle();
    drag(QPointF(300, 200), QPointF(100, 200), 5, 0.05);
    advance(1.0);
    EXPECT_EQ(outer->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(inner->contentOffset(), QPointF(0, 0));

    outer->setContentOffset(QPointF(0, 0));
    drag(QPointF(100, 300), QPointF(100, 100), 5, 0.2);
    EXPECT_EQ(outer->contentOffset(), QPointF(0, 0)) << "up and down belongs to the list";
    // The vertical drag moves the list by exactly the 200 points the finger went.
    EXPECT_EQ(inner->contentOffset().y(), 200);
}

TEST_F(ScrollViewTest, PullingDownFarEnoughStartsRefreshing)
{
    auto *scroll = new ScrollView(QRectF(0, 0, 320, 400));
    scroll->setContentSize(QSizeF(320, 800));
    window->addSubview(scroll);
    auto *refresh = new RefreshControl;
    refresh->setTitle(QStringLiteral("Pull down"), RefreshControl::Idle);
    refresh->setTitle(QStringLiteral("Release"), RefreshControl::Pulling);
    refresh->setTitle(QStringLiteral("Loading"), RefreshControl::Refreshing);
    int actions = 0;
    refresh->addTarget(ValueChanged, [&] { ++actions; });
    scroll->setRefreshControl(refresh);
    settle();

    press(QPointF(100, 50));
    moveTo(QPointF(100, 100));
    // 50 points of pull is not yet enough to arm the refresh; 350 points is.
    EXPECT_EQ(refresh->refreshState(), RefreshControl::Idle);
    moveTo(QPointF(100, 400));
    EXPECT_EQ(refresh->refreshState(), RefreshControl::Pulling);
    release(QPointF(100, 400));
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(actions, 1);
    advance(1.0);
    // While refreshing, the content rests with the header's height showing above its top, until
    // endRefreshing lets it go back to 0.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, -RefreshControl::headerHeight)) << "the header stays in sight";
    refresh->endRefreshing();
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(refresh->refreshState(), RefreshControl::Idle);
}

} // namespace
