/*
 * Opens a SQLite store file for the record model, checks or creates its schema and loads its
 * counters, then gives each caller of newConnection a connection of its own. The path, the store
 * flag and the busy timeout are shared under one mutex, so newConnection may run on any thread. It
 * fails until addSQLiteStore has succeeded. On destruction the counters still unwritten are
 * written in a transaction of their own.
 */
#include "PersistentStoreCoordinator.h"

#include "store/coredata/ManagedObjectModel.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

PersistentStoreCoordinator::~PersistentStoreCoordinator()
{
    QString error;
    // A destructor cannot report failure, so a failed write of the counters is only logged.
    if (!writeClosingCounters(&error))
        qWarning("Record store: its counters were not written: %s", qPrintable(error));
}

bool PersistentStoreCoordinator::writeClosingCounters(QString *error)
{
    // Nothing is written without a store, or when the counters have no closing write pending.
    if (!hasStore() || !m_counters.closingWriteNeeded())
        return true;
    const auto connection = newConnection(error);
    // BEGIN IMMEDIATE takes the write lock at once, so no other connection's save can come between
    // reading the closing values and writing them.
    if (!connection || !connection->execute(QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    // Taken under the write lock, as a save takes them.
    const StoreCounters::Unwritten closing = m_counters.closingValues();
    if (!StoreCounters::write(*connection, closing, error) || !connection->execute(QStringLiteral("COMMIT"), error)) {
        connection->execute(QStringLiteral("ROLLBACK"), nullptr);
        return false;
    }
    if (closing.change != 0)
        m_counters.markWritten(closing.change);
    return true;
}

bool PersistentStoreCoordinator::addSQLiteStore(const QString &path, QString *error)
{
    auto connection = SqliteConnection::open(path, true, error);
    // The path and the flag are set only after the schema and the counters are ready, so a failed
    // add leaves the coordinator without a store.
    if (!connection || !prepareSchema(*connection, error) || !m_counters.load(*connection, error))
        return false;
    QMutexLocker locker(&m_mutex);
    m_path = path;
    m_hasStore = true;
    return true;
}

bool PersistentStoreCoordinator::prepareSchema(SqliteConnection &connection, QString *error)
{
    // Only reads until the file is known to be ours or empty: a foreign file is never
    // changed, not even its journal mode.
    const auto version = connection.queryInteger(QStringLiteral("PRAGMA user_version"), error);
    if (!version)
        return false;
    const auto objects = connection.queryInteger(QStringLiteral("SELECT count(*) FROM sqlite_master"), error);
    if (!objects)
        return false;

    // A new file has user_version 0 and no objects; the table, its indexes, the counters table and
    // the version are written in one transaction, so a failure leaves it empty. A file with
    // version 0 but some objects falls to the next branch and is refused.
    if (*version == 0 && *objects == 0) {
        QString statements = QStringLiteral("BEGIN IMMEDIATE;");
        for (const QString &statement : ManagedObjectModel::schemaStatements())
            statements += statement + QLatin1Char(';');
        statements += StoreCounters::tableStatement() + QLatin1Char(';');
        statements += QStringLiteral("PRAGMA user_version = %1; COMMIT;").arg(ManagedObjectModel::schemaVersion);
        if (!connection.execute(statements, error)) {
            connection.execute(QStringLiteral("ROLLBACK"), nullptr);
            return false;
        }
    } else if (*version != ManagedObjectModel::schemaVersion) {
        if (error)
            *error = QStringLiteral("The store file holds schema version %1, this application reads version %2")
                         .arg(*version)
                         .arg(ManagedObjectModel::schemaVersion);
        return false;
    } else {
        QStringList columns;
        sqlite3_stmt *info = connection.prepare(
            QStringLiteral("PRAGMA table_info(%1)").arg(ManagedObjectModel::entityName), {}, error);
        if (!info)
            return false;
        // Column 1 of table_info is the column's name. The list must equal the expected one in
        // order, so an extra, missing or moved column refuses the file.
        while (sqlite3_step(info) == SQLITE_ROW)
            columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
        sqlite3_reset(info);
        if (columns != ManagedObjectModel::expectedColumns()) {
            if (error)
                *error = QStringLiteral("The store file's table %1 does not match this application's model")
                             .arg(ManagedObjectModel::entityName);
            return false;
        }
        // Stores made before the counters were kept with the records gain their table.
        if (!updateIndexes(connection, error) || !connection.execute(StoreCounters::tableStatement(), error))
            return false;
    }
    // Reached only for a file that is new or ours, so a refused file keeps its journal mode.
    return connection.execute(QStringLiteral("PRAGMA journal_mode = WAL"), error);
}

bool PersistentStoreCoordinator::updateIndexes(SqliteConnection &connection, QString *error)
{
    QHash<QString, QString> stored; // name to statement
    sqlite3_stmt *list = connection.prepare(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
        {ManagedObjectModel::entityName}, error);
    if (!list)
        return false;
    while (sqlite3_step(list) == SQLITE_ROW)
        stored.insert(AttributeValues::toText(SqliteConnection::columnValue(list, 0)),
                      AttributeValues::toText(SqliteConnection::columnValue(list, 1)));
    sqlite3_reset(list);

    QString statements;
    for (const ManagedObjectModel::Index &index : ManagedObjectModel::indexes()) {
        // take removes each index the model knows from stored, so what is left afterwards are
        // indexes the model no longer has. Statement texts are compared as stored, so an index
        // that differs only in spacing is rebuilt too.
        if (stored.take(index.name) == index.statement)
            continue;
        statements += QStringLiteral("DROP INDEX IF EXISTS %1; %2;").arg(index.name, index.statement);
    }
    // For example, a stored index Old plus a changed RecordedInfoEntityKind gives DROP IF EXISTS
    // and CREATE for the latter, then DROP INDEX Old, all run in one transaction.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        statements += QStringLiteral("DROP INDEX %1;").arg(it.key());
    if (statements.isEmpty())
        return true;
    qInfo("Record store: rebuilding its indexes");
    if (!connection.execute(QStringLiteral("BEGIN IMMEDIATE;") + statements + QStringLiteral("COMMIT;"), error)) {
        connection.execute(QStringLiteral("ROLLBACK"), nullptr);
        return false;
    }
    return true;
}

bool PersistentStoreCoordinator::isEmptyStoreFile(const QString &path)
{
    // Every failure answers false, so a file counts as empty only when it has no objects, or has
    // this schema version and no rows.
    auto connection = SqliteConnection::open(path, false, nullptr);
    if (!connection)
        return false;
    const auto objects = connection->queryInteger(QStringLiteral("SELECT count(*) FROM sqlite_master"), nullptr);
    if (!objects)
        return false;
    if (*objects == 0)
        return true;
    const auto version = connection->queryInteger(QStringLiteral("PRAGMA user_version"), nullptr);
    // A version that could not be read compares unequal as well, and the file is not empty.
    if (version != ManagedObjectModel::schemaVersion)
        return false;
    const auto records = connection->queryInteger(
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1)").arg(ManagedObjectModel::entityName), nullptr);
    return records == 0;
}

bool PersistentStoreCoordinator::hasStore() const
{
    QMutexLocker locker(&m_mutex);
    return m_hasStore;
}

QString PersistentStoreCoordinator::storePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_path;
}

void PersistentStoreCoordinator::setBusyTimeout(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_busyTimeout = milliseconds;
}

std::unique_ptr<SqliteConnection> PersistentStoreCoordinator::newConnection(QString *error) const
{
    QString path;
    int busyTimeout = 0;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_hasStore) {
            if (error)
                *error = QStringLiteral("The coordinator has no persistent store");
            return nullptr;
        }
        path = m_path;
        busyTimeout = m_busyTimeout;
    }
    auto connection = SqliteConnection::open(path, false, error);
    if (!connection)
        return nullptr;
    // A connection that meets another's write lock waits up to this many milliseconds before it
    // fails as busy.
    sqlite3_busy_timeout(connection->handle(), busyTimeout);
    // In write-ahead mode a commit survives a crash of the application; NORMAL skips the
    // sync of every commit that only a power loss would need.
    if (!connection->execute(QStringLiteral("PRAGMA synchronous = NORMAL"), error))
        return nullptr;
    // Years of history make a file of tens of megabytes: keep more of it cached than the
    // default 2 MB.
    connection->execute(QStringLiteral("PRAGMA cache_size = -16384"), nullptr);
    return connection;
}
