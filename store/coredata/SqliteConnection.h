#pragma once

#include "store/coredata/AttributeValue.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// One connection to an SQLite database file, with a cache of prepared statements. It is
// used by one thread at a time (its context's).
class SqliteConnection
{
public:
    // Opens (and with `create`, creates) the file; nothing and an error text on failure.
    // Its statements may use single_precision(x), a number rounded to single precision.
    static std::unique_ptr<SqliteConnection> open(const QString &path, bool create, QString *error);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Runs statements that return no rows.
    bool execute(const QString &sql, QString *error);

    // A prepared statement for the text, reset and with its parameters bound; it stays
    // owned by the cache. Nothing on failure.
    sqlite3_stmt *prepare(const QString &sql, const QList<AttributeValue> &parameters, QString *error);
    // Steps a statement that returns no rows and resets it.
    bool run(sqlite3_stmt *statement, QString *error);

    // The first column of the first row of a query, as an integer; nothing on failure.
    std::optional<qint64> queryInteger(const QString &sql, QString *error);

    static AttributeValue columnValue(sqlite3_stmt *statement, int column);
    // The same for a column's value taken once with sqlite3_column_value (the connection
    // is used by one thread at a time, so its row's values are read without the statement).
    static AttributeValue value(sqlite3_value *value);
    static bool bind(sqlite3_stmt *statement, int index, const AttributeValue &value);

    qint64 lastInsertRowId() const;
    int changes() const;
    QString errorMessage() const;
    sqlite3 *handle() const { return m_db; }

private:
    explicit SqliteConnection(sqlite3 *db);

    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
    QHash<sqlite3_stmt *, QList<QByteArray>> m_boundTexts; // the texts each statement reads in place
};
