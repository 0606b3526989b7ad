#include "RecordBulkInsert.h"

#include "store/coredata/ManagedObjectContext.h"
#include "store/coredata/SqliteConnection.h"

#include <sqlite3.h>

QString RecordBulkInsert::insertStatement()
{
    QStringList columns;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i)
        columns << ManagedObjectModel::attributeName(ManagedObjectModel::attributeAt(i));
    const QString placeholders = QStringList(ManagedObjectModel::attributeCount, QStringLiteral("?")).join(u',');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(ManagedObjectModel::entityName, columns.join(QStringLiteral(", ")), placeholders);
}

RecordBulkInsert::RecordBulkInsert(ManagedObjectContext *context)
    : m_context(context)
{
}

bool RecordBulkInsert::begin(QString *error)
{
    if (!m_context || !m_context->checkThread("bulk insert") || !m_context->isInTransaction()) {
        if (error)
            *error = QStringLiteral("A bulk insert needs the context's open transaction");
        return false;
    }
    if (!m_context->save(error))
        return false;
    m_statement = m_context->m_connection->prepare(insertStatement(), {}, error);
    return m_statement != nullptr;
}

bool RecordBulkInsert::insert(const RecordedInfoEntity &record, QString *error)
{
    if (!m_statement) {
        if (error)
            *error = QStringLiteral("The bulk insert has not begun");
        return false;
    }
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
        if (!SqliteConnection::bind(m_statement, i + 1, record.value(ManagedObjectModel::attributeAt(i)))) {
            if (error)
                *error = m_context->m_connection->errorMessage();
            sqlite3_reset(m_statement);
            return false;
        }
    }
    return m_context->m_connection->run(m_statement, error);
}

void RecordBulkInsert::bindText(RecordAttribute attribute, QByteArrayView utf8)
{
    // An empty text is a value, not an absent one: SQLite takes a null pointer for NULL.
    const char *bytes = utf8.isNull() ? "" : utf8.data();
    if (!m_statement
        || sqlite3_bind_text(m_statement, int(attribute) + 1, bytes, int(utf8.size()), SQLITE_STATIC) != SQLITE_OK)
        m_bindFailed = true;
}

void RecordBulkInsert::bindInteger(RecordAttribute attribute, qint64 value)
{
    if (!m_statement || sqlite3_bind_int64(m_statement, int(attribute) + 1, value) != SQLITE_OK)
        m_bindFailed = true;
}

void RecordBulkInsert::bindReal(RecordAttribute attribute, double value)
{
    if (!m_statement || sqlite3_bind_double(m_statement, int(attribute) + 1, value) != SQLITE_OK)
        m_bindFailed = true;
}

bool RecordBulkInsert::insertBound(QString *error)
{
    if (!m_statement || m_bindFailed) {
        if (error)
            *error = m_statement ? m_context->m_connection->errorMessage() : QStringLiteral("The bulk insert has not begun");
        m_bindFailed = false;
        if (m_statement)
            sqlite3_clear_bindings(m_statement);
        return false;
    }
    const bool written = m_context->m_connection->run(m_statement, error);
    // The next row starts with every attribute absent and no bytes of this one kept.
    sqlite3_clear_bindings(m_statement);
    return written;
}
