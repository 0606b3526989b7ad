#pragma once

#include "OperationQueue.h"
#include "PedometerData.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SimulatedMotion;

// The phone's step-counting pedometer. Once started from a date it reports, on a queue of
// its own, the running total of steps since that date each time the phone counts new
// steps. On this platform the steps come from the simulated motion source (tests walk).
// Safe to use from any thread.
class Pedometer
{
public:
    using Handler = std::function<void(const std::optional<PedometerData> &data, const QString &error)>;

    static bool isStepCountingAvailable();

    Pedometer();
    ~Pedometer(); // stops the updates and waits for reports in flight
    Pedometer(const Pedometer &) = delete;
    Pedometer &operator=(const Pedometer &) = delete;

    // Starts (or restarts, replacing the handler) the updates from `startDate`.
    void startPedometerUpdatesFromDate(double startDate, Handler handler);
    void stopPedometerUpdates();
    bool isRunning() const;

    // The simulated source's side: the phone's step history changed; `stepsSince` counts
    // the steps taken from a date on.
    void stepsChanged(const std::function<qint64(double startDate)> &stepsSince);
    void waitForDeliveries();

private:
    SimulatedMotion *m_source; // made before the pedometer, so it outlives it
    std::shared_ptr<OperationQueue> m_queue = std::make_shared<OperationQueue>();
    mutable QMutex m_mutex;
    Handler m_handler;
    std::optional<double> m_startDate;
};
