// The context's reads that make no live records: walks over the store's rows, counts and
// aggregates computed by the store.

#include "ManagedObjectContext.h"

#include "store/coredata/SqliteConnection.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

bool ManagedObjectContext::enumerateStoredRecords(const FetchRequest &request,
                                                  const std::function<void(const RecordedInfoEntity &)> &visit, QString *error)
{
    if (!prepareFetch(request, error))
        return false;
    // Every attribute is selected in declaration order, so column c of each row fills value c of
    // the scratch record and the loop below reads by position.
    QStringList columns;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i)
        columns << ManagedObjectModel::attributeName(ManagedObjectModel::attributeAt(i));
    QList<AttributeValue> parameters;
    QString sql = selectStatement(request, columns, true, parameters);
    // The primary key is appended as the last ordering term only when the request sorts and has no
    // limit.
    if (!request.sortDescriptors.isEmpty() && request.fetchLimit <= 0)
        sql += QLatin1String(", ") + ManagedObjectModel::primaryKeyColumn; // equal keys in the order of saving
    sqlite3_stmt *statement = m_connection->prepare(sql, parameters, error);
    if (!statement)
        return false;
    // One record serves every row: visit sees it refilled in place, so anything it keeps must be
    // copied out before it returns.
    RecordedInfoEntity scratch;
    // The rows of a walk repeat many texts (the day, the source, the duration): a text with
    // the bytes of the previous row's is shared, not converted again.
    std::array<QByteArray, ManagedObjectModel::attributeCount> previousTexts;
    // Whether previousTexts[c] holds the last row's value. After a number or null in column c the
    // stored bytes are stale and must not be matched.
    std::array<bool, ManagedObjectModel::attributeCount> previousIsText{};
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < ManagedObjectModel::attributeCount; ++c) {
            // One call for the column; its type, bytes and size are read from the value.
            sqlite3_value *const column = sqlite3_column_value(statement, c);
            if (sqlite3_value_type(column) != SQLITE_TEXT) {
                scratch.m_values[size_t(c)] = SqliteConnection::value(column);
                previousIsText[size_t(c)] = false;
                continue;
            }
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(column));
            const QByteArrayView text(bytes, sqlite3_value_bytes(column));
            QByteArray &previous = previousTexts[size_t(c)];
            // With 300 rows of one day, timeDate is converted once and the other 299 rows only
            // compare bytes.
            if (previousIsText[size_t(c)] && QByteArrayView(previous) == text)
                continue; // the scratch record holds the same text already
            // The bytes are copied into the buffer kept for the column, because the text SQLite
            // hands out is valid only until the next step.
            previous.resize(text.size());
            std::memcpy(previous.data(), text.data(), size_t(text.size()));
            scratch.m_values[size_t(c)] = QString::fromUtf8(text);
            previousIsText[size_t(c)] = true;
        }
        visit(scratch);
    }
    // Stepping ends with SQLITE_DONE after the last row. Any other code, even partway through, is
    // a failure, and the rows already visited stay visited.
    const bool failed = rc != SQLITE_DONE;
    if (failed && error)
        *error = m_connection->errorMessage();
    // Reset returns the statement to its start for the next use, on failure as on success.
    sqlite3_reset(statement);
    return !failed;
}

std::optional<qint64> ManagedObjectContext::countForFetchRequest(const FetchRequest &request, QString *error)
{
    if (!prepareFetch(request, error))
        return std::nullopt;
    // With pending changes the store alone would miss insertions and count deletions, so the
    // records are fetched and merged in memory and their number is returned.
    if (hasChanges()) {
        // Pending changes are matched in memory, on records.
        QString fetchError;
        const QList<RecordedInfoEntityPtr> records = executeFetchRequest(request, &fetchError);
        // Failure is told by the error text, not by the list, since an empty list is also a count
        // of zero.
        if (!fetchError.isEmpty()) {
            if (error)
                *error = fetchError;
            return std::nullopt;
        }
        return records.size();
    }
    // No order: the planner is free to take the index that matches the condition best. A
    // count of at most one (the writers' look-ups before an insert) is an existence check,
    // which stops at the first entry of the index that matches.
    QList<AttributeValue> parameters;
    QString sql = QLatin1String("SELECT 1 FROM ") + ManagedObjectModel::entityName + QLatin1String(" WHERE ")
        + request.predicate.sql(parameters);
    // A limit of 1 gives EXISTS, which yields 0 or 1. A limit of 5 counts a subquery cut at 5
    // rows, so at most 5. No limit counts every matching row.
    if (request.fetchLimit == 1)
        sql = QLatin1String("SELECT EXISTS (") + sql + u')';
    else if (request.fetchLimit > 0)
        sql = QLatin1String("SELECT count(*) FROM (") + sql + QLatin1String(" LIMIT ") + QString::number(request.fetchLimit) + u')';
    else
        sql = QLatin1String("SELECT count(*) FROM (") + sql + u')';
    sqlite3_stmt *statement = m_connection->prepare(sql, parameters, error);
    if (!statement)
        return std::nullopt;
    std::optional<qint64> count;
    if (sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int64(statement, 0);
    else if (error)
        *error = m_connection->errorMessage();
    sqlite3_reset(statement);
    return count;
}

QString ManagedObjectContext::aggregateStatement(const AggregateRequest &request, QList<AttributeValue> &parameters)
{
    using Function = AggregateRequest::Function;
    using Reading = AggregateRequest::Reading;
    const QString &column = ManagedObjectModel::attributeName(request.attribute);
    QString value = column;
    // The reading wraps the column before the function applies: SinglePrecision passes it through
    // single_precision(), and IntegerPart casts it to INTEGER, so SUM over IntegerPart adds
    // truncated values.
    if (request.reading == Reading::SinglePrecision)
        value = QLatin1String("single_precision(") + column + u')';
    else if (request.reading == Reading::IntegerPart)
        value = QLatin1String("CAST(") + column + QLatin1String(" AS INTEGER)");
    const auto function = [](Function f, const QString &operand) {
        switch (f) {
        case Function::Sum: return QLatin1String("SUM(") + operand + u')';
        case Function::Max: return QLatin1String("MAX(") + operand + u')';
        case Function::Count: return QLatin1String("COUNT(") + operand + u')';
        }
        return QString();
    };
    const QString from = QLatin1String(" FROM ") + ManagedObjectModel::entityName + QLatin1String(" WHERE ")
        + request.predicate.sql(parameters);
    // With a group attribute each group is summed first, then the function applies to those sums.
    // Max over stepCount grouped by timeDate gives SELECT MAX(groupSum) FROM (SELECT
    // SUM(stepCount) AS groupSum ... GROUP BY timeDate), the largest day's total.
    if (!request.groupBy)
        return QLatin1String("SELECT ") + function(request.function, value) + from;
    return QLatin1String("SELECT ") + function(request.function, QStringLiteral("groupSum")) + QLatin1String(" FROM (SELECT ")
        + function(Function::Sum, value) + QLatin1String(" AS groupSum") + from + QLatin1String(" GROUP BY ")
        + ManagedObjectModel::attributeName(*request.groupBy) + u')';
}

std::optional<std::pair<qint64, qint64>> ManagedObjectContext::storeGeneration(QString *error)
{
    const auto otherConnections = m_connection->queryInteger(QStringLiteral("PRAGMA data_version"), error);
    if (!otherConnections)
        return std::nullopt;
    // data_version moves when another connection commits, and the total of changes moves with this
    // connection's own writes, so the pair differs after either.
    return std::pair<qint64, qint64>{*otherConnections, sqlite3_total_changes64(m_connection->handle())};
}

std::optional<AttributeValue> ManagedObjectContext::executeAggregateRequest(const AggregateRequest &request, QString *error)
{
    FetchRequest fetch;
    if (!prepareFetch(fetch, error))
        return std::nullopt;
    QList<AttributeValue> parameters;
    const QString sql = aggregateStatement(request, parameters);
    QString key;
    if (request.keepsResultUntilStoreChanges) {
        const auto generation = storeGeneration(error);
        if (!generation)
            return std::nullopt;
        // The kept figures belong to one generation. The first call meets the initial {-1, -1},
        // and any later store change empties the cache before the look-up.
        if (*generation != m_keptAggregatesGeneration) {
            m_keptAggregates.clear();
            m_keptAggregatesGeneration = *generation;
        }
        key = sql;
        for (const AttributeValue &parameter : std::as_const(parameters)) {
            // The separator keeps the parameters apart, so the same statement with other
            // parameters gets its own entry.
            key += QChar(0x1f);
            key += AttributeValues::toText(parameter);
        }
        const auto kept = m_keptAggregates.constFind(key);
        if (kept != m_keptAggregates.cend())
            return *kept;
    }
    sqlite3_stmt *statement = m_connection->prepare(sql, parameters, error);
    if (!statement)
        return std::nullopt;
    std::optional<AttributeValue> figure;
    if (sqlite3_step(statement) == SQLITE_ROW)
        figure = SqliteConnection::columnValue(statement, 0);
    else if (error)
        *error = m_connection->errorMessage();
    sqlite3_reset(statement);
    // Only a figure that was read is kept, so a failed query is run again on the next call.
    if (figure && request.keepsResultUntilStoreChanges)
        m_keptAggregates.insert(key, *figure);
    return figure;
}
