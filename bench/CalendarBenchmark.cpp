// The month calendar of the main page against the user's history: opening the panel
// re-dates its three month pages (three month queries of the record store, 126 day blocks
// restyled), and a month step re-dates two of them. Measured on the synthetic history of the
// store benchmark (QZV_BENCH_YEARS years, 5 by default), on the offscreen platform.

#include "history/SyntheticHistory.h"
#include "mainpage/calendar/MonthCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarView.h"
#include "platform/AppFonts.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

std::unique_ptr<QZVMainPageCalendarView> panel;

// A day of the history at noon, chosen at random.
double randomDay(std::mt19937 &random)
{
    return SyntheticHistory::dayBeginning(int(random() % SyntheticHistory::days())) + 12 * 3600;
}

// What the main page does when it opens the panel at the day it shows.
void BM_CalendarOpening(benchmark::State &state)
{
    std::mt19937 random(17);
    for (auto _ : state) {
        const double day = randomDay(random);
        panel->setSelectedDate(day);
        panel->setSelectedIndex(MonthCalendar::day(day) + MonthCalendar::firstWeekdayInThisMonth(day) - 1);
        panel->moveToDate(day);
    }
    state.counters["peak_MB"] = SyntheticHistory::peakMemoryMegabytes();
}

// One month step by an arrow or a swipe, alternately forward and back from a random month.
void BM_CalendarMonthStep(benchmark::State &state)
{
    std::mt19937 random(19);
    panel->moveToDate(randomDay(random));
    bool forward = true;
    for (auto _ : state) {
        panel->calendarCurrentMonthChanged(forward);
        forward = !forward;
    }
}

BENCHMARK(BM_CalendarOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarMonthStep)->Unit(benchmark::kMillisecond);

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
    // Today is the history's last day, so its months show marks, today and later days.
    Clock::setFixed(SyntheticHistory::dayBeginning(SyntheticHistory::days() - 1) + 12 * 3600);
    panel = std::make_unique<QZVMainPageCalendarView>();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    panel.reset();
    std::printf("Peak memory: %.1f MB\n", SyntheticHistory::peakMemoryMegabytes());
    return 0;
}
