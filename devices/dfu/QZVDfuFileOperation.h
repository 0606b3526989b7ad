#pragma once

#include <QByteArray>
#include <QtGlobal>

class QZVBLEDeviceManager;
class QZVDfuFileOperationDelegate;

// The Orsk packetiser: cuts a binary image into packets of `packetSize` bytes and hands them
// to the band link as BLECommandDfuWritePacket, `packetNotificationInterval` packets per
// call of writeNextPacket (the loader's packet receipt interval), reporting the fraction
// written after each packet and "all transferred" once after the last. Set the packet
// size before the image; each setDfuData starts a new transfer from packet 0.
class QZVDfuFileOperation
{
public:
    QZVBLEDeviceManager *deviceManager() const { return m_deviceManager; }
    void setDeviceManager(QZVBLEDeviceManager *deviceManager) { m_deviceManager = deviceManager; }
    QZVDfuFileOperationDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVDfuFileOperationDelegate *delegate) { m_delegate = delegate; }

    const QByteArray &dfuData() const { return m_dfuData; }
    void setDfuData(const QByteArray &dfuData);
    quint64 packetSize() const { return m_packetSize; }
    void setPacketSize(quint64 packetSize) { m_packetSize = packetSize; }
    quint64 packetNotificationInterval() const { return m_packetNotificationInterval; }
    void setPacketNotificationInterval(quint64 interval) { m_packetNotificationInterval = interval; }
    // The packets are the plain slices of the image; the Orsk screen sets NO.
    bool isPacketDataAppendIndexInfo() const { return m_isPacketDataAppendIndexInfo; }
    void setIsPacketDataAppendIndexInfo(bool append) { m_isPacketDataAppendIndexInfo = append; }

    // Packets written so far, which is also the index of the next one.
    quint64 writingPacketNumber() const { return m_writingPacketNumber; }
    quint64 numberOfPackets() const { return m_numberOfPackets; }

    // Writes the next burst; nothing when no packet is left.
    void writeNextPacket();

private:
    void setLocalWritingPacketNumber(quint64 number);

    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QZVDfuFileOperationDelegate *m_delegate = nullptr;
    QByteArray m_dfuData;
    quint64 m_packetSize = 0;
    quint64 m_packetNotificationInterval = 0;
    bool m_isPacketDataAppendIndexInfo = false;
    quint64 m_writingPacketNumber = 0;
    quint64 m_numberOfPackets = 0;
    quint64 m_dfuDataSize = 0;
    quint64 m_bytesInLastPacket = 0;
    double m_completePercent = 0;
    quint64 m_localWritingPacketNumber = 0;
};
