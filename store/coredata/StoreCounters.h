#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

class SqliteConnection;

// Numbers kept in the store file beside the records, in its table StoreCounter (the
// record-key sequence). A value set here is written by the next save of any context on
// the store, inside that save's transaction, so a committed record never outlives the
// number that was current when it was saved. Safe to use from any thread.
class StoreCounters
{
public:
    static QString tableStatement();

    // Takes the values stored in the file; false when they cannot be read.
    bool load(SqliteConnection &connection, QString *error);
    std::optional<qint64> value(const QString &name) const;
    void setValue(const QString &name, qint64 value);

    // The values set since a committed save last wrote them, with the number of the latest
    // change among them (0 and nothing when all are written).
    struct Unwritten {
        quint64 change = 0;
        QHash<QString, qint64> values;
    };
    Unwritten unwritten() const;
    // Writes values in the connection's open transaction.
    static bool write(SqliteConnection &connection, const Unwritten &values, QString *error);
    // The transaction that wrote up to `change` has committed.
    void markWritten(quint64 change);

private:
    mutable QMutex m_mutex;
    QHash<QString, qint64> m_values;
    quint64 m_change = 0;
    quint64 m_written = 0;
};
