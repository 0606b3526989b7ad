// The record store as the user's history grows: a synthetic history of several years for
// one band, written through the data centre's own writers, then
//  (a) the writers' throughput next to raw SQLite inserting the same rows,
//  (b) the queries of one day, (c) the all-time statistics, (d) a month's calendar marks,
//  (e) the peak memory of the process.
// Beside each figure of (a) to (c) the same work is done in the same run by plain SQLite
// (prepared statements, hand-written SQL): the writers' save rate per year of history next
// to one INSERT and COMMIT per save, the day page's queries and the all-time figures next
// to hand-written queries on the same file, with their ratios. The results are checked
// against the plain ones; a difference ends the program with an error.
// QZV_BENCH_YEARS sets the length of the history (5 by default).

#include "history/SyntheticHistory.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/coredata/SqliteConnection.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>

namespace {

using SyntheticHistory::dayBeginning;
using SyntheticHistory::DayWrites;
using SyntheticHistory::dayWrites;
using SyntheticHistory::peakMemoryMegabytes;
using SyntheticHistory::writeDay;

// Days of the written history, set in main; the query benchmarks pick days by random() %
// historyDays, so they stay inside the history.
int historyDays = 0;
// Set in main to historyDays and advanced once per round of BM_WritersOneDay.
int nextNewDay = 0; // days written by the writers' benchmark go after the history

// A stored row of a record, as the writers store it.
QList<AttributeValue> storedRow(const QZVMainPageRecordedInfo &record)
{
    // Converts the record as the writers would and reads its attributes in model order, the same
    // order allColumns names them, so the row lines up with PlainStore's INSERT placeholders.
    RecordedInfoEntity entity;
    RecordedInfoConversion::writeRecordToEntity(record, entity);
    QList<AttributeValue> row;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i)
        row << entity.value(ManagedObjectModel::attributeAt(i));
    return row;
}

// Comma-joined attribute names in model order, without recordId.
QString allColumns()
{
    QStringList columns;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i)
        columns << ManagedObjectModel::attributeName(ManagedObjectModel::attributeAt(i));
    return columns.join(u',');
}

// Plain SQLite on a file of the store's schema and settings: prepared statements, one
// transaction per save, no look-up. The writers' saves of a day become the same rows: a
// segment, a sleep segment or an entry one INSERT; a source's day total its INSERT and the
// all-sources total's INSERT or UPDATE.
class PlainStore
{
public:
    // Starts from an empty file: the database and its WAL and shared-memory files are removed and
    // the schema statements run. It then sets WAL journaling, synchronous NORMAL and a cache of
    // -16384, which SQLite reads as 16384 KiB.
    explicit PlainStore(const QString &path)
    {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        m_connection = SqliteConnection::open(path, true, nullptr);
        for (const QString &statement : ManagedObjectModel::schemaStatements())
            m_connection->execute(statement, nullptr);
        m_connection->execute(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384"), nullptr);
        // One ? placeholder per attribute, bound from storedRow's values.
        m_insert = QStringLiteral("INSERT INTO RecordedInfoEntity (%1) VALUES (%2)")
                       .arg(allColumns(), QStringList(ManagedObjectModel::attributeCount, QStringLiteral("?")).join(u','));
    }

    // Every segment, sleep segment and entry is its own transaction with one INSERT. The first day
    // total inserts its row and an all-sources copy with dataSource cleared, and remembers that
    // copy's row id. Each later total, in its own transaction, inserts its row and adds its steps,
    // distance and calories to the copy. With totals of 6000 and 2000 steps the day holds rows of
    // 6000, 2000 and 8000.
    void writeDay(const DayWrites &writes)
    {
        for (const auto *list : {&writes.segments, &writes.sleeps, &writes.entries})
            for (const QZVMainPageRecordedInfo &record : *list)
                save([&] { insert(storedRow(record)); });
        qint64 allSourcesRow = 0;
        QZVMainPageRecordedInfo allSources;
        for (const QZVMainPageRecordedInfo &total : writes.totals) {
            save([&] {
                insert(storedRow(total));
                // Zero means this day has no all-sources row yet; the id is kept per day because
                // allSourcesRow is local to the call.
                if (allSourcesRow == 0) {
                    allSources = total;
                    allSources.statistics = QZVRecordStatisticsAllSources;
                    allSources.dataSource.clear();
                    insert(storedRow(allSources));
                    allSourcesRow = m_connection->lastInsertRowId();
                    return;
                }
                const QString update = QStringLiteral("UPDATE RecordedInfoEntity SET stepCount = stepCount + ?, "
                                                      "distance = distance + ?, calorie = calorie + ? WHERE recordId = ?");
                m_connection->run(m_connection->prepare(update, {total.stepCount, total.distance, total.calorie, allSourcesRow}, nullptr), nullptr);
            });
        }
    }

private:
    // BEGIN IMMEDIATE takes the write lock at the start, and COMMIT ends the transaction after
    // work, one transaction per save.
    template <typename Work>
    void save(Work work)
    {
        m_connection->execute(QStringLiteral("BEGIN IMMEDIATE"), nullptr);
        work();
        m_connection->execute(QStringLiteral("COMMIT"), nullptr);
    }
    void insert(const QList<AttributeValue> &row)
    {
        m_connection->run(m_connection->prepare(m_insert, row, nullptr), nullptr);
    }

    std::unique_ptr<SqliteConnection> m_connection;
    QString m_insert;
};

// Each round writes one whole new day after the history through the writers. writeDay returns the
// day's saves, so items per second is a save rate. The seed is fixed, so the days' contents repeat
// from run to run.
void BM_WritersOneDay(benchmark::State &state)
{
    std::mt19937 random(7);
    qint64 records = 0;
    for (auto _ : state) {
        records += writeDay(nextNewDay++, random);
    }
    state.SetItemsProcessed(records);
    // Peak memory of the process so far, the history included.
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

// The same rows inserted with one prepared statement, into a file of the same schema: all
// in one transaction (argument 0) or, like the writers' one save per operation, one
// transaction per row (argument 1).
void BM_RawSqliteOneDay(benchmark::State &state)
{
    // Writes to its own raw.sqlite, removed first, with the store's schema but no look-ups or
    // all-sources rows.
    const QString path = QDir(Environment::temporaryDirectory()).filePath(QStringLiteral("raw.sqlite"));
    QFile::remove(path);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    for (const QString &statement : ManagedObjectModel::schemaStatements())
        sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);

    // The rows of one day as the writers store them, converted beforehand.
    std::mt19937 random(7);
    // Day 0's writes, converted once before timing, so the timed loop only binds, steps and
    // resets; the same rows are inserted every round.
    const DayWrites writes = dayWrites(0, random);
    QList<QList<QByteArray>> rows;
    for (const auto *list : {&writes.segments, &writes.sleeps, &writes.totals, &writes.entries}) {
        for (const QZVMainPageRecordedInfo &record : *list) {
            RecordedInfoEntity entity;
            RecordedInfoConversion::writeRecordToEntity(record, entity);
            QList<QByteArray> row;
            for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
                const AttributeValue &value = entity.value(ManagedObjectModel::attributeAt(i));
                // Each value becomes text: UTF-8 for strings, decimal for integers, and 17
                // significant digits for doubles, enough to carry every double exactly. Any other
                // alternative becomes a null QByteArray, later bound as NULL.
                if (const QString *text = std::get_if<QString>(&value))
                    row << text->toUtf8();
                else if (const qint64 *whole = std::get_if<qint64>(&value))
                    row << QByteArray::number(*whole);
                else if (const double *real = std::get_if<double>(&value))
                    row << QByteArray::number(*real, 'g', 17);
                else
                    row << QByteArray();
            }
            rows << row;
        }
    }
    QStringList columns;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i)
        columns << ManagedObjectModel::attributeName(ManagedObjectModel::attributeAt(i));
    const QByteArray insert = QStringLiteral("INSERT INTO RecordedInfoEntity (%1) VALUES (%2)")
                                  .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','))
                                  .toUtf8();
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr);

    // With argument 1 no BEGIN is issued, so each sqlite3_step runs in its own autocommit
    // transaction.
    const bool transactionPerRow = state.range(0) == 1;
    qint64 inserted = 0;
    for (auto _ : state) {
        if (!transactionPerRow)
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // The bound bytes live in rows for the whole loop, which SQLITE_STATIC requires.
        for (const QList<QByteArray> &row : std::as_const(rows)) {
            for (int i = 0; i < row.size(); ++i) {
                if (row.at(i).isNull())
                    sqlite3_bind_null(statement, i + 1);
                else
                    sqlite3_bind_text(statement, i + 1, row.at(i).constData(), int(row.at(i).size()), SQLITE_STATIC);
            }
            sqlite3_step(statement);
            // Reset makes the statement runnable again; every column is rebound on the next row,
            // so no old binding carries over.
            sqlite3_reset(statement);
        }
        if (!transactionPerRow)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        inserted += rows.size();
    }
    state.SetItemsProcessed(inserted);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// What the main page and the sleep page ask about one day.
void BM_DayQueries(benchmark::State &state)
{
    // The same six questions as dayPage, over random history days from seed 11; the last two ask
    // for the sleep records of the day and of the day before.
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    std::mt19937 random(11);
    for (auto _ : state) {
        const double day = dayBeginning(int(random() % historyDays));
        benchmark::DoNotOptimize(center->dailyRecordInfosWithTimeStamp(day));
        benchmark::DoNotOptimize(center->dailyStepStatisticsInfoWithTimeStamp(day));
        benchmark::DoNotOptimize(center->dailyHealthStepCountWithTimeStamp(day));
        benchmark::DoNotOptimize(center->weightValueListWithTimeStamp(day));
        benchmark::DoNotOptimize(center->sleepPatternRecordInfosWithTimeStamp(day));
        benchmark::DoNotOptimize(center->sleepPatternRecordInfosWithTimeStamp(double(LocalCalendar::dayStartAddingDays(qint64(day), -1))));
    }
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

// The first of those questions alone; seed 11 draws the same days as BM_DayQueries.
void BM_DayList(benchmark::State &state)
{
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->dailyRecordInfosWithTimeStamp(dayBeginning(int(random() % historyDays))));
}

// The day figures alone, on the same days.
void BM_DayFigures(benchmark::State &state)
{
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->dailyStepStatisticsInfoWithTimeStamp(dayBeginning(int(random() % historyDays))));
}

// The five figures of the all-time data centre screen.
void BM_AllTimeStatistics(benchmark::State &state)
{
    // No input varies, so every round asks the same five questions of the whole history.
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    for (auto _ : state) {
        benchmark::DoNotOptimize(center->getAllStepCount());
        benchmark::DoNotOptimize(center->getAllCalories());
        benchmark::DoNotOptimize(center->getMaxWalkStep());
        benchmark::DoNotOptimize(center->getMaxCalories());
        benchmark::DoNotOptimize(center->completeTargetDay());
    }
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

void BM_CalendarMarks(benchmark::State &state)
{
    // Seed 13: a random history day picks the month whose marks are asked.
    std::mt19937 random(13);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->monthlyRecordInfoMarkValuesForCalendarWithTimeStamp(
            dayBeginning(int(random() % historyDays))));
}

// Registered first, so in the default order its new days are added before the query benchmarks
// run; those pick days only below historyDays.
BENCHMARK(BM_WritersOneDay)->Unit(benchmark::kMillisecond);
// Argument 0: one transaction per round; 1: one per row.
BENCHMARK(BM_RawSqliteOneDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllTimeStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarMarks)->Unit(benchmark::kMicrosecond);

// One year of history's saves and the seconds the writers and PlainStore took for them.
struct YearRates {
    qint64 saves = 0;
    double writerSeconds = 0;
    double plainSeconds = 0;
};

// Prints, for each year, the writers' and the plain saves per second and plainSeconds /
// writerSeconds, so a ratio under 1 means the writers are slower. For example, 10000 saves in 5 s
// against 2 s print 2000, 5000 and 0.40. The last line divides the last year's writer rate by the
// first's; main always passes at least one year.
void printHistory(const QList<YearRates> &years, double storeMegabytes)
{
    std::printf("History: %d days, store %.1f MB, peak memory %.1f MB\n", historyDays, storeMegabytes, peakMemoryMegabytes());
    std::printf("%-6s %12s %22s %7s\n", "year", "writers/s", "plain INSERT+COMMIT/s", "ratio");
    YearRates all;
    for (int i = 0; i < years.size(); ++i) {
        const YearRates &year = years.at(i);
        std::printf("%-6d %12.0f %22.0f %7.2f\n", i + 1, double(year.saves) / year.writerSeconds,
                    double(year.saves) / year.plainSeconds, year.plainSeconds / year.writerSeconds);
        all.saves += year.saves;
        all.writerSeconds += year.writerSeconds;
        all.plainSeconds += year.plainSeconds;
    }
    std::printf("%-6s %12.0f %22.0f %7.2f\n", "all", double(all.saves) / all.writerSeconds,
                double(all.saves) / all.plainSeconds, all.plainSeconds / all.writerSeconds);
    const YearRates &first = years.first();
    const YearRates &last = years.last();
    std::printf("Writers: last year's rate is %.2f of the first's\n",
                (double(last.saves) / last.writerSeconds) / (double(first.saves) / first.writerSeconds));
}

// The text of every row of a query, one line a row.
QString queryText(SqliteConnection &connection, const QString &sql, const QList<AttributeValue> &parameters = {})
{
    QString text;
    sqlite3_stmt *statement = connection.prepare(sql, parameters, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            text += AttributeValues::toText(SqliteConnection::columnValue(statement, c)) + u' ';
        text += u'\n';
    }
    if (statement)
        sqlite3_reset(statement);
    return text;
}

// The writers' store and the plain one hold the same records: kinds, counts and step sums.
bool checkSameRecords(const QString &storePath, const QString &plainPath)
{
    // A fingerprint of each store: for each infoType and statistics pair, its row count and
    // total(stepCount), which SQLite gives as a floating-point sum, 0.0 for no rows. Both stores
    // go through queryText, so equal records give equal text.
    const QString summary = QStringLiteral("SELECT infoType, statistics, count(*), total(stepCount) FROM RecordedInfoEntity "
                                           "GROUP BY infoType, statistics ORDER BY infoType, statistics");
    const auto store = SqliteConnection::open(storePath, false, nullptr);
    const auto plain = SqliteConnection::open(plainPath, false, nullptr);
    const QString ours = queryText(*store, summary);
    const QString theirs = queryText(*plain, summary);
    // An empty result on both sides would match, so it fails the check.
    if (ours == theirs && !ours.isEmpty()) {
        std::printf("Check: the writers' store and the plain one hold the same records\n");
        return true;
    }
    std::fprintf(stderr, "CHECK FAILED: the writers' store holds\n%s\nthe plain one\n%s\n", qPrintable(ours), qPrintable(theirs));
    return false;
}

// Mean time per call in microseconds; work gets the call's index. 500 calls in 250 ms give
// 250000000 / 1000 / 500 = 500 us.
template <typename Work>
double meanMicroseconds(int iterations, Work work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i)
        work(i);
    return double(timer.nsecsElapsed()) / 1e3 / iterations;
}

// Every value of every row of a query, read as a reader of the rows would.
int readRows(SqliteConnection &connection, const QString &sql, const QList<AttributeValue> &parameters)
{
    sqlite3_stmt *statement = connection.prepare(sql, parameters, nullptr);
    int rows = 0;
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            benchmark::DoNotOptimize(SqliteConnection::columnValue(statement, c));
        ++rows;
    }
    if (statement)
        sqlite3_reset(statement);
    return rows;
}

// First column of the first row, or a default AttributeValue when no row comes back.
AttributeValue readFigure(SqliteConnection &connection, const QString &sql, const QList<AttributeValue> &parameters = {})
{
    sqlite3_stmt *statement = connection.prepare(sql, parameters, nullptr);
    AttributeValue figure;
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        figure = SqliteConnection::columnValue(statement, 0);
    if (statement)
        sqlite3_reset(statement);
    return figure;
}

// Ends with a space so a WHERE clause can be appended; recordId comes first, ahead of the
// attributes.
const QString allColumnsSelect = QStringLiteral("SELECT recordId, %1 FROM RecordedInfoEntity ").arg(allColumns());
// The highest sum of stepCount over rows with statistics = 1, grouped by timeDate, leaving out
// rows whose infoStatusFlag is 3; used by both the day page and the all-time figures.
const QString bestDaySql = QStringLiteral("SELECT MAX(s) FROM (SELECT SUM(stepCount) AS s FROM RecordedInfoEntity "
                                          "WHERE statistics = 1 AND infoStatusFlag IS NOT 3 GROUP BY timeDate)");

// The day page's six questions in hand-written SQL: the day list's row count and the
// day's steps, for the check.
std::pair<int, qint64> plainDayPage(SqliteConnection &connection, double day)
{
    // Rows are matched by this date text in timeDate, not by a timestamp range.
    const QString key = BOTimeStampAssistor::getDateStringWithTimeStamp(day);
    // Twelve hours before the day's beginning falls on the previous date, so this is the day
    // before's key.
    const QString dayBefore = BOTimeStampAssistor::getDateStringWithTimeStamp(day - 43200);
    const int listed = readRows(connection, allColumnsSelect + QStringLiteral("WHERE timeDate = ? AND infoStatusFlag IS NOT 3 AND "
                                                                              "infoType NOT IN (0, 4, 5, 6) ORDER BY timeStart DESC"),
                                {key});
    // Only this step count and the list's row count are returned for the check; the other answers
    // are read and dropped.
    const qint64 steps = AttributeValues::toInteger(readFigure(
        connection, QStringLiteral("SELECT stepCount FROM RecordedInfoEntity WHERE infoType = 0 AND timeDate = ? AND statistics = 1 "
                                   "AND infoStatusFlag IS NOT 3 LIMIT 1"),
        {key}));
    benchmark::DoNotOptimize(readFigure(connection, QStringLiteral("SELECT total(single_precision(calorie)) FROM RecordedInfoEntity "
                                                                   "WHERE infoType = 2 AND timeDate = ? AND sportType IS NOT 0 "
                                                                   "AND sportType IS NOT NULL AND infoStatusFlag IS NOT 3"),
                                        {key}));
    benchmark::DoNotOptimize(readFigure(connection, bestDaySql));
    benchmark::DoNotOptimize(readFigure(connection, QStringLiteral("SELECT stepCount FROM RecordedInfoEntity WHERE infoType = 0 AND "
                                                                   "timeDate = ? AND statistics = 2 AND infoStatusFlag IS NOT 3 "
                                                                   "AND dataSource = 'AppleHealth' LIMIT 1"),
                                        {key}));
    readRows(connection, QStringLiteral("SELECT weight FROM RecordedInfoEntity WHERE infoType = 1 AND timeDate <= ? AND "
                                        "infoStatusFlag IS NOT 3 ORDER BY timeDate DESC LIMIT 7"),
             {key});
    for (const QString &sleepDay : {key, dayBefore})
        readRows(connection, allColumnsSelect + QStringLiteral("WHERE timeDate = ? AND infoType = 6 AND infoStatusFlag IS NOT 3 "
                                                               "ORDER BY timeStart DESC"),
                 {sleepDay});
    return {listed, steps};
}

// The data centre's calls for the same six questions; the day list's size and the first day
// figure, read as an integer, are what the check compares.
std::pair<int, qint64> dayPage(double day)
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    const int listed = int(center->dailyRecordInfosWithTimeStamp(day).size());
    const qint64 steps = center->dailyStepStatisticsInfoWithTimeStamp(day).first().toLongLong();
    benchmark::DoNotOptimize(center->dailyHealthStepCountWithTimeStamp(day));
    benchmark::DoNotOptimize(center->weightValueListWithTimeStamp(day));
    benchmark::DoNotOptimize(center->sleepPatternRecordInfosWithTimeStamp(day));
    benchmark::DoNotOptimize(center->sleepPatternRecordInfosWithTimeStamp(double(LocalCalendar::dayStartAddingDays(qint64(day), -1))));
    return {listed, steps};
}

// The five all-time figures in hand-written SQL, as text for the check.
QString plainAllTimeFigures(SqliteConnection &connection, qint64 target)
{
    const QString dayTotals = QStringLiteral("FROM RecordedInfoEntity WHERE statistics = 1 AND infoStatusFlag IS NOT 3");
    const QString calories = QStringLiteral("FROM RecordedInfoEntity WHERE (statistics = 1 OR (infoType = 2 AND sportType IS NOT 0 "
                                            "AND sportType IS NOT NULL)) AND infoStatusFlag IS NOT 3");
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(AttributeValues::toInteger(readFigure(connection, QStringLiteral("SELECT SUM(stepCount) ") + dayTotals)))
        .arg(AttributeValues::toDouble(readFigure(connection, QStringLiteral("SELECT SUM(single_precision(calorie)) ") + calories)), 0, 'f', 3)
        .arg(AttributeValues::toInteger(readFigure(connection, bestDaySql)))
        .arg(AttributeValues::toInteger(readFigure(
            connection, QStringLiteral("SELECT MAX(s) FROM (SELECT SUM(CAST(calorie AS INTEGER)) AS s %1 GROUP BY timeDate)").arg(calories))))
        .arg(AttributeValues::toInteger(readFigure(connection, QStringLiteral("SELECT COUNT(*) %1 AND stepCount > %2").arg(dayTotals).arg(target))));
}

QString allTimeFigures()
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    // Missing maxima print as 0.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(center->getAllStepCount())
        .arg(center->getAllCalories(), 0, 'f', 3)
        .arg(center->getMaxWalkStep().value_or(0))
        .arg(center->getMaxCalories().value_or(0))
        .arg(center->completeTargetDay());
}

// The day page and the all-time figures next to hand-written SQL on the same file, with
// their ratios; false when an answer differs.
bool compareQueries(const QString &storePath, int iterations)
{
    const auto connection = SqliteConnection::open(storePath, false, nullptr);
    std::mt19937 random(17);
    QList<double> days;
    for (int i = 0; i < iterations; ++i)
        days << dayBeginning(int(random() % historyDays));
    bool same = true;
    for (double day : std::as_const(days).first(std::min<qsizetype>(20, days.size())))
        same = same && dayPage(day) == plainDayPage(*connection, day);
    const double ours = meanMicroseconds(iterations, [&](int i) { benchmark::DoNotOptimize(dayPage(days.at(i))); });
    const double plain = meanMicroseconds(iterations, [&](int i) { benchmark::DoNotOptimize(plainDayPage(*connection, days.at(i))); });
    std::printf("Day page, six queries: %.0f us, hand-written SQL %.0f us, ratio %.2f\n", ours, plain, ours / plain);

    const qint64 target = QZVUserInfo::sharedUserInfo()->sportStepTarget().toLongLong();
    const QString figures = allTimeFigures();
    const QString plainFigures = plainAllTimeFigures(*connection, target);
    // The all-time figures get fewer rounds: 500 days give 25, and 50 days give the floor of 3.
    const int rounds = std::max(3, iterations / 20);
    const double oursAllTime = meanMicroseconds(rounds, [&](int) { benchmark::DoNotOptimize(allTimeFigures()); });
    const double plainAllTime = meanMicroseconds(rounds, [&](int) { benchmark::DoNotOptimize(plainAllTimeFigures(*connection, target)); });
    std::printf("All-time figures: %.2f ms, hand-written SQL %.2f ms, ratio %.2f (%s)\n", oursAllTime / 1e3, plainAllTime / 1e3,
                oursAllTime / plainAllTime, qPrintable(figures));
    if (!same)
        std::fprintf(stderr, "CHECK FAILED: a day page differs from the hand-written queries' answers\n");
    if (figures != plainFigures)
        std::fprintf(stderr, "CHECK FAILED: all-time figures %s, hand-written SQL %s\n", qPrintable(figures), qPrintable(plainFigures));
    // Every difference is printed before the result is returned.
    return same && figures == plainFigures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    SyntheticHistory::silenceDebugLines();
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());

    const int years = SyntheticHistory::begin();
    historyDays = SyntheticHistory::days();
    nextNewDay = historyDays;

    // The history, day by day through the writers and, beside them, through plain SQLite;
    // the save rates are taken per year of history.
    const QString plainPath = QDir(Environment::temporaryDirectory()).filePath(QStringLiteral("plain-history.sqlite"));
    PlainStore plain(plainPath);
    // Both generators start from seed 3, and each is drawn only by its own side, the writers'
    // writeDay or dayWrites. checkSameRecords then compares what the two stores hold.
    std::mt19937 random(3);
    std::mt19937 plainRandom(3);
    // At least one entry, so printHistory always has a first and a last year.
    QList<YearRates> yearRates(std::max(1, years));
    SyntheticHistory::writeEachDay([&](int day) {
        // Days past the last full year fold into the last year: with two years, day 730 goes to
        // index min(2, 1) = 1.
        YearRates &year = yearRates[std::min(day / 365, int(yearRates.size()) - 1)];
        QElapsedTimer timer;
        timer.start();
        year.saves += writeDay(day, random);
        year.writerSeconds += double(timer.nsecsElapsed()) / 1e9;
        // The plain day's writes are generated before the timer restarts, so only PlainStore's
        // saves are timed.
        const DayWrites writes = dayWrites(day, plainRandom);
        timer.restart();
        plain.writeDay(writes);
        year.plainSeconds += double(timer.nsecsElapsed()) / 1e9;
    });
    const QString store = QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(CoreDataManager::storeFileName());
    printHistory(yearRates, double(QFile(store).size()) / 1e6);
    // A failed check ends the program before any benchmark runs.
    if (!checkSameRecords(store, plainPath))
        return 1;
    // Histories of over 400 days are compared on 500 days, shorter ones on 50.
    if (!compareQueries(store, historyDays > 400 ? 500 : 50))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Peak after all benchmarks, including BM_WritersOneDay's added days.
    std::printf("Peak memory: %.1f MB\n", peakMemoryMegabytes());
    return 0;
}
