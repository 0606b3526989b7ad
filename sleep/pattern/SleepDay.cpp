/*
 * Builds one day page's nights from the store. load reads the records filed under the day and
 * under the day before, and removes repeats within each list. It keeps the day's own records that
 * stay on it and the earlier day's records that spill into it. withRecords then turns them into
 * one bar-entry list per record plus the summed deep, total and efficiency figures.
 */
#include "SleepDay.h"

#include "SleepNightParser.h"

#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QDebug>

namespace {

constexpr qint64 eveningClockSeconds = 21 * 3600; // a night starting later belongs to the next day

bool isDuplicate(const QZVMainPageRecordedInfo &first, const QZVMainPageRecordedInfo &later)
{
    return first.timeStart == later.timeStart && !first.feeling.isEmpty() && first.feeling == later.feeling
           && first.timeDuration == later.timeDuration;
}

} // namespace

void SleepDay::deleteDuplicateRecordInfoInArray(QList<QZVMainPageRecordedInfo> &records)
{
    // Each record is compared with every later one, and only the later ones are marked, so the
    // first of a group survives; for example, three equal records mark indices 1 and 2.
    QList<bool> duplicate(records.size(), false);
    for (qsizetype i = 0; i < records.size(); ++i)
        for (qsizetype j = i + 1; j < records.size(); ++j)
            if (isDuplicate(records[i], records[j]))
                duplicate[j] = true;
    QList<QZVMainPageRecordedInfo> kept;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (!duplicate[i])
            kept.append(records[i]);
    records = kept;
}

SleepDay SleepDay::load(qint64 dateTimeStamp)
{
    qDebug().noquote() << "TableViewsetDateTimeStamp dateString:"
                              + BOTimeStampAssistor::getDateStringWithTimeStamp(double(dateTimeStamp));
    const qint64 nextMidnight = LocalCalendar::dayStartAddingDays(dateTimeStamp, 1);
    const qint64 previousDay = LocalCalendar::dayStartAddingDays(dateTimeStamp, -1);
    const qint64 evening = LocalCalendar::clockTimeOnDay(dateTimeStamp, eveningClockSeconds);
    const qint64 previousEvening = LocalCalendar::clockTimeOnDay(previousDay, eveningClockSeconds);

    QZVDataCenter *dataCenter = QZVDataCenter::defaultCenter();
    QList<QZVMainPageRecordedInfo> own = dataCenter->sleepPatternRecordInfosWithTimeStamp(double(dateTimeStamp));
    QList<QZVMainPageRecordedInfo> before = dataCenter->sleepPatternRecordInfosWithTimeStamp(double(previousDay));
    deleteDuplicateRecordInfoInArray(own);
    deleteDuplicateRecordInfoInArray(before);

    QList<QZVMainPageRecordedInfo> records;
    for (const QZVMainPageRecordedInfo &record : own) {
        // An own record moves on when it ends past the next midnight or starts after 21:00 that
        // day, for example one starting at 23:00.
        const bool movesOn = record.timeStart + record.timeDuration > nextMidnight || record.timeStart > evening;
        if (!movesOn)
            records.append(record);
    }
    for (const QZVMainPageRecordedInfo &record : before) {
        // A record from the previous day counts here when it ends after this midnight or starts
        // after that day's 21:00; one from 22:30 lasting eight hours ends at 06:30 and shows
        // today.
        const bool carriedOver = record.timeStart + record.timeDuration > dateTimeStamp || record.timeStart > previousEvening;
        if (carriedOver)
            records.append(record);
    }
    return withRecords(dateTimeStamp, records);
}

SleepDay SleepDay::withRecords(qint64 dateTimeStamp, const QList<QZVMainPageRecordedInfo> &records)
{
    SleepDay day;
    day.dateTimeStamp = dateTimeStamp;
    day.recordedInfos = records;
    qint64 deep = 0;
    qint64 light = 0;
    qint64 span = 0;
    for (const QZVMainPageRecordedInfo &record : records) {
        day.barChartViewArr.append(SleepNightParser::barChartViewInfoWithRecord(record));
        const SleepNightParser::Figures figures = SleepNightParser::figuresWithRecord(record);
        deep += figures.deep;
        light += figures.light;
        span += figures.span;
    }
    day.timeDeepSecond = deep;
    day.timeTotalSecond = deep + light;
    // Total sleep is deep plus light, and efficiency is deep over the summed span: 3600 s deep in
    // a 28800 s span gives 0.125, and no span gives 0.
    day.sleepEfficiency = span != 0 ? double(deep) / double(span) : 0;
    return day;
}
