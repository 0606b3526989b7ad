/*
 * Checks the Scheduler singleton in two modes. In virtual time the fixture's advance moves the
 * clock and runs whatever falls due; in real time the scheduler runs on the Qt event loop. The
 * virtual-time tests cover due order with ties kept in queuing order, repeating tasks and cancel,
 * tasks queued from inside tasks, tasks tied to a QObject context, the Timer wrapper and
 * MainQueue. Two tests move the wall clock with Clock::advance outside advance: they expect a
 * single clockJumped report while pending tasks keep counting elapsed time rather than wall time.
 * The real-time tests switch with useRealTime and wait on the event loop with QTest::qWaitFor.
 */
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/Timer.h"
#include "platform/MainQueue.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "support/WanderingClock.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QObject>

#include <algorithm>
#include <memory>
#include <vector>

class SchedulerTest : public TestWorld
{
};

TEST_F(SchedulerTest, TasksRunInDueOrderWithTheClockAtTheirDueTime)
{
    std::vector<std::pair<int, double>> runs;
    auto &scheduler = Scheduler::instance();
    const double start = Clock::now();
    // Two tasks share the 1 s due time; the assertions expect them in queuing order, labelled 1
    // then 2, and both ahead of the 3 s task.
    scheduler.scheduleOnce(3.0, [&] { runs.push_back({3, Clock::now() - start}); });
    scheduler.scheduleOnce(1.0, [&] { runs.push_back({1, Clock::now() - start}); });
    scheduler.scheduleOnce(1.0, [&] { runs.push_back({2, Clock::now() - start}); });
    // At 2.5 s both 1 s tasks have run and the 3 s one has not; the clock stops at the requested
    // 2.5, not at the last due time.
    advance(2.5);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_EQ(runs[1].first, 2);
    // Clock::now inside a task reads exactly its due time, 1.0, not the end of the advance.
    EXPECT_DOUBLE_EQ(runs[0].second, 1.0);
    EXPECT_DOUBLE_EQ(Clock::now() - start, 2.5);
    advance(0.5);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_DOUBLE_EQ(runs[2].second, 3.0);
}

TEST_F(SchedulerTest, RepeatingTaskRunsEveryIntervalUntilCancelled)
{
    int count = 0;
    auto &scheduler = Scheduler::instance();
    // With a 600 s interval, 1800 s of advance gives runs at 600, 1200 and 1800, hence a count of
    // 3.
    const auto id = scheduler.scheduleRepeating(600, [&] { ++count; });
    advance(1800);
    EXPECT_EQ(count, 3);
    // After cancel a further 1800 s adds no runs, and the id no longer counts as pending.
    scheduler.cancel(id);
    advance(1800);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(scheduler.isPending(id));
}

TEST_F(SchedulerTest, TaskScheduledByATaskRunsWithinTheSameAdvance)
{
    std::vector<double> times;
    const double start = Clock::now();
    Scheduler::instance().scheduleOnce(1.0, [&] {
        times.push_back(Clock::now() - start);
        // Queued at the 1 s mark with a 1 s delay, so due at 2 s, still inside the same 5 s
        // advance; the expected 2.0 shows the delay counts from the moment of queuing.
        Scheduler::instance().scheduleOnce(1.0, [&] { times.push_back(Clock::now() - start); });
    });
    advance(5);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[1], 2.0);
}

TEST_F(SchedulerTest, TaskIsDroppedWhenItsContextGoesAway)
{
    bool ran = false;
    auto context = std::make_unique<QObject>();
    // The third argument ties the task to a QObject; deleting that object before the due time
    // drops the task, and the test expects the lambda not to run.
    Scheduler::instance().scheduleOnce(1.0, [&] { ran = true; }, context.get());
    context.reset();
    advance(2);
    EXPECT_FALSE(ran);
}

TEST_F(SchedulerTest, TimerMemberFiresAndInvalidates)
{
    int count = 0;
    Timer timer;
    // Repeating every 30 s, so 90 s gives three firings; invalidate then stops it and isValid
    // turns false.
    timer.start(30, true, [&] { ++count; });
    EXPECT_TRUE(timer.isValid());
    advance(90);
    EXPECT_EQ(count, 3);
    timer.invalidate();
    EXPECT_FALSE(timer.isValid());
    advance(90);
    EXPECT_EQ(count, 3);

    Timer once;
    // A non-repeating timer fires once at 5 s and then reports itself invalid without a call to
    // invalidate.
    once.start(5, false, [&] { ++count; });
    advance(5);
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(once.isValid());
}

TEST_F(SchedulerTest, MainQueueWorkRunsWhenTimeAdvances)
{
    bool ran = false;
    // async does not run the work at once; even a zero-length advance lets the queue drain.
    MainQueue::async([&] { ran = true; });
    EXPECT_FALSE(ran);
    advance(0);
    EXPECT_TRUE(ran);
}

TEST_F(SchedulerTest, AClockMovedOutsideAdvanceIsReportedAndTimersKeepCountingElapsedTime)
{
    auto &scheduler = Scheduler::instance();
    std::vector<double> jumps;
    QObject receiver;
    QObject::connect(&scheduler, &Scheduler::clockJumped, &receiver, [&](double seconds) { jumps.push_back(seconds); });
    double ranAt = 0;
    // Queued at the start time with 600 s to run. 100 s of advance, a 3600 s wall jump and 400 s
    // more make 500 s elapsed, so it waits; the next 100 s complete it at start + 3600 + 600 on
    // the wall clock.
    scheduler.scheduleOnce(600, [&] { ranAt = Clock::now(); });
    advance(100);
    EXPECT_TRUE(jumps.empty());

    // The machine sleeps an hour: the wall clock moves on, a timer does not count it.
    Clock::advance(3600);
    // The jump is noticed during this advance and reported once, with its size in seconds.
    advance(400);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_DOUBLE_EQ(jumps.front(), 3600);
    EXPECT_EQ(ranAt, 0);
    advance(100);
    EXPECT_DOUBLE_EQ(ranAt, defaultStartTime + 3600 + 600);
    // A further advance brings no second report of the same jump.
    advance(1);
    EXPECT_EQ(jumps.size(), 1u);
}

TEST_F(SchedulerTest, ATaskQueuedJustAfterAClockJumpRunsAfterItsOwnDelay)
{
    auto &scheduler = Scheduler::instance();
    std::vector<double> jumps;
    QObject receiver;
    QObject::connect(&scheduler, &Scheduler::clockJumped, &receiver, [&](double seconds) { jumps.push_back(seconds); });
    double earlierRanAt = 0;
    double laterRanAt = 0;
    scheduler.scheduleOnce(600, [&] { earlierRanAt = Clock::now(); });

    // The clock is set a day forward; the next task is queued before any timer noticed.
    Clock::advance(86400);
    // Queued after the jump but before any timer ran; its 0.5 s counts from the jumped clock, so
    // it runs at start + 86400 + 0.5.
    scheduler.scheduleOnce(0.5, [&] { laterRanAt = Clock::now(); });
    EXPECT_TRUE(jumps.empty()); // told from the event loop, not inside the queuing
    advance(0.5);
    EXPECT_DOUBLE_EQ(laterRanAt, defaultStartTime + 86400 + 0.5);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_DOUBLE_EQ(jumps.front(), 86400);

    // The task queued before the jump still counts its 600 s of elapsed time.
    advance(599);
    // 0.5 + 599 = 599.5 s have elapsed since the 600 s task was queued, so it still waits; the
    // next 0.5 s completes it.
    EXPECT_EQ(earlierRanAt, 0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(earlierRanAt, defaultStartTime + 86400 + 600);
    EXPECT_EQ(jumps.size(), 1u);
}

TEST_F(SchedulerTest, TasksQueuedByARunningTaskSeeNoJump)
{
    auto &scheduler = Scheduler::instance();
    int jumps = 0;
    QObject receiver;
    QObject::connect(&scheduler, &Scheduler::clockJumped, &receiver, [&] { ++jumps; });
    std::vector<double> times;
    // The first task runs at 3600 and queues a 10 s task due at 3610, ahead of the 3620 task. Only
    // advance moves the clock here, so no jump is reported, although the inner task is queued at a
    // clock far past the start.
    scheduler.scheduleOnce(3600, [&] {
        times.push_back(Clock::now());
        scheduler.scheduleOnce(10, [&] { times.push_back(Clock::now()); });
    });
    scheduler.scheduleOnce(3620, [&] { times.push_back(Clock::now()); });
    advance(4000);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[1], defaultStartTime + 3610);
    EXPECT_DOUBLE_EQ(times[2], defaultStartTime + 3620);
    EXPECT_EQ(jumps, 0);
}

TEST(SchedulerRealTime, OneShotRunsOnTheEventLoop)
{
    auto &scheduler = Scheduler::instance();
    scheduler.useRealTime();
    bool ran = false;
    // Due after 10 ms; qWaitFor spins the event loop until the flag is set or 10 s pass.
    scheduler.scheduleOnce(0.01, [&] { ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 10000)); // seconds: a busy machine may hold the loop back
}

// In real time as in virtual time, tasks run in order of due time, and tasks due together in
// the order they were queued: whether the wall clock ticks between the scheduler's readings
// of it, or its user sets it back and forth while the tasks wait.
TEST(SchedulerRealTime, TasksRunInDueOrderWhateverTheWallClockDoes)
{
    // amplitude is in seconds; the log check below expects a jump report only for the case above 2
    // s.
    struct Case {
        const char *what;
        double amplitude;
    };
    const Case cases[] = {
        {"a clock that ticks between two readings", 0.2},
        {"a clock its user sets an hour either way", 3600},
    };
    auto &scheduler = Scheduler::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        WanderingClock clock(c.amplitude);
        scheduler.useRealTime();
        std::vector<int> order;
        // Ten tasks at 0.3 s are queued before five at 0.1 s. The expected order, 10 to 14 then 0
        // to 9, means an earlier due time wins over queuing order and ties keep queuing order.
        for (int task = 0; task < 10; ++task)
            scheduler.scheduleOnce(0.3, [&order, task] { order.push_back(task); });
        for (int task = 10; task < 15; ++task)
            scheduler.scheduleOnce(0.1, [&order, task] { order.push_back(task); });
        // Seconds: a busy machine may hold the loop back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() >= 15; }, 10000)) << "every task ran";
        EXPECT_EQ(order, (std::vector<int>{10, 11, 12, 13, 14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(log.contains(QStringLiteral("Scheduler: the wall clock jumped")), c.amplitude > 2)
            << "the scheduler tells of a clock set by its user, not of one that ticks";
        // Clears anything left over so it cannot run into the next case.
        scheduler.cancelAll();
    }
}

TEST(SchedulerRealTime, ATaskWeeksAwayIsCountedInPartsAndNotRunEarly)
{
    auto &scheduler = Scheduler::instance();
    scheduler.useRealTime();
    bool ran = false;
    // A 30-day delay. The check below expects an active child QTimer of the scheduler with a
    // one-day interval, 86400 × 1000 ms, rather than one timer for the whole span.
    const Scheduler::TaskId id = scheduler.scheduleOnce(30 * 86400.0, [&] { ran = true; });
    const QList<QTimer *> timers = scheduler.findChildren<QTimer *>();
    EXPECT_TRUE(std::any_of(timers.begin(), timers.end(),
                            [](QTimer *timer) { return timer->isActive() && timer->interval() == 86400 * 1000; }))
        << "a timer counts the first day";
    // After 50 ms of event processing the task must still be pending and unrun.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(scheduler.isPending(id));
    // Cancelled so the long task does not stay in the singleton after the test.
    scheduler.cancel(id);
}
