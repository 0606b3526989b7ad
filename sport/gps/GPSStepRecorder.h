#pragma once

#include <QObject>

#include <functional>
#include <memory>

class MotionManager;
class OperationQueue;
class Pedometer;

// The GPS screen's own step counter: the phone's pedometer from now where it has one, else
// one step for every accelerometer sample (each 0.1 s) whose magnitude exceeds 1.552188 g.
// Counts of 1 to 999999 reach the handler on the main thread. Nothing starts it today; the
// workout shows the phone step counter's steps. Destroying it stops both sources, and a
// count still on its way to the main thread is dropped.
class GPSStepRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr double accelerometerInterval = 0.1;
    static constexpr double stepThreshold = 1.552188;
    static constexpr qint64 largestCount = 999999;

    using CountHandler = std::function<void(qint64 steps)>;

    GPSStepRecorder();
    ~GPSStepRecorder() override;

    void stepCountRecord(CountHandler handler);
    void startUpdateAccelerometer();
    void stopPedometerUpdates();
    void stopAccelerometerUpdates();

private:
    void report(qint64 steps);

    std::unique_ptr<Pedometer> m_cmStepCounter;
    std::unique_ptr<MotionManager> m_motionManager;
    std::shared_ptr<OperationQueue> m_queue;
    CountHandler m_handler;
};
