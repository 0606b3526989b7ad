/*
 * Wraps each slice of a firmware image in a numbered little-endian header and writes one packet
 * per call to the band link. Each call advances the packet index and reports progress to the
 * delegate.
 */
#include "QZVDfuFileOperationVelto.h"

#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/dfu/DfuPacketCount.h"
#include "devices/dfu/QZVDfuFileOperationVeltoDelegate.h"

#include <QDebug>

namespace {

// Writes the low 16 bits, low byte first; any higher bits of `value` are dropped.
void appendUInt16LittleEndian(QByteArray &bytes, quint64 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

} // namespace

void QZVDfuFileOperationVelto::setDfuData(const QByteArray &dfuData)
{
    m_dfuData = dfuData;
    m_completePercent = 0;
    m_writingPacketNumber = 0;
    m_localWritingPacketIndex = 0;
    if (m_packetSize == 0 && !dfuData.isEmpty())
        qWarning("QZVDfuFileOperationVelto: no packet size; the image makes no packets");
    const DfuPacketCount count = DfuPacketCount::of(quint64(dfuData.size()), m_packetSize);
    m_dfuDataSize = count.numberOfPackets > 0 ? quint64(dfuData.size()) : 0;
    m_numberOfPackets = count.numberOfPackets;
    m_bytesInLastPacket = count.bytesInLastPacket;
}

void QZVDfuFileOperationVelto::writeNextPacket()
{
    const quint64 index = m_localWritingPacketIndex;
    if (index >= m_numberOfPackets)
        return;
    const bool last = index == m_numberOfPackets - 1;
    if (last)
        qDebug("writingLastPacket");
    const QByteArray chunk =
        m_dfuData.mid(qsizetype(index * m_packetSize), qsizetype(last ? m_bytesInLastPacket : m_packetSize));
    // The header is built while the index still points at this packet and is only advanced
    // afterwards, so the header's packet number is this index plus 1.
    if (m_deviceManager)
        m_deviceManager->sendDeviceCommand(BLECommandDfuWritePacket, packetDataAdditionalOperation(chunk));
    setLocalWritingPacketIndex(index + 1);
}

QByteArray QZVDfuFileOperationVelto::packetDataAdditionalOperation(const QByteArray &chunk) const
{
    QByteArray packet;
    packet.reserve(headerLength + chunk.size());
    // For a 20-byte chunk written as packet 3 of 50, the header is 14 00 03 00 32 00, followed by
    // the 20 data bytes.
    appendUInt16LittleEndian(packet, quint64(chunk.size()));
    appendUInt16LittleEndian(packet, m_localWritingPacketIndex + 1);
    appendUInt16LittleEndian(packet, m_numberOfPackets);
    packet.append(chunk);
    return packet;
}

quint16 QZVDfuFileOperationVelto::int16InnerByteExchange(quint16 value)
{
    return quint16((value << 8) | (value >> 8));
}

void QZVDfuFileOperationVelto::setLocalWritingPacketIndex(quint64 index)
{
    m_localWritingPacketIndex = index;
    m_writingPacketNumber = index + 1;
    qDebug("writingPacketNumber:%ld", long(index));
    // An index below the count reports a fraction. The index equal to the count, reached after the
    // last packet, reports all transferred instead.
    if (index < m_numberOfPackets) {
        m_completePercent = double(m_writingPacketNumber) / double(m_numberOfPackets);
        if (m_delegate)
            m_delegate->dfuFileOperationTransferPercentage(m_completePercent);
        return;
    }
    m_completePercent = 1.0;
    if (m_delegate)
        m_delegate->dfuFileOperationAllPacketsTranferred();
}
