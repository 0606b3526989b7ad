#include "QZVStepCountRecord.h"

#include "platform/Singletons.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <cmath>

namespace {

constexpr qint64 minimumSavedSteps = 101;
constexpr qint64 pedometerStepLimit = 1000000;
constexpr double accelerometerInterval = 0.1;
constexpr double stepThreshold = 1.552188; // in g

// The local midnight that ends the day of `timeStamp`. Days are 23 or 25 hours long when
// the clocks change, so the next day's beginning is looked up rather than added.
double nextMidnightAfter(double timeStamp)
{
    return double(LocalCalendar::dayStartAddingDays(qint64(std::floor(timeStamp)), 1));
}

} // namespace

QZVStepCountRecord *QZVStepCountRecord::sharedStepCountRecord()
{
    return SingletonHolder<QZVStepCountRecord>::instance();
}

QZVStepCountRecord::QZVStepCountRecord()
    : m_cmStepCounter(std::make_unique<Pedometer>())
{
    registTimer();
}

QZVStepCountRecord::~QZVStepCountRecord()
{
    m_timer.invalidate();
    // Only the main thread adds work to the queue, so it drains for good here.
    if (m_queue)
        m_queue->waitUntilAllOperationsAreFinished();
    {
        QMutexLocker locker(&m_motionMutex);
        m_motionManager.reset();
    }
    m_cmStepCounter.reset();
    m_queue.reset();
    // Reports already on their way to the main queue die with this object.
}

MotionManager *QZVStepCountRecord::motionManager() const
{
    QMutexLocker locker(&m_motionMutex);
    return m_motionManager.get();
}

void QZVStepCountRecord::setStepCount(qint64 stepCount)
{
    m_stepCount = stepCount;
    m_carried = stepCount;
    m_offset = m_sourceTotal;
}

void QZVStepCountRecord::getStepCountRecord()
{
    // The restarted source counts from 0 again; what it had counted and was not filed yet
    // is carried over.
    ++m_generation;
    m_counting = true;
    m_carried = m_stepCount;
    m_offset = 0;
    m_sourceTotal = 0;
    // One private serial queue for the counter's life: a start and the samples it brings
    // are handled one at a time, as the counting needs.
    if (!m_queue)
        m_queue = std::make_shared<OperationQueue>();
    m_queue->addOperation([this] { stepCountRecord(); });
}

void QZVStepCountRecord::stopStepCountRecord()
{
    if (!m_counting)
        return;
    ++m_generation;
    m_counting = false;
    m_carried = m_stepCount;
    m_offset = 0;
    m_sourceTotal = 0;
    // The stop is queued behind a start still waiting on the private queue.
    m_queue->addOperation([this] {
        m_cmStepCounter->stopPedometerUpdates();
        QMutexLocker locker(&m_motionMutex);
        if (m_motionManager)
            m_motionManager->stopAccelerometerUpdates();
    });
}

void QZVStepCountRecord::stepCountRecord()
{
    if (!Pedometer::isStepCountingAvailable()) {
        startUpdateAccelerometer();
        return;
    }
    const quint64 generation = m_generation.load();
    m_cmStepCounter->startPedometerUpdatesFromDate(
        BOTimeStampAssistor::getCurrentTime(), [this, generation](const std::optional<PedometerData> &data, const QString &) {
            // The error is not looked at; no data counts as 0 steps.
            const qint64 steps = data ? data->numberOfSteps : 0;
            QMetaObject::invokeMethod(this, [this, generation, steps] { pedometerReported(generation, steps); },
                                      Qt::QueuedConnection);
        });
}

void QZVStepCountRecord::startUpdateAccelerometer()
{
    const quint64 generation = m_generation.load();
    // This start's running count; only its sample handler on the serial queue touches it.
    auto counter = std::make_shared<qint32>(0);
    QMutexLocker locker(&m_motionMutex);
    if (!m_motionManager || !m_motionManager->isAccelerometerAvailable())
        return;
    if (!m_queue)
        m_queue = std::make_shared<OperationQueue>();
    m_motionManager->setAccelerometerUpdateInterval(accelerometerInterval);
    m_motionManager->startAccelerometerUpdatesToQueue(
        m_queue, [this, generation, counter](const std::optional<AccelerometerData> &data, const QString &) {
            if (!data)
                return;
            const double magnitude = std::sqrt((data->x * data->x + data->y * data->y) + data->z * data->z);
            if (magnitude <= stepThreshold)
                return;
            qDebug("sqrtValue ==  %f", magnitude);
            const qint64 total = ++*counter;
            QMetaObject::invokeMethod(this, [this, generation, total] {
                qDebug("----%lld", qlonglong(total));
                sourceReported(generation, total);
            }, Qt::QueuedConnection);
        });
}

void QZVStepCountRecord::pedometerReported(quint64 generation, qint64 numberOfSteps)
{
    if (numberOfSteps <= 0 || numberOfSteps >= pedometerStepLimit)
        return;
    qDebug("pedometerData.numberOfSteps.integerValue %lld", qlonglong(numberOfSteps));
    qDebug("----%lld", qlonglong(numberOfSteps));
    sourceReported(generation, numberOfSteps);
}

void QZVStepCountRecord::sourceReported(quint64 generation, qint64 runningTotal)
{
    if (generation != m_generation.load())
        return;
    m_sourceTotal = runningTotal;
    m_stepCount = m_carried + std::max<qint64>(0, runningTotal - m_offset);
}

void QZVStepCountRecord::restartStepCountRecord()
{
    setStepCount(0);
}

void QZVStepCountRecord::registTimer()
{
    m_startTime = BOTimeStampAssistor::getCurrentTime();
    const double interval = nextMidnightAfter(m_startTime) - m_startTime;
    {
        // Accelerometer counting runs on its manager: a manager that counts is kept, so
        // the counting goes on past midnight.
        QMutexLocker locker(&m_motionMutex);
        if (!m_motionManager || !m_motionManager->isAccelerometerActive())
            m_motionManager = std::make_unique<MotionManager>();
    }
    m_timer.start(interval, false, [this] { restartTimer(); });
}

void QZVStepCountRecord::restartTimer()
{
    saveStepcountRecordWithEndTimeInterval(nextMidnightAfter(m_startTime));
    registTimer();
}

void QZVStepCountRecord::saveStepcountRecordWithEndTimeInterval(double endTimeInterval)
{
    if (m_stepCount < minimumSavedSteps)
        return;
    const qint64 count = m_stepCount;
    restartStepCountRecord();

    const QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    QZVMainPageRecordedInfo record;
    // The counting day the period belongs to: at the midnight save, the day that has just
    // ended, not the one that begins.
    record.timeDate = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(m_startTime));
    record.infoKey = center->infoKeyCreate();
    record.infoType = QZVRecordTypeGPSSport;
    record.infoStatusFlag = QZVRecordStatusFlagAdded;
    record.dataSource = QStringLiteral("iphone");
    record.timeStart = qint64(m_startTime);
    record.timeDuration = qint64((endTimeInterval - m_startTime) / 60);
    record.stepCount = count;
    record.calorie = QZVUserInfo::calorieMeasuredWithUserInfo(profile, quint64(count));
    record.distance = QZVUserInfo::distanceMeasuredWithUserInfo(profile, quint64(count));
    center->gpsStepInfoSaveToDataBase(&record);
}
