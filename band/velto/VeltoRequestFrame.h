#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The bytes the phone writes to a Velto band: the command code, the chip-name field (the
// chip name padded with 0xFF to 20 bytes), the version field ("1000" padded with 0xFF to 8
// bytes), then value field 1 (padded with 0xFF to at least 4 bytes) and value field 2 as
// it is. The band reads the fields by position, so a frame keeps to what the band's
// 255-byte buffer holds and no field carries a zero byte, which the band takes for the
// frame's end.
class VeltoRequestFrame
{
public:
    static constexpr int chipFieldSize = 20;
    static constexpr int versionFieldSize = 8;
    static constexpr int headerSize = 1 + chipFieldSize + versionFieldSize; // 29
    static constexpr int valueField1MinimumSize = 4;
    static constexpr int longestFrame = 255;
    static constexpr char padding = char(0xFF);

    VeltoRequestFrame() = delete;

    // The 29 bytes in front of every frame.
    static QByteArray header(quint8 code, const QByteArray &chipName);

    // A request frame; nothing (with a log line) when a field holds a zero byte or the
    // frame would be longer than 255 bytes.
    static std::optional<QByteArray> requestFrame(quint8 code, const QByteArray &chipName,
                                                  const QByteArray &valueField1, const QByteArray &valueField2);

    // A firmware packet frame: the header with code 0x06 and the packet bytes unchanged.
    static QByteArray dfuFrame(const QByteArray &chipName, const QByteArray &packet);
};
