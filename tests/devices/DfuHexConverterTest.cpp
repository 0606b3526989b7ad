/*
 * Tests the converter from Intel HEX firmware text to a binary image. Records are built with the
 * firmware file peer's hexRecord and the helpers below, so each case states its input as data,
 * address and end-of-file records. The table test pairs each input with an expected image or with
 * refusal. It also checks that calculateBinLength matches the image size, or 0 on refusal, and
 * that each refusal is logged.
 */
#include "devices/dfu/QZVDfuHexToBinConverter.h"
#include "peers/FirmwareFilePeer.h"
#include "support/LogCapture.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A fixed byte pattern in which the seed shifts every byte, so A, B and X differ; their first
// bytes are 11, 22 and 33.
QByteArray bytes(int length, int seed)
{
    QByteArray data;
    for (int i = 0; i < length; ++i)
        data.append(char((i * 29 + seed * 11) & 0xFF));
    return data;
}

const QByteArray A = bytes(16, 1);
const QByteArray B = bytes(16, 2);
const QByteArray X = bytes(16, 3);

QByteArray data(quint16 offset, const QByteArray &bytes)
{
    return FirmwareFilePeer::hexRecord(0x00, offset, bytes) + "\r\n";
}

// An extended linear address record (type 04) carrying the block as two big-endian bytes, so block
// 1 becomes 00 01.
QByteArray upper(quint16 block)
{
    return FirmwareFilePeer::hexRecord(0x04, 0, QByteArray::fromHex(QByteArray::number(block, 16).rightJustified(4, '0')))
           + "\r\n";
}

// An extended segment address record (type 02) whose paragraph times 16 is the base, so 0x1000
// reaches the same 0x10000 as linear block 1.
QByteArray segment(quint16 paragraph)
{
    return FirmwareFilePeer::hexRecord(0x02, 0,
                                       QByteArray::fromHex(QByteArray::number(paragraph, 16).rightJustified(4, '0')))
           + "\r\n";
}

QByteArray record(quint8 type, quint16 offset, const QByteArray &bytes)
{
    return FirmwareFilePeer::hexRecord(type, offset, bytes) + "\r\n";
}

// The end-of-file record (type 01), which carries no data.
const QByteArray endOfFile = FirmwareFilePeer::hexRecord(0x01, 0, QByteArray()) + "\r\n";
const QByteArray fill16(16, char(0xFF));

struct Case {
    const char *name;
    QByteArray text;
    std::optional<QByteArray> image; // none: the file is refused
};

} // namespace

TEST(DfuHexConverterTest, ConvertsCleanFilesAndRefusesEverythingElse)
{
    // Two adjacent 16-byte records from 0x1000 make the reference image A + B.
    const QByteArray plain = upper(0) + data(0x1000, A) + data(0x1010, B) + endOfFile;
    QByteArray lineFeeds = plain;
    lineFeeds.replace("\r\n", "\n");
    QByteArray badChecksum = data(0x1000, A);
    // The checksum's low digit sits just before CR LF, so changing it breaks the checksum and
    // nothing else.
    badChecksum[badChecksum.size() - 3] = badChecksum.at(badChecksum.size() - 3) == '0' ? '1' : '0';
    QByteArray notHex = data(0x1000, A);
    // Index 12 lies inside the data digits, after the colon and the 8 digits of length, address
    // and type.
    notHex[12] = 'G';

    const Case cases[] = {
        {"CR LF line ends", plain, A + B},
        {"LF line ends", lineFeeds, A + B},
        {"no line break after the last record", plain.chopped(2), A + B},
        {"lower-case digits", plain.toLower(), A + B},
        {"data below 0x1000 left out", data(0x0000, X) + data(0x0FF0, X) + data(0x1000, A) + endOfFile, A},
        {"gap filled with 0xFF", data(0x1000, A) + data(0x1020, B) + endOfFile, A + fill16 + B},
        {"linear address to the next block continues", data(0xFFF0, A) + upper(1) + data(0x0000, B) + endOfFile, A + B},
        {"linear address repeating the block continues", data(0x1000, A) + upper(0) + data(0x1010, B) + endOfFile, A + B},
        {"linear address jumping further ends the image", data(0x1000, A) + upper(3) + data(0x0000, B) + endOfFile, A},
        {"linear address going back ends the image", upper(1) + data(0x1000, A) + upper(0) + data(0x2000, B) + endOfFile, A},
        {"segment address to the next block continues", data(0xFFF0, A) + segment(0x1000) + data(0x0000, B) + endOfFile,
         A + B},
        {"segment address jumping further ends the image", data(0x1000, A) + segment(0x3000) + data(0, B) + endOfFile, A},
        {"start addresses stepped over",
         data(0x1000, A) + record(0x03, 0, QByteArray(4, 0)) + record(0x05, 0, QByteArray(4, 0)) + data(0x1010, B)
             + endOfFile,
         A + B},
        {"only boot record data: an empty image", data(0x0000, X) + endOfFile, QByteArray()},
        {"empty text", QByteArray(), std::nullopt},
        {"first character not a colon", "X" + plain, std::nullopt},
        {"text after a record that is not a record", data(0x1000, A) + "\r\n" + endOfFile, std::nullopt},
        {"truncated last record", plain.left(plain.size() - 4), std::nullopt},
        {"length reaching past the end", data(0x1000, A) + ":05000001FA\r\n", std::nullopt},
        {"wrong checksum", badChecksum + endOfFile, std::nullopt},
        {"character that is not a hex digit", notHex + endOfFile, std::nullopt},
        {"no end-of-file record", data(0x1000, A), std::nullopt},
        {"two end-of-file records", data(0x1000, A) + endOfFile + endOfFile, std::nullopt},
        {"end-of-file record not the last", endOfFile + data(0x1000, A), std::nullopt},
        {"linear address of 4 bytes", data(0x1000, A) + record(0x04, 0, QByteArray(4, 0)) + endOfFile, std::nullopt},
        {"linear address with an offset", record(0x04, 0x10, QByteArray(2, 0)) + data(0x1000, A) + endOfFile,
         std::nullopt},
        {"segment address with an offset", record(0x02, 0x01, QByteArray(2, 0)) + data(0x1000, A) + endOfFile,
         std::nullopt},
        {"unknown record type", data(0x1000, A) + record(0x06, 0, QByteArray(2, 0)) + endOfFile, std::nullopt},
        {"data going backwards", data(0x1010, B) + data(0x1000, A) + endOfFile, std::nullopt},
        {"data overlapping", data(0x1000, A) + data(0x1008, B) + endOfFile, std::nullopt},
    };
    // A fresh log capture per case, so the refusal check sees only this case's lines.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const std::optional<QByteArray> image = QZVDfuHexToBinConverter::convert(c.text);
        // ASSERT stops a case with the wrong outcome before the image is dereferenced.
        ASSERT_EQ(image.has_value(), c.image.has_value());
        if (image)
            EXPECT_EQ(image->toHex(), c.image->toHex());
        else
            EXPECT_TRUE(log.contains(QStringLiteral("QZVDfuHexToBinConverter"))) << "a refusal is logged";
        EXPECT_EQ(QZVDfuHexToBinConverter::calculateBinLength(c.text), quint64(image ? image->size() : 0));
    }
}

TEST(DfuHexConverterTest, AnImageEndedByAnAddressJumpSaysSo)
{
    LogCapture log;
    // A jump from block 0 to block 3 ends the image after A, so B is dropped, and the log says
    // why.
    EXPECT_EQ(QZVDfuHexToBinConverter::convert(data(0x1000, A) + upper(3) + data(0, B) + endOfFile), A);
    EXPECT_TRUE(log.contains(QStringLiteral("the image ends there")));
}

TEST(DfuHexConverterTest, TheSampleFirmwareConvertsToItsBinary)
{
    // Boot record data, a block crossing and a gap, as written by the firmware file peer.
    const std::optional<QByteArray> image = QZVDfuHexToBinConverter::convert(FirmwareFilePeer::sampleHex());
    ASSERT_TRUE(image.has_value());
    // The image is 0x805 bytes, and the 0x80 bytes from 0x600 are the 0xFF fill of a gap.
    EXPECT_EQ(image->size(), 0x805);
    EXPECT_EQ(*image, FirmwareFilePeer::sampleImage());
    EXPECT_EQ(image->mid(0x600, 0x80), QByteArray(0x80, char(0xFF)));
}

TEST(DfuHexConverterTest, DigitsAndFields)
{
    struct Digit {
        char character;
        quint8 value;
    };
    // Characters that are not hex digits, including the colon and the space, read as 0xFF; both
    // letter cases are accepted.
    for (const Digit &d : {Digit{'0', 0}, Digit{'9', 9}, Digit{'A', 10}, Digit{'F', 15}, Digit{'a', 10}, Digit{'f', 15},
                           Digit{'G', 0xFF}, Digit{':', 0xFF}, Digit{' ', 0xFF}})
        EXPECT_EQ(QZVDfuHexToBinConverter::asciiToChar(&d.character), d.value) << d.character;
    // readByte takes two digits and readAddress four, most significant first.
    EXPECT_EQ(QZVDfuHexToBinConverter::readByte("7e"), 0x7E);
    EXPECT_EQ(QZVDfuHexToBinConverter::readAddress("FC01"), 0xFC01);
}
