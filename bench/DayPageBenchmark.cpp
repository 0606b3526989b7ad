// One day page over a history of several years (the store benchmark's shape: 96 band step
// segments, 10 sleep segments, the band's and the health store's day totals and a sport a
// day, a weight a week): the day load (queries, de-duplication of the segments, table
// reload and layout of the rows in sight) on random days, and re-dating a page by one day.
// QZV_BENCH_YEARS sets the length of the history (5 by default).

#include "history/SyntheticHistory.h"
#include "mainpage/QZVMainPageTableView.h"
#include "platform/Environment.h"
#include "platform/health/SimulatedHealthStore.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

// Day count of the stored history, set in main before the benchmarks run; both benchmarks take day
// indices modulo or up to it, so it must not stay zero.
int historyDays = 0;
// The window is held at file scope so main can destroy it with reset() while the QApplication
// still exists, instead of after main returns.
std::unique_ptr<ui::Window> window;
// One page, built in main and re-dated by every iteration of both benchmarks.
QZVMainPageTableView *page = nullptr;

// The same day index gives the same beginning timestamp when storing and when loading, so each
// loaded day is one that holds records.
qint64 dayStart(int day)
{
    return qint64(SyntheticHistory::dayBeginning(day));
}

// Every call takes a new key from infoKeyCreate, so no two records share one.
QZVMainPageRecordedInfo dayRecord(qint64 type, qint64 day, qint64 start, qint64 minutes)
{
    QZVMainPageRecordedInfo record;
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = type;
    record.timeDate = day;
    record.timeStart = start;
    record.timeDuration = minutes;
    return record;
}

// Writes one day: 96 quarter-hour step segments (96 × 900 s = 24 h), the first 28 (00:00 to 07:00)
// with no steps and the rest with 0 to 399. Distance and calories follow the steps, e.g. 200 steps
// give 140 and 8. The segment sum feeds the band's day total.
void storeHistoryDay(int dayIndex, std::mt19937 &random)
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    const qint64 day = dayStart(dayIndex);
    qint64 steps = 0;
    for (int quarter = 0; quarter < 96; ++quarter) {
        QZVMainPageRecordedInfo segment = dayRecord(QZVRecordTypeSport, day, LocalCalendar::clockTimeOnDay(day, quarter * 900), 15);
        segment.stepCount = quarter < 28 ? 0 : qint64(random() % 400);
        segment.distance = double(segment.stepCount) * 0.7;
        segment.calorie = double(segment.stepCount) * 0.04;
        steps += segment.stepCount;
        center->saveRecordInfoToDataBaseDirectly(&segment);
    }
    // Ten sleep segments whose starts run 2400 s apart, from 1800 s to 1800 + 9 × 2400 = 23400 s
    // into the day.
    for (int night = 0; night < 10; ++night) {
        QZVMainPageRecordedInfo sleep = dayRecord(QZVRecordTypeSleep, day, LocalCalendar::clockTimeOnDay(day, 1800 + night * 2400), 40);
        center->saveRecordInfoToDataBaseDirectly(&sleep);
    }
    // Two day totals that differ: the band's is the segment sum, the health store's half of it
    // plus 100, e.g. 20000 and 10100.
    for (const char *source : {"QZVBand", "AppleHealth"}) {
        QZVMainPageRecordedInfo total = dayRecord(QZVRecordTypeStepStatistics, day, day, 0);
        total.statistics = QZVRecordStatisticsSource;
        total.dataSource = QString::fromLatin1(source);
        total.stepCount = source[0] == 'Q' ? steps : steps / 2 + 100;
        total.distance = double(total.stepCount) * 0.7;
        total.calorie = double(total.stepCount) * 0.04;
        center->stepStatisticsInfoSaveToDataBase(&total);
    }
    QZVMainPageRecordedInfo sport = dayRecord(QZVRecordTypeSport, day, LocalCalendar::clockTimeOnDay(day, 18 * 3600), 40);
    sport.sportType = 1 + qint64(random() % 12);
    sport.calorie = 150.5;
    center->saveRecordInfoToDataBaseDirectly(&sport);
    // A weight only on day indices divisible by 7, stored as text between 65.0 and 69.9.
    if (dayIndex % 7 == 0) {
        QZVMainPageRecordedInfo weight = dayRecord(QZVRecordTypeWeight, day, LocalCalendar::clockTimeOnDay(day, 8 * 3600), 0);
        weight.weight = QString::number(65.0 + double(random() % 50) / 10.0, 'f', 1);
        center->saveRecordInfoToDataBaseDirectly(&weight);
    }
}

// Flushing posted events inside the call counts work queued by the re-dating in the same
// iteration.
void loadDay(qint64 day)
{
    page->setDateTimeStamp(day);
    page->tableView()->layoutIfNeeded();
    QCoreApplication::sendPostedEvents();
}

void BM_DayLoad(benchmark::State &state)
{
    // A fixed seed gives every run the same sequence of days.
    std::mt19937 random(5);
    for (auto _ : state)
        loadDay(dayStart(int(random() % historyDays)));
}

void BM_RedateByOneDay(benchmark::State &state)
{
    // Starts mid-history and steps one day at a time, wrapping to day 0 after the last day.
    int day = historyDays / 2;
    for (auto _ : state) {
        day = day + 1 < historyDays ? day + 1 : 0;
        loadDay(dayStart(day));
    }
}

BENCHMARK(BM_DayLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RedateByOneDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SyntheticHistory::silenceDebugLines();
    // The store is written into a temporary directory, which is removed when main returns.
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());
    // No health data: the page's health-store check answers at once.
    SimulatedHealthStore::shared().setHealthDataAvailable(false);

    SyntheticHistory::begin();
    historyDays = SyntheticHistory::days();
    // Times only the writing of the history.
    QElapsedTimer timer;
    timer.start();
    std::mt19937 random(3);
    SyntheticHistory::writeEachDay([&](int day) { storeHistoryDay(day, random); });
    std::printf("History: %d days stored in %.1f s\n", historyDays, double(timer.elapsed()) / 1000.0);

    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    page = new QZVMainPageTableView(ui::Window::screenBounds());
    window->addSubview(page);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
