#pragma once

#include "store/coredata/FetchRequest.h"
#include "store/coredata/ManagedObjectContext.h"
#include "store/coredata/RecordedInfoEntity.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

class PersistentStoreCoordinator;

// The one access object of the record store: the SQLite file "RecordInfoCoreData.sqlite"
// in Documents, opened on first use and kept open for the life of the application.
//
// Threads: the store's main context belongs to the main thread. Called from any other
// thread, the operations below work on a context of that thread's own (its own connection
// to the same store file), created on the thread's first call and dropped when the thread
// ends. So a background job such as the cloud synchronisation uses the store through the
// same calls without ever touching the main thread's records; what it saves is read by
// the main context's next fetch.
class CoreDataManager
{
public:
    static CoreDataManager *defaultManager(); // safe to call from any thread

    CoreDataManager();
    ~CoreDataManager();

    // The coordinator with the store added on first use ("storeURL:%@" is logged; a file
    // that cannot be used logs "CoreData Unresolved Error:%@" and the coordinator stays
    // without a store for this run: fetches yield nothing and saves fail).
    std::shared_ptr<PersistentStoreCoordinator> persistentStoreCoordinator();
    // The calling thread's context (the main context on the main thread).
    ManagedObjectContext *managedObjectContext();

    static QString applicationDocumentsDirectory();
    static QString storeFileName(); // "RecordInfoCoreData.sqlite"

    // Saves the pending changes; a failure logs "CoreData Save Error:%@", keeps them and
    // answers false (nothing pending answers true).
    bool saveContext();
    // The matching records; empty when the fetch fails.
    QList<RecordedInfoEntityPtr> fetchObjectsWithRequest(const FetchRequest &request);
    QList<RecordedInfoEntityPtr> fetchObjectsWithEntityName(const QString &entityName,
                                                            const QList<SortDescriptor> &sortDescriptors,
                                                            const Predicate &predicate);
    // Hands the matching stored records one by one to `visit` (see ManagedObjectContext::
    // enumerateStoredRecords); false when the walk failed.
    bool enumerateObjectsWithRequest(const FetchRequest &request, const std::function<void(const RecordedInfoEntity &)> &visit);
    // How many records the fetch would return (at most its limit); 0 when it fails.
    qint64 countForFetchRequest(const FetchRequest &request);
    // The figure of an aggregate request; absent when there is none or the query fails.
    AttributeValue aggregateWithRequest(const AggregateRequest &request);
    // The values of the request's properties (see ManagedObjectContext); empty on failure.
    QList<QList<AttributeValue>> fetchValuesWithRequest(const FetchRequest &request);
    // A new empty record, saved with the next save; nothing for an unknown entity.
    RecordedInfoEntityPtr createObjectWithEntityName(const QString &entityName);
    // Delete and save at once; false for no record or a failed save. Null entries and
    // records of another context are skipped.
    bool deleteOneObject(const RecordedInfoEntityPtr &record);
    void deleteObjects(const QList<RecordedInfoEntityPtr> &records);
    void deleteAllObjectsWithEntityName(const QString &entityName);

    // A transaction of the calling thread's context spanning many saves: all of them reach
    // the store file together at the commit, or none (see ManagedObjectContext). Failures
    // log "CoreData Transaction Error:%@".
    bool beginTransaction();
    bool commitTransaction();
    void rollbackTransaction();

    // True once the store file has been opened (successfully or not) in this run.
    bool isStoreOpened() const;

    // While it lives, a writer's look-up and the one save it decides on share a transaction
    // of the calling thread's context (ManagedObjectContext::beginSave); without a save
    // the transaction ends with the scope.
    class SaveScope
    {
    public:
        SaveScope();
        ~SaveScope();
        SaveScope(const SaveScope &) = delete;
        SaveScope &operator=(const SaveScope &) = delete;

    private:
        ManagedObjectContext *m_context = nullptr;
    };

private:
    bool isMainThread() const;
    bool saveAndReport(ManagedObjectContext *context);
    static bool transactionSucceeded(bool succeeded, const QString &error);

    mutable QMutex m_mutex;
    std::shared_ptr<PersistentStoreCoordinator> m_coordinator;
    std::unique_ptr<ManagedObjectContext> m_mainContext;
    QThread *m_mainThread = nullptr;
};
