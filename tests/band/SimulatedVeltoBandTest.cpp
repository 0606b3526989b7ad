/*
 * Checks that the simulated band catalogue builds SimulatedVeltoBand peers from Velto-family model
 * names. It also checks that one such band, linked through the shared device manager, syncs a week
 * of records into the data center. The first test inspects the built bands directly. The second
 * connects one band, asks for steps and counts the stored record lines by their prefix.
 */
#include "VeltoTestSupport.h"

#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "peers/SimulatedBandCatalogue.h"
#include "store/datacenter/QZVDataCenter.h"
#include "support/QtPrinters.h"

class SimulatedVeltoBandTest : public TestWorld
{
};

TEST_F(SimulatedVeltoBandTest, TheCatalogueMakesVeltoBandsOfVeltoModelNames)
{
    const QList<SimulatedBand *> bands = SimulatedBandCatalogue::addBands(
        {QStringLiteral("Velto 1"), QStringLiteral("zolt5"), QStringLiteral("ORSK 3SE"), QStringLiteral("K-Loop"),
         QStringLiteral("Velto 9")});
    ASSERT_EQ(bands.size(), 5);
    for (int i = 0; i < 3; ++i) {
        auto *velto = qobject_cast<SimulatedVeltoBand *>(bands.at(i));
        ASSERT_NE(velto, nullptr) << i;
        EXPECT_TRUE(velto->offersService(BleUuid(0x1802)));
        EXPECT_TRUE(velto->advertisedServiceUuids().contains(BleUuid(0x1802)));
        // 7 × 6 = 42 segments, the same count of "2 0" lines the whole-week sync expects to be
        // stored.
        EXPECT_EQ(velto->stepSegments().size(), 7 * 6);
    }
    // The lower-case "zolt5" still gets the chip name that VeltoRequestsTest expects for a Zolt5.
    EXPECT_EQ(qobject_cast<SimulatedVeltoBand *>(bands.at(1))->chipName(), QStringLiteral("MT2502_11C_W1418"));
    EXPECT_EQ(qobject_cast<SimulatedVeltoBand *>(bands.at(3)), nullptr); // an Orsk model
    EXPECT_EQ(qobject_cast<SimulatedVeltoBand *>(bands.at(4)), nullptr); // no model
}

TEST_F(SimulatedVeltoBandTest, ACatalogueBandSyncsItsWholeWeek)
{
    SimulatedVeltoBand *band =
        qobject_cast<SimulatedVeltoBand *>(SimulatedBandCatalogue::addBands({QStringLiteral("Orsk 3")}).value(0));
    ASSERT_NE(band, nullptr);
    QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
    advance(0.1); // Bluetooth comes on
    manager->connectDevice(pairedRecord(band));
    // Twenty virtual seconds let the connection complete before its state is checked.
    advance(20);
    ASSERT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateConnected);
    manager->sendDeviceCommand(BLECommandFetchSteps);
    advance(10);
    // An unlocked sync ten seconds after the fetch shows the transfer ran to its end.
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->deviceSynchronizeLocked());

    // 42 segments over several parts, the seven day totals in the last, then seven nights.
    const QStringList lines = storedRecordLines();
    EXPECT_EQ(lines.filter(QRegularExpression("^2 0 ")).size(), 42);
    EXPECT_EQ(lines.filter(QRegularExpression("^0 2 ")).size(), 7);
    EXPECT_EQ(lines.filter(QRegularExpression("^6 0 ")).size(), 7);
    EXPECT_TRUE(lines.filter(QRegularExpression("^0 2 2016-05-09 ")).size() == 1); // yesterday
    // The current virtual day has no day total, so the stored totals run up to yesterday.
    EXPECT_TRUE(lines.filter(QRegularExpression("^0 2 2016-05-10 ")).isEmpty());
}
