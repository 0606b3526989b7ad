// The weight and mood editors as the user's history grows: years of days with a sport
// segment an hour, a day total, one weight a day and a mood entry three days a week,
// written through the data centre, then
//  (a) the weight editor's day check (the weight of a day),
//  (b) a new weight stored through the weight editor's bar button,
//  (c) a new mood note stored through the mood editor's bar button.
// QZV_BENCH_YEARS sets the length of the history (5 by default).

#include "history/SyntheticHistory.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/ui/TextView.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "sleep/feeling/QZVHeartFeelingViewController.h"
#include "sleep/weight/QZVWeightViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

int historyDays = 0;

qint64 dayBeginning(int day)
{
    return qint64(SyntheticHistory::dayBeginning(day));
}

QZVMainPageRecordedInfo entry(qint64 type, qint64 day, qint64 secondOfDay)
{
    QZVMainPageRecordedInfo record;
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = type;
    record.timeDate = day;
    record.timeStart = LocalCalendar::clockTimeOnDay(day, secondOfDay);
    return record;
}

void writeDay(int day, std::mt19937 &random)
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    const qint64 begin = dayBeginning(day);
    qint64 steps = 0;
    for (int hour = 0; hour < 24; ++hour) {
        QZVMainPageRecordedInfo segment = entry(QZVRecordTypeSport, begin, hour * 3600);
        segment.timeDuration = 60;
        segment.stepCount = hour < 7 ? 0 : qint64(random() % 1500);
        steps += segment.stepCount;
        center->stepSegmentInfoSaveToDataBase(&segment);
    }
    QZVMainPageRecordedInfo total = entry(QZVRecordTypeStepStatistics, begin, 0);
    total.statistics = QZVRecordStatisticsSource;
    total.stepCount = steps;
    center->stepStatisticsInfoSaveToDataBase(&total);
    QZVMainPageRecordedInfo weight = entry(QZVRecordTypeWeight, begin, 8 * 3600);
    weight.weight = QString::number(60.0 + double(random() % 200) / 10.0, 'f', 1);
    center->recordedInfoSave(&weight);
    if (day % 7 == 1 || day % 7 == 3 || day % 7 == 5) {
        QZVMainPageRecordedInfo mood = entry(QZVRecordTypeFeeling, begin, 21 * 3600);
        mood.feeling = QStringLiteral("A quiet evening");
        center->recordedInfoSave(&mood);
    }
}

void BM_WeightDayCheck(benchmark::State &state)
{
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QZVDataCenter::defaultCenter()->weightInfoWithTimeStamp(double(dayBeginning(day))));
        day = (day + 1) % historyDays;
    }
    state.SetItemsProcessed(state.iterations());
}

// Each round stores a new record for today (a day after the history) through the editor's
// bar button, then takes it out of the store again, untimed.
template <class Editor, class Prepare>
void storeThroughEditor(benchmark::State &state, Prepare prepare)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->view();
        prepare(*editor);
        state.ResumeTiming();
        editor->saveButtonTap();
        state.PauseTiming();
        const QZVMainPageRecordedInfo stored = editor->mainPageRecordedInfo();
        if (!QZVDataCenter::defaultCenter()->recordedInfoDelete(&stored))
            state.SkipWithError("the editor stored nothing");
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WeightSave(benchmark::State &state)
{
    storeThroughEditor<QZVWeightViewController>(state, [](QZVWeightViewController &) {});
}

void BM_MoodSave(benchmark::State &state)
{
    storeThroughEditor<QZVHeartFeelingViewController>(state, [](QZVHeartFeelingViewController &editor) {
        editor.textView()->setText(QStringLiteral("Feeling fine, slept well"));
        editor.textViewDidChange(editor.textView());
    });
}

BENCHMARK(BM_WeightDayCheck)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WeightSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MoodSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    SyntheticHistory::silenceDebugLines();
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());

    SyntheticHistory::begin(4);
    historyDays = SyntheticHistory::days();
    std::mt19937 random(7);
    SyntheticHistory::writeEachDay([&](int day) { writeDay(day, random); });
    Clock::setFixed(double(dayBeginning(historyDays) + 12 * 3600));
    std::printf("History: %d days\n", historyDays);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
