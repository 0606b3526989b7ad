// The record store as the user's history grows: a synthetic history of several years for
// one band, written through the data centre's own writers, then
//  (a) the writers' throughput next to raw SQLite inserting the same rows,
//  (b) the queries of one day, (c) the all-time statistics, (d) a month's calendar marks,
//  (e) the peak memory of the process.
// QZV_BENCH_YEARS sets the length of the history (5 by default).

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>

namespace {

const QString band = QStringLiteral("QZV-B1:QZV Band:0A1B2C3D");
double historyStart = 0; // 00:00 of the first day
int historyDays = 0;
int nextNewDay = 0; // days written by the writers' benchmark go after the history

double dayBeginning(int day)
{
    // Local midnight of the day (calendar days: some are not 24 hours long).
    return double(LocalCalendar::dayStartAddingDays(qint64(historyStart), day));
}

// The writes of one day, in the order a band sync and the screens make them.
struct DayWrites {
    QList<QZVMainPageRecordedInfo> segments, sleeps, totals, entries;
    int count() const { return int(segments.size() + sleeps.size() + totals.size() + entries.size()); }
};

DayWrites dayWrites(int day, std::mt19937 &random)
{
    const double begin = dayBeginning(day);
    DayWrites writes;
    qint64 steps = 0;
    for (int slot = 0; slot < 96; ++slot) {
        QZVMainPageRecordedInfo segment;
        segment.infoType = QZVRecordTypeSport;
        segment.dataSource = band;
        segment.timeDate = qint64(begin);
        segment.timeStart = qint64(begin) + slot * 900;
        segment.timeDuration = 15;
        segment.stepCount = slot < 28 ? 0 : qint64(random() % 400);
        segment.distance = segment.stepCount * 0.7;
        segment.calorie = segment.stepCount * 0.04;
        steps += segment.stepCount;
        writes.segments << segment;
    }
    qint64 sleepStart = qint64(begin) + 30 * 60;
    for (int i = 0; i < 10; ++i) {
        QZVMainPageRecordedInfo sleep;
        sleep.infoType = QZVRecordTypeSleep;
        sleep.dataSource = band;
        sleep.timeDate = qint64(begin);
        sleep.timeStart = sleepStart;
        sleep.timeDuration = 30 + qint64(random() % 30);
        sleep.feeling = QStringLiteral("1,1,2,2,3,2,1,1,2,3,3,2");
        sleepStart += sleep.timeDuration * 60;
        writes.sleeps << sleep;
    }
    for (const QString &source : {band, QStringLiteral("AppleHealth")}) {
        QZVMainPageRecordedInfo total;
        total.infoType = QZVRecordTypeStepStatistics;
        total.statistics = QZVRecordStatisticsSource;
        total.dataSource = source;
        total.timeDate = qint64(begin);
        total.stepCount = source == band ? steps : steps / 2 + 100;
        total.distance = total.stepCount * 0.7;
        total.calorie = total.stepCount * 0.04;
        writes.totals << total;
    }
    QZVMainPageRecordedInfo sport;
    sport.infoType = QZVRecordTypeSport;
    sport.sportType = 1 + qint64(random() % 12);
    sport.timeDate = qint64(begin);
    sport.timeStart = qint64(begin) + 18 * 3600;
    sport.timeDuration = 40;
    sport.calorie = 150.5;
    writes.entries << sport;
    if (day % 7 == 0) {
        QZVMainPageRecordedInfo weight;
        weight.infoType = QZVRecordTypeWeight;
        weight.timeDate = qint64(begin);
        weight.timeStart = qint64(begin) + 8 * 3600;
        weight.weight = QString::number(65.0 + double(random() % 50) / 10.0, 'f', 1);
        writes.entries << weight;
    }
    return writes;
}

void writeDay(int day, std::mt19937 &random)
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    DayWrites writes = dayWrites(day, random);
    for (QZVMainPageRecordedInfo &segment : writes.segments)
        center->stepSegmentInfoSaveToDataBase(&segment);
    for (QZVMainPageRecordedInfo &sleep : writes.sleeps)
        center->sleepInfoSaveToDataBase(&sleep);
    for (const QZVMainPageRecordedInfo &total : writes.totals)
        center->stepStatisticsInfoSaveToDataBase(&total);
    for (QZVMainPageRecordedInfo &entry : writes.entries) {
        entry.infoKey = center->infoKeyCreate();
        center->recordedInfoSave(&entry);
    }
    QCoreApplication::sendPostedEvents();
}

double peakMemoryMegabytes()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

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

void BM_DayList(benchmark::State &state)
{
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->dailyRecordInfosWithTimeStamp(dayBeginning(int(random() % historyDays))));
}

void BM_DayFigures(benchmark::State &state)
{
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->dailyStepStatisticsInfoWithTimeStamp(dayBeginning(int(random() % historyDays))));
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
            dayBeginning(int(random() % historyDays))));
}

BENCHMARK(BM_WritersOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteOneDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllTimeStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarMarks)->Unit(benchmark::kMicrosecond);

// The writers log a line per record; the benchmark measures the store, not the console.
void dropDebugLines(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(dropDebugLines);
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());

    const int years = qEnvironmentVariableIsSet("QZV_BENCH_YEARS") ? qEnvironmentVariableIntValue("QZV_BENCH_YEARS") : 5;
    historyStart = BOTimeStampAssistor::getTimeStampWithYear(2012, 1, 1);
    historyDays = std::max(1, int(years * 365.25));
    nextNewDay = historyDays;
    Clock::setFixed(historyStart);

    QElapsedTimer timer;
    timer.start();
    std::mt19937 random(3);
    qint64 writes = 0;
    for (int day = 0; day < historyDays; ++day) {
        Clock::setFixed(dayBeginning(day) + 86000); // keys carry the second they were made
        writeDay(day, random);
        writes += 109; // about: 96 segments, 10 sleeps, 2 totals, a sport and a weekly weight
    }
    const double seconds = double(timer.elapsed()) / 1000.0;
    const QString store = QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(CoreDataManager::storeFileName());
    std::printf("History: %d days written through the writers in %.1f s (about %.0f writes/s), store %.1f MB, peak memory %.1f MB\n",
                historyDays, seconds, double(writes) / seconds, double(QFile(store).size()) / 1e6, peakMemoryMegabytes());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Peak memory: %.1f MB\n", peakMemoryMegabytes());
    return 0;
}
