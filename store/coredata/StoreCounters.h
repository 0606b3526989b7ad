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
    // How far ahead of the numbers handed out a sequence's stored value runs.
    static constexpr qint64 sequenceBlock = 1000;

    static QString tableStatement();

    // Takes the values stored in the file; false when they cannot be read.
    bool load(SqliteConnection &connection, QString *error);
    std::optional<qint64> value(const QString &name) const;
    void setValue(const QString &name, qint64 value);

    // A sequence handed out `number` (its numbers run modulo `modulus`). A launch after a
    // crash continues from the stored value, which must not be a number a record may hold:
    // the value set runs a block ahead of the numbers handed out and moves once per block,
    // so most saves write nothing. A clean close stores the exact successor (closingValues).
    void sequenceHandedOut(const QString &name, qint64 number, qint64 modulus);

    // The values set since a committed save last wrote them, with the number of the latest
    // change among them (0 and nothing when all are written).
    struct Unwritten {
        quint64 change = 0;
        QHash<QString, qint64> values;
    };
    Unwritten unwritten() const;
    // As unwritten(), with each sequence's exact successor in place of its block's end:
    // what a clean close keeps. The next number handed out starts a new block.
    Unwritten closingValues();
    bool closingWriteNeeded() const;
    // Writes values in the connection's open transaction.
    static bool write(SqliteConnection &connection, const Unwritten &values, QString *error);
    // The transaction that wrote up to `change` has committed.
    void markWritten(quint64 change);

private:
    struct Sequence {
        qint64 next = 0;
        qint64 leftInBlock = 0;
    };

    mutable QMutex m_mutex;
    QHash<QString, qint64> m_values;
    QHash<QString, Sequence> m_sequences;
    quint64 m_change = 0;
    quint64 m_written = 0;
};
