#pragma once

#include <QByteArrayView>
#include <QString>

class ManagedObjectContext;
class RecordedInfoEntity;
enum class RecordAttribute;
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

    // One row from values given one at a time, for a caller that reads them without making
    // a record: the row holds what a save of a record with the same values writes. A text
    // is its UTF-8 bytes, which must stay unchanged until insertBound(); an attribute not
    // given is absent.
    void bindText(RecordAttribute attribute, QByteArrayView utf8);
    void bindInteger(RecordAttribute attribute, qint64 value);
    void bindReal(RecordAttribute attribute, double value);
    // Writes the row of the values given since the last row; false (with the reason) when
    // it cannot be written.
    bool insertBound(QString *error);

private:
    ManagedObjectContext *m_context = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    bool m_bindFailed = false;
};
