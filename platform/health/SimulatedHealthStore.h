#pragma once

#include "HealthAuthorizationStatus.h"
#include "HealthObserverQuery.h"
#include "HealthQuantitySample.h"
#include "HealthSamplePredicate.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

class HealthStore;

// The health data of this machine, which stands in for the phone's health store: whether
// health data exist at all, the permission for each type, how the user answers a request,
// the samples, and the observers to tell when samples arrive. Tests set it directly; a
// simulation run reads it from "HealthStore.json" in the data folder when that file exists:
//
//   { "available": true, "authorizationStatus": "notDetermined" | "denied" | "authorized",
//     "grantsAuthorization": true,
//     "stepSamples": [ { "start": "2016-05-10T08:00:00", "end": "2016-05-10T08:30:00", "count": 1500.7 } ] }
//
// Dates are local ISO 8601 texts or seconds since 1970. Safe to use from any thread.
class SimulatedHealthStore
{
public:
    static SimulatedHealthStore &shared();
    static QString filePath();

    SimulatedHealthStore();

    // Replaces the settings and samples with the file's; false (and a log line) when the
    // file cannot be read or is not of the form above.
    bool loadFromFile(const QString &path);

    bool isHealthDataAvailable() const;
    void setHealthDataAvailable(bool available);

    HealthAuthorizationStatus authorizationStatusForType(const HealthQuantityType &type) const;
    void setAuthorizationStatus(const HealthQuantityType &type, HealthAuthorizationStatus status);
    // How the user answers the following permission requests.
    void setGrantsAuthorization(bool grants);
    int authorizationRequestCount() const;

    QList<HealthQuantitySample> allSamples() const;
    // Replaces the samples without telling observers (data that were there before).
    void setSamples(const QList<HealthQuantitySample> &samples);
    // New data: the samples are added and every running observer of their type fires.
    void addSamples(const QList<HealthQuantitySample> &samples);
    // Every running observer fires with the error.
    void reportObserverError(const QString &error);
    int runningObserverCount() const;

    // The store's side.
    bool answerAuthorizationRequest(const QList<HealthQuantityType> &shareTypes, const QList<HealthQuantityType> &readTypes);
    QList<HealthQuantitySample> samples(const HealthQuantityType &type, const HealthSamplePredicate &predicate, int limit,
                                        QString *error) const;
    void addObserver(HealthStore *store, const std::shared_ptr<HealthObserverQuery> &query);
    void removeObserver(const std::shared_ptr<HealthObserverQuery> &query);
    void removeObservers(HealthStore *store);

private:
    struct Observer {
        HealthStore *store;
        std::shared_ptr<HealthObserverQuery> query;
    };

    void fireObservers(const QList<HealthQuantityType> &types, const QString &error);
    bool isRunning(const std::shared_ptr<HealthObserverQuery> &query) const;

    mutable QMutex m_mutex;
    bool m_available = true;
    bool m_grantsAuthorization = true;
    int m_authorizationRequests = 0;
    QHash<QString, HealthAuthorizationStatus> m_status; // by type identifier
    QList<HealthQuantitySample> m_samples;
    QList<Observer> m_observers;
};
