#pragma once

#include "store/model/QZVMainPageRecordedInfo.h"

#include <QList>
#include <QString>

#include <functional>

#include <random>

// The synthetic history the benchmarks measure against: one band's records day after day
// from 2012-01-01, written through the data centre's own writers as a band sync and the
// screens write them (96 step segments, a night of sleep, two day totals, a sport record and
// a weekly weight a day).
namespace SyntheticHistory {

// The band that "recorded" the history.
QString band();

// The writes of one day, in the order a band sync and the screens make them.
struct DayWrites {
    QList<QZVMainPageRecordedInfo> segments, sleeps, totals, entries;
    int count() const { return int(segments.size() + sleeps.size() + totals.size() + entries.size()); }
};

// Local midnight of the history's day `day` (0 is its first day).
double dayBeginning(int day);
DayWrites dayWrites(int day, std::mt19937 &random);
// Writes one day through the data centre's writers; the number of saves.
int writeDay(int day, std::mt19937 &random);

// Sets the history's first day and length (QZV_BENCH_YEARS years, 5 by default, and at
// least `minimumDays`) and the clock to its start, without writing; answers the years.
int begin(int minimumDays = 1);
// Writes each day of the history with `writeDay`, the clock late on that day (keys carry
// the second they were made).
void writeEachDay(const std::function<void(int day)> &writeDay);
// Begins the history and writes it into the data folder's store, with the clock following
// the days, prints a summary and answers the number of days.
int write();
int days();

// The process's peak resident memory so far.
double peakMemoryMegabytes();

// Keeps the debug lines (the writers log one per record) off the console; warnings stay.
void silenceDebugLines();

} // namespace SyntheticHistory
