/*
 * Decodes the fixed-size records an Orsk band sends during a sync. Every reader first cuts the
 * value to its first 255 bytes. readRecord then accepts only the record's exact size, reads the
 * two index bytes and lets a per-record lambda fill the big-endian fields at fixed offsets.
 * sleepSlotFeelingString formats a sleep record's slot values as text.
 */
#include "OrskRecords.h"

namespace OrskRecords {

namespace {

// The value as far as it is looked at.
QByteArray examined(const QByteArray &value)
{
    return value.left(longestValue);
}

const uchar *bytesOf(const QByteArray &value, int offset)
{
    return reinterpret_cast<const uchar *>(value.constData()) + offset;
}

quint32 readUInt32(const QByteArray &value, int offset)
{
    return quint32(charArrayToIntegerValue(bytesOf(value, offset), 4));
}

// The record when the value has exactly its size: the index bytes, then `fill` reads the rest.
template <typename Record, typename Fill>
std::optional<Record> readRecord(const QByteArray &value, Fill fill)
{
    const QByteArray bytes = examined(value);
    // The size must match exactly, so a 15-byte value is not a step segment.
    if (bytes.size() != Record::size)
        return std::nullopt;
    Record record;
    record.index = quint8(bytes.at(0));
    record.lastIndex = quint8(bytes.at(1));
    fill(record, bytes);
    return record;
}

} // namespace

qint64 charArrayToIntegerValue(const uchar *bytes, int count)
{
    // Example: bytes 00 00 01 2C with count 4 give 300. A count of 0 or less reads 1 byte.
    const int length = count <= 0 ? 1 : qMin(count, 8);
    quint64 result = 0;
    for (int i = 0; i < length; ++i)
        result = (result << 8) | bytes[i];
    return qint64(result);
}

OrskRecordIndex readIndex(const QByteArray &value)
{
    const QByteArray bytes = examined(value);
    OrskRecordIndex index;
    // A value of 0 or 1 byte leaves both indices empty, so completesStream is false.
    if (bytes.size() >= 2) {
        index.index = quint8(bytes.at(0));
        index.lastIndex = quint8(bytes.at(1));
    }
    return index;
}

std::optional<OrskStepSegmentRecord> readStepSegment(const QByteArray &value)
{
    return readRecord<OrskStepSegmentRecord>(value, [](OrskStepSegmentRecord &record, const QByteArray &bytes) {
        // Fields at offsets 2, 6 and 10 end exactly at 14 bytes.
        record.steps = readUInt32(bytes, 2);
        record.start = readUInt32(bytes, 6);
        record.end = readUInt32(bytes, 10);
    });
}

std::optional<OrskStepStatisticsRecord> readStepStatistics(const QByteArray &value)
{
    return readRecord<OrskStepStatisticsRecord>(value, [](OrskStepStatisticsRecord &record, const QByteArray &bytes) {
        record.steps = readUInt32(bytes, 2);
        record.time = readUInt32(bytes, 6);
    });
}

std::optional<OrskSleepSegmentRecord> readSleepSegment(const QByteArray &value)
{
    return readRecord<OrskSleepSegmentRecord>(value, [](OrskSleepSegmentRecord &record, const QByteArray &bytes) {
        // Byte 2 is not used.
        record.start = readUInt32(bytes, 3);
        record.end = readUInt32(bytes, 7);
        // Bytes 11 to 39 (11 + 29 = 40) are the 29 slot values.
        record.slotValues = bytes.mid(11, OrskSleepSegmentRecord::slotCount);
    });
}

QString sleepSlotFeelingString(const QByteArray &slotValues, qint64 seconds)
{
    if (seconds <= 0)
        return QString();
    // Slots round up. For example, 3700 s gives (3700 + 1799) / 1800 = 3 slots, and three values
    // produce text such as "40|20|36|".
    const qint64 slotsCovered = (seconds + OrskSleepSegmentRecord::slotSeconds - 1) / OrskSleepSegmentRecord::slotSeconds;
    // The count is also capped at 29 slots and at the number of slot bytes present.
    const qint64 count = qMin<qint64>(qMin<qint64>(slotsCovered, OrskSleepSegmentRecord::slotCount), slotValues.size());
    QString text;
    for (qint64 slot = 0; slot < count; ++slot)
        text += QString::number(quint8(slotValues.at(slot))) + QLatin1Char('|');
    return text;
}

} // namespace OrskRecords
