/*
 * Tests an image view's frame animation and the screen size that new windows and view controllers
 * take. The FrameAnimationTest fixture puts a 4 by 4 view in the window, showing a black still
 * image and holding red, green and blue frames. Each test then moves the test clock with advance()
 * and checks which picture is shown and drawn. A run is started with startAnimating() and ends by
 * stopAnimating(), by its repeat count running out, by new frames being set, or by the view being
 * deleted. ScreenSizeTest sets a size with Window::setScreenSize and then builds a fresh window
 * and view controller to see it applied.
 */
#include "ui/UiTestSupport.h"

#include "platform/Scheduler.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

namespace {

// Each frame is one flat colour, so shownFrame() and sampled pixels can tell the frames apart.
ui::Image solidFrame(const QColor &color)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(color);
    return ui::Image(pixels);
}

// After SetUp the view sits settled in the window, so frame n of any run is frames.at(n).
class FrameAnimationTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        view = new ui::ImageView(QRectF(0, 0, 4, 4));
        view->setImage(still);
        view->setAnimationImages(frames);
        window->addSubview(view);
        settle();
    }

    // The index of the frame shown, -1 for the still image.
    int shownFrame() const
    {
        const ui::Image shown = view->shownImage();
        for (int i = 0; i < frames.size(); ++i)
            if (shown.isSameImage(frames.at(i)))
                return i;
        // -2 marks a picture that is neither a frame nor the still image, so a wrong picture can
        // never pass as -1.
        return shown.isSameImage(still) ? -1 : -2;
    }

    const ui::Image still = solidFrame(Qt::black);
    const QList<ui::Image> frames{solidFrame(Qt::red), solidFrame(Qt::green), solidFrame(Qt::blue)};
    ui::ImageView *view = nullptr;
};

TEST_F(FrameAnimationTest, FramesFollowTheClockForEver)
{
    view->setAnimationDuration(0.3);
    EXPECT_FALSE(view->isAnimatingImages());
    EXPECT_EQ(shownFrame(), -1);
    view->startAnimating();
    EXPECT_TRUE(view->isAnimatingImages());
    struct Moment {
        double step;
        int frame;
    };
    // With 0.3 s over three frames, each frame lasts 0.1 s. The running totals are 0, 0.05, 0.1,
    // 0.2, 0.3, 0.55 and 10.55. So 0.3 wraps to frame 0, 0.55 lies 0.25 into its pass (frame 2),
    // and 10.55 lies 0.05 into the 36th pass (frame 0).
    const Moment moments[] = {{0, 0}, {0.05, 0}, {0.05, 1}, {0.1, 2}, {0.1, 0}, {0.25, 2}, {10.0, 0}};
    double elapsed = 0;
    for (const Moment &moment : moments) {
        advance(moment.step);
        elapsed += moment.step;
        EXPECT_EQ(shownFrame(), moment.frame) << "after " << elapsed << " s";
    }
    EXPECT_TRUE(view->isAnimatingImages()) << "repeat count 0 runs until stopped";
    EXPECT_EQ(view->renderedImage().pixelColor(1, 1), QColor(Qt::red)) << "the frame is what is drawn";
    view->stopAnimating();
    EXPECT_FALSE(view->isAnimatingImages());
    EXPECT_EQ(shownFrame(), -1);
    EXPECT_EQ(view->renderedImage().pixelColor(1, 1), QColor(Qt::black));
}

TEST_F(FrameAnimationTest, RepeatCountEndsOnTheStillImage)
{
    view->setAnimationDuration(0.3);
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    // Two passes of 0.3 s end at 0.6 s. So 0.55 is 0.25 into the second pass, and the following
    // 0.1 s takes the run past its end.
    advance(0.55);
    EXPECT_EQ(shownFrame(), 2) << "last frame of the second pass";
    advance(0.1);
    EXPECT_EQ(shownFrame(), -1);
    EXPECT_FALSE(view->isAnimatingImages());
    // A run that has ended must leave nothing queued: another second of time may not change the
    // scheduler's count.
    const int pending = Scheduler::instance().pendingCount();
    advance(1);
    EXPECT_EQ(Scheduler::instance().pendingCount(), pending);

    view->setAnimationRepeatCount(1);
    view->startAnimating();
    advance(0.25);
    EXPECT_EQ(shownFrame(), 2);
    advance(0.05);
    EXPECT_EQ(shownFrame(), -1) << "a second run starts from the first frame again";
}

TEST_F(FrameAnimationTest, DefaultDurationAndChangesThatStop)
{
    view->startAnimating(); // no duration: a thirtieth of a second a frame
    // One thirtieth of a second plus a millisecond is just past the first frame's end.
    advance(1.0 / 30 + 0.001);
    EXPECT_EQ(shownFrame(), 1);
    view->setAnimationImages({solidFrame(Qt::white)});
    EXPECT_FALSE(view->isAnimatingImages()) << "new frames stop a run";
    EXPECT_EQ(shownFrame(), -1);

    view->setAnimationImages({});
    view->startAnimating();
    EXPECT_FALSE(view->isAnimatingImages()) << "nothing to play";

    view->setAnimationImages(frames);
    view->startAnimating();
    delete view; // a running view may go away
    view = nullptr;
    // The clock runs on after the view is gone; the test only requires that this goes through.
    advance(1);
}

class ScreenSizeTest : public UiTestWorld
{
};

TEST_F(ScreenSizeTest, ReachesWindowsAndScreens)
{
    for (const QSizeF size : {QSizeF(320, 480), QSizeF(375, 667)}) {
        ui::Window::setScreenSize(size);
        ui::Window screen;
        EXPECT_EQ(screen.frame(), QRectF(QPointF(0, 0), size));
        ui::ViewController controller;
        EXPECT_EQ(controller.view()->frame().size(), size);
    }
    // A zero width makes the size empty, so the last size accepted by the loop, 375 by 667, stays
    // in force.
    ui::Window::setScreenSize(QSizeF(0, 100));
    EXPECT_EQ(ui::Window::screenBounds().size(), QSizeF(375, 667)) << "an empty size is refused";
}

} // namespace
