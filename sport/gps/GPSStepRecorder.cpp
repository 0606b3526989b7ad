/*
 * Counts steps from one of two sources, chosen by stepCountRecord: the pedometer when the platform
 * offers step counting, otherwise accelerometer samples delivered on a private operation queue.
 * Both callbacks pass their count to this object's thread with a queued call. There, report
 * filters the range and calls the stored handler.
 */
#include "GPSStepRecorder.h"

#include "platform/motion/MotionManager.h"
#include "platform/motion/OperationQueue.h"
#include "platform/motion/Pedometer.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <cmath>

GPSStepRecorder::GPSStepRecorder()
    : m_cmStepCounter(std::make_unique<Pedometer>())
    , m_motionManager(std::make_unique<MotionManager>())
{
}

GPSStepRecorder::~GPSStepRecorder()
{
    stopPedometerUpdates();
    stopAccelerometerUpdates();
    // The queue finishes the samples already taken before the manager goes.
    m_queue.reset();
}

void GPSStepRecorder::stepCountRecord(CountHandler handler)
{
    // The handler is stored before either source starts, so the first count already finds it.
    m_handler = std::move(handler);
    if (!Pedometer::isStepCountingAvailable()) {
        startUpdateAccelerometer();
        return;
    }
    m_cmStepCounter->startPedometerUpdatesFromDate(
        BOTimeStampAssistor::getCurrentTime(), [this](const std::optional<PedometerData> &data, const QString &) {
            if (!data)
                return;
            const qint64 steps = data->numberOfSteps;
            // The call is queued with this object as context, so report runs on its thread and not
            // inside the pedometer's callback.
            QMetaObject::invokeMethod(this, [this, steps] { report(steps); }, Qt::QueuedConnection);
        });
}

void GPSStepRecorder::startUpdateAccelerometer()
{
    if (!m_motionManager->isAccelerometerAvailable())
        return;
    if (!m_queue)
        m_queue = std::make_shared<OperationQueue>();
    // Each start makes a new counter, so a restart counts from zero; the callback owns the
    // counter.
    auto counter = std::make_shared<qint32>(0); // touched only on the serial queue
    m_motionManager->setAccelerometerUpdateInterval(accelerometerInterval);
    m_motionManager->startAccelerometerUpdatesToQueue(
        m_queue, [this, counter](const std::optional<AccelerometerData> &data, const QString &) {
            // A sample of (1.2, 1.0, 0.3) has magnitude √2.53 ≈ 1.591 and counts one step; (1.0,
            // 1.0, 0.5) gives 1.5 and counts none.
            if (!data || std::sqrt(data->x * data->x + data->y * data->y + data->z * data->z) <= stepThreshold)
                return;
            const qint64 steps = ++*counter;
            QMetaObject::invokeMethod(this, [this, steps] { report(steps); }, Qt::QueuedConnection);
        });
}

void GPSStepRecorder::stopPedometerUpdates()
{
    m_cmStepCounter->stopPedometerUpdates();
}

void GPSStepRecorder::stopAccelerometerUpdates()
{
    m_motionManager->stopAccelerometerUpdates();
}

void GPSStepRecorder::report(qint64 steps)
{
    // Counts above 999999 are dropped, not capped, and nothing reaches a handler before one is
    // set.
    if (steps >= 1 && steps <= largestCount && m_handler)
        m_handler(steps);
}
