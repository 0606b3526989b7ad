#pragma once

#include <QString>

class ManagedObjectContext;
class RecordedInfoEntity;
struct sqlite3_stmt;

// Writes many new records straight into the store file through one prepared INSERT, inside
// the open transaction of the calling thread's context: for a rewrite of the store from a
// download, where the new records are not wanted as objects. Each row holds what a save of
// the same record writes, in the order of insert(); the context's own records are not
// touched, and its next fetch sees the rows.
class RecordBulkInsert
{
public:
    // The INSERT of a new row with every attribute, one parameter each in attribute order.
    static QString insertStatement();

    explicit RecordBulkInsert(ManagedObjectContext *context);
    RecordBulkInsert(const RecordBulkInsert &) = delete;
    RecordBulkInsert &operator=(const RecordBulkInsert &) = delete;

    // Saves the context's pending changes first, so that rows keep the order the records
    // were made in; false (with the reason) when the context has no open transaction or
    // the save fails.
    bool begin(QString *error);
    // One row with the record's values; false (with the reason) when it cannot be written.
    bool insert(const RecordedInfoEntity &record, QString *error);

private:
    ManagedObjectContext *m_context = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};
