/*
 * Tests for HealthStore against the simulated health backend. They cover the sample predicate's
 * overlap rules, authorisation answers and statuses, permission-gated sample queries, observer
 * queries, and loading the simulated store from a JSON file in the data folder. Callbacks arrive
 * off the main thread, so each test records results in atomics or captured locals and calls
 * waitForDeliveries() before checking them. The simulated store is reached through
 * SimulatedHealthStore::shared(), which the fixture comments say is fresh for each case.
 */
#include "platform/Environment.h"
#include "platform/health/HealthStore.h"
#include "platform/health/SimulatedHealthStore.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <atomic>

namespace {

// All the step-count tests share this one quantity type.
const HealthQuantityType steps = HealthQuantityType::quantityTypeForIdentifier(HealthQuantityType::stepCountIdentifier);

HealthQuantitySample stepSample(double start, double end, double count)
{
    // The braces give type, start, end and quantity, in that order.
    return {steps, start, end, count};
}

} // namespace

class HealthStoreTest : public TestWorld
{
protected:
    // Looked up after SetUp has given the case its fresh singletons.
    static SimulatedHealthStore &simulated() { return SimulatedHealthStore::shared(); }

    // Runs a sample query and waits for its answer.
    QList<HealthQuantitySample> query(HealthStore &store, double start, double end, QString *error = nullptr,
                                      int limit = 0)
    {
        // An atomic flag is used because the callback may run on another thread.
        std::atomic<bool> answered{false};
        QList<HealthQuantitySample> results;
        store.executeSampleQuery(steps, HealthSamplePredicate::predicateForSamples(start, end, HealthSamplePredicate::None),
                                 limit, [&](const QList<HealthQuantitySample> &samples, const QString &message) {
                                     results = samples;
                                     if (error)
                                         *error = message;
                                     answered = true;
                                 });
        // This waits until the callback has run, so reading results afterwards is in order.
        store.waitForDeliveries();
        // A query that never answers fails here rather than silently returning an empty list.
        EXPECT_TRUE(answered);
        return results;
    }
};

TEST_F(HealthStoreTest, PredicateSelectsOverlappingSamples)
{
    // The rows show the rules. Without options, a sample that overlaps the range matches, and so
    // does one that ends exactly at its start (50..100), but one that starts exactly at its end
    // (200..250) does not. StrictStartDate needs the start inside the range. StrictEndDate needs
    // the end inside it, and an end at 100 counts.
    const HealthSamplePredicate none = HealthSamplePredicate::predicateForSamples(100, 200, HealthSamplePredicate::None);
    const HealthSamplePredicate strictStart =
        HealthSamplePredicate::predicateForSamples(100, 200, HealthSamplePredicate::StrictStartDate);
    const HealthSamplePredicate strictEnd =
        HealthSamplePredicate::predicateForSamples(100, 200, HealthSamplePredicate::StrictEndDate);
    const struct {
        double start, end;
        bool none, strictStart, strictEnd;
    } table[] = {
        {50, 99, false, false, false},   // ends before the range
        {50, 100, true, false, true},    // ends exactly at its start
        {90, 150, true, false, true},    // starts before, ends inside
        {150, 250, true, true, false},   // starts inside, ends after
        {120, 180, true, true, true},    // inside
        {200, 250, false, false, false}, // starts at its end
        {50, 250, true, false, false},   // covers it
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.start);
        const HealthQuantitySample sample = stepSample(row.start, row.end, 1);
        EXPECT_EQ(none.matches(sample), row.none);
        EXPECT_EQ(strictStart.matches(sample), row.strictStart);
        EXPECT_EQ(strictEnd.matches(sample), row.strictEnd);
    }
}

TEST_F(HealthStoreTest, AuthorisationAnswerArrivesOffTheMainThreadAndSetsTheStatus)
{
    HealthStore store;
    // The status before any request is NotDetermined.
    EXPECT_TRUE(HealthStore::isHealthDataAvailable());
    EXPECT_EQ(store.authorizationStatusForType(steps), HealthAuthorizationStatus::NotDetermined);

    for (const bool grants : {false, true}) {
        simulated().setGrantsAuthorization(grants);
        std::atomic<bool> answered{false};
        // The flag starts true, so it only ends false if the callback really ran off the main
        // thread.
        std::atomic<bool> onMainThread{true};
        // It starts at the opposite of the expected answer, so the check fails unless the callback
        // sets it.
        std::atomic<bool> success{!grants};
        store.requestAuthorization({}, {steps}, [&](bool ok, const QString &) {
            onMainThread = QThread::currentThread() == qApp->thread();
            success = ok;
            answered = true;
        });
        store.waitForDeliveries();
        ASSERT_TRUE(answered);
        EXPECT_FALSE(onMainThread);
        EXPECT_EQ(success, grants);
        // After each answer, the status follows the grant: denied, then authorised.
        EXPECT_EQ(store.authorizationStatusForType(steps),
                  grants ? HealthAuthorizationStatus::SharingAuthorized : HealthAuthorizationStatus::SharingDenied);
    }
    // Two requests were made, one per loop pass.
    EXPECT_EQ(simulated().authorizationRequestCount(), 2);
}

TEST_F(HealthStoreTest, SamplesAreReadOnlyWithPermission)
{
    HealthStore store;
    simulated().setSamples({stepSample(100, 150, 10), stepSample(300, 400, 20.5), stepSample(150, 200, 30)});

    QString error;
    // Before any permission answer, a query returns nothing and carries an error message.
    EXPECT_TRUE(query(store, 0, 1000, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty()) << "a query before any permission answer fails";

    simulated().setAuthorizationStatus(steps, HealthAuthorizationStatus::SharingDenied);
    // A denied status gives an empty result with no error, so the store looks empty rather than
    // refused.
    EXPECT_TRUE(query(store, 0, 1000, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty()) << "without read permission the store looks empty";

    simulated().setAuthorizationStatus(steps, HealthAuthorizationStatus::SharingAuthorized);
    // With no options, the range 120..300 takes 100..150 (overlap) and 150..200 (inside). It
    // leaves out 300..400, which starts at the range's end. The two quantities are 10 and 30.
    const QList<HealthQuantitySample> found = query(store, 120, 300);
    ASSERT_EQ(found.size(), 2);
    EXPECT_DOUBLE_EQ(found.at(0).quantity, 10);
    EXPECT_DOUBLE_EQ(found.at(1).quantity, 30);
    // A limit of 2 caps the three stored samples at two.
    EXPECT_EQ(query(store, 0, 1000, nullptr, 2).size(), 2);
}

TEST_F(HealthStoreTest, ObserverFiresOnNewSamplesUntilStopped)
{
    HealthStore store;
    std::atomic<int> fired{0};
    std::atomic<bool> onMainThread{false};
    // The observer is shared so the same object can later be passed to stopQuery.
    auto observer = std::make_shared<HealthObserverQuery>(steps, [&](const QString &error) {
        EXPECT_TRUE(error.isEmpty());
        onMainThread = QThread::currentThread() == qApp->thread();
        ++fired;
    });
    store.executeObserverQuery(observer);
    // Executing the query registers one running observer with the simulated store.
    EXPECT_EQ(simulated().runningObserverCount(), 1);

    simulated().addSamples({stepSample(100, 200, 5)});
    store.waitForDeliveries();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(onMainThread);

    // Other data types do not wake a step observer.
    simulated().addSamples({{HealthQuantityType{QStringLiteral("HKQuantityTypeIdentifierDistanceWalkingRunning")}, 0, 1, 1}});
    store.waitForDeliveries();
    // A sample of another type leaves the count at one.
    EXPECT_EQ(fired, 1);

    store.stopQuery(observer);
    // Stopping removes the observer, so the next step sample fires nothing.
    EXPECT_EQ(simulated().runningObserverCount(), 0);
    simulated().addSamples({stepSample(200, 300, 5)});
    store.waitForDeliveries();
    EXPECT_EQ(fired, 1);
    // The samples are still stored even though no observer saw the last one, giving three in all.
    EXPECT_EQ(simulated().allSamples().size(), 3);
}

TEST_F(HealthStoreTest, UnavailableHealthDataIsExpressible)
{
    simulated().setHealthDataAvailable(false);
    EXPECT_FALSE(HealthStore::isHealthDataAvailable());
}

TEST_F(HealthStoreTest, DataFolderFileDescribesTheStore)
{
    // The file must exist before SimulatedHealthStore::shared() is first used in this case.
    QFile file(QDir(dataDirectory()).filePath(QStringLiteral("HealthStore.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Dates are given either as local ISO text or as epoch seconds. The third entry has a start
    // that cannot be read, and the fourth ends before it starts, so those two are skipped with log
    // lines.
    file.write(R"({"available": true, "authorizationStatus": "authorized", "grantsAuthorization": false,
                   "stepSamples": [
                     {"start": "2016-05-10T08:00:00", "end": "2016-05-10T08:30:00", "count": 1500.7},
                     {"start": 1462842000, "end": 1462843800, "count": 300.6},
                     {"start": "yesterday", "end": 1462843800, "count": 1},
                     {"start": 1462843800, "end": 1462842000, "count": 1}
                   ]})");
    file.close();

    LogCapture log;
    SimulatedHealthStore &loaded = SimulatedHealthStore::shared(); // the first use reads the file
    EXPECT_EQ(log.count(QStringLiteral("skipped")), 2);
    const QList<HealthQuantitySample> samples = loaded.allSamples();
    ASSERT_EQ(samples.size(), 2);
    // Text without a zone is read as local time.
    EXPECT_DOUBLE_EQ(samples.at(0).startDate, localTime(2016, 5, 10, 8, 0));
    EXPECT_DOUBLE_EQ(samples.at(0).quantity, 1500.7);
    EXPECT_DOUBLE_EQ(samples.at(1).endDate, 1462843800);
    EXPECT_EQ(loaded.authorizationStatusForType(steps), HealthAuthorizationStatus::SharingAuthorized);
    // With "grantsAuthorization" false, an authorisation request is answered with a refusal.
    EXPECT_FALSE(loaded.answerAuthorizationRequest({}, {steps}));
}

TEST_F(HealthStoreTest, UnreadableFileIsLoggedAndLeavesTheStoreAsItWas)
{
    const struct {
        const char *content;
    } table[] = {{"not json"}, {"[1, 2]"}, {R"({"authorizationStatus": "maybe"})"}};
    for (const auto &row : table) {
        SCOPED_TRACE(row.content);
        const QString path = QDir(dataDirectory()).filePath(QStringLiteral("broken.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.content);
        file.close();
        // One known sample is set before each load, so a failed load can be shown to leave it in
        // place.
        simulated().setSamples({stepSample(0, 1, 7)});
        LogCapture log;
        EXPECT_FALSE(simulated().loadFromFile(path));
        // The three inputs fail in different ways: the text is not JSON, the JSON is not an
        // object, and a status is unknown. Each is logged under the same prefix.
        EXPECT_TRUE(log.contains(QStringLiteral("Health store file")));
        EXPECT_EQ(simulated().allSamples().size(), 1);
    }
    // A missing file also gives false.
    EXPECT_FALSE(simulated().loadFromFile(QDir(dataDirectory()).filePath(QStringLiteral("missing.json"))));
}
