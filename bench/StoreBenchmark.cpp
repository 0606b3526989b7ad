// The record store as the user's history grows: a synthetic history of several years for
// one band, written through the data centre's own writers, then
//  (a) the writers' throughput next to raw SQLite inserting the same rows,
//  (b) the queries of one day, (c) the all-time statistics, (d) a month's calendar marks,
//  (e) the peak memory of the process.
// QZV_BENCH_YEARS sets the length of the history (5 by default).

#include "history/SyntheticHistory.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>

namespace {

using namespace SyntheticHistory;

int nextNewDay = 0; // days written by the writers' benchmark go after the history

void BM_WritersOneDay(benchmark::State &state)
{
    std::mt19937 random(7);
    qint64 records = 0;
    for (auto _ : state) {
        const int day = nextNewDay++;
        writeDay(day, random);
        records += dayWrites(day, random).count();
    }
    state.SetItemsProcessed(records);
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

// The same rows inserted with one prepared statement, into a file of the same schema: all
// in one transaction (argument 0) or, like the writers' one save per operation, one
// transaction per row (argument 1).
void BM_RawSqliteOneDay(benchmark::State &state)
{
    const QString path = QDir(Environment::temporaryDirectory()).filePath(QStringLiteral("raw.sqlite"));
    QFile::remove(path);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    for (const QString &statement : ManagedObjectModel::schemaStatements())
        sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);

    // The rows of one day as the writers store them, converted beforehand.
    std::mt19937 random(7);
    const DayWrites writes = dayWrites(0, random);
    QList<QList<QByteArray>> rows;
    for (const auto *list : {&writes.segments, &writes.sleeps, &writes.totals, &writes.entries}) {
        for (const QZVMainPageRecordedInfo &record : *list) {
            RecordedInfoEntity entity;
            RecordedInfoConversion::writeRecordToEntity(record, entity);
            QList<QByteArray> row;
            for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
                const AttributeValue &value = entity.value(ManagedObjectModel::attributeAt(i));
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

    const bool transactionPerRow = state.range(0) == 1;
    qint64 inserted = 0;
    for (auto _ : state) {
        if (!transactionPerRow)
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QList<QByteArray> &row : std::as_const(rows)) {
            for (int i = 0; i < row.size(); ++i) {
                if (row.at(i).isNull())
                    sqlite3_bind_null(statement, i + 1);
                else
                    sqlite3_bind_text(statement, i + 1, row.at(i).constData(), int(row.at(i).size()), SQLITE_STATIC);
            }
            sqlite3_step(statement);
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
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    std::mt19937 random(11);
    for (auto _ : state) {
        const double day = dayBeginning(int(random() % days()));
        benchmark::DoNotOptimize(center->dailyRecordInfosWithTimeStamp(day));
        benchmark::DoNotOptimize(center->dailyStepStatisticsInfoWithTimeStamp(day));
        benchmark::DoNotOptimize(center->dailyHealthStepCountWithTimeStamp(day));
        benchmark::DoNotOptimize(center->weightValueListWithTimeStamp(day));
        benchmark::DoNotOptimize(center->sleepPatternRecordInfosWithTimeStamp(day));
        benchmark::DoNotOptimize(center->sleepPatternRecordInfosWithTimeStamp(double(LocalCalendar::dayStartAddingDays(qint64(day), -1))));
    }
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

void BM_DayList(benchmark::State &state)
{
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->dailyRecordInfosWithTimeStamp(dayBeginning(int(random() % days()))));
}

void BM_DayFigures(benchmark::State &state)
{
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->dailyStepStatisticsInfoWithTimeStamp(dayBeginning(int(random() % days()))));
}

// The five figures of the all-time data centre screen.
void BM_AllTimeStatistics(benchmark::State &state)
{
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
    std::mt19937 random(13);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->monthlyRecordInfoMarkValuesForCalendarWithTimeStamp(
            dayBeginning(int(random() % days()))));
}

BENCHMARK(BM_WritersOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteOneDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllTimeStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarMarks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    SyntheticHistory::silenceDebugLines();
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());

    nextNewDay = SyntheticHistory::write();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Peak memory: %.1f MB\n", peakMemoryMegabytes());
    return 0;
}
