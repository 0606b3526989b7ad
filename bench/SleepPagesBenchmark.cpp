// The sleep pages as the user's history grows: five years of nights (an Orsk slot night from
// the evening before, carried over to the morning's page, and on some days a Velto segment
// nap), written through the data centre, then
//  (a) one day page's load (two day queries, parsing, figures, header and table),
//  (b) a one-day move of the pager (one page loads),
//  (c) the parsing of one night (entries and figures).
// QZV_BENCH_YEARS sets the length of the history (5 by default).

#include "history/SyntheticHistory.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "sleep/pattern/QZVMainSleepTableView.h"
#include "sleep/pattern/QZVSleepPatternViewController.h"
#include "sleep/pattern/SleepNightParser.h"
#include "sleep/pattern/SleepRecord.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

int historyDays = 0;
QList<QZVMainPageRecordedInfo> parsedNights; // as the day query delivers them

qint64 dayBeginning(int day)
{
    return qint64(SyntheticHistory::dayBeginning(day));
}

void writeNights(int day, std::mt19937 &random)
{
    const qint64 begin = dayBeginning(day);
    // The night starting this evening: 14 to 17 slots from 22:30 to 23:29.
    const qint64 start = LocalCalendar::clockTimeOnDay(begin, 22 * 3600 + 1800 + qint64(random() % 60) * 60);
    const int slotCount = 14 + int(random() % 4);
    QString slotText;
    for (int i = 0; i < slotCount; ++i)
        slotText += QString::number(10 + random() % 50) + QLatin1Char('|');
    QZVMainPageRecordedInfo night = SleepRecord::night(start, slotCount * 30 - qint64(random() % 25), slotText, 0);
    QZVDataCenter::defaultCenter()->recordedInfoSave(&night);
    if (day % 2 == 0) {
        // An afternoon nap from the other family.
        const QString date = BOTimeStampAssistor::localStringWithTimeStamp(double(begin));
        QZVMainPageRecordedInfo nap = SleepRecord::night(LocalCalendar::clockTimeOnDay(begin, 13 * 3600), 95,
                                                  date + QStringLiteral("|1|1300|2|1320|1|1355|0|1410|2|1420|1|1505|0|1515|"), 1);
        QZVDataCenter::defaultCenter()->recordedInfoSave(&nap);
    }
}

void BM_DayPageLoad(benchmark::State &state)
{
    QZVMainSleepTableView page(QRectF(0, 0, 320, 455));
    int day = 1;
    for (auto _ : state) {
        page.setDateTimeStamp(dayBeginning(day));
        benchmark::DoNotOptimize(page.day().timeTotalSecond);
        day = day % (historyDays - 1) + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PagerOneDayMove(benchmark::State &state)
{
    QZVSleepPatternViewController pager(nullptr, dayBeginning(historyDays - 2));
    pager.view(); // builds the three pages
    for (auto _ : state) {
        if (pager.dateBeginningTimeStamp() <= dayBeginning(2)) {
            state.PauseTiming();
            pager.setDateBeginningTimeStamp(dayBeginning(historyDays - 2));
            state.ResumeTiming();
        }
        pager.headerViewArrowAction(true);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ParseNight(benchmark::State &state)
{
    qsizetype index = 0;
    for (auto _ : state) {
        const QZVMainPageRecordedInfo &night = parsedNights.at(index);
        benchmark::DoNotOptimize(SleepNightParser::barChartViewInfoWithRecord(night));
        benchmark::DoNotOptimize(SleepNightParser::figuresWithRecord(night).deep);
        index = (index + 1) % parsedNights.size();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DayPageLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PagerOneDayMove)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseNight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    SyntheticHistory::silenceDebugLines();
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());

    SyntheticHistory::begin(4);
    historyDays = SyntheticHistory::days();
    std::mt19937 random(5);
    SyntheticHistory::writeEachDay([&](int day) { writeNights(day, random); });
    Clock::setFixed(double(dayBeginning(historyDays)));
    for (int day = 0; day < historyDays; ++day)
        parsedNights += QZVDataCenter::defaultCenter()->sleepPatternRecordInfosWithTimeStamp(double(dayBeginning(day)));
    std::printf("History: %d days, %lld nights\n", historyDays, static_cast<long long>(parsedNights.size()));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
