#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Turns an Intel HEX text into the contiguous binary image that the Orsk firmware loader
// takes. Data from address 0x1000 on (below it lies the master boot record, which is never
// sent) is placed at its address counted from the first such byte; gaps between records
// are filled with 0xFF. The image follows an upper-address change only to the next 64 KiB
// block; a jump anywhere else ends the image there.
//
// A wrong byte would brick a band, so a text that is not a clean HEX file gives no image:
// a record without ":", a character that is not a hex digit (either letter case is a
// digit), a truncated record, a wrong checksum, a record type other than 00 to 05, an
// address record of a length other than 2 or with an offset, data going backwards or
// overlapping, or anything other than exactly one end-of-file record as the last record.
class QZVDfuHexToBinConverter
{
public:
    // The value of one hex digit, or 0xFF for a character that is not one.
    static quint8 asciiToChar(const char *character);
    // Two hex digits, the first the high nibble.
    static quint8 readByte(const char *characters);
    // Four hex digits, high byte first.
    static quint16 readAddress(const char *characters);

    // The length of the image; 0 for an invalid or empty text.
    static quint64 calculateBinLength(const QByteArray &hexText);
    // The image, or none for an invalid text.
    static std::optional<QByteArray> convert(const QByteArray &hexText);
};
