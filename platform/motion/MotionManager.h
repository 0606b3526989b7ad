#pragma once

#include "AccelerometerData.h"
#include "OperationQueue.h"

#include "platform/Scheduler.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SimulatedMotion;

// The phone's motion manager, accelerometer part: once started it samples the
// accelerometer every update interval and hands each sample to the handler on the given
// queue. On this platform the samples come from the simulated motion source. Made and
// destroyed on the main thread; starting and stopping work from any thread.
class MotionManager : public QObject
{
    Q_OBJECT
public:
    using AccelerometerHandler = std::function<void(const std::optional<AccelerometerData> &data, const QString &error)>;

    MotionManager();
    ~MotionManager() override;

    bool isAccelerometerAvailable() const;
    bool isAccelerometerActive() const;

    double accelerometerUpdateInterval() const;
    void setAccelerometerUpdateInterval(double seconds);

    // Starts (or restarts, replacing queue and handler) the sampling.
    void startAccelerometerUpdatesToQueue(const std::shared_ptr<OperationQueue> &queue, AccelerometerHandler handler);
    void stopAccelerometerUpdates();

    // The queue the samples go to, while sampling runs.
    std::shared_ptr<OperationQueue> accelerometerQueue() const;

private:
    void restartSampling(); // main thread
    void takeSample();      // main thread, at each tick

    SimulatedMotion *m_source; // made before the manager, so it outlives it
    mutable QMutex m_mutex;
    double m_interval = 0.01;
    std::shared_ptr<OperationQueue> m_queue;
    AccelerometerHandler m_handler;
    Scheduler::TaskId m_tick = 0;
};
