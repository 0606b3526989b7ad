/*
 * Adds rows to the store file by binding values to cached INSERT statements on the context's
 * connection, without making objects in the context. There are two paths. insert() binds one
 * record and runs the one-row statement at once. bindText, bindInteger and bindReal fill a fixed
 * grid of held rows that insertBound() ends and flush() writes, either as a full grid through the
 * multi-row statement or as leftover rows one by one. begin() must succeed first, and insert()
 * flushes held rows before its own row so that rows stay in call order.
 */
#include "RecordBulkInsert.h"

#include "store/coredata/ManagedObjectContext.h"
#include "store/coredata/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>

// Makes one "(?,?,…)" group per row, with the columns in attributeAt order. For rows = 2 the text
// ends in "VALUES (?,…),(?,…)" and holds 2 × attributeCount parameters.
QString RecordBulkInsert::insertStatement(int rows)
{
    QStringList columns;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i)
        columns << ManagedObjectModel::attributeName(ManagedObjectModel::attributeAt(i));
    const QString row = QStringLiteral("(%1)").arg(QStringList(ManagedObjectModel::attributeCount, QStringLiteral("?")).join(u','));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(ManagedObjectModel::entityName, columns.join(QStringLiteral(", ")), QStringList(rows, row).join(u','));
}

RecordBulkInsert::RecordBulkInsert(ManagedObjectContext *context)
    : m_context(context)
    , m_held(size_t(rowsPerStatement) * ManagedObjectModel::attributeCount)
{
}

bool RecordBulkInsert::begin(QString *error)
{
    if (!m_context || !m_context->checkThread("bulk insert") || !m_context->isInTransaction()) {
        if (error)
            *error = QStringLiteral("A bulk insert needs the context's open transaction");
        return false;
    }
    // Pending changes are written before any bulk row, so rows of records made earlier come ahead
    // of the bulk rows.
    if (!m_context->save(error))
        return false;
    // Both statements come from the connection's cache, keyed by SQL text. If the batch statement
    // fails, the single one is dropped as well, so insert() and insertBound() then report that the
    // bulk insert has not begun.
    m_statement = m_context->m_connection->prepare(insertStatement(), {}, error);
    if (m_statement)
        m_batchStatement = m_context->m_connection->prepare(insertStatement(rowsPerStatement), {}, error);
    if (!m_batchStatement)
        m_statement = nullptr;
    return m_statement != nullptr;
}

bool RecordBulkInsert::insert(const RecordedInfoEntity &record, QString *error)
{
    if (!m_statement) {
        if (error)
            *error = QStringLiteral("The bulk insert has not begun");
        return false;
    }
    // Held rows are written first, so this record lands after them.
    if (!flush(error))
        return false;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
        if (!SqliteConnection::bind(m_statement, i + 1, record.value(ManagedObjectModel::attributeAt(i)))) {
            if (error)
                *error = m_context->m_connection->errorMessage();
            // The reset drops the half-bound state. Each later insert binds every parameter again.
            sqlite3_reset(m_statement);
            return false;
        }
    }
    return m_context->m_connection->run(m_statement, error);
}

RecordBulkInsert::HeldValue &RecordBulkInsert::heldValue(RecordAttribute attribute)
{
    // Returns the slot of the row being filled: row 2 with the attribute of index 3 is m_held[2 ×
    // attributeCount + 3]. Binding one attribute twice keeps the last value.
    return m_held[size_t(m_heldRows) * ManagedObjectModel::attributeCount + size_t(attribute)];
}

void RecordBulkInsert::bindText(RecordAttribute attribute, QByteArrayView utf8)
{
    HeldValue &value = heldValue(attribute);
    value.kind = HeldValue::Kind::Text;
    value.text = utf8;
}

void RecordBulkInsert::bindInteger(RecordAttribute attribute, qint64 value)
{
    HeldValue &held = heldValue(attribute);
    held.kind = HeldValue::Kind::Integer;
    held.integer = value;
}

void RecordBulkInsert::bindReal(RecordAttribute attribute, double value)
{
    HeldValue &held = heldValue(attribute);
    held.kind = HeldValue::Kind::Real;
    held.real = value;
}

bool RecordBulkInsert::insertBound(QString *error)
{
    if (!m_statement) {
        if (error)
            *error = QStringLiteral("The bulk insert has not begun");
        return false;
    }
    // The rows not yet given hold every attribute absent: the held rows are cleared as a
    // whole when they are written.
    if (++m_heldRows < rowsPerStatement)
        return true;
    return flush(error);
}

bool RecordBulkInsert::flush(QString *error)
{
    bool written = true;
    // A full grid goes through one statement. A partial grid, left when flush() is called directly
    // or from insert(), is written with the one-row statement: 7 held rows make 7 runs, stopping
    // at the first failure.
    if (m_heldRows == rowsPerStatement) {
        written = writeHeld(m_batchStatement, 0, rowsPerStatement, error);
    } else {
        for (int row = 0; row < m_heldRows && written; ++row)
            written = writeHeld(m_statement, row, 1, error);
    }
    // Held rows are dropped even when writing failed, so a failed flush never writes them again.
    m_heldRows = 0;
    std::fill(m_held.begin(), m_held.end(), HeldValue());
    return written;
}

bool RecordBulkInsert::writeHeld(sqlite3_stmt *statement, int firstRow, int rows, QString *error)
{
    const int count = rows * ManagedObjectModel::attributeCount;
    // Parameters are numbered across rows: value i of this slice is parameter i + 1, so row r at
    // slot a is parameter r × attributeCount + a + 1.
    const HeldValue *values = m_held.data() + size_t(firstRow) * ManagedObjectModel::attributeCount;
    for (int i = 0; i < count; ++i) {
        const HeldValue &value = values[i];
        int rc = SQLITE_OK;
        switch (value.kind) {
        case HeldValue::Kind::Absent: rc = sqlite3_bind_null(statement, i + 1); break;
        case HeldValue::Kind::Integer: rc = sqlite3_bind_int64(statement, i + 1, value.integer); break;
        case HeldValue::Kind::Real: rc = sqlite3_bind_double(statement, i + 1, value.real); break;
        case HeldValue::Kind::Text:
            // An empty text is a value, not an absent one: SQLite takes a null pointer for NULL.
            rc = sqlite3_bind_text(statement, i + 1, value.text.isNull() ? "" : value.text.data(),
                                   int(value.text.size()), SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK) {
            if (error)
                *error = m_context->m_connection->errorMessage();
            sqlite3_clear_bindings(statement);
            return false;
        }
    }
    const bool written = m_context->m_connection->run(statement, error);
    // No bytes of these rows stay with the statement.
    sqlite3_clear_bindings(statement);
    return written;
}
