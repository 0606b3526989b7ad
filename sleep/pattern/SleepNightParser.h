#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

struct QZVMainPageRecordedInfo;

// Reads the night a sleep record carries in its `feeling`: the segment text of the Velto
// family (sportType 1: "yyyyMMdd|state|HHmm|state|HHmm|...|") or the slot text of the Orsk
// family (any other sportType: one quality value per 30-minute slot, "20|40|...|"). The day
// pages, the record rows and the night monitor all read nights through here.
class SleepNightParser
{
public:
    SleepNightParser() = delete;

    static constexpr qint64 slotSeconds = 1800;
    static constexpr qint64 deepSleepThreshold = 35; // a slot value below it is deep sleep
    static constexpr qsizetype mostSlots = 48;        // a day; a longer slot text is malformed

    // One segment of a segment night: its state text, its start and its length in seconds,
    // none when a time of the segment cannot be read.
    struct Segment {
        QString state;
        std::optional<qint64> length;
        std::optional<qint64> start;
    };

    // Deep and light sleep and the recorded span of one night, in seconds.
    struct Figures {
        qint64 deep = 0;
        qint64 light = 0;
        qint64 span = 0;
    };

    // The segment text as triples "state|start|end|", one per segment; "" when the text has
    // fewer than two state-time pairs or a state or time is missing.
    static QString parseKelm3FeelingString(const QString &feeling);
    // The segments of a segment text on the record's day `timeDate`. The times walk through
    // the night: a time earlier than the one before it lies on the next calendar day, so
    // lengths are right across midnight and across a summer-time change. A segment with a
    // time that is unreadable, or that would pass midnight a second time, has no length.
    static QList<Segment> segmentsWithFeeling(const QString &feeling, qint64 timeDate);
    // "HHmm" as seconds after midnight on the clock; none unless four digits of a real time.
    static std::optional<qint64> clockSecondsOfTimeItem(const QString &item);

    // A bar of a segment night with the moment its segment starts.
    struct Bar {
        QString entry;
        qint64 start = 0;
    };
    // The bars of a segment night, each beside its start: a segment left out (an unknown
    // state, an unreadable time) moves no later bar.
    static QList<Bar> segmentBarsWithRecord(const QZVMainPageRecordedInfo &record);

    // Bar entries of a segment night ("%ld" seconds) and of a slot night (slots).
    static QStringList getKelm3BarChartViewInfoWithRecordInfo(const QZVMainPageRecordedInfo &record);
    static QStringList getBarChartViewInfoWithRecordedInfo(const QZVMainPageRecordedInfo &record);
    // The entries of either kind, chosen by sportType.
    static QStringList barChartViewInfoWithRecord(const QZVMainPageRecordedInfo &record);

    static Figures figuresWithRecord(const QZVMainPageRecordedInfo &record);

    // "3h5min": whole hours and the minutes left, with the localised units.
    static QString cellTimeStringWithTimeStamp(qint64 seconds);
    // "23:30-06:30": start and wake time.
    static QString cellTitleSleepIntervalStringWithRecordedInfo(const QZVMainPageRecordedInfo &record);

private:
    // Per slot of a slot text: deep sleep (a value below the threshold) or light.
    static QList<bool> deepSlots(const QString &feeling);
    // The length of the last slot: what the duration leaves after the full slots, never
    // below 0.
    static qint64 lastSlotSeconds(const QZVMainPageRecordedInfo &record, qsizetype slotCount);
};
