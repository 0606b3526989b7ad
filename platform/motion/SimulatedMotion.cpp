/*
 * Keeps the simulated sensors' state behind one mutex: the availability flags, a time-stamped step
 * history, a queue of accelerometer samples and the registered pedometers and motion managers.
 * Each walk appends to the history and at once asks every registered pedometer to report. It gives
 * each one a way to count the steps since its own start date. Pedometers and managers register
 * themselves, and waitForDeliveries blocks on their queues.
 */
#include "SimulatedMotion.h"

#include "MotionManager.h"
#include "Pedometer.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"

namespace {

qint64 stepsSinceIn(const QList<std::pair<double, qint64>> &history, double date)
{
    // Sums every entry at or after the date. With history (10 s, 5 steps) and (20 s, 3 steps), a
    // date of 15 s gives 3 and a date of 10 s gives 8.
    qint64 total = 0;
    for (const auto &[time, steps] : history) {
        if (time >= date)
            total += steps;
    }
    return total;
}

} // namespace

SimulatedMotion &SimulatedMotion::shared()
{
    return *SingletonHolder<SimulatedMotion>::instance();
}

bool SimulatedMotion::isStepCountingAvailable() const
{
    QMutexLocker locker(&m_mutex);
    return m_stepCountingAvailable;
}

void SimulatedMotion::setStepCountingAvailable(bool available)
{
    QMutexLocker locker(&m_mutex);
    m_stepCountingAvailable = available;
}

bool SimulatedMotion::isAccelerometerAvailable() const
{
    QMutexLocker locker(&m_mutex);
    return m_accelerometerAvailable;
}

void SimulatedMotion::setAccelerometerAvailable(bool available)
{
    QMutexLocker locker(&m_mutex);
    m_accelerometerAvailable = available;
}

void SimulatedMotion::walk(qint64 steps)
{
    QMutexLocker locker(&m_mutex);
    m_steps.append({Clock::now(), steps});
    // Example: after walk(6) at 50 s and walk(4) at 100 s, a pedometer started at 60 s reports 4
    // and one started at 40 s reports 10.
    const QList<std::pair<double, qint64>> history = m_steps;
    // Pedometers never call back into this source while they hold their own lock.
    for (Pedometer *pedometer : std::as_const(m_pedometers))
        pedometer->stepsChanged([&history](double date) { return stepsSinceIn(history, date); });
}

void SimulatedMotion::queueAccelerometerSamples(const QList<AccelerometerData> &samples)
{
    QMutexLocker locker(&m_mutex);
    for (const AccelerometerData &sample : samples)
        m_accelerometerSamples.enqueue(sample);
}

AccelerometerData SimulatedMotion::nextAccelerometerSample()
{
    QMutexLocker locker(&m_mutex);
    if (m_accelerometerSamples.isEmpty())
        return {0.0, 0.0, -1.0};
    return m_accelerometerSamples.dequeue();
}

qsizetype SimulatedMotion::pendingAccelerometerSamples() const
{
    QMutexLocker locker(&m_mutex);
    return m_accelerometerSamples.size();
}

void SimulatedMotion::waitForDeliveries()
{
    // The registries are copied under the lock and the waits run outside it, so other threads can
    // still walk, queue samples or register while this call blocks.
    QList<Pedometer *> pedometers;
    QList<MotionManager *> managers;
    {
        QMutexLocker locker(&m_mutex);
        pedometers = m_pedometers;
        managers = m_motionManagers;
    }
    for (Pedometer *pedometer : pedometers)
        pedometer->waitForDeliveries();
    for (MotionManager *manager : managers) {
        if (const auto queue = manager->accelerometerQueue())
            queue->waitUntilAllOperationsAreFinished();
    }
}

void SimulatedMotion::addPedometer(Pedometer *pedometer)
{
    QMutexLocker locker(&m_mutex);
    m_pedometers.append(pedometer);
}

void SimulatedMotion::removePedometer(Pedometer *pedometer)
{
    QMutexLocker locker(&m_mutex);
    m_pedometers.removeAll(pedometer);
}

void SimulatedMotion::addMotionManager(MotionManager *manager)
{
    QMutexLocker locker(&m_mutex);
    m_motionManagers.append(manager);
}

void SimulatedMotion::removeMotionManager(MotionManager *manager)
{
    QMutexLocker locker(&m_mutex);
    m_motionManagers.removeAll(manager);
}
