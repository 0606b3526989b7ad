#pragma once

#include <QByteArray>
#include <QtGlobal>

class QZVBLEDeviceManager;
class QZVDfuFileOperationVeltoDelegate;

// The Velto packetiser: cuts an image into chunks of `packetSize` bytes, puts the 6-byte
// header (chunk length, packet number from 1, packet count; 16 bits each, little-endian) in
// front of each and hands one packet per call of writeNextPacket to the band link as
// BLECommandDfuWritePacket. After packet i of n it reports the fraction (i + 2) / n, and
// "all transferred" after the last. Set the packet size before the image.
class QZVDfuFileOperationVelto
{
public:
    static constexpr qsizetype headerLength = 6;

    QZVBLEDeviceManager *deviceManager() const { return m_deviceManager; }
    void setDeviceManager(QZVBLEDeviceManager *deviceManager) { m_deviceManager = deviceManager; }
    QZVDfuFileOperationVeltoDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVDfuFileOperationVeltoDelegate *delegate) { m_delegate = delegate; }

    const QByteArray &dfuData() const { return m_dfuData; }
    void setDfuData(const QByteArray &dfuData);
    quint64 packetSize() const { return m_packetSize; }
    void setPacketSize(quint64 packetSize) { m_packetSize = packetSize; }

    // The 1-based number of the next packet; 0 before the first.
    quint64 writingPacketNumber() const { return m_writingPacketNumber; }
    quint64 numberOfPackets() const { return m_numberOfPackets; }

    // Writes the next packet; nothing when no packet is left.
    void writeNextPacket();

    // The header for the next packet in front of the chunk.
    QByteArray packetDataAdditionalOperation(const QByteArray &chunk) const;
    // The value with its two bytes exchanged.
    static quint16 int16InnerByteExchange(quint16 value);

private:
    void setLocalWritingPacketIndex(quint64 index);

    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QZVDfuFileOperationVeltoDelegate *m_delegate = nullptr;
    QByteArray m_dfuData;
    quint64 m_packetSize = 0;
    quint64 m_writingPacketNumber = 0;
    quint64 m_numberOfPackets = 0;
    quint64 m_dfuDataSize = 0;
    quint64 m_bytesInLastPacket = 0;
    double m_completePercent = 0;
    quint64 m_localWritingPacketIndex = 0;
};
