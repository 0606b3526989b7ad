/*
 * Tests the two firmware packetisers against simulated bands. QZVDfuFileOperation (the orsk
 * member) slices the image into bare packets sent in bursts set by the receipt interval, and the
 * Velto operation puts a header before each packet's data. ProgressLog takes both delegates'
 * reports, keeping the fractions and the count of end reports. Each test sets the data with
 * setDfuData, attaches the shared device manager and calls writeNextPacket, advancing simulated
 * time so that the writes reach the band before they are checked.
 */
#include "DfuWorld.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "devices/dfu/QZVDfuFileOperation.h"
#include "devices/dfu/QZVDfuFileOperationDelegate.h"
#include "devices/dfu/QZVDfuFileOperationVelto.h"
#include "devices/dfu/QZVDfuFileOperationVeltoDelegate.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"

namespace {

// A fixed byte pattern, so the joined writes can be compared with the source.
QByteArray image(int length)
{
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char((i * 37 + 5) & 0xFF));
    return bytes;
}

// What a packetiser reported: "all" for the end, else the fraction.
class ProgressLog : public QZVDfuFileOperationDelegate, public QZVDfuFileOperationVeltoDelegate
{
public:
    QList<double> fractions;
    // Counts end reports, so a second end report would show as 2.
    int allTransferred = 0;
    void dfuFileOperationTransferPercentage(double fraction) override { fractions.append(fraction); }
    void dfuFileOperationAllPacketsTranferred() override { ++allTransferred; }
};

QList<qsizetype> sizes(const QList<QByteArray> &packets)
{
    QList<qsizetype> result;
    for (const QByteArray &packet : packets)
        result.append(packet.size());
    return result;
}

} // namespace

class DfuPacketiserTest : public DfuWorld
{
protected:
    void SetUp() override
    {
        DfuWorld::SetUp();
        orsk.setDelegate(&progress);
        // Orsk uses 20-byte packets with 10 packets per burst, and Velto uses 120 data bytes per
        // packet.
        orsk.setPacketSize(20);
        orsk.setPacketNotificationInterval(10);
        velto.setDelegate(&progress);
        velto.setPacketSize(120);
    }

    ProgressLog progress;
    QZVDfuFileOperation orsk;
    QZVDfuFileOperationVelto velto;
};

TEST_F(DfuPacketiserTest, OrskPacketsAreSlicesOfTheImageOnThePacketCharacteristic)
{
    addOrskBand();
    ASSERT_TRUE(linkLoader());
    orsk.setDeviceManager(QZVBLEDeviceManager::sharedManager());
    struct Case {
        int length;
        QList<qsizetype> packets;
    };
    // The packet count is the length divided by 20, rounded up, so 41 gives 20, 20 and 1; an empty
    // image gives no packets and no end report.
    const Case cases[] = {{41, {20, 20, 1}}, {40, {20, 20}}, {14, {14}}, {0, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        orskBand->clearExchange();
        // The log is reset per case so its counts belong to this image alone.
        progress = ProgressLog();
        const QByteArray data = image(c.length);
        orsk.setDfuData(data);
        EXPECT_EQ(orsk.numberOfPackets(), quint64(c.packets.size()));
        // One call is enough here, because each case has at most 3 packets, which fits in one
        // 10-packet burst.
        orsk.writeNextPacket();
        advance(0.5);
        const QList<QByteArray> written = packetWrites();
        EXPECT_EQ(sizes(written), c.packets);
        EXPECT_EQ(written.join(), data);
        EXPECT_EQ(progress.allTransferred, c.packets.isEmpty() ? 0 : 1);
    }
}

TEST_F(DfuPacketiserTest, OrskBurstsFollowTheReceiptInterval)
{
    addOrskBand();
    ASSERT_TRUE(linkLoader());
    orsk.setDeviceManager(QZVBLEDeviceManager::sharedManager());
    // 453 bytes make 22 full packets and a last one of 13, so 23 packets in all.
    const QByteArray data = image(23 * 20 - 7);
    orsk.setDfuData(data);
    ASSERT_EQ(orsk.numberOfPackets(), 23u);
    orskBand->clearExchange();

    // Each call sends up to 10 packets: first 10, then 20, then the remaining 3, and a fourth call
    // sends nothing more.
    const quint64 after[] = {10, 20, 23, 23};
    qsizetype written = 0;
    for (quint64 expected : after) {
        orsk.writeNextPacket();
        advance(0.2);
        EXPECT_EQ(orsk.writingPacketNumber(), expected);
        EXPECT_EQ(quint64(packetWrites().size()), expected);
        written = packetWrites().size();
    }
    EXPECT_EQ(packetWrites().join(), data);
    EXPECT_EQ(written, 23);
    // One fraction after each packet but the last, then "all transferred" once.
    ASSERT_EQ(progress.fractions.size(), 22);
    for (int k = 1; k <= 22; ++k)
        EXPECT_DOUBLE_EQ(progress.fractions.at(k - 1), double(k) / 23);
    EXPECT_EQ(progress.allTransferred, 1);

    // A new image starts again from packet 0.
    orsk.setDfuData(image(30));
    EXPECT_EQ(orsk.writingPacketNumber(), 0u);
    EXPECT_EQ(orsk.numberOfPackets(), 2u);
}

TEST_F(DfuPacketiserTest, VeltoPacketsCarryTheirHeader)
{
    const QByteArray data = image(250);
    velto.setDfuData(data);
    ASSERT_EQ(velto.numberOfPackets(), 3u);
    EXPECT_EQ(velto.writingPacketNumber(), 0u);
    // The first 6 bytes hold the data length, the packet number and the packet count as 16-bit
    // little-endian values, which are 120, 1 and 3 for the first packet.
    EXPECT_EQ(velto.packetDataAdditionalOperation(data.left(120)).left(6).toHex(), "780001000300");
    EXPECT_EQ(QZVDfuFileOperationVelto::int16InnerByteExchange(0x1234), 0x3412);

    // The band assembles the packets by their headers: (120, 1, 3), (120, 2, 3), (10, 3, 3).
    auto *band = static_cast<SimulatedVeltoBand *>(addBand(QStringLiteral("Velto 1")));
    pairBand(band, true);
    ASSERT_TRUE(linkCurrentBand());
    velto.setDeviceManager(QZVBLEDeviceManager::sharedManager());
    // Four calls for three packets: the last call moves the packet number to 4 without a fourth
    // packet arriving.
    for (int i = 0; i < 4; ++i) {
        velto.writeNextPacket();
        advance(0.2);
    }
    EXPECT_EQ(band->firmwarePacketsReceived(), 3);
    EXPECT_TRUE(band->isFirmwareComplete());
    EXPECT_EQ(band->firmwareImage(), data);
    EXPECT_EQ(velto.writingPacketNumber(), 4u);
    ASSERT_EQ(progress.fractions.size(), 2);
    EXPECT_DOUBLE_EQ(progress.fractions.at(0), 2.0 / 3);
    EXPECT_DOUBLE_EQ(progress.fractions.at(1), 1.0);
    EXPECT_EQ(progress.allTransferred, 1);
}

TEST_F(DfuPacketiserTest, EmptyImagesSendNothing)
{
    auto *band = static_cast<SimulatedVeltoBand *>(addBand(QStringLiteral("Velto 1")));
    pairBand(band, true);
    ASSERT_TRUE(linkCurrentBand());
    velto.setDeviceManager(QZVBLEDeviceManager::sharedManager());
    orsk.setDeviceManager(QZVBLEDeviceManager::sharedManager());
    velto.setDfuData(QByteArray());
    orsk.setDfuData(QByteArray());
    velto.writeNextPacket();
    orsk.writeNextPacket();
    advance(0.5);
    EXPECT_EQ(band->firmwarePacketsReceived(), 0);
    EXPECT_EQ(velto.numberOfPackets(), 0u);
    EXPECT_TRUE(progress.fractions.isEmpty());
    EXPECT_EQ(progress.allTransferred, 0);

    // Without a packet size an image makes no packets (no division by zero).
    QZVDfuFileOperation unsized;
    unsized.setDfuData(image(40));
    EXPECT_EQ(unsized.numberOfPackets(), 0u);
}
