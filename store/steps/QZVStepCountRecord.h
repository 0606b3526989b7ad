#pragma once

#include "QZVStepCountRecordDelegate.h"

#include "platform/Timer.h"
#include "platform/motion/MotionManager.h"
#include "platform/motion/OperationQueue.h"
#include "platform/motion/Pedometer.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <memory>

// The phone's own step counter, for days without a band: it counts with the pedometer
// where the phone has one, else with a threshold on the accelerometer, and files the count
// as a phone-pedometer period (kind 5, source "iphone") at each local midnight, when a band
// connects and when the application ends. Periods of 100 steps or fewer are not filed;
// their steps stay in the count.
//
// Both sources report running totals since they started. The counter keeps the total at
// its last save, so a step is filed once only, and steps not yet filed survive a restart of
// the source. The count, the timer and the saves live on the main thread; the sources
// report on their own queues and hop to the main queue.
class QZVStepCountRecord : public QObject
{
    Q_OBJECT
public:
    static QZVStepCountRecord *sharedStepCountRecord();

    QZVStepCountRecord(); // starts a counting day; does not start counting
    ~QZVStepCountRecord() override;

    MotionManager *motionManager() const;
    Pedometer *cmStepCounter() const { return m_cmStepCounter.get(); }
    QZVStepCountRecordDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVStepCountRecordDelegate *delegate) { m_delegate = delegate; }
    // Steps counted in the current period, not yet filed.
    qint64 stepCount() const { return m_stepCount; }
    void setStepCount(qint64 stepCount);
    // Whether a source counts now: started and not stopped since.
    bool isCounting() const { return m_counting; }
    // The private queue the counting starts on and the accelerometer reports to.
    std::shared_ptr<OperationQueue> queue() const { return m_queue; }
    // When the current counting day began (seconds since 1970).
    double startTime() const { return m_startTime; }

    // Starts counting on the private queue and returns at once. A further call starts the
    // source again from now; the steps counted so far are kept.
    void getStepCountRecord();
    // Ends counting: the source stops and its late reports are dropped. The steps not yet
    // filed stay in the count for the next save (midnight, a band, the application's end).
    void stopStepCountRecord();
    void stepCountRecord();
    void startUpdateAccelerometer();
    void restartStepCountRecord();

    void registTimer();
    void restartTimer();
    // Files the count up to `endTimeInterval` when it is over 100.
    void saveStepcountRecordWithEndTimeInterval(double endTimeInterval);

private:
    void pedometerReported(quint64 generation, qint64 numberOfSteps);
    void sourceReported(quint64 generation, qint64 runningTotal);

    std::unique_ptr<Pedometer> m_cmStepCounter;
    mutable QMutex m_motionMutex; // the manager is replaced on the main thread, used on the queue
    std::unique_ptr<MotionManager> m_motionManager;
    std::shared_ptr<OperationQueue> m_queue;
    Timer m_timer;
    QZVStepCountRecordDelegate *m_delegate = nullptr;
    double m_startTime = 0;

    // The count is carried + (source total − offset): `m_offset` is the source's total at
    // the last save, `m_carried` the unsaved steps of an earlier run of the source.
    qint64 m_stepCount = 0;
    qint64 m_carried = 0;
    qint64 m_offset = 0;
    qint64 m_sourceTotal = 0;
    // Each start of a source is a new generation; late reports of an older one are dropped.
    std::atomic<quint64> m_generation{0};
    bool m_counting = false;
};
