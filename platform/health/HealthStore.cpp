/*
 * Forwards each read call to the shared simulated store and hands every completion to a pool of
 * one thread, so handlers run off the caller's thread and one at a time. Observer queries are
 * registered under this store's address. That lets the destructor remove exactly this store's
 * observers before it drains the pool.
 */
#include "HealthStore.h"

#include "SimulatedHealthStore.h"

HealthStore::HealthStore()
    : m_source(&SimulatedHealthStore::shared())
{
    // With a single thread, no two handlers of this store run at the same time.
    m_callbackThread.setMaxThreadCount(1);
}

HealthStore::~HealthStore()
{
    // Observers are removed first so that fireObservers queues no new handler here while
    // waitForDone drains the pool.
    m_source->removeObservers(this);
    m_callbackThread.waitForDone();
}

bool HealthStore::isHealthDataAvailable()
{
    return SimulatedHealthStore::shared().isHealthDataAvailable();
}

HealthAuthorizationStatus HealthStore::authorizationStatusForType(const HealthQuantityType &type) const
{
    return m_source->authorizationStatusForType(type);
}

void HealthStore::requestAuthorization(const QList<HealthQuantityType> &shareTypes,
                                       const QList<HealthQuantityType> &readTypes, AuthorizationCompletion completion)
{
    // The answer is stored synchronously, so authorizationStatusForType already reports it before
    // the completion runs.
    const bool granted = m_source->answerAuthorizationRequest(shareTypes, readTypes);
    deliver([completion = std::move(completion), granted] {
        if (completion)
            completion(granted, granted ? QString() : QStringLiteral("Authorization request denied"));
    });
}

void HealthStore::executeSampleQuery(const HealthQuantityType &type, const HealthSamplePredicate &predicate, int limit,
                                     SamplesHandler resultsHandler)
{
    deliver([source = m_source, type, predicate, limit, resultsHandler = std::move(resultsHandler)] {
        QString error;
        const QList<HealthQuantitySample> results = source->samples(type, predicate, limit, &error);
        if (resultsHandler)
            resultsHandler(results, error);
    });
}

void HealthStore::executeObserverQuery(const std::shared_ptr<HealthObserverQuery> &query)
{
    if (query)
        m_source->addObserver(this, query);
}

void HealthStore::stopQuery(const std::shared_ptr<HealthObserverQuery> &query)
{
    m_source->removeObserver(query);
}

void HealthStore::deliver(std::function<void()> work)
{
    m_callbackThread.start(std::move(work));
}

void HealthStore::waitForDeliveries()
{
    m_callbackThread.waitForDone();
}
