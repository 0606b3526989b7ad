/*
 * Reads step samples from the platform health store and turns them into day records. A one-day
 * query (today, or a day at most thirty days old) sums the samples from one local midnight to the
 * next. The thirty-day query fetches one sample list and groups it by the local day each sample
 * starts in. Every query first checks that the constructor made a store; without one it answers
 * none at once. Answers and observer callbacks run on the store's thread and reach the caller
 * through the completion or the delegate, and each permission answer replaces the running observer
 * with a fresh one.
 */
#include "HealthKitAssistor.h"

#include "platform/CheckedNumber.h"
#include "platform/Singletons.h"
#include "platform/health/HealthStore.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <QMap>
#include <QStringList>

#include <cmath>

namespace {

// How old a day may be for a one-day query: a span of time, not calendar days.
constexpr qint64 thirtyDays = 2592000;
// Today and this many calendar days before it are read at once.
constexpr qint64 pastDays = 30;

// The current time cut to whole seconds, the unit of every time stamp passed around here.
qint64 nowInWholeSeconds()
{
    return qint64(BOTimeStampAssistor::getCurrentTime());
}

// A sample's count cut to a whole number. The health store is outside data: a count beyond
// what a person can walk (which would also overflow the sums) is skipped with a log line.
constexpr qint64 mostStepsInASample = 1000000000;

qint64 sampleSteps(const HealthQuantitySample &sample)
{
    // A count outside 0 to mostStepsInASample gives no value, and value_or(0) then makes that
    // sample add nothing to any sum.
    return CheckedNumber::toInteger(sample.quantity, "health store step count", 0, mostStepsInASample).value_or(0);
}

// The day sum.
qint64 stepSum(const QList<HealthQuantitySample> &samples)
{
    qint64 sum = 0;
    for (const HealthQuantitySample &sample : samples)
        sum += sampleSteps(sample);
    return sum;
}

} // namespace

HealthKitAssistor *HealthKitAssistor::sharedAssistor()
{
    return SingletonHolder<HealthKitAssistor>::instance();
}

bool HealthKitAssistor::healthKitSupportedCheck()
{
    // The store class always exists here; the data may not.
    const bool supported = HealthStore::isHealthDataAvailable();
    qDebug("%s", supported ? "HealthKit supported" : "HealthKit not supported");
    return supported;
}

HealthKitAssistor::HealthKitAssistor()
{
    // The day records read the profile on the store's thread: make sure it exists already
    // (made here, on the main thread) and outlives this reader.
    QZVUserInfo::sharedUserInfo();
    // Without health data m_healthStore stays null, so isValid() is false and every query below
    // answers none without touching a store.
    if (HealthStore::isHealthDataAvailable()) {
        auto store = std::make_unique<HealthStore>();
        // The flag is set before the store is moved into the member, so by the time isValid()
        // turns true the flag already holds the store's answer.
        m_isAuthorizationStatusNotDetermined =
            store->authorizationStatusForType(stepQuantityType()) == HealthAuthorizationStatus::NotDetermined;
        m_healthStore = std::move(store);
    }
}

// Members are destroyed in reverse order of declaration, so the observer and its mutex would go
// before the store; resetting the store first stops its thread while the members its handlers use
// still exist.
HealthKitAssistor::~HealthKitAssistor()
{
    // Waits for the store's thread, whose handlers call back into this reader.
    m_healthStore.reset();
}

HealthQuantityType HealthKitAssistor::stepQuantityType() const
{
    return HealthQuantityType::quantityTypeForIdentifier(QLatin1String(HealthQuantityType::stepCountIdentifier));
}

std::shared_ptr<HealthObserverQuery> HealthKitAssistor::observerQuery()
{
    // The query is made on first use only; the lock keeps this check-and-create apart from the
    // reset in requestAuthorization's answer, which runs on the store's thread.
    QMutexLocker locker(&m_observerMutex);
    if (!m_observerQuery) {
        m_observerQuery = std::make_shared<HealthObserverQuery>(stepQuantityType(), [this](const QString &error) {
            // An error is only logged; the delegate is told of an update either way, so listeners
            // re-read even after a failed setup.
            if (!error.isEmpty())
                qDebug("An error occured while setting up the stepCount observer. %s", qPrintable(error));
            qDebug("HKObserverQuery");
            updateDailyStepCount();
        });
    }
    return m_observerQuery;
}

void HealthKitAssistor::requestAuthorization()
{
    if (!isValid())
        return;
    m_healthStore->requestAuthorization({}, {stepQuantityType()}, [this](bool success, const QString &) {
        qDebug("%s", success ? "HKAuthorizationStatusSharingAuthorized" : "HKAuthorizationStatusSharingDenied");
        // Cleared whatever the answer, so isAuthorizationStatusNotDetermined() stays false for the
        // rest of the run.
        m_isAuthorizationStatusNotDetermined = false;
        {
            // One observer at a time: the running one stops before a new one starts.
            QMutexLocker locker(&m_observerMutex);
            if (m_observerQuery) {
                m_healthStore->stopQuery(m_observerQuery);
                m_observerQuery.reset();
            }
        }
        // The locker's block has already ended here: executeObserverQuery() reaches
        // observerQuery(), which locks the same mutex, and a QMutex is not recursive by default,
        // so holding it across this call would deadlock.
        if (success)
            executeObserverQuery();
        // The delegate hears the answer after the observer restart, and also on refusal, when no
        // new observer was started.
        if (HealthKitAssistorDelegate *listener = delegate())
            listener->healthKitAssistorAuthorizationComplete(success);
    });
}

void HealthKitAssistor::queryStepQuantitySamplesWithTimeBeginning(qint64 timeBeginning, qint64 timeEnd,
                                                                  SamplesCompletion completion)
{
    // With no completion nobody can receive an answer, so no query is started at all.
    if (!completion)
        return;
    // An empty or reversed range answers none without asking the store; the check uses timeEnd
    // before it is clamped.
    if (timeBeginning >= timeEnd || !isValid()) {
        completion(std::nullopt);
        return;
    }
    // A range reaching into the future asks only for what exists; for today the end at tomorrow's
    // midnight becomes now.
    const qint64 end = std::min(timeEnd, nowInWholeSeconds());
    const HealthSamplePredicate predicate =
        HealthSamplePredicate::predicateForSamples(double(timeBeginning), double(end), HealthSamplePredicate::None);
    // The completion is copied into the handler, which runs later on the store's thread after this
    // call has returned.
    m_healthStore->executeSampleQuery(stepQuantityType(), predicate, 0,
                                      [completion](const QList<HealthQuantitySample> &results, const QString &) {
                                          // A failed query arrives as no samples.
                                          if (results.isEmpty())
                                              completion(std::nullopt);
                                          else
                                              completion(results);
                                      });
}

void HealthKitAssistor::queryStepCountInfoForDateTimeStamp(qint64 timeStamp, DayCompletion completion)
{
    if (!completion)
        return;
    // The limit counts seconds back from now, not calendar days: with now at 5,000,000 any stamp
    // below 2,408,000 answers none.
    if (!isValid() || timeStamp < nowInWholeSeconds() - thirtyDays) {
        completion(std::nullopt);
        return;
    }
    // Any stamp within a day maps to that day's local midnight, so every stamp of one day gives
    // the same query.
    const qint64 dayBeginning = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(timeStamp)));
    queryStepCountInfoForDayBeginning(dayBeginning, std::move(completion));
}

void HealthKitAssistor::queryStepCountInfoForTodayWithCompletion(DayCompletion completion)
{
    if (!completion)
        return;
    if (!isValid()) {
        completion(std::nullopt);
        return;
    }
    queryStepCountInfoForDayBeginning(qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday()),
                                      std::move(completion));
}

void HealthKitAssistor::queryStepCountInfoForDayBeginning(qint64 dayBeginning, DayCompletion completion)
{
    // The end is the next day's start from LocalCalendar rather than a fixed count of seconds, so
    // the range follows the local calendar day.
    queryStepQuantitySamplesWithTimeBeginning(
        dayBeginning, LocalCalendar::dayStartAddingDays(dayBeginning, 1),
        [dayBeginning, completion](const std::optional<QList<HealthQuantitySample>> &samples) {
            // A failed or empty query and a day whose samples sum to 0 both answer none, so
            // callers never receive a zero-step record.
            const qint64 sum = samples ? stepSum(*samples) : 0;
            if (sum > 0)
                completion(dayRecord(dayBeginning, sum));
            else
                completion(std::nullopt);
        });
}

void HealthKitAssistor::queryStepCountInfosForPast30Days(DaysCompletion completion)
{
    if (!completion)
        return;
    if (!isValid()) {
        completion(std::nullopt);
        return;
    }
    const qint64 now = nowInWholeSeconds();
    // One value of now gives both the start and the end, so the range covers the 30 earlier days
    // in full plus today up to now.
    const qint64 beginning = LocalCalendar::dayStartAddingDays(now, -pastDays);
    queryStepQuantitySamplesWithTimeBeginning(
        beginning, now, [completion](const std::optional<QList<HealthQuantitySample>> &samples) {
            QList<QZVMainPageRecordedInfo> infos;
            // Unlike the one-day queries, this answers an empty list rather than none when the
            // query fails, and a day whose samples sum to 0 still gets a record.
            if (samples) {
                // A sample counts entirely for the day it starts in.
                QMap<QString, qint64> sums;       // "yyyyMMdd" → steps
                // QMap keeps its keys sorted, and fixed-width "yyyyMMdd" digits sort in date
                // order, so the records come out oldest day first.
                QMap<QString, qint64> beginnings; // "yyyyMMdd" → local midnight
                for (const HealthQuantitySample &sample : *samples) {
                    const QString day = BOTimeStampAssistor::localStringWithTimeStamp(sample.startDate);
                    sums[day] += sampleSteps(sample);
                    // A later sample of the same day inserts the same midnight again, replacing
                    // the value with an equal one.
                    beginnings.insert(
                        day, qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(sample.startDate)));
                }
                QStringList entries;
                for (auto it = sums.cbegin(); it != sums.cend(); ++it)
                    entries << QStringLiteral("%1 = %2").arg(it.key()).arg(it.value());
                qDebug("stepCountDic:{%s}", qPrintable(entries.join(QStringLiteral("; "))));
                for (auto it = sums.cbegin(); it != sums.cend(); ++it)
                    infos.append(dayRecord(beginnings.value(it.key()), it.value()));
            }
            completion(infos);
        });
}

void HealthKitAssistor::executeObserverQuery()
{
    if (isValid())
        m_healthStore->executeObserverQuery(observerQuery());
}

void HealthKitAssistor::updateDailyStepCount()
{
    // The delegate pointer is read atomically on each call, so a listener that has cleared itself
    // gets no call.
    if (HealthKitAssistorDelegate *listener = delegate())
        listener->healthKitAssistorObserverUpdate();
}

QZVMainPageRecordedInfo HealthKitAssistor::dayRecord(qint64 dayBeginning, qint64 stepCount)
{
    // Static and run on the store's thread; the profile it reads is the one the constructor made
    // sure exists.
    const QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    QZVMainPageRecordedInfo info;
    info.infoType = QZVRecordTypeStepStatistics;
    info.statistics = QZVRecordStatisticsSource;
    info.dataSource = QStringLiteral("AppleHealth");
    info.timeDate = dayBeginning;
    info.stepCount = stepCount;
    // Distance and calories come from the profile's formulas and are cut toward zero, e.g. 1234.9
    // becomes 1234.
    info.distance = std::trunc(QZVUserInfo::distanceMeasuredWithUserInfo(profile, quint64(stepCount)));
    info.calorie = std::trunc(QZVUserInfo::calorieMeasuredWithUserInfo(profile, quint64(stepCount)));
    return info;
}
