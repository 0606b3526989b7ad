/*
 * Turns Intel HEX text into a flat binary image for the firmware update. HexWalk reads the records
 * one by one, checks each checksum, tracks the current base address and places data relative to
 * the first data address at or above 0x1000. convert walks the same text twice. The first walk,
 * with no buffer, only measures the image; the second fills a buffer of exactly that length preset
 * to 0xFF, so gaps between records stay 0xFF. Any refused record ends the walk with nothing.
 */
#include "QZVDfuHexToBinConverter.h"

#include <QDebug>

namespace {

// Below this address lies the master boot record, which the loader never takes.
constexpr quint64 masterBootRecordEnd = 0x1000;
constexpr quint64 blockSize = 0x10000;
// No Orsk band holds a larger image; a text asking for more is not a firmware file.
constexpr quint64 largestImage = 4 * 1024 * 1024;

// ":" LL AAAA TT, then the data and the checksum.
constexpr qsizetype headerCharacters = 9;
constexpr qsizetype checksumCharacters = 2;

enum RecordType : quint8 {
    DataRecord = 0x00,
    EndOfFileRecord = 0x01,
    ExtendedSegmentAddressRecord = 0x02,
    StartSegmentAddressRecord = 0x03,
    ExtendedLinearAddressRecord = 0x04,
    StartLinearAddressRecord = 0x05,
};

// A character is a hex digit when asciiToChar does not return its 0xFF marker.
bool isHexDigit(char character)
{
    return QZVDfuHexToBinConverter::asciiToChar(&character) != 0xFF;
}

// One pass over the text. Counts the image's length and, when `image` is given (a buffer of
// that length filled with 0xFF), copies the data into it. None when the text is refused.
class HexWalk
{
public:
    HexWalk(const QByteArray &text, char *image)
        : m_text(text)
        , m_image(image)
    {
    }

    std::optional<quint64> run()
    {
        qsizetype position = 0;
        while (position < m_text.size()) {
            ++m_record;
            if (m_endOfFile)
                return refuse("follows the end-of-file record");
            const std::optional<qsizetype> next = readRecord(position);
            if (!next)
                return std::nullopt;
            position = *next;
            // Each record may be followed by one optional '\r' and one optional '\n'. A second
            // blank line, or any text after the end-of-file record, is read as another record and
            // refuses the file.
            if (position < m_text.size() && m_text.at(position) == '\r')
                ++position;
            if (position < m_text.size() && m_text.at(position) == '\n')
                ++position;
        }
        if (!m_endOfFile)
            return refuse("is missing: the file has no end-of-file record");
        return m_length;
    }

private:
    // Reads the record at `position`; the position after its checksum, or none.
    std::optional<qsizetype> readRecord(qsizetype position)
    {
        const char *record = m_text.constData() + position;
        const qsizetype available = m_text.size() - position;
        if (record[0] != ':')
            return refuse("does not start with ':'");
        // The length, address and type must be readable before the data length can be trusted to
        // size the rest of the record.
        if (available < headerCharacters + checksumCharacters || !hexDigits(record + 1, headerCharacters - 1))
            return refuse("is truncated or holds a character that is not a hex digit");
        const quint8 dataLength = QZVDfuHexToBinConverter::readByte(record + 1);
        const quint16 offset = QZVDfuHexToBinConverter::readAddress(record + 3);
        const quint8 type = QZVDfuHexToBinConverter::readByte(record + 7);
        // For 16 data bytes, the record is 9 + 32 + 2 = 43 characters.
        const qsizetype recordCharacters = headerCharacters + 2 * qsizetype(dataLength) + checksumCharacters;
        if (available < recordCharacters || !hexDigits(record + headerCharacters, recordCharacters - headerCharacters))
            return refuse("is truncated or holds a character that is not a hex digit");
        quint8 sum = 0;
        // Adds every byte after the colon, checksum included; as the quint8 wraps, a correct
        // record sums to 0 modulo 256.
        for (qsizetype i = 1; i < recordCharacters; i += 2)
            sum += QZVDfuHexToBinConverter::readByte(record + i);
        if (sum != 0)
            return refuse("has a wrong checksum");
        if (!take(type, offset, dataLength, record + headerCharacters))
            return std::nullopt;
        return position + recordCharacters;
    }

    bool take(quint8 type, quint16 offset, quint8 dataLength, const char *data)
    {
        switch (type) {
        case DataRecord:
            return takeData(offset, dataLength, data);
        case EndOfFileRecord:
            m_endOfFile = true;
            return true;
        case ExtendedSegmentAddressRecord:
        case ExtendedLinearAddressRecord: {
            if (dataLength != 2 || offset != 0)
                return bool(refuse("is an address record of a wrong form"));
            const quint64 value = QZVDfuHexToBinConverter::readAddress(data);
            // A linear record's value is the upper 16 bits of the address, and a segment record's
            // value is multiplied by 16: value 0x0001 gives base 0x10000 or 0x10.
            takeBase(type == ExtendedLinearAddressRecord ? value * blockSize : value * 16);
            return true;
        }
        case StartSegmentAddressRecord:
        case StartLinearAddressRecord:
            return true; // a start address means nothing to the loader
        default:
            return bool(refuse("has an unknown record type"));
        }
    }

    // Once data was seen, the image goes on in the same 64 KiB block or the next one only.
    void takeBase(quint64 base)
    {
        const quint64 currentBlock = m_base / blockSize;
        const quint64 newBlock = base / blockSize;
        // Before the first data, and once the image has ended, any jump is allowed. With the base
        // in block 1 (0x10000), a jump to 0x30000 ends the image, while 0x20000 does not.
        if (m_started && !m_ended && newBlock != currentBlock && newBlock != currentBlock + 1) {
            qWarning("QZVDfuHexToBinConverter: record %lld jumps to address 0x%llx; the image ends there",
                     m_record, base);
            m_ended = true;
        }
        m_base = base;
    }

    bool takeData(quint16 offset, quint8 dataLength, const char *data)
    {
        const quint64 address = m_base + offset;
        // Data after the image has ended is dropped, but the walk goes on checking the remaining
        // records.
        if (m_ended || address < masterBootRecordEnd)
            return true;
        if (!m_started) {
            m_origin = address;
            m_started = true;
        }
        // Records must rise in address, and a gap is allowed and becomes 0xFF filler. With origin
        // 0x1000 and 16 bytes taken, a record at 0x1020 is placed at 0x20 and the length becomes
        // 0x30.
        if (address < m_origin + m_length)
            return bool(refuse("goes backwards or overlaps earlier data"));
        const quint64 placement = address - m_origin;
        // The cap keeps the measured length, and so the buffer that convert allocates, at 4 MiB or
        // less.
        if (placement + dataLength > largestImage)
            return bool(refuse("places data beyond the largest image"));
        if (m_image) {
            for (quint8 i = 0; i < dataLength; ++i)
                m_image[placement + i] = char(QZVDfuHexToBinConverter::readByte(data + 2 * i));
        }
        m_length = placement + dataLength;
        return true;
    }

    static bool hexDigits(const char *characters, qsizetype count)
    {
        for (qsizetype i = 0; i < count; ++i)
            if (!isHexDigit(characters[i]))
                return false;
        return true;
    }

    std::optional<quint64> refuse(const char *reason) const
    {
        qWarning("QZVDfuHexToBinConverter: record %lld %s; the file is refused", m_record, reason);
        return std::nullopt;
    }

    const QByteArray &m_text;
    char *m_image = nullptr;
    qint64 m_record = 0;
    quint64 m_base = 0;
    quint64 m_origin = 0;
    quint64 m_length = 0;
    bool m_started = false;
    bool m_ended = false;
    bool m_endOfFile = false;
};

} // namespace

quint8 QZVDfuHexToBinConverter::asciiToChar(const char *character)
{
    const char c = *character;
    if (c >= '0' && c <= '9')
        return quint8(c - '0');
    if (c >= 'A' && c <= 'F')
        return quint8(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return quint8(c - 'a' + 10);
    return 0xFF;
}

quint8 QZVDfuHexToBinConverter::readByte(const char *characters)
{
    // Two characters make one byte, high digit first: "3A" gives 0x3A.
    return quint8((asciiToChar(characters) << 4) | (asciiToChar(characters + 1) & 0x0F));
}

quint16 QZVDfuHexToBinConverter::readAddress(const char *characters)
{
    // Four characters make a big-endian 16-bit value: "1234" gives 0x1234.
    return quint16((quint16(readByte(characters)) << 8) | readByte(characters + 2));
}

quint64 QZVDfuHexToBinConverter::calculateBinLength(const QByteArray &hexText)
{
    if (hexText.isEmpty())
        return 0;
    // A refused text and a text with no data at or above 0x1000 both give 0.
    return HexWalk(hexText, nullptr).run().value_or(0);
}

std::optional<QByteArray> QZVDfuHexToBinConverter::convert(const QByteArray &hexText)
{
    if (hexText.isEmpty()) {
        qWarning("QZVDfuHexToBinConverter: the text is empty; no image");
        return std::nullopt;
    }
    const std::optional<quint64> length = HexWalk(hexText, nullptr).run();
    if (!length)
        return std::nullopt;
    // The exact size is known: one buffer, no growing.
    QByteArray image(qsizetype(*length), char(0xFF));
    if (!HexWalk(hexText, image.data()).run())
        return std::nullopt;
    // A text whose only data lies below 0x1000 gives an empty image here, not none.
    return image;
}
