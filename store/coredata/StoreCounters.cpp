/*
 * Keeps named counters in memory under one mutex and mirrors them into the StoreCounter table.
 * Each change bumps m_change; unwritten() or closingValues() takes a snapshot tagged with that
 * number, write() stores it in the caller's transaction, and markWritten() records the commit.
 * Values stay unwritten until a committed save catches up, and load() replaces memory with the
 * file's rows, counting them as written.
 */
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
    // Rows whose value is not an integer are skipped, so such a name reads as absent.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER)
            values.insert(AttributeValues::toText(SqliteConnection::columnValue(statement, 0)),
                          sqlite3_column_int64(statement, 1));
    }
    // Reset before checking the result, so the cached statement is reusable even after a failed
    // step.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = connection.errorMessage();
        return false;
    }
    QMutexLocker locker(&m_mutex);
    m_values = values;
    m_sequences.clear();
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
    m_sequences.remove(name); // the next number handed out starts a block from here
    ++m_change;
}

void StoreCounters::sequenceHandedOut(const QString &name, qint64 number, qint64 modulus)
{
    QMutexLocker locker(&m_mutex);
    Sequence &sequence = m_sequences[name];
    // Example: number 5, modulus 1000000, first call: next becomes 6, the stored value 1005, and
    // 999 numbers remain in the block; the call handing out 1005 moves it to 2005.
    sequence.next = (number + 1) % modulus;
    if (sequence.leftInBlock == 0) {
        // Numbers from `number` up to the value set may be handed out before it changes.
        m_values.insert(name, (number + sequenceBlock) % modulus);
        sequence.leftInBlock = sequenceBlock;
        ++m_change;
    }
    --sequence.leftInBlock;
}

StoreCounters::Unwritten StoreCounters::unwritten() const
{
    QMutexLocker locker(&m_mutex);
    if (m_written == m_change)
        return {};
    return {m_change, m_values};
}

StoreCounters::Unwritten StoreCounters::closingValues()
{
    QMutexLocker locker(&m_mutex);
    for (auto it = m_sequences.begin(); it != m_sequences.end(); ++it) {
        if (m_values.value(it.key()) != it->next) {
            m_values.insert(it.key(), it->next);
            ++m_change;
        }
        // Zeroing the count makes the next handed-out number start a new block.
        it->leftInBlock = 0;
    }
    if (m_written == m_change)
        return {};
    return {m_change, m_values};
}

bool StoreCounters::closingWriteNeeded() const
{
    QMutexLocker locker(&m_mutex);
    if (m_written != m_change)
        return true;
    // The same comparison as closingValues, without changing anything.
    for (auto it = m_sequences.cbegin(); it != m_sequences.cend(); ++it)
        if (m_values.value(it.key()) != it->next)
            return true;
    return false;
}

bool StoreCounters::write(SqliteConnection &connection, const Unwritten &values, QString *error)
{
    // Every value is written, not only those changed since the last commit.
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
    // max keeps a commit reported late from lowering the written mark.
    m_written = std::max(m_written, change);
}
