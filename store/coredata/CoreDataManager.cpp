/*
 * Holds the process-wide access to the record store: one coordinator created lazily under a mutex,
 * one context for the main thread, and a thread-local context for each other thread. Every public
 * operation first resolves the calling thread's context through managedObjectContext() and then
 * forwards to it. Error strings come back as log lines, and failures come back as empty, zero,
 * absent or false answers. SaveScope opens a save on that context when it is made and closes it
 * when it is destroyed.
 */
#include "CoreDataManager.h"

#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "store/coredata/PersistentStoreCoordinator.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

namespace {

// The context of a thread other than the main one, bound to the coordinator it was made
// for: after the store is replaced (a new manager) the thread gets a new context.
struct ThreadContext {
    // This is weak so a thread's context does not keep an old coordinator alive; once that
    // coordinator is gone, lock() yields null and the context is remade.
    std::weak_ptr<PersistentStoreCoordinator> coordinator;
    std::unique_ptr<ManagedObjectContext> context;
};
// Each thread owns its own context, which is destroyed when the thread ends.
thread_local ThreadContext threadContext;

// Serialises the first calls to SingletonHolder::instance, so threads that start at the same time
// do not race on it.
QMutex creationMutex;

} // namespace

CoreDataManager *CoreDataManager::defaultManager()
{
    QMutexLocker locker(&creationMutex);
    return SingletonHolder<CoreDataManager>::instance();
}

CoreDataManager::CoreDataManager()
{
    QCoreApplication *application = QCoreApplication::instance();
    // With no application object yet, the thread that constructs the manager counts as the main
    // thread.
    m_mainThread = application ? application->thread() : QThread::currentThread();
}

CoreDataManager::~CoreDataManager() = default;

QString CoreDataManager::applicationDocumentsDirectory()
{
    return Environment::documentsDirectory();
}

QString CoreDataManager::storeFileName()
{
    return QStringLiteral("RecordInfoCoreData.sqlite");
}

bool CoreDataManager::isMainThread() const
{
    return QThread::currentThread() == m_mainThread;
}

std::shared_ptr<PersistentStoreCoordinator> CoreDataManager::persistentStoreCoordinator()
{
    QMutexLocker locker(&m_mutex);
    // The coordinator is made once even when adding the file fails, so isStoreOpened answers true
    // after a failed open as well.
    if (!m_coordinator) {
        m_coordinator = std::make_shared<PersistentStoreCoordinator>();
        const QString storeUrl = QDir(applicationDocumentsDirectory()).filePath(storeFileName());
        qDebug("storeURL:%s", qPrintable(storeUrl));
        QString error;
        // A failed open is only logged; the coordinator is still kept and returned.
        if (!m_coordinator->addSQLiteStore(storeUrl, &error))
            qWarning("CoreData Unresolved Error:%s", qPrintable(error));
    }
    return m_coordinator;
}

bool CoreDataManager::isStoreOpened() const
{
    QMutexLocker locker(&m_mutex);
    return m_coordinator != nullptr;
}

ManagedObjectContext *CoreDataManager::managedObjectContext()
{
    // This is taken first and outside any lock, because m_mutex is also taken inside
    // persistentStoreCoordinator and a QMutex cannot be locked twice by one thread.
    const auto coordinator = persistentStoreCoordinator();
    if (isMainThread()) {
        QMutexLocker locker(&m_mutex);
        if (!m_mainContext)
            m_mainContext = std::make_unique<ManagedObjectContext>(coordinator, m_mainThread);
        return m_mainContext.get();
    }
    // A new context is made on the thread's first call, or when the coordinator is no longer the
    // current one; an expired weak pointer compares unequal to the live coordinator.
    if (!threadContext.context || threadContext.coordinator.lock() != coordinator) {
        threadContext.context = std::make_unique<ManagedObjectContext>(coordinator, QThread::currentThread());
        threadContext.coordinator = coordinator;
    }
    return threadContext.context.get();
}

bool CoreDataManager::saveAndReport(ManagedObjectContext *context)
{
    QString error;
    if (context->save(&error))
        return true;
    qWarning("CoreData Save Error:%s", qPrintable(error));
    return false;
}

bool CoreDataManager::saveContext()
{
    ManagedObjectContext *context = managedObjectContext();
    // The short circuit means that with nothing pending, the answer is true without touching the
    // store.
    return !context->hasChanges() || saveAndReport(context);
}

QList<RecordedInfoEntityPtr> CoreDataManager::fetchObjectsWithRequest(const FetchRequest &request)
{
    QString error;
    // The error text is dropped, so a failure looks the same as no matches.
    return managedObjectContext()->executeFetchRequest(request, &error);
}

bool CoreDataManager::enumerateObjectsWithRequest(const FetchRequest &request,
                                                  const std::function<void(const RecordedInfoEntity &)> &visit)
{
    QString error;
    if (managedObjectContext()->enumerateStoredRecords(request, visit, &error))
        return true;
    qWarning("CoreData Fetch Error:%s", qPrintable(error));
    return false;
}

qint64 CoreDataManager::countForFetchRequest(const FetchRequest &request)
{
    QString error;
    // A failed count reads as 0.
    return managedObjectContext()->countForFetchRequest(request, &error).value_or(0);
}

AttributeValue CoreDataManager::aggregateWithRequest(const AggregateRequest &request)
{
    QString error;
    std::optional<AttributeValue> value = managedObjectContext()->executeAggregateRequest(request, &error);
    // A failed query and a missing figure both come back as the absent value.
    if (!value)
        return AttributeValue();
    return std::move(*value);
}

QList<QList<AttributeValue>> CoreDataManager::fetchValuesWithRequest(const FetchRequest &request)
{
    QString error;
    return managedObjectContext()->executeValuesFetchRequest(request, &error);
}

QList<RecordedInfoEntityPtr> CoreDataManager::fetchObjectsWithEntityName(const QString &entityName,
                                                                         const QList<SortDescriptor> &sortDescriptors,
                                                                         const Predicate &predicate)
{
    FetchRequest request;
    request.entityName = entityName;
    request.sortDescriptors = sortDescriptors;
    request.predicate = predicate;
    return fetchObjectsWithRequest(request);
}

RecordedInfoEntityPtr CoreDataManager::createObjectWithEntityName(const QString &entityName)
{
    // The model has one entity; any other name is refused before a context is asked.
    if (entityName != ManagedObjectModel::entityName) {
        qWarning("CoreData: no entity named %s", qPrintable(entityName));
        return nullptr;
    }
    return managedObjectContext()->insertNewObject();
}

bool CoreDataManager::deleteOneObject(const RecordedInfoEntityPtr &record)
{
    if (!record)
        return false;
    ManagedObjectContext *context = managedObjectContext();
    // deleteObject ignores a record of another context; the save that follows then answers true
    // when nothing else is pending.
    context->deleteObject(record);
    return saveAndReport(context);
}

void CoreDataManager::deleteObjects(const QList<RecordedInfoEntityPtr> &records)
{
    if (records.isEmpty())
        return;
    ManagedObjectContext *context = managedObjectContext();
    for (const RecordedInfoEntityPtr &record : records)
        if (record && record->managedObjectContext() == context)
            context->deleteObject(record);
    // The save result is only logged; callers get no answer.
    saveAndReport(context);
}

void CoreDataManager::deleteAllObjectsWithEntityName(const QString &entityName)
{
    FetchRequest request;
    request.entityName = entityName;
    // Only identities are read, which is all deleteObject needs.
    request.includesPropertyValues = false;
    QString error;
    ManagedObjectContext *context = managedObjectContext();
    const QList<RecordedInfoEntityPtr> records = context->executeFetchRequest(request, &error);
    // No match, or a failed fetch, returns without a save.
    if (records.isEmpty())
        return;
    for (const RecordedInfoEntityPtr &record : records)
        context->deleteObject(record);
    saveAndReport(context);
}

bool CoreDataManager::beginTransaction()
{
    QString error;
    return transactionSucceeded(managedObjectContext()->beginTransaction(&error), error);
}

bool CoreDataManager::commitTransaction()
{
    QString error;
    return transactionSucceeded(managedObjectContext()->commitTransaction(&error), error);
}

// Shared by begin and commit so both log in the same form.
bool CoreDataManager::transactionSucceeded(bool succeeded, const QString &error)
{
    if (!succeeded)
        qWarning("CoreData Transaction Error:%s", qPrintable(error));
    return succeeded;
}

void CoreDataManager::rollbackTransaction()
{
    managedObjectContext()->rollbackTransaction();
}

// The context is the calling thread's, so the scope must be destroyed on the same thread that made
// it.
CoreDataManager::SaveScope::SaveScope()
    : m_context(defaultManager()->managedObjectContext())
{
    // Without it (a busy store, a transaction already open) the look-up and the save
    // simply take their own locks.
    if (!m_context->beginSave())
        m_context = nullptr;
}

// endSave commits the transaction opened by beginSave only when no save has taken it over.
CoreDataManager::SaveScope::~SaveScope()
{
    if (m_context)
        m_context->endSave();
}
