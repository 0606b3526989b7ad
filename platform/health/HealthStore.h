#pragma once

#include "HealthAuthorizationStatus.h"
#include "HealthObserverQuery.h"
#include "HealthQuantitySample.h"
#include "HealthSamplePredicate.h"

#include <QList>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

class SimulatedHealthStore;

// The phone's health store, read side: availability, permission per data type, sample
// queries and standing observer queries. On this platform the data come from the
// simulated health store (SimulatedHealthStore), which tests fill or which a JSON file in
// the data folder describes.
//
// As on the phone, every completion and observer handler runs on a thread of the store's
// own, never on the caller's; callers move to the main queue before they touch the record
// store or the screen.
class HealthStore
{
public:
    using AuthorizationCompletion = std::function<void(bool success, const QString &error)>;
    using SamplesHandler = std::function<void(const QList<HealthQuantitySample> &results, const QString &error)>;

    static bool isHealthDataAvailable();

    HealthStore();
    ~HealthStore(); // stops this store's observers and waits for handlers in flight
    HealthStore(const HealthStore &) = delete;
    HealthStore &operator=(const HealthStore &) = delete;

    HealthAuthorizationStatus authorizationStatusForType(const HealthQuantityType &type) const;

    // Asks the user for permission to write `shareTypes` and read `readTypes`; `success`
    // tells whether the request was handled, the answer to each type shows in the status.
    void requestAuthorization(const QList<HealthQuantityType> &shareTypes, const QList<HealthQuantityType> &readTypes,
                              AuthorizationCompletion completion);

    // The samples of `type` that the predicate selects, at most `limit` (0: no limit), in
    // the order they were recorded. Without read permission no samples come.
    void executeSampleQuery(const HealthQuantityType &type, const HealthSamplePredicate &predicate, int limit,
                            SamplesHandler resultsHandler);

    void executeObserverQuery(const std::shared_ptr<HealthObserverQuery> &query);
    void stopQuery(const std::shared_ptr<HealthObserverQuery> &query);

    // Runs work on the store's thread (used by the simulated store to fire observers).
    void deliver(std::function<void()> work);

    // Blocks until every handler handed to the store's thread so far has run.
    void waitForDeliveries();

private:
    SimulatedHealthStore *m_source; // made before the store, so it outlives it
    QThreadPool m_callbackThread;
};
