#pragma once

#include "store/coredata/SqliteConnection.h"
#include "store/coredata/StoreCounters.h"

#include <QMutex>
#include <QString>

#include <memory>

// The SQLite store behind the contexts. Adding the store opens the file (creating it with
// the model's schema when it is new or empty) and checks that it holds this model's
// schema; a file that is no database, holds another schema or a newer version is refused
// and left exactly as it was. Each context then opens a connection of its own to the
// store, so contexts on different threads never share one.
class PersistentStoreCoordinator
{
public:
    PersistentStoreCoordinator() = default;
    // Writes the counters' closing values (writeClosingCounters), so that a clean exit keeps them.
    ~PersistentStoreCoordinator();
    PersistentStoreCoordinator(const PersistentStoreCoordinator &) = delete;
    PersistentStoreCoordinator &operator=(const PersistentStoreCoordinator &) = delete;

    // Opens the store at the path; false with an error text when it cannot be used.
    bool addSQLiteStore(const QString &path, QString *error);

    // Whether the file at the path holds no records: a database without tables (as a new
    // file reads) or an empty store of this model. A file that holds records, another
    // schema or no database at all is not empty; neither is one that cannot be opened.
    static bool isEmptyStoreFile(const QString &path);

    bool hasStore() const;
    QString storePath() const;

    // A new connection to the added store, set up for the application's use: write-ahead
    // log, a wait when another connection holds the write lock.
    std::unique_ptr<SqliteConnection> newConnection(QString *error) const;

    // How long a connection waits for another one's write to finish (milliseconds).
    void setBusyTimeout(int milliseconds);

    // The numbers the store keeps beside its records, read when the store was added.
    StoreCounters &counters() { return m_counters; }
    // Writes the counters as a clean close keeps them (StoreCounters::closingValues) when
    // they differ from the file's; true when there was nothing to write.
    bool writeClosingCounters(QString *error);

private:
    static bool prepareSchema(SqliteConnection &connection, QString *error);
    // Replaces indexes that differ from the model's and drops those it no longer has.
    static bool updateIndexes(SqliteConnection &connection, QString *error);

    mutable QMutex m_mutex;
    QString m_path;
    bool m_hasStore = false;
    int m_busyTimeout = 5000;
    StoreCounters m_counters;
};
