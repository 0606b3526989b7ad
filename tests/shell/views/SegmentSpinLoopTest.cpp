/*
 * Tests three shell views inside the fixture's simulated window: a segmented picker, an icon that
 * flips between two faces, and a button that steps through a list of images. Each test builds a
 * view, adds it to the window and settles layout. It then drives taps and time advances, and
 * checks frames, label highlights and the delegate calls that the small listener structs record.
 * The segment fixture owns one shared listener that every view it makes reports to, so a test that
 * builds several views resets the listener first.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "shell/views/BOLoopButton.h"
#include "shell/views/QZVSegmentView.h"
#include "shell/views/QZVSegmentViewDelegate.h"
#include "shell/views/QZVSpinIconView.h"
#include "shell/views/QZVSpinIconViewDelegate.h"

#include <gtest/gtest.h>

namespace {

// Records each delegate call in order: changed gets an index when a tap picks a new segment, and
// reselected gets one when a tap lands on the segment already selected.
struct SegmentListener : QZVSegmentViewDelegate {
    QList<quint64> changed;
    QList<quint64> reselected;
    void segmentedViewValueChanged(QZVSegmentView *, quint64 index) override { changed << index; }
    void segmentedViewSelectedCurrentSegment(QZVSegmentView *, quint64 index) override { reselected << index; }
};

// Counts the start and completion callbacks, so a test can check that a spin starts once and
// completes only when its animation ends.
struct SpinListener : QZVSpinIconViewDelegate {
    int started = 0;
    int completed = 0;
    void spinIconViewSpinAnimationWillStart(QZVSpinIconView *) override { ++started; }
    void spinIconViewSpinAnimationDidComplete(QZVSpinIconView *) override { ++completed; }
};

class SegmentSpinLoopTest : public UiTestWorld
{
protected:
    // A three-segment view, 300 x 30, on screen at (10, 100).
    QZVSegmentView *makeSegments(bool touchCurrent)
    {
        // The last argument decides whether a tap on the current segment is reported through
        // segmentedViewSelectedCurrentSegment, as TapsSelectAndReportSegments checks for both
        // values.
        auto *view = new QZVSegmentView(QRectF(10, 100, 300, 30), Qt::white,
                                        {QStringLiteral("Once"), QStringLiteral("Daily"), QStringLiteral("Workdays")},
                                        QFont(), Qt::gray, Qt::white, Qt::blue, 1, 4, touchCurrent);
        view->setDelegate(&listener);
        window->addSubview(view);
        // Layout has to run before the checks, because the first label is only highlighted after
        // the first layout.
        settle();
        return view;
    }

    // Returns one flag per title label in label order, so position i answers for segment i.
    QList<bool> highlights(QZVSegmentView *view) const
    {
        QList<bool> flags;
        for (const ui::Label *label : view->titleLabels())
            flags << label->highlighted();
        return flags;
    }

    // The views keep a pointer to this listener, so it lives as long as the fixture.
    SegmentListener listener;
};

TEST_F(SegmentSpinLoopTest, SegmentsSplitTheWidthWithCentredSeparators)
{
    // Worked layout: a width of 300 split over 3 segments gives 100 each, so the labels sit at x
    // 0, 100 and 200. Separators 1 wide are centred on the boundaries 100 and 200, at x 99.5 and
    // 199.5, and the indicator covers segment 0.
    auto *view = new QZVSegmentView(QRectF(0, 0, 300, 30), Qt::white,
                                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QFont(),
                                    Qt::gray, Qt::white, Qt::blue, 1, 4, false);
    EXPECT_EQ(highlights(view), (QList<bool>{false, false, false})); // nothing before the first layout
    window->addSubview(view);
    settle();
    QList<double> labelX;
    for (const ui::Label *label : view->titleLabels())
        labelX << label->frame().x();
    EXPECT_EQ(labelX, (QList<double>{0, 100, 200}));
    ASSERT_EQ(view->separatorLines().size(), 2);
    EXPECT_EQ(view->separatorLines().at(0)->frame(), QRectF(99.5, 0, 1, 30));
    EXPECT_EQ(view->separatorLines().at(1)->frame(), QRectF(199.5, 0, 1, 30));
    EXPECT_EQ(view->indicatorBar()->frame(), QRectF(0, 0, 100, 30));
    EXPECT_EQ(highlights(view), (QList<bool>{true, false, false}));
}

TEST_F(SegmentSpinLoopTest, SetterIgnoresIndexesOutOfRangeAndTellsNobody)
{
    QZVSegmentView *view = makeSegments(false);
    // With three segments the valid indexes are 0 to 2, so 3 is dropped and the selection stays at
    // 0.
    view->setSelectedSegmentIndex(3);
    EXPECT_EQ(view->selectedSegmentIndex(), 0u);
    view->setSelectedSegmentIndex(2);
    EXPECT_EQ(view->selectedSegmentIndex(), 2u);
    EXPECT_EQ(highlights(view), (QList<bool>{false, false, true}));
    // Segment 2 starts at 2 x 100 = 200.
    EXPECT_EQ(view->indicatorBar()->frame(), QRectF(200, 0, 100, 30));
    EXPECT_TRUE(listener.changed.isEmpty());
    // A new layout keeps the selection.
    view->setFrame(QRectF(10, 100, 150, 30));
    settle();
    EXPECT_EQ(view->indicatorBar()->frame(), QRectF(100, 0, 50, 30));
}

TEST_F(SegmentSpinLoopTest, TapsSelectAndReportSegments)
{
    struct Case {
        bool touchCurrent;
        QList<quint64> reselected;
    };
    // With touchCurrent false a repeated tap reports nothing; with true it reports index 1 once.
    for (const Case &c : {Case{false, {}}, Case{true, {1}}}) {
        // The listener is shared, so it is reset before each case.
        listener = SegmentListener();
        QZVSegmentView *view = makeSegments(c.touchCurrent);
        // The view spans x 10 to 310 in the window, so segment 1 covers 110 to 210, and 160 falls
        // inside it; y 115 lies within 100 to 130.
        tap(QPointF(10 + 150, 115)); // the middle segment
        EXPECT_EQ(listener.changed, QList<quint64>{1});
        EXPECT_EQ(view->selectedSegmentIndex(), 1u);
        EXPECT_EQ(highlights(view), (QList<bool>{false, true, false}));
        EXPECT_EQ(view->indicatorBar()->frame(), QRectF(100, 0, 100, 30));
        tap(QPointF(10 + 150, 115)); // again
        // Tapping the already selected segment adds no second value change.
        EXPECT_EQ(listener.changed, QList<quint64>{1});
        EXPECT_EQ(listener.reselected, c.reselected);
        // The next case builds a new view at the same place in the window.
        delete view;
    }
}

TEST_F(SegmentSpinLoopTest, SpinFlipsOnceAndIgnoresASecondCall)
{
    auto *primary = new ui::View;
    auto *secondary = new ui::View;
    // The size argument 20 gives a 40 x 40 frame, and the primary view is sized to match, as
    // checked below.
    auto *icon = new QZVSpinIconView(Qt::white, 20, primary, secondary, 1.0);
    window->addSubview(icon);
    SpinListener spins;
    icon->setDelegate(&spins);
    EXPECT_EQ(icon->frame(), QRectF(0, 0, 40, 40));
    EXPECT_EQ(primary->frame(), QRectF(0, 0, 40, 40));
    // The primary view's container is the topmost subview and the secondary's the lowest, so the
    // primary shows first.
    EXPECT_EQ(primary->superview(), icon->subviews().last());
    EXPECT_EQ(secondary->superview(), icon->subviews().first());

    icon->spin();
    // This second call comes while the first spin is running and is ignored, so started stays at
    // 1.
    icon->spin();
    EXPECT_EQ(spins.started, 1);
    // The duration given to the constructor is 1.0: at 0.9 s the flip is still running, and at 1.1
    // s it has completed.
    advance(0.9);
    EXPECT_EQ(spins.completed, 0);
    EXPECT_TRUE(icon->isSpinning());
    advance(0.2);
    EXPECT_EQ(spins.completed, 1);
    EXPECT_FALSE(icon->isSpinning());
    // The last subview holds the primary view (see above), so hiding it uncovers the secondary
    // view.
    EXPECT_TRUE(icon->subviews().last()->hidden()); // the secondary view shows
}

TEST_F(SegmentSpinLoopTest, InterruptedSpinStaysLockedAndSendsNothing)
{
    auto *icon = new QZVSpinIconView(Qt::white, 20, new ui::View, new ui::View, 1.0);
    window->addSubview(icon);
    SpinListener spins;
    icon->setDelegate(&spins);
    icon->spin();
    // Once the view is off the window, even 2 s of time gives no completion callback, and
    // isSpinning stays true.
    icon->removeFromSuperview(); // leaving the window interrupts the flip
    advance(2);
    EXPECT_EQ(spins.completed, 0);
    EXPECT_TRUE(icon->isSpinning());
    delete icon;
}

TEST_F(SegmentSpinLoopTest, LoopButtonCyclesItsImagesBeforeItsTargetsRun)
{
    // The frame spans 20 to 64, so a tap at (42, 42) hits its centre.
    auto *button = new BOLoopButton(QRectF(20, 20, 44, 44));
    window->addSubview(button);
    QList<ui::Image> images;
    // Each image is a single solid colour, so pixel (0, 0) tells which image is showing.
    for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage pixels(4, 4, QImage::Format_ARGB32);
        pixels.fill(colour);
        images << ui::Image(pixels);
    }
    button->setLoopImages(images);
    settle();
    QList<quint64> seen;
    // The target reads the index after the image has moved on: starting from 0, three taps give 1,
    // 2 and then 0 as it wraps.
    button->addTarget(ui::TouchUpInside, [&] { seen << button->currentIndex(); });
    EXPECT_EQ(button->currentImage().bitmap().pixelColor(0, 0), QColor(Qt::red));
    for (int i = 0; i < 3; ++i) {
        tap(QPointF(42, 42));
        advance(0.5); // apart, so that they are single taps
    }
    EXPECT_EQ(seen, (QList<quint64>{1, 2, 0}));
    // switchState moves on one step without a tap, from index 0 to 1, which is green.
    button->switchState();
    EXPECT_EQ(button->currentImage().bitmap().pixelColor(0, 0), QColor(Qt::green));
    // Resetting goes back to index 0 and the first image.
    button->resetButtomImage();
    EXPECT_EQ(button->currentIndex(), 0u);
    EXPECT_EQ(button->currentImage().bitmap().pixelColor(0, 0), QColor(Qt::red));
    // Without images the index still moves on and no image shows.
    button->setLoopImages({});
    // With an empty list the index still moves from 0 to 1.
    button->switchState();
    EXPECT_EQ(button->currentIndex(), 1u);
    EXPECT_TRUE(button->currentImage().isNull());
}

} // namespace
