#include "band/orsk/OrskRecords.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(OrskRecordsTest, IntegersAreReadMostSignificantByteFirst)
{
    const QByteArray bytes = QByteArray::fromHex("0102030405060708090a");
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    struct Case {
        int count;
        qint64 value;
    };
    const Case cases[] = {
        {1, 0x01},
        {2, 0x0102},
        {4, 0x01020304},
        {8, 0x0102030405060708},
        {0, 0x01},               // a count of 0 reads one byte
        {10, 0x0102030405060708}, // more than 8 reads 8
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrskRecords::charArrayToIntegerValue(data, c.count), c.value) << "count " << c.count;
    const QByteArray high = QByteArray::fromHex("ffffffff");
    EXPECT_EQ(OrskRecords::charArrayToIntegerValue(reinterpret_cast<const uchar *>(high.constData()), 4), 0xFFFFFFFFLL);
}

TEST(OrskRecordsTest, IndexBytesDecideWhetherARecordEndsItsStream)
{
    struct Case {
        const char *hex;
        bool completes;
    };
    const Case cases[] = {
        {"ff00", true},  // no data: the stream had nothing to send
        {"ff05", true},
        {"0303", true},  // the last record
        {"0203", false}, // more to come
        {"0000", true},  // a stream of one record
        {"03", false},   // too short to number
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrskRecords::readIndex(QByteArray::fromHex(c.hex)).completesStream(), c.completes) << c.hex;

    // Only the first 255 bytes of a value count, but the index bytes are read from any value.
    const QByteArray longValue = QByteArray::fromHex("0202") + QByteArray(300, '\0');
    EXPECT_TRUE(OrskRecords::readIndex(longValue).completesStream());
}

TEST(OrskRecordsTest, StepSegmentLayout)
{
    // index 2 of 3; 4660 steps; start 0x0A0B0C0D; end 0x0A0B0D0D.
    const QByteArray value = QByteArray::fromHex("0203" "00001234" "0a0b0c0d" "0a0b0d0d");
    const auto record = OrskRecords::readStepSegment(value);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->index, 2);
    EXPECT_EQ(record->lastIndex, 3);
    EXPECT_EQ(record->steps, 0x1234u);
    EXPECT_EQ(record->start, 0x0A0B0C0Du);
    EXPECT_EQ(record->end, 0x0A0B0D0Du);

    // A record must have exactly its size.
    EXPECT_FALSE(OrskRecords::readStepSegment(value.left(13)));
    EXPECT_FALSE(OrskRecords::readStepSegment(value + QByteArray(1, '\0')));
}

TEST(OrskRecordsTest, StepStatisticsLayout)
{
    const QByteArray value = QByteArray::fromHex("0001" "0001e240" "1f2e3d4c");
    const auto record = OrskRecords::readStepStatistics(value);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->index, 0);
    EXPECT_EQ(record->lastIndex, 1);
    EXPECT_EQ(record->steps, 123456u);
    EXPECT_EQ(record->time, 0x1F2E3D4Cu);
    EXPECT_FALSE(OrskRecords::readStepStatistics(value.left(9)));
    EXPECT_FALSE(OrskRecords::readStepStatistics(value + value));
}

TEST(OrskRecordsTest, SleepRecordLayout)
{
    QByteArray value = QByteArray::fromHex("0407" "ee" "10203040" "10204050");
    for (int slot = 0; slot < 29; ++slot)
        value.append(char(slot + 1));
    ASSERT_EQ(value.size(), 40);
    const auto record = OrskRecords::readSleepSegment(value);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->index, 4);
    EXPECT_EQ(record->lastIndex, 7);
    EXPECT_EQ(record->start, 0x10203040u); // byte 2 is not part of it
    EXPECT_EQ(record->end, 0x10204050u);
    EXPECT_EQ(record->slotValues.size(), 29);
    EXPECT_EQ(quint8(record->slotValues.at(0)), 1);
    EXPECT_EQ(quint8(record->slotValues.at(28)), 29);
    EXPECT_FALSE(OrskRecords::readSleepSegment(value.left(20)));
    EXPECT_FALSE(OrskRecords::readSleepSegment(value + QByteArray(1, '\0')));
}

TEST(OrskRecordsTest, SleepSlotTextHasOneValuePerHalfHourTheNightCovers)
{
    QByteArray values;
    values.append(char(20));
    values.append(char(40));
    values.append(char(41));
    for (int slot = 3; slot < 29; ++slot)
        values.append(char(200 + slot));
    struct Case {
        qint64 seconds;
        QString text;
    };
    const Case cases[] = {
        {70 * 60, "20|40|41|"}, // the third slot covers the last 10 minutes
        {29 * 60, "20|"},
        {30 * 60, "20|"},
        {30 * 60 + 1, "20|40|"},
        {0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrskRecords::sleepSlotFeelingString(values, c.seconds), c.text) << c.seconds;

    // A night of 15 hours carries only its first 29 values; values are written without
    // leading zeros, up to 255.
    const QString longNight = OrskRecords::sleepSlotFeelingString(values, 15 * 3600);
    EXPECT_EQ(longNight.count(QLatin1Char('|')), 29);
    EXPECT_TRUE(longNight.endsWith(QStringLiteral("|228|")));
}
