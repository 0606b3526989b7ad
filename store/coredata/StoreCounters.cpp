#include "StoreCounters.h"

#include "store/coredata/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>

QString StoreCounters::tableStatement()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS StoreCounter (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
}

bool StoreCounters::load(SqliteConnection &connection, QString *error)
{
    sqlite3_stmt *statement = connection.prepare(QStringLiteral("SELECT name, value FROM StoreCounter"), {}, error);
    if (!statement)
        return false;
    QHash<QString, qint64> values;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER)
            values.insert(AttributeValues::toText(SqliteConnection::columnValue(statement, 0)),
                          sqlite3_column_int64(statement, 1));
    }
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = connection.errorMessage();
        return false;
    }
    QMutexLocker locker(&m_mutex);
    m_values = values;
    m_written = m_change;
    return true;
}

std::optional<qint64> StoreCounters::value(const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_values.constFind(name);
    return it == m_values.cend() ? std::nullopt : std::optional<qint64>(*it);
}

void StoreCounters::setValue(const QString &name, qint64 value)
{
    QMutexLocker locker(&m_mutex);
    m_values.insert(name, value);
    ++m_change;
}

StoreCounters::Unwritten StoreCounters::unwritten() const
{
    QMutexLocker locker(&m_mutex);
    if (m_written == m_change)
        return {};
    return {m_change, m_values};
}

bool StoreCounters::write(SqliteConnection &connection, const Unwritten &values, QString *error)
{
    for (auto it = values.values.cbegin(); it != values.values.cend(); ++it) {
        sqlite3_stmt *statement = connection.prepare(
            QStringLiteral("INSERT OR REPLACE INTO StoreCounter (name, value) VALUES (?, ?)"), {it.key(), it.value()}, error);
        if (!statement || !connection.run(statement, error))
            return false;
    }
    return true;
}

void StoreCounters::markWritten(quint64 change)
{
    QMutexLocker locker(&m_mutex);
    m_written = std::max(m_written, change);
}
