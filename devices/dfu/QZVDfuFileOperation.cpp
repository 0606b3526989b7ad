/*
 * Cuts a firmware image into plain slices and writes them to the band link in bursts, keeping the
 * packet counters and reporting progress to the delegate.
 */
#include "QZVDfuFileOperation.h"

#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/dfu/DfuPacketCount.h"
#include "devices/dfu/QZVDfuFileOperationDelegate.h"

#include <QDebug>

void QZVDfuFileOperation::setDfuData(const QByteArray &dfuData)
{
    m_dfuData = dfuData;
    m_completePercent = 0;
    m_writingPacketNumber = 0;
    m_localWritingPacketNumber = 0;
    if (m_packetSize == 0 && !dfuData.isEmpty())
        qWarning("QZVDfuFileOperation: no packet size; the image makes no packets");
    // For example, 1001 bytes in 20-byte packets make 51 packets with 1 byte in the last. With a
    // packet size of 0 the count is 0 and the data size stays 0.
    const DfuPacketCount count = DfuPacketCount::of(quint64(dfuData.size()), m_packetSize);
    m_dfuDataSize = count.numberOfPackets > 0 ? quint64(dfuData.size()) : 0;
    m_numberOfPackets = count.numberOfPackets;
    m_bytesInLastPacket = count.bytesInLastPacket;
}

void QZVDfuFileOperation::writeNextPacket()
{
    // One burst writes up to packetNotificationInterval packets and stops early after the last; an
    // interval of 0 writes nothing.
    for (quint64 i = 0; i < m_packetNotificationInterval; ++i) {
        if (m_localWritingPacketNumber >= m_numberOfPackets)
            return;
        const qsizetype start = qsizetype(m_writingPacketNumber * m_packetSize);
        const bool last = m_localWritingPacketNumber == m_numberOfPackets - 1;
        if (last)
            qDebug("writingLastPacket");
        const qsizetype length = qsizetype(last ? m_bytesInLastPacket : m_packetSize);
        if (m_deviceManager)
            m_deviceManager->sendDeviceCommand(BLECommandDfuWritePacket, m_dfuData.mid(start, length));
        setLocalWritingPacketNumber(m_localWritingPacketNumber + 1);
        if (last)
            return;
    }
}

void QZVDfuFileOperation::setLocalWritingPacketNumber(quint64 number)
{
    m_localWritingPacketNumber = number;
    m_writingPacketNumber = number;
    qDebug("writingPacketNumber:%ld", long(number));
    // Reaching the packet count reports all transferred instead of a fraction, so the delegate
    // never hears 1.0 as a percentage.
    if (number == m_numberOfPackets) {
        m_completePercent = 1.0;
        if (m_delegate)
            m_delegate->dfuFileOperationAllPacketsTranferred();
        return;
    }
    m_completePercent = double(number) / double(m_numberOfPackets);
    if (m_delegate)
        m_delegate->dfuFileOperationTransferPercentage(m_completePercent);
}
