#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The binary records an Orsk band sends during a sync. Integers are unsigned big-endian;
// times are seconds since the band's record epoch (2010-01-01 00:00 local time). Byte 0 of
// every record is its number in its stream (0xFF: a record without data, sent by a stream
// with nothing to send) and byte 1 the number of the stream's last record.

// The two index bytes; a value too short to hold them has neither.
struct OrskRecordIndex {
    static constexpr int noDataIndex = 0xFF;

    std::optional<quint8> index;
    std::optional<quint8> lastIndex;

    // The record ends its stream: it carries no data, or it is the stream's last one.
    bool completesStream() const
    {
        return index && lastIndex && (*index == noDataIndex || *index == *lastIndex);
    }
};

// One notification of the step-segment stream: steps walked between start and end.
struct OrskStepSegmentRecord {
    static constexpr int size = 14;
    quint8 index = 0;
    quint8 lastIndex = 0;
    quint32 steps = 0;
    quint32 start = 0;
    quint32 end = 0;
};

// One notification of the step-statistics stream: the band's step total of the day that
// holds `time`.
struct OrskStepStatisticsRecord {
    static constexpr int size = 10;
    quint8 index = 0;
    quint8 lastIndex = 0;
    quint32 steps = 0;
    quint32 time = 0;
};

// Two notifications of the sleep stream joined in order of arrival: one night, with one
// value per 30-minute slot from its start (35 and above light sleep, below deep sleep).
struct OrskSleepSegmentRecord {
    static constexpr int size = 40;
    static constexpr int slotCount = 29;
    static constexpr int slotSeconds = 1800;
    quint8 index = 0;
    quint8 lastIndex = 0;
    quint32 start = 0;
    quint32 end = 0;
    QByteArray slotValues; // slotCount values
};

namespace OrskRecords {

// Only the first 255 bytes of a value are looked at.
constexpr int longestValue = 255;

// Reads `count` bytes (1 to 8; 0 reads 1, more than 8 reads 8) most significant first.
// The caller makes sure the bytes are there.
qint64 charArrayToIntegerValue(const uchar *bytes, int count);

OrskRecordIndex readIndex(const QByteArray &value);

// The record, or none when the value does not have exactly the record's size.
std::optional<OrskStepSegmentRecord> readStepSegment(const QByteArray &value);
std::optional<OrskStepStatisticsRecord> readStepStatistics(const QByteArray &value);
std::optional<OrskSleepSegmentRecord> readSleepSegment(const QByteArray &value);

// The night as the sleep screens read it: one "value|" per 30-minute slot the night
// covers (the last slot may be shorter), at most 29. `seconds` is the night's length.
QString sleepSlotFeelingString(const QByteArray &slotValues, qint64 seconds);

} // namespace OrskRecords
