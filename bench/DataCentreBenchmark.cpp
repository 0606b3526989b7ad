// The data centre as the user's history grows: on the synthetic history (five years by
// default, QZV_BENCH_YEARS), the time
//  (a) of each all-time store query the screen makes while it loads,
//  (b) of the figures alone (the screen's view built off screen: queries, figures, cards),
//  (c) to the screen's first appearance on a navigation stack in the window, its first
//      count-ups started,
// and, after the runs, each query's share of (c).

#include "datacentre/QZVDataCenterBlockView.h"
#include "datacentre/QZVDataCenterExchangeView.h"
#include "datacentre/QZVDataCenterViewController.h"
#include "history/SyntheticHistory.h"
#include "platform/AppFonts.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "store/datacenter/QZVDataCenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The queries of one load of the screen, in the order it makes them.
const std::vector<std::pair<std::string, std::function<void()>>> &queries()
{
    static const std::vector<std::pair<std::string, std::function<void()>>> list{
        {"firstInfoItemSavedDateTimeStamp",
         [] { benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->firstInfoItemSavedDateTimeStamp()); }},
        {"completeTargetDay", [] { benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->completeTargetDay()); }},
        {"getAllStepCount", [] { benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->getAllStepCount()); }},
        {"getAllCalories", [] { benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->getAllCalories()); }},
        {"getMaxWalkStep", [] { benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->getMaxWalkStep()); }},
        {"getMaxCalories", [] { benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->getMaxCalories()); }},
    };
    return list;
}

std::map<std::string, double> queryMilliseconds; // mean of the last run of each query
double appearanceMilliseconds = 0;                // mean of the last run of (c)

void BM_StoreQuery(benchmark::State &state)
{
    const auto &[name, query] = queries().at(size_t(state.range(0)));
    state.SetLabel(name);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        query();
    queryMilliseconds[name] = double(timer.nsecsElapsed()) / 1e6 / double(state.iterations());
}

void BM_FiguresAndCards(benchmark::State &state)
{
    for (auto _ : state) {
        auto screen = std::make_unique<QZVDataCenterViewController>();
        screen->view();
        benchmark::DoNotOptimize(screen->BMI());
    }
}

void BM_FirstAppearance(benchmark::State &state)
{
    ui::Window window;
    window.makeKeyAndVisible();
    auto *navigation = new BaseNavigationController(new BaseViewController);
    window.setRootViewController(navigation);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    qint64 spent = 0;
    for (auto _ : state) {
        timer.start();
        auto *screen = new QZVDataCenterViewController;
        navigation->pushViewController(screen, false);
        // Appeared: the best-day count-up, which starts on appearance, has begun.
        while (!screen->stepView() || screen->stepView()->firstContentView()->firstAppear()) {
            QCoreApplication::processEvents();
            window.layoutIfNeeded();
        }
        spent += timer.nsecsElapsed();
        state.PauseTiming();
        navigation->popViewController(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    appearanceMilliseconds = double(spent) / 1e6 / double(state.iterations());
    window.setRootViewController(nullptr);
}

BENCHMARK(BM_StoreQuery)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresAndCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstAppearance)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFonts::registerApplicationFonts();
    SyntheticHistory::silenceDebugLines();
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());

    SyntheticHistory::write();
    Clock::setFixed(SyntheticHistory::dayBeginning(SyntheticHistory::days() - 1) + 12 * 3600);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (appearanceMilliseconds > 0) {
        std::printf("First appearance: %.2f ms\n", appearanceMilliseconds);
        double total = 0;
        for (const auto &[name, query] : queries()) {
            const double ms = queryMilliseconds[name];
            total += ms;
            std::printf("  %-32s %8.2f ms  %5.1f %%\n", name.c_str(), ms, 100 * ms / appearanceMilliseconds);
        }
        std::printf("  %-32s %8.2f ms  %5.1f %%\n", "all store queries", total, 100 * total / appearanceMilliseconds);
    }
    std::printf("Peak memory: %.1f MB\n", SyntheticHistory::peakMemoryMegabytes());
    return 0;
}
