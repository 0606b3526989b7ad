#pragma once

#include "store/coredata/AggregateRequest.h"
#include "store/coredata/FetchRequest.h"
#include "store/coredata/RecordedInfoEntity.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PersistentStoreCoordinator;
class QThread;
class SqliteConnection;

// The scratch pad through which records are read and written, confined to the thread it
// belongs to: used from any other thread it refuses the call with a log line. Fetched and
// created records are live objects; changes, insertions and deletions stay pending until
// save(), which writes them all in one transaction. A save that fails keeps everything
// pending for the next one.
//
// Fetches read the store afresh and take the pending changes into account: pending
// deletions are left out, pending insertions and changed records are matched in memory.
// A record with no pending change is refreshed from its row, so what another context
// saved on the same store shows at the next fetch.
class ManagedObjectContext
{
public:
    ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator, QThread *thread);
    ~ManagedObjectContext();
    ManagedObjectContext(const ManagedObjectContext &) = delete;
    ManagedObjectContext &operator=(const ManagedObjectContext &) = delete;

    // The fetched records; nothing (and false in `ok`) when the fetch failed.
    QList<RecordedInfoEntityPtr> executeFetchRequest(const FetchRequest &request, QString *error = nullptr);

    // The values of `propertiesToFetch` of the matching rows, straight from the store file:
    // no records are made and pending changes are not seen (they exist only after a failed
    // save). For reads that sum up many records.
    QList<QList<AttributeValue>> executeValuesFetchRequest(const FetchRequest &request, QString *error = nullptr);

    // Walks the matching rows of the store file in the request's order (then in the order
    // of saving), handing each to `visit` as one scratch record that is refilled for every
    // row: no live records are made and pending changes are not seen (as with a fetch of
    // values). For reads that pass over a long history once; `visit` must not walk the same
    // request again. False when the walk failed.
    bool enumerateStoredRecords(const FetchRequest &request, const std::function<void(const RecordedInfoEntity &)> &visit,
                                QString *error = nullptr);

    // How many records a fetch would return (at most its limit), pending changes included;
    // nothing when the fetch failed. Asks the store for a number, not for records.
    std::optional<qint64> countForFetchRequest(const FetchRequest &request, QString *error = nullptr);

    // The figure of an aggregate request, computed from the store file (pending changes are
    // not seen, as with a fetch of values); nothing when the query failed.
    std::optional<AttributeValue> executeAggregateRequest(const AggregateRequest &request, QString *error = nullptr);

    // A new, empty record inserted into the context (written by the next save).
    RecordedInfoEntityPtr insertNewObject();
    // Deletes a record of this context (a no-op for a record of another context).
    void deleteObject(const RecordedInfoEntityPtr &record);

    bool hasChanges() const;
    bool save(QString *error = nullptr);

    // Opens the next save's transaction ahead of it, so that what a writer reads before it
    // saves (is the record stored already?) is the store the save changes, and the reads
    // take no lock of their own. The next save with changes commits it; endSave() ends it
    // when none came. Inside a transaction (beginTransaction) nothing happens.
    bool beginSave(QString *error = nullptr);
    void endSave();

    // A transaction spanning many saves: until commitTransaction() every save stays
    // invisible to the other contexts, and a process that dies meanwhile leaves the store
    // file as it was before beginTransaction(). It holds the store's write lock throughout.
    // Rolling back forgets every record of this context (their values no longer match
    // the store); fetch them again.
    bool beginTransaction(QString *error = nullptr);
    bool commitTransaction(QString *error = nullptr);
    void rollbackTransaction();
    bool isInTransaction() const { return m_inTransaction; }

    // True when called on the context's own thread; logs the misuse otherwise.
    bool checkThread(const char *operation) const;
    QThread *thread() const { return m_thread; }
    const std::shared_ptr<PersistentStoreCoordinator> &persistentStoreCoordinator() const { return m_coordinator; }

private:
    friend class RecordedInfoEntity;
    friend class RecordBulkInsert; // writes through the transaction's connection
    void objectDidChange(RecordedInfoEntity *record);

    bool ensureConnection(QString *error);
    // Runs a statement without parameters, kept prepared.
    bool runPrepared(const QString &sql, QString *error);
    // Checks the thread, the entity and the connection before a fetch.
    bool prepareFetch(const FetchRequest &request, QString *error);
    static QString selectStatement(const FetchRequest &request, const QStringList &columns, bool withLimit,
                                   QList<AttributeValue> &parameters);
    RecordedInfoEntityPtr registeredObject(qint64 objectID) const;
    void registerObject(const RecordedInfoEntityPtr &record);
    QList<RecordedInfoEntityPtr> mergePendingChanges(QList<RecordedInfoEntityPtr> fetched, const FetchRequest &request);
    bool writeChanges(QList<std::pair<RecordedInfoEntityPtr, qint64>> &insertedRows, QString *error);
    void purgeReleasedObjects();
    static QString aggregateStatement(const AggregateRequest &request, QList<AttributeValue> &parameters);
    // Changes whenever the store file changes: this connection's writes and the commits of
    // any other connection.
    std::optional<std::pair<qint64, qint64>> storeGeneration(QString *error);
    // Detaches every record from this context and drops its pending changes.
    void forgetAllObjects();

    std::shared_ptr<PersistentStoreCoordinator> m_coordinator;
    QThread *m_thread = nullptr;
    std::unique_ptr<SqliteConnection> m_connection;
    QHash<qint64, std::weak_ptr<RecordedInfoEntity>> m_registered; // by row
    qsizetype m_purgeThreshold = 1024;
    QList<RecordedInfoEntityPtr> m_inserted;
    QList<RecordedInfoEntityPtr> m_updated;
    QList<RecordedInfoEntityPtr> m_deleted;
    // Aggregates kept until the store changes, by statement and parameters.
    QHash<QString, AttributeValue> m_keptAggregates;
    std::pair<qint64, qint64> m_keptAggregatesGeneration{-1, -1};
    bool m_inTransaction = false;
    bool m_saveBegun = false; // beginSave() opened the transaction the next save commits
    quint64 m_transactionCounterChange = 0; // the store counters the open transaction wrote
};
