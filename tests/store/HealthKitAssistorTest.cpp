/*
 * Drives the shared step reader against a simulated health store and checks what it answers, on
 * which thread, and what it logs. Each test sets the simulated samples and permission, calls the
 * reader, and then waits for the store's thread through settle() or waitUntil before reading what
 * the completions captured. Sample counts are truncated one by one and summed per local calendar
 * day, and the window is bounded by the fixed clock. Other tests cover a store without health
 * data, where the queries answer none at once. They also cover the authorisation flow, which keeps
 * a single observer running and reports to a listener from the store's thread.
 */
#include "StoreTestSupport.h"

#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/Singletons.h"
#include "platform/health/HealthStore.h"
#include "platform/health/SimulatedHealthStore.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <atomic>

namespace {

// The step-count type that all samples and permissions in these tests use.
const HealthQuantityType stepType =
    HealthQuantityType::quantityTypeForIdentifier(QLatin1String(HealthQuantityType::stepCountIdentifier));

// Builds one step sample from a start time, an end time and a count, which may be fractional.
HealthQuantitySample steps(double start, double end, double count)
{
    return {stepType, start, end, count};
}

// True when called on the application's main thread; used to check which thread the reader answers
// on.
bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Records what the reader tells its listener, and on which thread.
class RecordingDelegate : public HealthKitAssistorDelegate
{
public:
    // Called from the store's thread, so each field is written under the mutex, and the test must
    // hold it while reading.
    void healthKitAssistorAuthorizationComplete(bool success) override
    {
        QMutexLocker locker(&mutex);
        answers.append(success);
        // The flag sticks: once any call lands on the main thread, it stays true.
        calledOnMainThread = calledOnMainThread || onMainThread();
    }
    void healthKitAssistorObserverUpdate() override
    {
        QMutexLocker locker(&mutex);
        ++updates;
        calledOnMainThread = calledOnMainThread || onMainThread();
    }

    QMutex mutex;
    QList<bool> answers;
    int updates = 0;
    bool calledOnMainThread = false;
};

} // namespace

class HealthKitAssistorTest : public StoreTest
{
protected:
    static SimulatedHealthStore &simulated() { return SimulatedHealthStore::shared(); }
    static HealthKitAssistor *assistor() { return HealthKitAssistor::sharedAssistor(); }

    // Grants step reading before each test. Tests that need another permission state reset the
    // singletons and change it before the reader is made again.
    void SetUp() override
    {
        StoreTest::SetUp();
        // The user allowed reading steps in an earlier run.
        simulated().setAuthorizationStatus(stepType, HealthAuthorizationStatus::SharingAuthorized);
    }

    // Waits for the store's thread to answer.
    static void settle() { assistor()->healthStore()->waitForDeliveries(); }

    // Runs a day query the way the main page does and returns its answer.
    std::optional<QZVMainPageRecordedInfo> dayInfo(qint64 timeStamp)
    {
        // answer and answered are captured by reference, so the completion must have run before
        // this returns; settle() waits for the store's thread to deliver it.
        std::optional<QZVMainPageRecordedInfo> answer;
        std::atomic<bool> answered{false};
        assistor()->queryStepCountInfoForDateTimeStamp(timeStamp, [&](const std::optional<QZVMainPageRecordedInfo> &info) {
            answer = info;
            answered = true;
        });
        settle();
        EXPECT_TRUE(answered);
        return answer;
    }

    std::optional<QList<QZVMainPageRecordedInfo>> past30Days()
    {
        std::optional<QList<QZVMainPageRecordedInfo>> answer;
        assistor()->queryStepCountInfosForPast30Days(
            [&](const std::optional<QList<QZVMainPageRecordedInfo>> &infos) { answer = infos; });
        settle();
        return answer;
    }
};

TEST_F(HealthKitAssistorTest, TodaysSamplesBecomeTheHealthStoreDayTotalOnTheMainQueue)
{
    // Counts are truncated per sample before summing: 1500 + 300 = 1800, whereas truncating the
    // summed 1801.3 would give 1801.
    simulated().setSamples({steps(localTime(2016, 5, 10, 8, 0), localTime(2016, 5, 10, 8, 30), 1500.7),
                            steps(localTime(2016, 5, 10, 9, 0), localTime(2016, 5, 10, 9, 10), 300.6)});
    std::atomic<bool> completionOnMainThread{true};
    std::atomic<bool> saved{false};
    assistor()->queryStepCountInfoForTodayWithCompletion([&](const std::optional<QZVMainPageRecordedInfo> &info) {
        completionOnMainThread = onMainThread();
        // As the main page does: the record store is used on the main queue only.
        MainQueue::async([info, &saved] {
            if (info)
                QZVDataCenter::defaultCenter()->stepStatisticsInfoSaveToDataBase(&*info);
            saved = true;
        });
    });
    // saved turns true only after the main-queue save has run, so the rows read below are
    // complete.
    ASSERT_TRUE(waitUntil([&] { return saved.load(); }));
    EXPECT_FALSE(completionOnMainThread);

    // The save writes one row marked with the health store as source, dated by local calendar day,
    // and a row with statistics 1 that also holds 1800 steps.
    const QList<QVariantMap> health = rows(QStringLiteral("dataSource = 'AppleHealth'"));
    ASSERT_EQ(health.size(), 1);
    EXPECT_EQ(health.first().value(QStringLiteral("stepCount")).toLongLong(), 1800);
    EXPECT_DOUBLE_EQ(health.first().value(QStringLiteral("distance")).toDouble(), 1170);
    EXPECT_DOUBLE_EQ(health.first().value(QStringLiteral("calorie")).toDouble(), 89);
    EXPECT_EQ(health.first().value(QStringLiteral("timeDate")).toString(), QStringLiteral("2016-05-10"));
    EXPECT_EQ(health.first().value(QStringLiteral("statistics")).toLongLong(), QZVRecordStatisticsSource);
    EXPECT_EQ(rows(QStringLiteral("statistics = 1")).value(0).value(QStringLiteral("stepCount")).toLongLong(), 1800);
}

TEST_F(HealthKitAssistorTest, ASampleCountBeyondWhatAPersonWalksIsSkippedWithALogLine)
{
    // 1e30 is far beyond qint64, and 9e18 fits on its own yet is still refused, while two of them
    // would overflow a 64-bit sum. Each refused sample logs one line and the rest still count,
    // giving 1500 from 1500.7.
    simulated().setSamples({steps(localTime(2016, 5, 10, 8, 0), localTime(2016, 5, 10, 8, 30), 1500.7),
                            steps(localTime(2016, 5, 10, 9, 0), localTime(2016, 5, 10, 9, 10), 1e30),
                            steps(localTime(2016, 5, 10, 9, 10), localTime(2016, 5, 10, 9, 20), 9e18),
                            steps(localTime(2016, 5, 10, 9, 20), localTime(2016, 5, 10, 9, 30), 9e18)});
    LogCapture log;
    std::atomic<qint64> total{-1};
    assistor()->queryStepCountInfoForTodayWithCompletion([&](const std::optional<QZVMainPageRecordedInfo> &info) {
        total = info ? info->stepCount : 0;
    });
    ASSERT_TRUE(waitUntil([&] { return total.load() >= 0; }));
    EXPECT_EQ(total.load(), 1500);
    EXPECT_EQ(log.count(QStringLiteral("Refused number for health store step count")), 3);
}

TEST_F(HealthKitAssistorTest, OneDayQueryAnswersWithinThirtyDaysWhenTheDayHasSteps)
{
    const double now = defaultStartTime; // 2016-05-10 12:00
    // Against the clock fixed at 12:00, the 13:00 sample lies after now, so today sums to 700. The
    // 0.8 sample truncates to 0, and a day totalling 0 answers none rather than a record of 0
    // steps.
    simulated().setSamples({
        steps(localTime(2016, 5, 10, 8, 0), localTime(2016, 5, 10, 8, 30), 700.9),
        steps(localTime(2016, 5, 10, 13, 0), localTime(2016, 5, 10, 13, 30), 5000), // later than now
        steps(localTime(2016, 5, 9, 10, 0), localTime(2016, 5, 9, 10, 5), 0.8),      // sums to 0
        steps(localTime(2016, 4, 10, 12, 0), localTime(2016, 4, 10, 12, 5), 42),     // 30 days back
    });
    // 2592000 is 30 × 86400 seconds: a stamp that far back still answers, and one second further
    // answers none.
    const struct {
        const char *what;
        qint64 timeStamp;
        qint64 steps; // 0: none
    } table[] = {
        {"today, so far", qint64(localTime(2016, 5, 10, 23, 59)), 700},
        {"a day summing to 0", qint64(localTime(2016, 5, 9, 15, 0)), 0},
        {"exactly 30 days back", qint64(now) - 2592000, 42},
        {"30 days and a second back", qint64(now) - 2592001, 0},
        {"a day after today", qint64(localTime(2016, 5, 11, 9, 0)), 0},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        const std::optional<QZVMainPageRecordedInfo> info = dayInfo(row.timeStamp);
        ASSERT_EQ(info.has_value(), row.steps > 0);
        if (info) {
            EXPECT_EQ(info->stepCount, row.steps);
            // The record is dated by the start of its day, not by the stamp that was asked for.
            EXPECT_EQ(info->timeDate, qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(row.timeStamp))));
            EXPECT_EQ(info->dataSource, QStringLiteral("AppleHealth"));
            EXPECT_EQ(info->infoType, QZVRecordTypeStepStatistics);
            EXPECT_TRUE(info->infoKey.isNull());
        }
    }
}

TEST_F(HealthKitAssistorTest, PastThirtyDaysGiveOneRecordPerDayWithSamples)
{
    // The 400.5 sample runs past midnight but counts wholly for its start day, truncated to 400.
    // The 0.4 day still gets a record of 0 steps here, unlike the one-day query. The 900 sample on
    // 9 April lies before the thirty-day window.
    simulated().setSamples({
        steps(localTime(2016, 5, 10, 8, 0), localTime(2016, 5, 10, 8, 30), 1000),
        steps(localTime(2016, 5, 8, 23, 50), localTime(2016, 5, 9, 0, 10), 400.5), // counts for the 8th
        steps(localTime(2016, 5, 7, 10, 0), localTime(2016, 5, 7, 10, 5), 0.4),     // a day of 0 steps
        steps(localTime(2016, 4, 9, 23, 0), localTime(2016, 4, 9, 23, 30), 900),    // before the window
    });
    LogCapture log;
    const std::optional<QList<QZVMainPageRecordedInfo>> infos = past30Days();
    ASSERT_TRUE(infos.has_value());
    QMap<qint64, qint64> byDay;
    for (const QZVMainPageRecordedInfo &info : *infos) {
        byDay.insert(info.timeDate, info.stepCount);
        EXPECT_EQ(info.statistics, QZVRecordStatisticsSource);
    }
    const QMap<qint64, qint64> expected{{qint64(localTime(2016, 5, 10)), 1000},
                                        {qint64(localTime(2016, 5, 8)), 400},
                                        {qint64(localTime(2016, 5, 7)), 0}};
    EXPECT_EQ(byDay, expected);
    // The per-day totals are also logged, keyed by the date written as yyyyMMdd.
    EXPECT_TRUE(log.contains(QStringLiteral("stepCountDic:")));
    EXPECT_TRUE(log.contains(QStringLiteral("20160508 = 400")));

    // With no samples at all, the answer is an empty list, not none.
    simulated().setSamples({});
    const std::optional<QList<QZVMainPageRecordedInfo>> none = past30Days();
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

// Days are calendar days in Berlin too: Sunday 30 October 2016 has 25 hours, all of them in
// its total, and the thirty days before 10 April 2016 begin at a midnight although one of
// them had 23 hours.
TEST_F(HealthKitAssistorTest, DaysAcrossSummerTimeChangesAreCalendarDays)
{
    setTimeZone("Europe/Berlin");
    Clock::setFixed(localTime(2016, 10, 31, 12));
    simulated().setSamples({steps(localTime(2016, 10, 30, 1, 0), localTime(2016, 10, 30, 1, 10), 100),
                            steps(localTime(2016, 10, 30, 23, 30), localTime(2016, 10, 30, 23, 40), 500),
                            steps(localTime(2016, 10, 31, 0, 10), localTime(2016, 10, 31, 0, 20), 7000)});
    // On 30 October the samples at 01:00 and 23:30 total 600, and the 7000 just after midnight
    // belongs to the 31st.
    const std::optional<QZVMainPageRecordedInfo> longDay = dayInfo(qint64(localTime(2016, 10, 30, 12)));
    ASSERT_TRUE(longDay.has_value());
    EXPECT_EQ(longDay->stepCount, 600);

    Clock::setFixed(localTime(2016, 4, 10, 12));
    // Thirty calendar days back from 10 April starts at midnight on 11 March, so only the 300
    // counts. A span of 30 × 86400 seconds back from 10 April's midnight would reach 23:00 on 10
    // March, because 27 March had 23 hours, and would take in the 900 as well.
    simulated().setSamples({steps(localTime(2016, 3, 10, 23, 30), localTime(2016, 3, 10, 23, 40), 900),
                            steps(localTime(2016, 3, 11, 0, 30), localTime(2016, 3, 11, 0, 40), 300)});
    const std::optional<QList<QZVMainPageRecordedInfo>> infos = past30Days();
    ASSERT_TRUE(infos.has_value());
    ASSERT_EQ(infos->size(), 1);
    EXPECT_EQ(infos->first().timeDate, qint64(localTime(2016, 3, 11)));
    EXPECT_EQ(infos->first().stepCount, 300);
}

TEST_F(HealthKitAssistorTest, ReversedWindowAnswersNoneAndAMissingCompletionIsNoFault)
{
    std::atomic<int> answers{0};
    // The start of 200 lies after the end of 100, and the completion runs before the call returns,
    // which the count check on the next line relies on.
    assistor()->queryStepQuantitySamplesWithTimeBeginning(200, 100, [&](const auto &samples) {
        EXPECT_FALSE(samples.has_value());
        EXPECT_TRUE(onMainThread()); // answered at once
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    // Each query must accept a null completion; settle() lets any work they started finish while
    // the test still runs.
    assistor()->queryStepQuantitySamplesWithTimeBeginning(100, 200, nullptr);
    assistor()->queryStepCountInfoForTodayWithCompletion(nullptr);
    assistor()->queryStepCountInfosForPast30Days(nullptr);
    settle();
}

TEST_F(HealthKitAssistorTest, WithoutHealthDataEverythingAnswersNoneAtOnce)
{
    // The shared reader is reset so that the one assistor() makes below sees health data as
    // unavailable.
    Singletons::resetAll();
    simulated().setHealthDataAvailable(false);
    simulated().setSamples({steps(localTime(2016, 5, 10, 8, 0), localTime(2016, 5, 10, 8, 30), 1500)});
    LogCapture log;
    EXPECT_FALSE(HealthKitAssistor::healthKitSupportedCheck());
    EXPECT_TRUE(log.contains(QStringLiteral("HealthKit not supported")));

    HealthKitAssistor *reader = assistor();
    EXPECT_FALSE(reader->isValid());
    EXPECT_FALSE(reader->isAuthorizationStatusNotDetermined());
    // answers is a plain int read right after the calls, so all four completions must run
    // synchronously, each with none.
    int answers = 0;
    reader->queryStepCountInfoForTodayWithCompletion([&](const auto &info) { answers += !info.has_value(); });
    reader->queryStepCountInfoForDateTimeStamp(qint64(defaultStartTime), [&](const auto &info) { answers += !info.has_value(); });
    reader->queryStepCountInfosForPast30Days([&](const auto &infos) { answers += !infos.has_value(); });
    reader->queryStepQuantitySamplesWithTimeBeginning(0, 100, [&](const auto &samples) { answers += !samples.has_value(); });
    EXPECT_EQ(answers, 4);

    RecordingDelegate listener;
    reader->setDelegate(&listener);
    reader->requestAuthorization();
    reader->executeObserverQuery();
    // Without health data, asking for permission and starting the observer reach neither the store
    // nor the listener.
    EXPECT_EQ(simulated().authorizationRequestCount(), 0);
    EXPECT_EQ(simulated().runningObserverCount(), 0);
    EXPECT_TRUE(listener.answers.isEmpty());
    // The listener is a local object, so the shared reader's pointer to it is cleared before it
    // goes out of scope.
    reader->setDelegate(nullptr);
}

TEST_F(HealthKitAssistorTest, AuthorisationRestartsTheOneObserverAndTellsTheDelegate)
{
    Singletons::resetAll();
    // Reset the reader so it is created while the step permission is still undecided.
    simulated().setAuthorizationStatus(stepType, HealthAuthorizationStatus::NotDetermined);
    HealthKitAssistor *reader = assistor();
    EXPECT_TRUE(reader->isAuthorizationStatusNotDetermined());
    RecordingDelegate listener;
    reader->setDelegate(&listener);
    LogCapture log;

    reader->requestAuthorization();
    settle();
    EXPECT_FALSE(reader->isAuthorizationStatusNotDetermined());
    EXPECT_EQ(simulated().runningObserverCount(), 1);
    const auto firstObserver = reader->observerQuery();

    // A second grant replaces the observer: one is still running, but it is a different query
    // object.
    reader->requestAuthorization();
    settle();
    EXPECT_EQ(simulated().runningObserverCount(), 1);
    EXPECT_NE(reader->observerQuery(), firstObserver);

    // New step data wake the observer, which tells the delegate.
    simulated().addSamples({steps(localTime(2016, 5, 10, 11, 0), localTime(2016, 5, 10, 11, 5), 10)});
    settle();
    simulated().reportObserverError(QStringLiteral("disk full"));
    settle();

    // A denied request stops the observer and answers false after the two earlier true answers.
    simulated().setGrantsAuthorization(false);
    reader->requestAuthorization();
    settle();
    EXPECT_EQ(simulated().runningObserverCount(), 0);

    // Locked because the listener's fields are written from the store's thread.
    QMutexLocker locker(&listener.mutex);
    EXPECT_EQ(listener.answers, (QList<bool>{true, true, false}));
    EXPECT_EQ(listener.updates, 2);
    EXPECT_FALSE(listener.calledOnMainThread);
    EXPECT_EQ(log.count(QStringLiteral("HKAuthorizationStatusSharingAuthorized")), 2);
    EXPECT_EQ(log.count(QStringLiteral("HKAuthorizationStatusSharingDenied")), 1);
    // One observer start is logged for each of the two granted requests.
    EXPECT_EQ(log.count(QStringLiteral("HKObserverQuery")), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("An error occured while setting up the stepCount observer. disk full")));
    locker.unlock();
    reader->setDelegate(nullptr);
}

TEST_F(HealthKitAssistorTest, ThePermissionIsKnownAtCreationWhenTheUserWasAskedBefore)
{
    // SetUp stored an earlier "authorised" answer.
    EXPECT_TRUE(assistor()->isValid());
    // Creation reads the stored permission, so the status is settled without any request.
    EXPECT_FALSE(assistor()->isAuthorizationStatusNotDetermined());
    LogCapture log;
    EXPECT_TRUE(HealthKitAssistor::healthKitSupportedCheck());
    EXPECT_TRUE(log.contains(QStringLiteral("HealthKit supported")));
}
