/*
 * Reads a sleep record's feeling text into chart entries and totals along two paths chosen by
 * sportType. Segment text (sportType 1) is cut into state-start-end triples by
 * parseKelm3FeelingString, placed on real days by segmentsWithFeeling, then turned into bars or
 * summed into deep and light seconds. Any other sportType is slot text: deepSlots marks each slot
 * deep or light, and runs of equal slots become entries, with the last slot shortened by
 * lastSlotSeconds to what timeDuration leaves. Two helpers format a duration and the start-to-wake
 * interval.
 */
#include "SleepNightParser.h"

#include "SleepBarChartViewInfo.h"
#include "QZVSleepSegmentState.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QDebug>

#include <algorithm>

namespace {

// The sportType whose feeling is segment text; every other value is read as slot text.
constexpr qint64 sleepNightParserSegmentRecordType = 1;

// Splits on "|" and drops the last piece whatever it holds: "1|2|" gives ["1","2"], while "1|2"
// gives only ["1"] and an empty text gives an empty list.
QStringList itemsOf(const QString &text)
{
    QStringList items = text.split(QLatin1Char('|'));
    items.removeLast(); // the empty item after the final "|"
    return items;
}

// Maps a numeric state to its bar kind; a non-number or an unlisted state gives "", which the
// callers leave out of bars and totals.
QString kindOfState(const QString &state)
{
    bool ok = false;
    const qint64 value = state.toLongLong(&ok);
    if (!ok)
        return {};
    switch (value) {
    case QZVSleepSegmentStateAwake:
        return QStringLiteral("w");
    case QZVSleepSegmentStateLight:
        return QStringLiteral("l");
    case QZVSleepSegmentStateDeep:
        return QStringLiteral("d");
    case QZVSleepSegmentStateStatic:
        return QStringLiteral("Static");
    default:
        return {};
    }
}

} // namespace

// Each triple takes a pair's state and time and the next pair's time as its end, so n pairs give
// n-1 triples and the last pair's state is never used: "D|1|2300|2|0130|1|0600|" gives
// "1|2300|0130|2|0130|0600|".
QString SleepNightParser::parseKelm3FeelingString(const QString &feeling)
{
    QStringList items = itemsOf(feeling);
    if (!items.isEmpty())
        items.removeFirst(); // the date
    // At least two state-time pairs are needed for one segment, and an odd count means a state or
    // time is missing.
    if (items.size() < 4 || items.size() % 2 != 0)
        return {};
    QString triples;
    for (qsizetype i = 0; i + 3 < items.size(); i += 2)
        triples += QStringLiteral("%1|%2|%3|").arg(items[i], items[i + 1], items[i + 3]);
    return triples;
}

std::optional<qint64> SleepNightParser::clockSecondsOfTimeItem(const QString &item)
{
    // Only four ASCII digits pass, and hour and minute must form a real time, so "2400" and "1260"
    // give none while "2330" gives 23*3600+30*60 = 84600.
    if (item.size() != 4 || !std::all_of(item.begin(), item.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    const int hour = item.left(2).toInt();
    const int minute = item.right(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return qint64(hour) * 3600 + qint64(minute) * 60;
}

QList<SleepNightParser::Segment> SleepNightParser::segmentsWithFeeling(const QString &feeling, qint64 timeDate)
{
    const QString triples = parseKelm3FeelingString(feeling);
    const QStringList items = itemsOf(triples);
    // The walk starts on the local day that holds timeDate.
    const qint64 firstDay = LocalCalendar::dayStartAddingDays(timeDate, 0);

    // Places each readable time on the clock, moving to the next day whenever the clock
    // goes back; an unreadable time is left out of the walk.
    // A night passes midnight once at most; times that would pass it again are unreadable.
    qint64 day = firstDay;
    std::optional<qint64> previousClock;
    bool passedMidnight = false;
    bool tooLong = false;
    // Times must be placed in text order, each once: the lambda carries the day and the last clock
    // between calls.
    auto place = [&](const QString &item) -> std::optional<qint64> {
        const std::optional<qint64> clock = clockSecondsOfTimeItem(item);
        if (!clock || tooLong)
            return std::nullopt;
        // A clock behind the previous one crosses midnight: 2300 then 0130 puts 0130 on the next
        // day, so that segment is 2.5 hours (9000 s) on a day with no clock change.
        if (previousClock && *clock < *previousClock) {
            if (passedMidnight) {
                tooLong = true;
                qWarning("Sleep segment text passes midnight twice; its later segments are left out");
                return std::nullopt;
            }
            passedMidnight = true;
            day = LocalCalendar::dayStartAddingDays(day, 1);
        }
        // Only placed times update the previous clock, so an unreadable time in between does not
        // count as going back.
        previousClock = clock;
        return LocalCalendar::clockTimeOnDay(day, *clock);
    };

    QList<Segment> segments;
    std::optional<qint64> start;
    // After the first segment the previous end is reused as the start, so a shared time is placed
    // once; an end that could not be placed leaves the next segment without a start and so without
    // a length.
    for (qsizetype i = 0; i + 2 < items.size(); i += 3) {
        if (i == 0)
            start = place(items[i + 1]);
        const std::optional<qint64> end = place(items[i + 2]);
        Segment segment{items[i], std::nullopt, std::nullopt};
        if (start && end) {
            segment.length = std::max<qint64>(0, *end - *start); // a clock time in a spring gap
            segment.start = start;
        }
        segments.append(segment);
        start = end;
    }
    return segments;
}

QList<SleepNightParser::Bar> SleepNightParser::segmentBarsWithRecord(const QZVMainPageRecordedInfo &record)
{
    QList<Bar> bars;
    for (const Segment &segment : segmentsWithFeeling(record.feeling, record.timeDate)) {
        const QString kind = kindOfState(segment.state);
        // A set length implies a set start; a length of 0 still makes a bar.
        if (!kind.isEmpty() && segment.length)
            bars.append({SleepBarChartViewInfo::entry(*segment.length, kind), *segment.start});
    }
    return bars;
}

QStringList SleepNightParser::getKelm3BarChartViewInfoWithRecordInfo(const QZVMainPageRecordedInfo &record)
{
    qDebug().noquote() << "-----sleepSubsectionInfoString-------" + parseKelm3FeelingString(record.feeling);
    QStringList entries;
    for (const Bar &bar : segmentBarsWithRecord(record))
        entries.append(bar.entry);
    return entries;
}

QList<bool> SleepNightParser::deepSlots(const QString &feeling)
{
    QList<bool> deep;
    const QStringList items = itemsOf(feeling);
    // More than 48 values gives an empty list, which callers treat like an empty night.
    if (items.size() > mostSlots) {
        qWarning("Sleep slot text of %lld values is longer than a day; the night is left out",
                 static_cast<long long>(items.size()));
        return deep;
    }
    qsizetype unreadable = 0;
    for (const QString &item : items) {
        // A value that is no number reads as 0, that is deep sleep.
        const bool numeric = !item.isEmpty() && std::all_of(item.begin(), item.end(), [](QChar c) {
            return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('-');
        });
        const std::optional<qint64> value =
            numeric ? CheckedNumber::toInteger(item, "sleep slot value") : std::optional<qint64>();
        if (!value)
            ++unreadable;
        deep.append(value.value_or(0) < deepSleepThreshold);
    }
    if (unreadable > 0)
        qWarning("Sleep slot text: %lld of %lld values are no number and count as deep sleep",
                 static_cast<long long>(unreadable), static_cast<long long>(deep.size()));
    return deep;
}

qint64 SleepNightParser::lastSlotSeconds(const QZVMainPageRecordedInfo &record, qsizetype slotCount)
{
    // The duration minus the full slots before the last: 5000 seconds over 3 slots leaves 5000 -
    // 2*1800 = 1400.
    return std::max<qint64>(0, record.timeDuration - qint64(slotCount - 1) * slotSeconds);
}

QStringList SleepNightParser::getBarChartViewInfoWithRecordedInfo(const QZVMainPageRecordedInfo &record)
{
    QStringList kinds;
    for (bool deep : deepSlots(record.feeling))
        kinds.append(deep ? QStringLiteral("d") : QStringLiteral("l"));
    if (kinds.isEmpty())
        return {};
    if (kinds.size() == 1)
        return {QStringLiteral("1") + kinds.first()};

    QStringList entries;
    QString runKind = kinds.first();
    qint64 runLength = 1;
    for (qsizetype i = 1; i < kinds.size(); ++i) {
        if (kinds[i] == runKind) {
            ++runLength;
            continue;
        }
        entries.append(SleepBarChartViewInfo::entry(runLength, runKind));
        runKind = kinds[i];
        runLength = 1;
    }
    // Only the final run is fractional: slots d,d,l over 5000 s give entry(2, "d") and then
    // "0.777778l", that is 0 full slots plus 1400/1800.
    const double lastSlot = double(lastSlotSeconds(record, kinds.size())) / slotSeconds;
    entries.append(QString::asprintf("%f", double(runLength - 1) + lastSlot) + runKind);
    return entries;
}

QStringList SleepNightParser::barChartViewInfoWithRecord(const QZVMainPageRecordedInfo &record)
{
    return record.sportType == sleepNightParserSegmentRecordType ? getKelm3BarChartViewInfoWithRecordInfo(record)
                                                                 : getBarChartViewInfoWithRecordedInfo(record);
}

SleepNightParser::Figures SleepNightParser::figuresWithRecord(const QZVMainPageRecordedInfo &record)
{
    Figures figures;
    if (record.sportType == sleepNightParserSegmentRecordType) {
        for (const Segment &segment : segmentsWithFeeling(record.feeling, record.timeDate)) {
            if (!segment.length)
                continue;
            if (kindOfState(segment.state) == QLatin1String("l"))
                figures.light += *segment.length;
            else if (kindOfState(segment.state) == QLatin1String("d"))
                figures.deep += *segment.length;
        }
        figures.span = record.timeDuration;
        return figures;
    }
    const QList<bool> deep = deepSlots(record.feeling);
    if (deep.isEmpty())
        return figures;
    for (qsizetype i = 0; i < deep.size(); ++i) {
        const qint64 seconds = i + 1 < deep.size() ? slotSeconds : lastSlotSeconds(record, deep.size());
        (deep[i] ? figures.deep : figures.light) += seconds;
    }
    figures.span = record.timeDuration;
    return figures;
}

QString SleepNightParser::cellTimeStringWithTimeStamp(qint64 seconds)
{
    return QStringLiteral("%1%2%3%4")
        .arg(seconds / 3600)
        .arg(LocalizedString(QStringLiteral("sleepHour")))
        .arg((seconds / 60) % 60)
        .arg(LocalizedString(QStringLiteral("sleepMinute")));
}

QString SleepNightParser::cellTitleSleepIntervalStringWithRecordedInfo(const QZVMainPageRecordedInfo &record)
{
    return QStringLiteral("%1-%2").arg(BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart)),
                                       BOTimeStampAssistor::getHourStringWithTimeStamp(
                                           double(record.timeStart + record.timeDuration)));
}
