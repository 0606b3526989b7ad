/*
 * Checks that the simulated loader's CRC-16 matches the standard check value, and that the 14-byte
 * init packet ends with the sample image's CRC, low byte first.
 */
#include "peers/FirmwareFilePeer.h"
#include "peers/SimulatedOrskDfuLoader.h"

#include <gtest/gtest.h>

TEST(FirmwareFilePeerTest, TheInitPacketCarriesTheImagesCrc16)
{
    // CRC-16/CCITT with start 0xFFFF: the check value of "123456789" is 0x29B1.
    EXPECT_EQ(SimulatedOrskDfuLoader::crc16(QByteArrayLiteral("123456789")), 0x29B1);
    const QByteArray image = FirmwareFilePeer::sampleImage();
    const QByteArray packet = FirmwareFilePeer::initPacketFor(image);
    ASSERT_EQ(packet.size(), 14);
    const quint16 crc = SimulatedOrskDfuLoader::crc16(image);
    // The CRC is stored little-endian in the last two bytes: a CRC of 0x29B1 would put 0xB1 at
    // byte 12 and 0x29 at byte 13.
    EXPECT_EQ(quint8(packet.at(12)), crc & 0xFF);
    EXPECT_EQ(quint8(packet.at(13)), crc >> 8);
}
