#pragma once

#include "HealthKitAssistorDelegate.h"

#include "platform/health/HealthObserverQuery.h"
#include "platform/health/HealthQuantitySample.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QList>
#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class HealthStore;

// Reads the step counts that the phone's health store keeps (read only) and turns them into
// day totals of the source "AppleHealth", which the main page merges with the band's; and
// watches the store for new step data.
//
// Completions and delegate calls run on the health store's own thread (the record building
// reads the profile's height and weight there); callers move to the main queue before they
// touch the record store or the screen. Without a health store every query answers none at
// once, on the caller's thread.
class HealthKitAssistor
{
public:
    using SamplesCompletion = std::function<void(const std::optional<QList<HealthQuantitySample>> &samples)>;
    using DayCompletion = std::function<void(const std::optional<QZVMainPageRecordedInfo> &info)>;
    using DaysCompletion = std::function<void(const std::optional<QList<QZVMainPageRecordedInfo>> &infos)>;

    static HealthKitAssistor *sharedAssistor();
    // Whether this machine has health data; logged, called once at launch.
    static bool healthKitSupportedCheck();

    HealthKitAssistor();
    ~HealthKitAssistor();
    HealthKitAssistor(const HealthKitAssistor &) = delete;
    HealthKitAssistor &operator=(const HealthKitAssistor &) = delete;

    bool isValid() const { return m_healthStore != nullptr; }
    HealthStore *healthStore() const { return m_healthStore.get(); }
    HealthQuantityType stepQuantityType() const;
    std::shared_ptr<HealthObserverQuery> observerQuery();

    // Not owned; the listener clears it before it goes away.
    HealthKitAssistorDelegate *delegate() const { return m_delegate.load(); }
    void setDelegate(HealthKitAssistorDelegate *delegate) { m_delegate.store(delegate); }
    bool isNeedToRefreshTodayInfo() const { return m_isNeedToRefreshTodayInfo; }
    void setIsNeedToRefreshTodayInfo(bool value) { m_isNeedToRefreshTodayInfo = value; }
    // True from creation, when the store had not asked the user yet, until a permission
    // request of this run has been answered.
    bool isAuthorizationStatusNotDetermined() const { return m_isAuthorizationStatusNotDetermined.load(); }

    // Asks to read the step count (and to write nothing). The answer restarts the observer
    // and reaches the delegate.
    void requestAuthorization();

    // The step samples of [begin, end), the end clamped to now; none when there are none.
    void queryStepQuantitySamplesWithTimeBeginning(qint64 timeBeginning, qint64 timeEnd, SamplesCompletion completion);
    // The day total of the day of `timeStamp` (at most 30 days back); none when it is 0.
    void queryStepCountInfoForDateTimeStamp(qint64 timeStamp, DayCompletion completion);
    void queryStepCountInfoForTodayWithCompletion(DayCompletion completion);
    // One day total per day with samples, from 30 days before today until now.
    void queryStepCountInfosForPast30Days(DaysCompletion completion);

    void executeObserverQuery();
    void updateDailyStepCount();

private:
    void queryStepCountInfoForDayBeginning(qint64 dayBeginning, DayCompletion completion);
    static QZVMainPageRecordedInfo dayRecord(qint64 dayBeginning, qint64 stepCount);

    std::unique_ptr<HealthStore> m_healthStore;
    QMutex m_observerMutex; // the observer is replaced on the store's thread
    std::shared_ptr<HealthObserverQuery> m_observerQuery;
    std::atomic<HealthKitAssistorDelegate *> m_delegate{nullptr};
    bool m_isNeedToRefreshTodayInfo = false;
    std::atomic<bool> m_isAuthorizationStatusNotDetermined{false};
};
