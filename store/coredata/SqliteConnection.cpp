/*
 * Wraps one SQLite database handle: it opens the file with the flags and the SQL function the
 * store needs, caches prepared statements by their SQL text, binds AttributeValue parameters and
 * reads column values back into them. Each prepare() hands back the cached statement, reset and
 * freshly bound. The handle is opened without SQLite's own mutex, so one connection serves one
 * thread and one use of each statement at a time. run() and queryInteger() reset after stepping,
 * so the statement is ready for the next prepare().
 */
#include "SqliteConnection.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// single_precision(x): a number rounded to single precision, as the store's readers take
// its values; an absent value stays absent.
void singlePrecision(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, double(float(sqlite3_value_double(arguments[0]))));
}

} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString &path, bool create, QString *error)
{
    // The library's memory statistics take a global lock on every allocation; nothing here
    // reads them. Settable only before the library's first use.
    static const bool noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)noMemoryStatistics;
    sqlite3 *db = nullptr;
    // NOMUTEX removes the per-connection locking, so the connection must not be used from two
    // threads at once. CREATE is set only when asked, so opening an existing store never makes a
    // file.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    // Errors then carry SQLite's detailed result codes, not only the primary ones.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_function_v2(db, "single_precision", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               singlePrecision, nullptr, nullptr, nullptr);
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::SqliteConnection(sqlite3 *db)
    : m_db(db)
{
}

SqliteConnection::~SqliteConnection()
{
    // Cached statements are finalized first, because sqlite3_close refuses, with SQLITE_BUSY, to
    // close a handle that still has unfinalized statements.
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

bool SqliteConnection::execute(const QString &sql, QString *error)
{
    char *message = nullptr;
    // sqlite3_exec runs every statement in the text, so several schema statements can go in one
    // call. It stops at the first error.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error)
        *error = message ? QString::fromUtf8(message) : errorMessage();
    sqlite3_free(message);
    return false;
}

sqlite3_stmt *SqliteConnection::prepare(const QString &sql, const QList<AttributeValue> &parameters, QString *error)
{
    // The cache hits only on identical SQL text, so a Predicate condition that differs only in an
    // inlined whole number is a new entry.
    sqlite3_stmt *statement = m_statements.value(sql);
    if (!statement) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
            != SQLITE_OK) {
            if (error)
                *error = errorMessage();
            sqlite3_finalize(statement);
            return nullptr;
        }
        m_statements.insert(sql, statement);
    }
    // The reset and clear make a reused statement start from its first step with every parameter
    // NULL.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Texts are bound in place: their UTF-8 bytes are kept with the statement until it is
    // bound again, which spares SQLite a copy of each.
    QList<QByteArray> &texts = m_boundTexts[statement];
    // The previous texts are released only after clear_bindings above has dropped the statement's
    // pointers to them.
    texts.clear();
    for (int i = 0; i < parameters.size(); ++i) {
        int rc = SQLITE_OK;
        if (const QString *text = std::get_if<QString>(&parameters.at(i))) {
            texts << text->toUtf8();
            rc = sqlite3_bind_text(statement, i + 1, texts.last().constData(), int(texts.last().size()), SQLITE_STATIC);
        } else if (!bind(statement, i + 1, parameters.at(i))) {
            rc = SQLITE_ERROR;
        }
        if (rc != SQLITE_OK) {
            if (error)
                *error = errorMessage();
            return nullptr;
        }
    }
    return statement;
}

bool SqliteConnection::run(sqlite3_stmt *statement, QString *error)
{
    const int rc = sqlite3_step(statement);
    // SQLITE_ROW counts as success. Only the first step runs, so run() suits statements whose rows
    // are not read.
    const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!done && error)
        *error = errorMessage();
    sqlite3_reset(statement);
    return done;
}

std::optional<qint64> SqliteConnection::queryInteger(const QString &sql, QString *error)
{
    sqlite3_stmt *statement = prepare(sql, {}, error);
    if (!statement)
        return std::nullopt;
    const int rc = sqlite3_step(statement);
    std::optional<qint64> result;
    // Returns the first column of the first row. With no row the result is 0, and on failure it is
    // empty.
    if (rc == SQLITE_ROW)
        result = sqlite3_column_int64(statement, 0);
    else if (rc != SQLITE_DONE && error)
        *error = errorMessage();
    else if (rc == SQLITE_DONE)
        result = 0;
    sqlite3_reset(statement);
    return result;
}

AttributeValue SqliteConnection::columnValue(sqlite3_stmt *statement, int column)
{
    return value(sqlite3_column_value(statement, column));
}

AttributeValue SqliteConnection::value(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT:
    // A BLOB is read through sqlite3_value_text, so its bytes become UTF-8 text.
    case SQLITE_BLOB: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return QString::fromUtf8(data, sqlite3_value_bytes(value));
    }
    default:
        return {};
    }
}

bool SqliteConnection::bind(sqlite3_stmt *statement, int index, const AttributeValue &value)
{
    int rc = SQLITE_OK;
    if (const qint64 *whole = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(statement, index, *whole);
    } else if (const double *real = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(statement, index, *real);
    } else if (const QString *text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed at the end of this
        // block.
        rc = sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        rc = sqlite3_bind_null(statement, index);
    }
    return rc == SQLITE_OK;
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteConnection::changes() const
{
    // Returns the number of rows changed by the most recent INSERT, UPDATE or DELETE on this
    // handle.
    return sqlite3_changes(m_db);
}

QString SqliteConnection::errorMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}
