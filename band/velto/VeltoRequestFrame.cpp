/*
 * Builds frames field by field: the code byte, then the chip name and the fixed version text, each
 * padded with 0xFF to its field size. Value field 1 follows, padded to four bytes, and value field
 * 2 is appended unpadded. requestFrame checks zero bytes and length before building. dfuFrame
 * appends the packet without either check.
 */
#include "VeltoRequestFrame.h"

#include "VeltoCodes.h"

#include <QDebug>

namespace {

void appendPadded(QByteArray &frame, const QByteArray &field, qsizetype minimumSize)
{
    frame.append(field);
    // A field at or over its minimum size is appended whole, with no padding.
    if (field.size() < minimumSize)
        frame.append(minimumSize - field.size(), VeltoRequestFrame::padding);
}

} // namespace

QByteArray VeltoRequestFrame::header(quint8 code, const QByteArray &chipName)
{
    QByteArray frame;
    frame.reserve(headerSize);
    frame.append(char(code));
    // A chip name longer than 20 bytes is cut to 20, so the header is always 29 bytes.
    appendPadded(frame, chipName.left(chipFieldSize), chipFieldSize);
    appendPadded(frame, QByteArrayLiteral("1000"), versionFieldSize);
    return frame;
}

std::optional<QByteArray> VeltoRequestFrame::requestFrame(quint8 code, const QByteArray &chipName,
                                                           const QByteArray &valueField1, const QByteArray &valueField2)
{
    // A zero byte would end the frame early on the band and shift the meaning of the rest.
    if (code == 0 || valueField1.contains('\0') || valueField2.contains('\0')) {
        qWarning("Velto request 0x%02x refused: a field holds a zero byte", code);
        return std::nullopt;
    }
    // Example: a 2-byte value field 1 counts as 4, so with a 10-byte field 2 the frame is 29 + 4 +
    // 10 = 43 bytes.
    const qsizetype length = headerSize + qMax<qsizetype>(valueField1.size(), valueField1MinimumSize) + valueField2.size();
    if (length > longestFrame) {
        qWarning("Velto request 0x%02x refused: %lld bytes exceed the band's %d", code, qint64(length), longestFrame);
        return std::nullopt;
    }
    QByteArray frame = header(code, chipName);
    appendPadded(frame, valueField1, valueField1MinimumSize);
    frame.append(valueField2);
    return frame;
}

QByteArray VeltoRequestFrame::dfuFrame(const QByteArray &chipName, const QByteArray &packet)
{
    return header(VeltoCommandCodeDfuPacket, chipName) + packet;
}
