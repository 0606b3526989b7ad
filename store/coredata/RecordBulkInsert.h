#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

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
    // The INSERT of new rows with every attribute, one parameter each in attribute order,
    // row after row.
    static QString insertStatement(int rows = 1);

    explicit RecordBulkInsert(ManagedObjectContext *context);
    RecordBulkInsert(const RecordBulkInsert &) = delete;
    RecordBulkInsert &operator=(const RecordBulkInsert &) = delete;

    // Saves the context's pending changes first, so that rows keep the order the records
    // were made in; false (with the reason) when the context has no open transaction or
    // the save fails.
    bool begin(QString *error);
    // One row with the record's values, after the rows still held; false (with the reason)
    // when it cannot be written.
    bool insert(const RecordedInfoEntity &record, QString *error);

    // One row from values given one at a time, for a caller that reads them without making
    // a record: the row holds what a save of a record with the same values writes. A text
    // is its UTF-8 bytes, which must stay unchanged until the row is written; an attribute
    // not given is absent.
    void bindText(RecordAttribute attribute, QByteArrayView utf8);
    void bindInteger(RecordAttribute attribute, qint64 value);
    void bindReal(RecordAttribute attribute, double value);
    // Ends the row of the values given since the last one. The rows are held and written
    // rowsPerStatement at a time, through one statement (far cheaper for SQLite than a
    // statement a row); false (with the reason) when the rows written now cannot be.
    bool insertBound(QString *error);
    // Writes the rows still held; false (with the reason) when they cannot be written.
    bool flush(QString *error);

    // Within SQLite's oldest limit of 999 parameters a statement.
    static constexpr int rowsPerStatement = 50;

private:
    // A value given for a held row.
    struct HeldValue {
        enum class Kind : quint8 { Absent, Text, Integer, Real } kind = Kind::Absent;
        QByteArrayView text;
        qint64 integer = 0;
        double real = 0;
    };

    HeldValue &heldValue(RecordAttribute attribute);
    // Binds the held rows from `firstRow` on, as many as the statement has rows, and runs it.
    bool writeHeld(sqlite3_stmt *statement, int firstRow, int rows, QString *error);

    ManagedObjectContext *m_context = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    sqlite3_stmt *m_batchStatement = nullptr;
    std::vector<HeldValue> m_held; // rowsPerStatement rows of every attribute
    int m_heldRows = 0;
};
