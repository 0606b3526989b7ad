// Opening the day share card over the store benchmark's history: from the card's creation
// to the end of its viewDidLoad (the day's figures, which include the all-time best day,
// and the views), on random days. QZV_BENCH_YEARS sets the length of the history (5 by
// default).

#include "history/SyntheticHistory.h"

#include "datacentre/share/QZVShareSpecViewController.h"
#include "platform/Environment.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

void BM_DayShareCardOpen(benchmark::State &state)
{
    std::mt19937 random(11);
    const int days = SyntheticHistory::days();
    for (auto _ : state) {
        auto card = std::make_unique<QZVShareSpecViewController>();
        card->setDateBeginningTimeStamp(qint64(SyntheticHistory::dayBeginning(int(random() % days))));
        benchmark::DoNotOptimize(card->view());
        state.PauseTiming();
        card.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DayShareCardOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SyntheticHistory::silenceDebugLines();
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());
    SyntheticHistory::write();

    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
