/*
 * Builds the same multi-year history of one band's records on every run and writes it through the
 * data centre's writers for the benchmarks. begin sets the first day and the day count in
 * file-local state that dayBeginning, writeEachDay, write and days all read, so it must run before
 * them. dayWrites builds one day's records from a shared seeded generator, and writeDay saves them
 * with the matching writer for each kind. writeEachDay moves the fixed clock onto each day before
 * its writes, and write times the whole run and reports store size and peak memory.
 */
#include "SyntheticHistory.h"

#include "platform/Clock.h"
#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace SyntheticHistory {

namespace {

// Zero until begin sets it, so dayBeginning before begin counts from the epoch.
double historyStart = 0; // 00:00 of the first day
int historyDays = 0;

} // namespace

QString band()
{
    return QStringLiteral("QZV-B1:QZV Band:0A1B2C3D");
}

double dayBeginning(int day)
{
    // Local midnight of the day (calendar days: some are not 24 hours long).
    return double(LocalCalendar::dayStartAddingDays(qint64(historyStart), day));
}

DayWrites dayWrites(int day, std::mt19937 &random)
{
    const double begin = dayBeginning(day);
    DayWrites writes;
    qint64 steps = 0;
    // 96 slots of 900 s cover the day in quarter hours; slots 0 to 27 (00:00 to 07:00) get no
    // steps and the rest draw 0 to 399, so each day takes 68 draws from the generator here.
    for (int slot = 0; slot < 96; ++slot) {
        QZVMainPageRecordedInfo segment;
        segment.infoType = QZVRecordTypeSport;
        segment.dataSource = band();
        segment.timeDate = qint64(begin);
        segment.timeStart = qint64(begin) + slot * 900;
        segment.timeDuration = 15;
        segment.stepCount = slot < 28 ? 0 : qint64(random() % 400);
        segment.distance = segment.stepCount * 0.7;
        segment.calorie = segment.stepCount * 0.04;
        steps += segment.stepCount;
        writes.segments << segment;
    }
    // Ten sleep pieces from 00:30, back to back: each lasts 30 to 59 minutes and the next starts
    // that many minutes later, e.g. 45 moves sleepStart on by 2700 s.
    qint64 sleepStart = qint64(begin) + 30 * 60;
    for (int i = 0; i < 10; ++i) {
        QZVMainPageRecordedInfo sleep;
        sleep.infoType = QZVRecordTypeSleep;
        sleep.dataSource = band();
        sleep.timeDate = qint64(begin);
        sleep.timeStart = sleepStart;
        sleep.timeDuration = 30 + qint64(random() % 30);
        sleep.feeling = QStringLiteral("1,1,2,2,3,2,1,1,2,3,3,2");
        sleepStart += sleep.timeDuration * 60;
        writes.sleeps << sleep;
    }
    // The band's total is the sum of the segments; the second source reports half of that plus
    // 100, e.g. 20000 steps gives 10100.
    for (const QString &source : {band(), QStringLiteral("AppleHealth")}) {
        QZVMainPageRecordedInfo total;
        total.infoType = QZVRecordTypeStepStatistics;
        total.statistics = QZVRecordStatisticsSource;
        total.dataSource = source;
        total.timeDate = qint64(begin);
        total.stepCount = source == band() ? steps : steps / 2 + 100;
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
    // Weight only on days 0, 7, 14 and so on, from 65.0 to 69.9 with one decimal, e.g. a draw of
    // 37 gives "68.7".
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

int writeDay(int day, std::mt19937 &random)
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    DayWrites writes = dayWrites(day, random);
    for (QZVMainPageRecordedInfo &segment : writes.segments)
        center->stepSegmentInfoSaveToDataBase(&segment);
    for (QZVMainPageRecordedInfo &sleep : writes.sleeps)
        center->sleepInfoSaveToDataBase(&sleep);
    for (const QZVMainPageRecordedInfo &total : writes.totals)
        center->stepStatisticsInfoSaveToDataBase(&total);
    // Only these records get a key from infoKeyCreate before recordedInfoSave; the other kinds go
    // through their own writers.
    for (QZVMainPageRecordedInfo &entry : writes.entries) {
        entry.infoKey = center->infoKeyCreate();
        center->recordedInfoSave(&entry);
    }
    QCoreApplication::sendPostedEvents();
    // 96 + 10 + 2 + 1 = 109 saves, or 110 on a weight day.
    return writes.count();
}

int begin(int minimumDays)
{
    // A non-numeric QZV_BENCH_YEARS reads as 0 years, leaving minimumDays as the length; 5 years
    // gives int(1826.25) = 1826 days.
    const int years = qEnvironmentVariableIsSet("QZV_BENCH_YEARS") ? qEnvironmentVariableIntValue("QZV_BENCH_YEARS") : 5;
    historyStart = BOTimeStampAssistor::getTimeStampWithYear(2012, 1, 1);
    historyDays = std::max(minimumDays, int(years * 365.25));
    Clock::setFixed(historyStart);
    return years;
}

void writeEachDay(const std::function<void(int day)> &writeDay)
{
    for (int day = 0; day < historyDays; ++day) {
        // 86000 s after midnight is 23:53:20 on a 24-hour day, late in that day so created keys
        // carry its date.
        Clock::setFixed(dayBeginning(day) + 86000);
        writeDay(day);
    }
}

int write()
{
    begin();

    QElapsedTimer timer;
    timer.start();
    // The fixed seed and the in-order draws across days make each run's history identical; a day's
    // values depend on every earlier day's draws.
    std::mt19937 random(3);
    qint64 writes = 0;
    writeEachDay([&](int day) { writes += writeDay(day, random); });
    const double seconds = double(timer.elapsed()) / 1000.0;
    const QString store = QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(CoreDataManager::storeFileName());
    std::printf("History: %d days written through the writers in %.1f s (about %.0f writes/s), store %.1f MB, peak memory %.1f MB\n",
                historyDays, seconds, double(writes) / seconds, double(QFile(store).size()) / 1e6, peakMemoryMegabytes());
    return historyDays;
}

int days()
{
    return historyDays;
}

double peakMemoryMegabytes()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
    return double(usage.ru_maxrss) / 1024.0;
}

void silenceDebugLines()
{
    // Replaces any earlier handler; only QtDebugMsg is dropped, everything else is printed bare,
    // without its context, to stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

} // namespace SyntheticHistory
