#pragma once

#include "AccelerometerData.h"

#include <QList>
#include <QMutex>
#include <QQueue>

#include <utility>

class MotionManager;
class Pedometer;

// The motion sensors of this machine, which stand in for the phone's: whether a pedometer
// and an accelerometer exist, the steps the phone has been carried (for the pedometer) and
// the accelerometer samples still to come. Tests and simulation runs drive it. Safe to
// use from any thread.
class SimulatedMotion
{
public:
    static SimulatedMotion &shared();

    bool isStepCountingAvailable() const;
    void setStepCountingAvailable(bool available);
    bool isAccelerometerAvailable() const;
    void setAccelerometerAvailable(bool available);

    // The phone is carried `steps` steps at the present moment; every running pedometer
    // reports its new running total.
    void walk(qint64 steps);

    // Samples the accelerometer will read, one per sampling tick, in order. With none left
    // it reads a phone at rest (1 g straight down).
    void queueAccelerometerSamples(const QList<AccelerometerData> &samples);
    AccelerometerData nextAccelerometerSample();
    qsizetype pendingAccelerometerSamples() const;

    // Blocks until every report handed to a pedometer's or an accelerometer's queue so far
    // has been handled there (their hops to the main queue may still be pending).
    void waitForDeliveries();

    // The sensors' side.
    void addPedometer(Pedometer *pedometer);
    void removePedometer(Pedometer *pedometer);
    void addMotionManager(MotionManager *manager);
    void removeMotionManager(MotionManager *manager);

private:
    mutable QMutex m_mutex;
    bool m_stepCountingAvailable = true;
    bool m_accelerometerAvailable = true;
    QList<std::pair<double, qint64>> m_steps; // (time, steps)
    QQueue<AccelerometerData> m_accelerometerSamples;
    QList<Pedometer *> m_pedometers;
    QList<MotionManager *> m_motionManagers;
};
