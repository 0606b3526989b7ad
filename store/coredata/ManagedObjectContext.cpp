/*
 * Keeps one thread's working set of records over its own SQLite connection. Fetched rows are
 * registered weakly by row id, so a row fetched twice yields the same object while it lives. New,
 * changed and deleted records wait in three lists until save writes them. Fetches build SQL from
 * the request and, while changes are pending, merge those changes in memory so results show the
 * present values. A save runs in its own IMMEDIATE transaction, or as a savepoint inside one
 * opened by beginTransaction, or in the transaction beginSave left open.
 */
#include "ManagedObjectContext.h"

#include "store/coredata/PersistentStoreCoordinator.h"
#include "store/coredata/RecordBulkInsert.h"
#include "store/coredata/SqliteConnection.h"

#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

// Orders records as the store's ORDER BY would: by each descriptor in turn, then by the
// order of saving (records not saved yet last, in the order they were made).
bool recordLessThan(const RecordedInfoEntityPtr &a, const RecordedInfoEntityPtr &b, const QList<SortDescriptor> &sorts)
{
    // Each descriptor is tried in turn, and the first one that finds the two values unequal
    // decides the order.
    for (const SortDescriptor &sort : sorts) {
        const int order = AttributeValues::compare(a->value(sort.attribute), b->value(sort.attribute));
        if (order != 0)
            return sort.ascending ? order < 0 : order > 0;
    }
    // With descriptors, a full tie answers false, so the stable sort keeps such records in the
    // order they were merged.
    if (!sorts.isEmpty())
        return false;
    // Row id 0 marks a record not saved yet, since insertNewObject never sets one; reading it as
    // the maximum puts unsaved records last, in creation order. For example, ids 5, 0, 3 sort as
    // 3, 5, then the unsaved one.
    const qint64 idA = a->objectID() ? a->objectID() : std::numeric_limits<qint64>::max();
    const qint64 idB = b->objectID() ? b->objectID() : std::numeric_limits<qint64>::max();
    return idA < idB;
}

} // namespace

ManagedObjectContext::ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator, QThread *thread)
    : m_coordinator(std::move(coordinator))
    , m_thread(thread)
{
}

ManagedObjectContext::~ManagedObjectContext()
{
    // A save transaction left open by beginSave is committed before any outer transaction is
    // rolled back.
    endSave();
    if (m_inTransaction)
        rollbackTransaction();
    // Records are detached so that none calls back into the context after it is destroyed.
    forgetAllObjects();
}

void ManagedObjectContext::forgetAllObjects()
{
    // Records that outlive their context keep their values but no longer report changes.
    for (const auto &weak : std::as_const(m_registered))
        if (auto record = weak.lock())
            record->m_context = nullptr;
    // The three change lists hold records strongly, so they are detached as well as the weakly
    // registered records.
    for (const auto *list : {&m_inserted, &m_updated, &m_deleted})
        for (const auto &record : *list)
            record->m_context = nullptr;
    m_registered.clear();
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
}

bool ManagedObjectContext::checkThread(const char *operation) const
{
    if (QThread::currentThread() == m_thread)
        return true;
    qWarning("ManagedObjectContext: %s refused, the context belongs to another thread", operation);
    return false;
}

bool ManagedObjectContext::ensureConnection(QString *error)
{
    // The connection opens on first need; a failed open leaves it null, so the next call tries
    // again.
    if (!m_connection)
        m_connection = m_coordinator->newConnection(error);
    return m_connection != nullptr;
}

RecordedInfoEntityPtr ManagedObjectContext::registeredObject(qint64 objectID) const
{
    const auto it = m_registered.constFind(objectID);
    // An expired entry answers null, just like an unknown id.
    return it == m_registered.cend() ? nullptr : it->lock();
}

void ManagedObjectContext::registerObject(const RecordedInfoEntityPtr &record)
{
    m_registered.insert(record->m_objectID, record);
    // Expired entries are swept only when the map passes the threshold.
    if (m_registered.size() > m_purgeThreshold)
        purgeReleasedObjects();
}

void ManagedObjectContext::purgeReleasedObjects()
{
    for (auto it = m_registered.begin(); it != m_registered.end();)
        it = it->expired() ? m_registered.erase(it) : std::next(it);
    // The threshold becomes twice the live count, but at least 1024; for example, 1500 live
    // entries set the next sweep at 3000.
    m_purgeThreshold = std::max<qsizetype>(1024, m_registered.size() * 2);
}

bool ManagedObjectContext::prepareFetch(const FetchRequest &request, QString *error)
{
    if (!checkThread("fetch")) {
        if (error)
            *error = QStringLiteral("The context was used off its thread");
        return false;
    }
    if (request.entityName != ManagedObjectModel::entityName) {
        if (error)
            *error = QStringLiteral("No entity named %1").arg(request.entityName);
        return false;
    }
    return ensureConnection(error);
}

QString ManagedObjectContext::selectStatement(const FetchRequest &request, const QStringList &columns, bool withLimit,
                                              QList<AttributeValue> &parameters)
{
    // Built on every fetch, so by appending rather than formatting.
    const bool distinct = request.returnsDistinctResults;
    QString sql;
    sql.reserve(256);
    sql += distinct ? QLatin1String("SELECT DISTINCT ") : QLatin1String("SELECT ");
    sql += columns.join(QLatin1String(", "));
    sql += QLatin1String(" FROM ") + ManagedObjectModel::entityName + QLatin1String(" WHERE ");
    // The condition writes its text here and adds its bound values to `parameters` in placeholder
    // order.
    sql += request.predicate.sql(parameters);
    // The keyword goes before the first item and a comma before each later one; an empty list adds
    // nothing.
    const auto appendList = [&sql](QLatin1String keyword, const auto &items, const auto &name) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            sql += i == 0 ? keyword : QLatin1String(", ");
            sql += name(items.at(i));
        }
    };
    appendList(QLatin1String(" GROUP BY "), request.propertiesToGroupBy, [](RecordAttribute attribute) {
        return ManagedObjectModel::attributeName(attribute);
    });
    appendList(QLatin1String(" ORDER BY "), request.sortDescriptors, [](const SortDescriptor &sort) {
        return ManagedObjectModel::attributeName(sort.attribute) + (sort.ascending ? QLatin1String(" ASC") : QLatin1String(" DESC"));
    });
    // The row id order is the fallback only when nothing else orders or groups the rows, so
    // records come in the order they were first saved.
    if (request.sortDescriptors.isEmpty() && !distinct && request.propertiesToGroupBy.isEmpty())
        sql += QLatin1String(" ORDER BY ") + ManagedObjectModel::primaryKeyColumn;
    // When withLimit is false, the caller applies the limit itself.
    if (request.fetchLimit > 0 && withLimit)
        sql += QLatin1String(" LIMIT ") + QString::number(request.fetchLimit);
    return sql;
}

QList<QList<AttributeValue>> ManagedObjectContext::executeValuesFetchRequest(const FetchRequest &request, QString *error)
{
    if (!prepareFetch(request, error))
        return {};
    QStringList columns;
    for (RecordAttribute attribute : request.propertiesToFetch) {
        const QString name = ManagedObjectModel::attributeName(attribute);
        // With grouping, each fetched attribute that is not grouped by becomes a sum; for example,
        // attributes A and B grouped by A select "A, SUM(B)".
        const bool summed = !request.propertiesToGroupBy.isEmpty() && !request.propertiesToGroupBy.contains(attribute);
        columns << (summed ? QStringLiteral("SUM(%1)").arg(name) : name);
    }
    if (columns.isEmpty()) {
        if (error)
            *error = QStringLiteral("A fetch of values names the values");
        return {};
    }
    QList<AttributeValue> parameters;
    const QString sql = selectStatement(request, columns, true, parameters);
    sqlite3_stmt *statement = m_connection->prepare(sql, parameters, error);
    if (!statement)
        return {};
    QList<QList<AttributeValue>> rows;
    int rc = SQLITE_OK;
    // Each row is read column by column in the order of propertiesToFetch.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QList<AttributeValue> row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row << SqliteConnection::columnValue(statement, c);
        rows << std::move(row);
    }
    // Any step result other than SQLITE_DONE is a failure, and the rows already read are dropped.
    const bool failed = rc != SQLITE_DONE;
    if (failed && error)
        *error = m_connection->errorMessage();
    // The reset ends the statement's read so the same prepared statement can run again.
    sqlite3_reset(statement);
    return failed ? QList<QList<AttributeValue>>() : rows;
}

QList<RecordedInfoEntityPtr> ManagedObjectContext::executeFetchRequest(const FetchRequest &request, QString *error)
{
    if (!prepareFetch(request, error))
        return {};

    QList<RecordAttribute> columns;
    if (request.includesPropertyValues) {
        // Without a list, all attributes are read in model order; without property values, columns
        // stays empty and only the row id is selected.
        columns = request.propertiesToFetch;
        if (columns.isEmpty())
            for (int i = 0; i < ManagedObjectModel::attributeCount; ++i)
                columns << ManagedObjectModel::attributeAt(i);
    }
    QStringList selected{ManagedObjectModel::primaryKeyColumn};
    for (RecordAttribute attribute : columns)
        selected << ManagedObjectModel::attributeName(attribute);
    // This is read before the query so the SQL and the merge agree on whether a limit was left
    // out.
    const bool pending = hasChanges();
    QList<AttributeValue> parameters;
    // With pending changes the limit is applied after they are merged in.
    const QString sql = selectStatement(request, selected, !pending, parameters);

    sqlite3_stmt *statement = m_connection->prepare(sql, parameters, error);
    if (!statement)
        return {};
    QList<RecordedInfoEntityPtr> result;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Column 0 is always the primary key; attribute values start at column 1.
        const qint64 objectID = sqlite3_column_int64(statement, 0);
        RecordedInfoEntityPtr record = registeredObject(objectID);
        if (record && record->m_deleted)
            continue; // deleted, waiting for the next save
        const bool fresh = !record;
        if (fresh) {
            record = std::make_shared<RecordedInfoEntity>();
            record->m_objectID = objectID;
            record->m_context = this;
        }
        // A record with unsaved edits keeps its in-memory values; a clean registered one is
        // refreshed from the row.
        if (fresh || !record->hasChanges()) {
            for (int c = 0; c < columns.size(); ++c)
                record->m_values[size_t(columns.at(c))] = SqliteConnection::columnValue(statement, c + 1);
        }
        if (fresh)
            registerObject(record);
        result << record;
    }
    const bool failed = rc != SQLITE_DONE;
    if (failed && error)
        *error = m_connection->errorMessage();
    sqlite3_reset(statement);
    if (failed)
        return {};
    // The merge runs only when changes existed before the fetch.
    return pending ? mergePendingChanges(std::move(result), request) : result;
}

QList<RecordedInfoEntityPtr> ManagedObjectContext::mergePendingChanges(QList<RecordedInfoEntityPtr> fetched,
                                                                       const FetchRequest &request)
{
    // The store matched the saved values; records with pending changes are matched on
    // their present values instead.
    fetched.removeIf([&](const RecordedInfoEntityPtr &record) {
        // The store matched a changed record by its saved values, so it is dropped here when its
        // present values no longer match.
        return record->hasChanges() && !request.predicate.evaluate(*record);
    });
    // Changed and new records that now match but were not returned are added, each only once;
    // records deleted but not yet saved are left out.
    for (const auto *list : {&m_updated, &m_inserted}) {
        for (const RecordedInfoEntityPtr &record : *list) {
            if (record->m_deleted || !request.predicate.evaluate(*record) || fetched.contains(record))
                continue;
            fetched << record;
        }
    }
    // Appended records break the store's order, so all are sorted again before the limit; with
    // limit 1 and a new record that sorts first, the new record is the answer.
    std::stable_sort(fetched.begin(), fetched.end(), [&](const auto &a, const auto &b) {
        return recordLessThan(a, b, request.sortDescriptors);
    });
    if (request.fetchLimit > 0 && fetched.size() > request.fetchLimit)
        fetched.resize(request.fetchLimit);
    return fetched;
}

RecordedInfoEntityPtr ManagedObjectContext::insertNewObject()
{
    if (!checkThread("insert"))
        return nullptr;
    // The record keeps row id 0 until a save gives it one.
    auto record = std::make_shared<RecordedInfoEntity>();
    record->m_context = this;
    record->m_inserted = true;
    m_inserted << record;
    return record;
}

void ManagedObjectContext::deleteObject(const RecordedInfoEntityPtr &record)
{
    if (!checkThread("delete") || !record || record->m_context != this || record->m_deleted)
        return;
    record->m_deleted = true;
    if (record->m_inserted) {
        // Never saved: it simply leaves the context.
        m_inserted.removeOne(record);
        record->m_context = nullptr;
        return;
    }
    // A saved record stays registered until the save removes its row.
    m_deleted << record;
}

void ManagedObjectContext::objectDidChange(RecordedInfoEntity *record)
{
    // An inserted record is written whole, so only already-saved records are tracked in m_updated.
    if (!record->m_inserted)
        m_updated << record->shared_from_this();
}

bool ManagedObjectContext::hasChanges() const
{
    return !m_inserted.isEmpty() || !m_updated.isEmpty() || !m_deleted.isEmpty();
}

bool ManagedObjectContext::save(QString *error)
{
    if (!checkThread("save")) {
        if (error)
            *error = QStringLiteral("The context was used off its thread");
        return false;
    }
    if (!hasChanges())
        return true;
    if (!ensureConnection(error))
        return false;
    // Inside a transaction a save is a savepoint of it, so a failed save undoes only itself.
    // Begin and end are kept prepared: a writer saves after every record.
    const QString begin = m_inTransaction ? QStringLiteral("SAVEPOINT contextSave") : QStringLiteral("BEGIN IMMEDIATE");
    const QString end = m_inTransaction ? QStringLiteral("RELEASE contextSave") : QStringLiteral("COMMIT");
    const QString undo = m_inTransaction ? QStringLiteral("ROLLBACK TO contextSave; RELEASE contextSave")
                                         : QStringLiteral("ROLLBACK");
    // This flag is consumed: a transaction that beginSave opened takes the place of BEGIN.
    const bool begun = std::exchange(m_saveBegun, false);
    if (!begun && !runPrepared(begin, error))
        return false;
    QList<std::pair<RecordedInfoEntityPtr, qint64>> insertedRows;
    // Read after the write lock is taken: saves commit in the order they read the counters.
    StoreCounters &counters = m_coordinator->counters();
    const StoreCounters::Unwritten unwrittenCounters = counters.unwritten();
    if (!writeChanges(insertedRows, error) || !StoreCounters::write(*m_connection, unwrittenCounters, error)
        || !runPrepared(end, error)) {
        // On any failure everything is undone and the lists are kept, so the same changes stay
        // pending for a later save.
        m_connection->execute(undo, nullptr);
        return false;
    }
    // Inside a transaction, the counters are marked written only when the transaction commits,
    // using the largest change seen.
    if (m_inTransaction)
        m_transactionCounterChange = std::max(m_transactionCounterChange, unwrittenCounters.change);
    else if (unwrittenCounters.change != 0)
        counters.markWritten(unwrittenCounters.change);

    // Row ids are given only after the write has ended, so a failed save leaves records unsaved
    // and unregistered.
    for (auto &[record, objectID] : insertedRows) {
        record->m_objectID = objectID;
        record->m_inserted = false;
        record->m_changedAttributes = 0;
        registerObject(record);
    }
    for (const RecordedInfoEntityPtr &record : std::as_const(m_updated))
        record->m_changedAttributes = 0;
    // Deleted records leave the registry and the context.
    for (const RecordedInfoEntityPtr &record : std::as_const(m_deleted)) {
        m_registered.remove(record->m_objectID);
        record->m_context = nullptr;
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    return true;
}

bool ManagedObjectContext::runPrepared(const QString &sql, QString *error)
{
    sqlite3_stmt *statement = m_connection->prepare(sql, {}, error);
    return statement && m_connection->run(statement, error);
}

bool ManagedObjectContext::beginSave(QString *error)
{
    // This is refused inside a transaction or while an earlier beginSave is still open.
    if (!checkThread("beginSave") || m_inTransaction || m_saveBegun)
        return false;
    if (!ensureConnection(error) || !runPrepared(QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    m_saveBegun = true;
    return true;
}

// Called when a SaveScope ends and from the destructor; nothing happens when a save already took
// over the open transaction.
void ManagedObjectContext::endSave()
{
    // No save came: the transaction holds no change of this context.
    if (std::exchange(m_saveBegun, false))
        runPrepared(QStringLiteral("COMMIT"), nullptr);
}

bool ManagedObjectContext::writeChanges(QList<std::pair<RecordedInfoEntityPtr, qint64>> &insertedRows, QString *error)
{
    // Deletes are written first, then updates, then inserts.
    const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(ManagedObjectModel::entityName,
                                                                                  ManagedObjectModel::primaryKeyColumn);
    for (const RecordedInfoEntityPtr &record : std::as_const(m_deleted)) {
        sqlite3_stmt *statement = m_connection->prepare(deleteSql, {record->m_objectID}, error);
        if (!statement || !m_connection->run(statement, error))
            return false;
    }

    for (const RecordedInfoEntityPtr &record : std::as_const(m_updated)) {
        // A record deleted after its change, or one with nothing changed, is skipped.
        if (record->m_deleted || !record->hasChanges())
            continue;
        QStringList assignments;
        QList<AttributeValue> values;
        for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
            // Bit i marks attribute i as changed; for bits 101, only attributes 0 and 2 are set,
            // with the row id bound last for the WHERE clause.
            if (!(record->m_changedAttributes & (1u << unsigned(i))))
                continue;
            assignments << ManagedObjectModel::attributeName(ManagedObjectModel::attributeAt(i)) + QStringLiteral(" = ?");
            values << record->m_values[size_t(i)];
        }
        values << record->m_objectID;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(ManagedObjectModel::entityName, assignments.join(QStringLiteral(", ")),
                                     ManagedObjectModel::primaryKeyColumn);
        sqlite3_stmt *statement = m_connection->prepare(sql, values, error);
        if (!statement || !m_connection->run(statement, error))
            return false;
    }

    // The statement text is built once per process and shared by every context.
    static const QString insertSql = RecordBulkInsert::insertStatement();
    for (const RecordedInfoEntityPtr &record : std::as_const(m_inserted)) {
        // All attribute values are bound by position in model order.
        const QList<AttributeValue> values(record->m_values.begin(), record->m_values.end());
        sqlite3_stmt *statement = m_connection->prepare(insertSql, values, error);
        if (!statement || !m_connection->run(statement, error))
            return false;
        // The new row id is kept aside and given to the record only after the save has ended.
        insertedRows.append({record, m_connection->lastInsertRowId()});
    }
    return true;
}

bool ManagedObjectContext::beginTransaction(QString *error)
{
    if (!checkThread("beginTransaction") || m_inTransaction) {
        if (error)
            *error = QStringLiteral("A transaction cannot begin here");
        return false;
    }
    if (!ensureConnection(error) || !m_connection->execute(QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    m_inTransaction = true;
    return true;
}

bool ManagedObjectContext::commitTransaction(QString *error)
{
    if (!checkThread("commitTransaction") || !m_inTransaction) {
        if (error)
            *error = QStringLiteral("No transaction to commit");
        return false;
    }
    // Pending changes are saved as a savepoint first; a failed save or a failed commit rolls the
    // whole transaction back.
    if (!save(error) || !m_connection->execute(QStringLiteral("COMMIT"), error)) {
        rollbackTransaction();
        return false;
    }
    m_inTransaction = false;
    // Counters written inside the transaction are marked only now that they are in the file.
    if (m_transactionCounterChange != 0)
        m_coordinator->counters().markWritten(m_transactionCounterChange);
    m_transactionCounterChange = 0;
    return true;
}

void ManagedObjectContext::rollbackTransaction()
{
    if (!checkThread("rollbackTransaction") || !m_inTransaction)
        return;
    m_connection->execute(QStringLiteral("ROLLBACK"), nullptr);
    m_inTransaction = false;
    m_transactionCounterChange = 0; // the counters it wrote are undone: a later save writes them
    // Records saved inside the transaction may carry row ids or values that the rollback undid, so
    // all of them are detached.
    forgetAllObjects();
    // Figures read inside the transaction may count rows it undid, and undoing them leaves
    // the store's generation as it was.
    m_keptAggregates.clear();
}
