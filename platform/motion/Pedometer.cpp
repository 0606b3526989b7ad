/*
 * Each pedometer registers with the shared simulated source, which calls stepsChanged after every
 * walk. A running pedometer turns that call into a report posted to its own queue. The start date
 * and handler share one mutex, so starting, stopping and reporting can come from different
 * threads.
 */
#include "Pedometer.h"

#include "SimulatedMotion.h"

#include "platform/Clock.h"

Pedometer::Pedometer()
    : m_source(&SimulatedMotion::shared())
{
    m_source->addPedometer(this);
}

Pedometer::~Pedometer()
{
    // Unregistering first means no later stepsChanged call can queue a report, so the wait below
    // covers the last one.
    m_source->removePedometer(this);
    stopPedometerUpdates();
    m_queue->waitUntilAllOperationsAreFinished();
}

bool Pedometer::isStepCountingAvailable()
{
    return SimulatedMotion::shared().isStepCountingAvailable();
}

void Pedometer::startPedometerUpdatesFromDate(double startDate, Handler handler)
{
    QMutexLocker locker(&m_mutex);
    m_startDate = startDate;
    m_handler = std::move(handler);
}

void Pedometer::stopPedometerUpdates()
{
    QMutexLocker locker(&m_mutex);
    m_startDate.reset();
    m_handler = nullptr;
}

bool Pedometer::isRunning() const
{
    QMutexLocker locker(&m_mutex);
    return m_startDate.has_value();
}

void Pedometer::stepsChanged(const std::function<qint64(double startDate)> &stepsSince)
{
    QMutexLocker locker(&m_mutex);
    if (!m_startDate || !m_handler)
        return;
    const double now = Clock::now();
    const PedometerData data{*m_startDate, now, stepsSince(*m_startDate)};
    m_queue->addOperation([handler = m_handler, data] { handler(data, QString()); });
}

void Pedometer::waitForDeliveries()
{
    m_queue->waitUntilAllOperationsAreFinished();
}
