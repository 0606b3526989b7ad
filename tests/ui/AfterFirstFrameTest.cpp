/*
 * Tests that a step queued with runAfterLaunchFrame waits until a key window is shown and has
 * painted, and that it is dropped if its context object is destroyed first. The fixture puts the
 * shared Scheduler on real time for each test and returns it to virtual time at teardown, because
 * the tests depend on actual paint events from the event loop. waitFor polls that loop with a
 * ten-second ceiling.
 */
#include "support/TestWorld.h"

#include "platform/Scheduler.h"
#include "platform/ui/AfterFirstFrame.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>

#include <memory>

namespace {

// Launch steps left for after the first frame, in real time: nothing runs before the window
// is shown and has drawn.
class AfterFirstFrameTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Real time is used because the step depends on actual paint events, which advancing
        // virtual time does not deliver.
        Scheduler::instance().useRealTime();
    }
    void TearDown() override
    {
        // Virtual time is restored at defaultStartTime before the base teardown, so later tests
        // start from the usual clock.
        Scheduler::instance().useVirtualTime(defaultStartTime);
        TestWorld::TearDown();
    }

    // Runs the event loop until `done` holds or a generous time has passed.
    static void waitFor(const std::function<bool()> &done)
    {
        // QDeadlineTimer counts in milliseconds, so a step that never runs fails the check after
        // ten seconds instead of hanging the run.
        const QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(10);
    }
};

// Notes the window's paint events.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        // Returning false lets the paint reach the window; the filter only records that it
        // happened.
        return false;
    }
};

TEST_F(AfterFirstFrameTest, ALaunchStepWaitsForTheKeyWindowsFirstFrame)
{
    // Precondition: no key window is left over from an earlier test, otherwise the step could run
    // against that window.
    ASSERT_EQ(ui::Window::keyWindow(), nullptr);
    ui::Window window;
    PaintWatch watch;
    window.installEventFilter(&watch);
    QObject context;
    bool ran = false;
    bool paintedFirst = false;
    ui::AfterFirstFrame::runAfterLaunchFrame(&context, [&] {
        ran = true;
        // This records whether a paint had already been seen when the step ran, which is what
        // proves the order.
        paintedFirst = watch.painted;
    });
    // The loop runs for 200 ms with no window shown, giving the step a chance to run too early.
    QTest::qWait(200);
    EXPECT_FALSE(ran) << "no window is shown yet";

    window.makeKeyAndVisible();
    waitFor([&] { return ran; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(paintedFirst) << "the step ran before the window's first frame";
}

TEST_F(AfterFirstFrameTest, ALaunchStepWhoseContextGoesIsDropped)
{
    ASSERT_EQ(ui::Window::keyWindow(), nullptr);
    ui::Window window;
    auto context = std::make_unique<QObject>();
    bool ran = false;
    ui::AfterFirstFrame::runAfterLaunchFrame(context.get(), [&] { ran = true; });
    // The context is destroyed before any window appears, so the step must not run even after the
    // first frame.
    context.reset();
    window.makeKeyAndVisible();
    QTest::qWait(300);
    EXPECT_FALSE(ran);
}

} // namespace
