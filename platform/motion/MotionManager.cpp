/*
 * Delivers accelerometer samples from the shared simulated source to a handler on an operation
 * queue, at a set interval. Starting or stopping stores the queue and handler under the mutex. It
 * then calls restartSampling on the manager's thread, which cancels any repeating tick and, if a
 * handler is set, schedules a new one at the current interval. Each tick copies the handler and
 * queue under the lock, reads a sample, and posts the handler's call with an empty error string.
 */
#include "MotionManager.h"

#include "SimulatedMotion.h"

#include <QCoreApplication>
#include <QThread>

MotionManager::MotionManager()
    : m_source(&SimulatedMotion::shared())
{
    // The manager registers with the shared source here and is removed from it in the destructor.
    m_source->addMotionManager(this);
}

MotionManager::~MotionManager()
{
    m_source->removeMotionManager(this);
    // Any repeating tick is cancelled here because its callback holds a raw pointer to this
    // manager.
    if (m_tick)
        Scheduler::instance().cancel(m_tick);
}

bool MotionManager::isAccelerometerAvailable() const
{
    return m_source->isAccelerometerAvailable();
}

bool MotionManager::isAccelerometerActive() const
{
    QMutexLocker locker(&m_mutex);
    return m_handler != nullptr;
}

double MotionManager::accelerometerUpdateInterval() const
{
    QMutexLocker locker(&m_mutex);
    return m_interval;
}

void MotionManager::setAccelerometerUpdateInterval(double seconds)
{
    QMutexLocker locker(&m_mutex);
    // The new interval only takes effect when sampling is next started, because restartSampling is
    // what reads it.
    m_interval = seconds;
}

void MotionManager::startAccelerometerUpdatesToQueue(const std::shared_ptr<OperationQueue> &queue,
                                                     AccelerometerHandler handler)
{
    // A null queue or handler, or a missing accelerometer, returns without changing anything, so a
    // running stream keeps its old handler.
    if (!queue || !handler || !m_source->isAccelerometerAvailable())
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_queue = queue;
        m_handler = std::move(handler);
    }
    // The sampling clock runs on the main thread's event loop; a start from another
    // thread reaches it through a queued call (dropped if the manager is gone by then).
    QMetaObject::invokeMethod(this, &MotionManager::restartSampling, Qt::AutoConnection);
}

void MotionManager::stopAccelerometerUpdates()
{
    {
        QMutexLocker locker(&m_mutex);
        m_queue.reset();
        m_handler = nullptr;
    }
    QMetaObject::invokeMethod(this, &MotionManager::restartSampling, Qt::AutoConnection);
}

std::shared_ptr<OperationQueue> MotionManager::accelerometerQueue() const
{
    QMutexLocker locker(&m_mutex);
    return m_queue;
}

void MotionManager::restartSampling()
{
    if (m_tick)
        Scheduler::instance().cancel(m_tick);
    // Zero means no tick. With no handler it stays zero, so a stop only cancels.
    m_tick = 0;
    double interval = 0;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_handler)
            return;
        interval = m_interval;
    }
    m_tick = Scheduler::instance().scheduleRepeating(interval, [this] { takeSample(); }, this);
}

void MotionManager::takeSample()
{
    AccelerometerHandler handler;
    std::shared_ptr<OperationQueue> queue;
    {
        QMutexLocker locker(&m_mutex);
        handler = m_handler;
        queue = m_queue;
    }
    if (!handler || !queue)
        return;
    const AccelerometerData sample = m_source->nextAccelerometerSample();
    // The handler and sample are captured by value, so an operation already queued still runs
    // after a stop or a change of handler.
    queue->addOperation([handler, sample] { handler(sample, QString()); });
}
