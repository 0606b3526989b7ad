/*
 * Keeps the simulated health data behind one mutex: availability, a permission per type
 * identifier, how the next request is answered, the samples and the running observers. HealthStore
 * calls the store-side methods, and tests or the JSON file set the rest. addSamples and
 * reportObserverError queue one delivery per matching observer on that observer's HealthStore
 * thread. Each delivery checks again, when it runs, that its query is still registered.
 */
#include "SimulatedHealthStore.h"

#include "HealthStore.h"

#include "platform/Environment.h"
#include "platform/Singletons.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString stepCount = QLatin1String(HealthQuantityType::stepCountIdentifier);

// A number is taken as seconds since 1970. A string must parse as ISO 8601; one without an offset
// is read as local time and converted to seconds with a millisecond fraction. Non-finite numbers,
// other types and unparsable text give nullopt.
std::optional<double> dateValue(const QJsonValue &value)
{
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return value.toDouble();
    if (value.isString()) {
        const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (date.isValid())
            return double(date.toMSecsSinceEpoch()) / 1000.0;
    }
    return std::nullopt;
}

// Any other text gives nullopt and makes the load fail, including the empty text that a non-string
// value turns into.
std::optional<HealthAuthorizationStatus> statusValue(const QString &text)
{
    if (text == QLatin1String("notDetermined"))
        return HealthAuthorizationStatus::NotDetermined;
    if (text == QLatin1String("denied"))
        return HealthAuthorizationStatus::SharingDenied;
    if (text == QLatin1String("authorized"))
        return HealthAuthorizationStatus::SharingAuthorized;
    return std::nullopt;
}

} // namespace

SimulatedHealthStore &SimulatedHealthStore::shared()
{
    return *SingletonHolder<SimulatedHealthStore>::instance();
}

QString SimulatedHealthStore::filePath()
{
    return QDir(Environment::dataDirectory()).filePath(QStringLiteral("HealthStore.json"));
}

// Without the file the defaults stay: data available, requests granted, every type not determined
// and no samples.
SimulatedHealthStore::SimulatedHealthStore()
{
    if (QFile::exists(filePath()))
        loadFromFile(filePath());
}

bool SimulatedHealthStore::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Health store file %s cannot be read: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("Health store file %s is not a JSON object: %s", qPrintable(path), qPrintable(parseError.errorString()));
        return false;
    }
    const QJsonObject root = document.object();

    // An absent key means notDetermined. A present but unknown value aborts the load before
    // anything is changed.
    std::optional<HealthAuthorizationStatus> status = HealthAuthorizationStatus::NotDetermined;
    if (root.contains(QLatin1String("authorizationStatus")))
        status = statusValue(root.value(QLatin1String("authorizationStatus")).toString());
    if (!status) {
        qWarning("Health store file %s: unknown authorizationStatus", qPrintable(path));
        return false;
    }

    QList<HealthQuantitySample> samples;
    // A missing stepSamples key yields an empty array, so a successful load clears the samples. An
    // entry that is not an object has no start and is skipped.
    const QJsonArray entries = root.value(QLatin1String("stepSamples")).toArray();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QJsonObject entry = entries.at(index).toObject();
        const std::optional<double> start = dateValue(entry.value(QLatin1String("start")));
        const std::optional<double> end = dateValue(entry.value(QLatin1String("end")));
        const QJsonValue count = entry.value(QLatin1String("count"));
        // For example, an entry whose end is before its start, a count of -3 or a count written as
        // the text "1500" is logged and skipped, while the other entries still load.
        if (!start || !end || *end < *start || !count.isDouble() || !std::isfinite(count.toDouble()) || count.toDouble() < 0) {
            qWarning("Health store file %s: step sample %lld skipped (needs start <= end and a count >= 0)",
                     qPrintable(path), qlonglong(index));
            continue;
        }
        samples.append({HealthQuantityType{stepCount}, *start, *end, count.toDouble()});
    }

    // State changes only here, after all parsing succeeded, so a failed load leaves the store
    // untouched. Only the step count's permission is set, and other types keep theirs. Both flags
    // default to true when absent or not boolean.
    QMutexLocker locker(&m_mutex);
    m_available = root.value(QLatin1String("available")).toBool(true);
    m_grantsAuthorization = root.value(QLatin1String("grantsAuthorization")).toBool(true);
    m_status.insert(stepCount, *status);
    m_samples = samples;
    return true;
}

bool SimulatedHealthStore::isHealthDataAvailable() const
{
    QMutexLocker locker(&m_mutex);
    return m_available;
}

void SimulatedHealthStore::setHealthDataAvailable(bool available)
{
    QMutexLocker locker(&m_mutex);
    m_available = available;
}

HealthAuthorizationStatus SimulatedHealthStore::authorizationStatusForType(const HealthQuantityType &type) const
{
    QMutexLocker locker(&m_mutex);
    return m_status.value(type.identifier, HealthAuthorizationStatus::NotDetermined);
}

void SimulatedHealthStore::setAuthorizationStatus(const HealthQuantityType &type, HealthAuthorizationStatus status)
{
    QMutexLocker locker(&m_mutex);
    m_status.insert(type.identifier, status);
}

void SimulatedHealthStore::setGrantsAuthorization(bool grants)
{
    QMutexLocker locker(&m_mutex);
    m_grantsAuthorization = grants;
}

int SimulatedHealthStore::authorizationRequestCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_authorizationRequests;
}

QList<HealthQuantitySample> SimulatedHealthStore::allSamples() const
{
    QMutexLocker locker(&m_mutex);
    return m_samples;
}

void SimulatedHealthStore::setSamples(const QList<HealthQuantitySample> &samples)
{
    QMutexLocker locker(&m_mutex);
    m_samples = samples;
}

void SimulatedHealthStore::addSamples(const QList<HealthQuantitySample> &samples)
{
    // The lock covers only the append. Each distinct type is collected once, so an observer fires
    // once per call however many of its samples arrive, and an empty list fires nobody.
    QList<HealthQuantityType> types;
    {
        QMutexLocker locker(&m_mutex);
        m_samples.append(samples);
    }
    for (const HealthQuantitySample &sample : samples) {
        if (!types.contains(sample.quantityType))
            types.append(sample.quantityType);
    }
    fireObservers(types, QString());
}

void SimulatedHealthStore::reportObserverError(const QString &error)
{
    // With no types, observers fire only if the error is non-empty; an empty error fires none.
    fireObservers({}, error);
}

int SimulatedHealthStore::runningObserverCount() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_observers.size());
}

bool SimulatedHealthStore::answerAuthorizationRequest(const QList<HealthQuantityType> &shareTypes,
                                                      const QList<HealthQuantityType> &readTypes)
{
    QMutexLocker locker(&m_mutex);
    // Every request is counted. Share and read types all receive the same answer, overwriting
    // earlier statuses. The grant flag is returned, so a refusal reaches the completion as success
    // false.
    ++m_authorizationRequests;
    const auto answer = m_grantsAuthorization ? HealthAuthorizationStatus::SharingAuthorized
                                              : HealthAuthorizationStatus::SharingDenied;
    for (const HealthQuantityType &type : shareTypes + readTypes)
        m_status.insert(type.identifier, answer);
    return m_grantsAuthorization;
}

QList<HealthQuantitySample> SimulatedHealthStore::samples(const HealthQuantityType &type,
                                                          const HealthSamplePredicate &predicate, int limit,
                                                          QString *error) const
{
    QMutexLocker locker(&m_mutex);
    const HealthAuthorizationStatus status = m_status.value(type.identifier, HealthAuthorizationStatus::NotDetermined);
    // Only this case sets an error text. A denial returns an empty list without error, which looks
    // the same as a range with no samples.
    if (status == HealthAuthorizationStatus::NotDetermined) {
        if (error)
            *error = QStringLiteral("Authorization not determined");
        return {};
    }
    // Without read permission the store answers as if it held no data.
    if (status == HealthAuthorizationStatus::SharingDenied)
        return {};
    QList<HealthQuantitySample> selected;
    // Samples keep their stored order. With limit 2 the scan stops at the second match, and a
    // limit of 0 or below takes every match.
    for (const HealthQuantitySample &sample : m_samples) {
        if (sample.quantityType == type && predicate.matches(sample)) {
            selected.append(sample);
            if (limit > 0 && selected.size() == limit)
                break;
        }
    }
    return selected;
}

void SimulatedHealthStore::addObserver(HealthStore *store, const std::shared_ptr<HealthObserverQuery> &query)
{
    QMutexLocker locker(&m_mutex);
    // A query that is already registered is ignored, even when another HealthStore adds it, so it
    // stays tied to the first store.
    for (const Observer &observer : std::as_const(m_observers)) {
        if (observer.query == query)
            return;
    }
    m_observers.append({store, query});
}

void SimulatedHealthStore::removeObserver(const std::shared_ptr<HealthObserverQuery> &query)
{
    QMutexLocker locker(&m_mutex);
    m_observers.removeIf([&](const Observer &observer) { return observer.query == query; });
}

void SimulatedHealthStore::removeObservers(HealthStore *store)
{
    QMutexLocker locker(&m_mutex);
    m_observers.removeIf([&](const Observer &observer) { return observer.store == store; });
}

void SimulatedHealthStore::fireObservers(const QList<HealthQuantityType> &types, const QString &error)
{
    // The mutex is held while deliveries are queued; each delivery locks it again later, on the
    // store's thread, through isRunning.
    QMutexLocker locker(&m_mutex);
    for (const Observer &observer : std::as_const(m_observers)) {
        if (!error.isEmpty() || types.contains(observer.query->sampleType())) {
            // A query stopped while the call is on its way is not called any more.
            observer.store->deliver([this, weakQuery = std::weak_ptr<HealthObserverQuery>(observer.query), error] {
                // The observer list holds its own shared pointer, so lock fails only after removal
                // and after the caller has dropped the query too. isRunning catches a removal
                // while the caller still holds it.
                const std::shared_ptr<HealthObserverQuery> query = weakQuery.lock();
                if (query && isRunning(query) && query->updateHandler())
                    query->updateHandler()(error);
            });
        }
    }
}

bool SimulatedHealthStore::isRunning(const std::shared_ptr<HealthObserverQuery> &query) const
{
    QMutexLocker locker(&m_mutex);
    return std::any_of(m_observers.cbegin(), m_observers.cend(),
                       [&](const Observer &observer) { return observer.query == query; });
}
