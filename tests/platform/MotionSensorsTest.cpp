/*
 * Tests the motion layer against the process-wide simulated sensor source, with the fixture's
 * advance() moving the clock that fires deliveries. An operation queue must run its work one item
 * at a time, in order, on a worker thread. A pedometer reports step totals that run from its start
 * date and stop after it is stopped. A motion manager delivers one accelerometer sample per
 * interval to the queue it was given, and it can be started from a worker thread. Both sensors can
 * be reported as unavailable.
 */
#include "platform/Clock.h"
#include "platform/motion/MotionManager.h"
#include "platform/motion/OperationQueue.h"
#include "platform/motion/Pedometer.h"
#include "platform/motion/SimulatedMotion.h"
#include "support/TestWorld.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <atomic>

class MotionSensorsTest : public TestWorld
{
protected:
    // Every test drives steps, samples and availability through this one shared object.
    static SimulatedMotion &motion() { return SimulatedMotion::shared(); }
};

TEST_F(MotionSensorsTest, OperationQueueRunsWorkInOrderOffTheMainThread)
{
    auto queue = std::make_shared<OperationQueue>();
    QList<int> order;
    // Starts true and is and-ed with each operation's check, so a single run on the main thread
    // leaves it false. It is atomic because the worker writes it and the main thread reads it.
    std::atomic<bool> offMain{true};
    for (int i = 0; i < 50; ++i) {
        queue->addOperation([&, i] {
            order.append(i); // one operation at a time, so no lock is needed
            offMain = offMain && QThread::currentThread() != qApp->thread();
        });
    }
    // Blocks until all 50 operations have run, so order is complete before the main thread reads
    // it.
    queue->waitUntilAllOperationsAreFinished();
    ASSERT_EQ(order.size(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order.at(i), i);
    EXPECT_TRUE(offMain);
}

TEST_F(MotionSensorsTest, PedometerReportsRunningTotalsSinceItsStartDate)
{
    Pedometer pedometer;
    QMutex mutex;
    QList<PedometerData> reports;
    bool offMain = true;

    // These 500 steps fall at defaultStartTime, and advance(1) puts the start date one second
    // later. That is why the second report starts at defaultStartTime + 1.
    motion().walk(500); // before the start: not counted
    advance(1);
    // The handler runs off the main thread, so the shared list and flag are touched only under the
    // mutex. A delivery without data is skipped.
    pedometer.startPedometerUpdatesFromDate(Clock::now(), [&](const std::optional<PedometerData> &data, const QString &) {
        QMutexLocker locker(&mutex);
        offMain = offMain && QThread::currentThread() != qApp->thread();
        if (data)
            reports.append(*data);
    });
    motion().walk(30);
    advance(60);
    motion().walk(12);
    motion().waitForDeliveries();

    QMutexLocker locker(&mutex);
    // Two walks give two reports with running totals: 30, then 30 + 12 = 42. The second report
    // ends at 1 + 60 = 61 seconds past defaultStartTime.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.at(0).numberOfSteps, 30);
    EXPECT_EQ(reports.at(1).numberOfSteps, 42);
    EXPECT_DOUBLE_EQ(reports.at(1).startDate, defaultStartTime + 1);
    EXPECT_DOUBLE_EQ(reports.at(1).endDate, defaultStartTime + 61);
    EXPECT_TRUE(offMain);
    // Released so any delivery caused by the walk after stopping can take the mutex instead of
    // waiting on it.
    locker.unlock();

    pedometer.stopPedometerUpdates();
    EXPECT_FALSE(pedometer.isRunning());
    motion().walk(5);
    motion().waitForDeliveries();
    locker.relock();
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(MotionSensorsTest, AccelerometerSamplesEveryIntervalToTheGivenQueue)
{
    MotionManager manager;
    ASSERT_TRUE(manager.isAccelerometerAvailable());
    auto queue = std::make_shared<OperationQueue>();
    QMutex mutex;
    QList<AccelerometerData> samples;
    // At 0.1 s per sample, advancing 0.55 s yields samples at 0.1, 0.2, 0.3, 0.4 and 0.5, which is
    // five.
    manager.setAccelerometerUpdateInterval(0.1);
    manager.startAccelerometerUpdatesToQueue(queue, [&](const std::optional<AccelerometerData> &data, const QString &) {
        QMutexLocker locker(&mutex);
        samples.append(*data);
    });
    EXPECT_TRUE(manager.isAccelerometerActive());
    // The two queued samples come out first and in order. For example, sample 0 has y = 2 and
    // sample 1 has z = 2.
    motion().queueAccelerometerSamples({{1, 2, 2}, {0, 0, 2}});

    advance(0.55);
    queue->waitUntilAllOperationsAreFinished();
    {
        QMutexLocker locker(&mutex);
        ASSERT_EQ(samples.size(), 5);
        EXPECT_DOUBLE_EQ(samples.at(0).y, 2);
        EXPECT_DOUBLE_EQ(samples.at(1).z, 2);
        // With the queued samples used up the phone lies still.
        EXPECT_DOUBLE_EQ(samples.at(2).z, -1);
        EXPECT_DOUBLE_EQ(samples.at(4).x, 0);
    }

    manager.stopAccelerometerUpdates();
    EXPECT_FALSE(manager.isAccelerometerActive());
    // After stopping, another full second of clock time must add no sample.
    advance(1);
    queue->waitUntilAllOperationsAreFinished();
    QMutexLocker locker(&mutex);
    EXPECT_EQ(samples.size(), 5);
}

TEST_F(MotionSensorsTest, StartFromAnotherThreadBeginsSamplingOnTheMainLoop)
{
    // Held in a unique_ptr so the test can destroy the manager part way through with reset().
    auto manager = std::make_unique<MotionManager>();
    manager->setAccelerometerUpdateInterval(0.1);
    auto queue = std::make_shared<OperationQueue>();
    std::atomic<int> count{0};
    // The start call runs on the queue's worker thread, not the main thread.
    queue->addOperation([&] {
        manager->startAccelerometerUpdatesToQueue(queue,
                                                  [&](const std::optional<AccelerometerData> &, const QString &) { ++count; });
    });
    // Waits for the start to take effect before the clock moves. Otherwise samples from the first
    // second could be missed.
    queue->waitUntilAllOperationsAreFinished();
    advance(1.0);
    queue->waitUntilAllOperationsAreFinished();
    // One second at a 0.1 s interval gives ten samples.
    EXPECT_EQ(count, 10);

    // A destroyed manager samples no more.
    manager.reset();
    advance(1.0);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(count, 10);
}

TEST_F(MotionSensorsTest, MissingSensorsAreExpressible)
{
    // Availability is switched off on the shared simulation before the manager is built. A start
    // on an unavailable accelerometer then leaves it inactive.
    motion().setStepCountingAvailable(false);
    motion().setAccelerometerAvailable(false);
    EXPECT_FALSE(Pedometer::isStepCountingAvailable());
    MotionManager manager;
    EXPECT_FALSE(manager.isAccelerometerAvailable());
    auto queue = std::make_shared<OperationQueue>();
    manager.startAccelerometerUpdatesToQueue(queue, [](const std::optional<AccelerometerData> &, const QString &) {});
    EXPECT_FALSE(manager.isAccelerometerActive());
}
