/*
 * Drives the shared device manager against a simulated Velto band in virtual time, from linking
 * through step and sleep fetches to camera, anti-lost and firmware writes. Each test adds a band
 * with addBand, links it with link, which hands the manager a paired record and waits for the
 * connected state, then sends commands and advances the clock. The pedometer recorder keeps every
 * step-completion report together with the data centre's synchronize lock at that moment, so a
 * test can check that the lock is held for each partial report and released by the final one.
 * Stored records are compared as sorted text lines.
 */
#include "VeltoTestSupport.h"

#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/device/QZVBLEDeviceManagerPedometerDelegate.h"
#include "store/datacenter/QZVDataCenter.h"
#include "support/QtPrinters.h"

namespace {

// Keeps events and lockedAtReport index-aligned: each report appends one entry to both lists.
class PedometerRecorder : public QZVBLEDeviceManagerPedometerDelegate
{
public:
    QStringList events;
    void deviceManagerRequireStepInfoComplete(bool complete) override
    {
        events << (complete ? QStringLiteral("YES") : QStringLiteral("NO"));
        lockedAtReport << QZVDataCenter::defaultCenter()->deviceSynchronizeLocked();
    }
    QList<bool> lockedAtReport;
};

using Segment = SimulatedVeltoBand::StepSegment;
using Night = SimulatedVeltoBand::SleepNight;

} // namespace

// The device manager links a simulated Velto band and fetches its records, in virtual time.
class VeltoSyncEndToEndTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        manager = QZVBLEDeviceManager::sharedManager();
        manager->setPedometerDelegate(&pedometer);
        // Runs pending start-up work in virtual time before a test starts driving the manager.
        advance(0.1);
    }

    void TearDown() override
    {
        // Some tests install a hook that returns a recorder living on the test's stack; clearing
        // it here keeps later tests from reaching a destroyed object.
        QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
        TestWorld::TearDown();
    }

    // A band of the model with three segments over two days and two nights; a small MTU
    // spreads the segments over one part each.
    void addBand(const QString &name)
    {
        band = SimulatedVeltoBand::add(SimulatedRadio::instance(), name);
        band->setMtu(80);
        band->setStepSegments({Segment{QDate(2016, 5, 8), QTime(8, 0), QTime(8, 30), 1234},
                               Segment{QDate(2016, 5, 8), QTime(23, 50), QTime(0, 10), 500},
                               Segment{QDate(2016, 5, 9), QTime(10, 0), QTime(10, 15), 300}});
        band->setSleepNights({Night{QDate(2016, 5, 8), {{1, QTime(22, 30)}, {2, QTime(23, 0)}, {0, QTime(6, 30)}}},
                              Night{QDate(2016, 5, 9), {{1, QTime(23, 10)}, {0, QTime(7, 0)}}}});
    }

    // Links the band as a user would from its record: the manager finds it by scanning.
    void link()
    {
        manager->connectDevice(pairedRecord(band));
        // Twenty virtual seconds leave room for the scan, the connection and the setup writes. The
        // ASSERT returns from link only, so the calling test keeps running after a failure.
        advance(20);
        ASSERT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateConnected);
        // The description becomes the data-source column that line() puts into expected records.
        source = manager->activeDevice()->description();
    }

    QStringList sync()
    {
        // Both lists are cleared so each call returns only its own reports.
        pedometer.events.clear();
        pedometer.lockedAtReport.clear();
        manager->sendDeviceCommand(BLECommandFetchSteps);
        // The lock must already be taken when the command returns, before any reply has been
        // processed.
        EXPECT_TRUE(QZVDataCenter::defaultCenter()->deviceSynchronizeLocked());
        advance(5);
        return pedometer.events;
    }

    QString line(const QString &prefix, const QString &feeling = QStringLiteral("-")) const
    {
        // Adds the source and night-text columns in the order storedRecordLines prints them.
        return QStringLiteral("%1 %2 %3").arg(prefix, source, feeling);
    }

    QStringList expectedSteps() const
    {
        // Day totals put the 23:50 to 00:10 segment on its start date, so 8 May has 1234 + 500 =
        // 1734 steps. Metres run at 0.65 per step, with the fraction dropped (1234 becomes 802 and
        // 1734 becomes 1127). The list is already in sorted order, to match storedRecordLines.
        return {
            "0 1 2016-05-08 - - 1734 1127 86 0 - -",
            "0 1 2016-05-09 - - 300 195 14 0 - -",
            line("0 2 2016-05-08 - - 1734 1127 86 0"),
            line("0 2 2016-05-09 - - 300 195 14 0"),
            line("2 0 2016-05-08 08:00 30 1234 802 61 0"),
            line("2 0 2016-05-08 23:50 20 500 325 24 0"),
            line("2 0 2016-05-09 10:00 15 300 195 14 0"),
        };
    }

    QZVBLEDeviceManager *manager = nullptr;
    PedometerRecorder pedometer;
    SimulatedVeltoBand *band = nullptr;
    QString source;
};

TEST_F(VeltoSyncEndToEndTest, TheBandsFirstWriteConfirmsTheLinkThenItIsSetUp)
{
    addBand(QStringLiteral("Velto 1"));
    link();
    // The battery request checked the link; the setup sent the clock and the user info.
    EXPECT_EQ(band->requestCodes(), (QList<quint8>{0x03, 0x02, 0x74}));
    EXPECT_EQ(band->clockText().left(8), QStringLiteral("20160510"));
    // The 80 is what the band answered to the battery request.
    EXPECT_EQ(manager->activeDevice()->deviceBatteryValue(), 80u);
}

TEST_F(VeltoSyncEndToEndTest, ABandThatNeverWritesBackIsNotLinked)
{
    addBand(QStringLiteral("Velto 1"));
    band->setAnswering(false);
    manager->connectDevice(pairedRecord(band));
    advance(30);
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateIdle);
    // When the band does not answer, the battery request is sent a second time and the manager
    // falls back to idle.
    EXPECT_EQ(band->requestCodes(), (QList<quint8>{0x03, 0x03}));
}

TEST_F(VeltoSyncEndToEndTest, SyncOfAModelWithoutSleepFetchesStepsOnly)
{
    addBand(QStringLiteral("Velto 1"));
    link();
    // Each of the three step parts gives a NO. The final YES comes after the lock has been
    // released.
    EXPECT_EQ(sync(), (QStringList{"NO", "NO", "NO", "YES"}));
    EXPECT_EQ(pedometer.lockedAtReport, (QList<bool>{true, true, true, false}));
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->deviceSynchronizeLocked());
    EXPECT_TRUE(QZVDataCenter::defaultCenter()->isMainViewNeedRefresh());
    // 0x80 is the sleep request that the model-four test sees.
    EXPECT_FALSE(band->requestCodes().contains(0x80));
    EXPECT_EQ(storedRecordLines(), expectedSteps());

    // The band still holds the same history: a second sync adds nothing.
    EXPECT_EQ(sync(), (QStringList{"NO", "NO", "NO", "YES"}));
    EXPECT_EQ(storedRecordLines(), expectedSteps());
}

TEST_F(VeltoSyncEndToEndTest, SyncOfModelFourFetchesStepsThenSleep)
{
    addBand(QStringLiteral("Orsk 3"));
    link();
    // The last step part turns into the sleep request; the last night ends the sync.
    EXPECT_EQ(sync(), (QStringList{"NO", "NO", "NO", "NO", "NO", "YES"}));
    // mid(3) skips the three link-time requests checked in the first test.
    EXPECT_EQ(band->requestCodes().mid(3), (QList<quint8>{0x70, 0x80}));
    QStringList expected = expectedSteps();
    // Durations are 22:30 to 06:30, which is 480 minutes, and 23:10 to 07:00, which is 470. The
    // night text is the date followed by stage|HHMM pairs.
    expected << line("6 0 2016-05-08 22:30 480 0 0 0 1", QStringLiteral("20160508|1|2230|2|2300|0|0630|"))
             << line("6 0 2016-05-09 23:10 470 0 0 0 1", QStringLiteral("20160509|1|2310|0|0700|"));
    // The sleep lines were appended after the already sorted step lines, so the list is sorted
    // again.
    expected.sort();
    EXPECT_EQ(storedRecordLines(), expected);
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->deviceSynchronizeLocked());

    EXPECT_EQ(sync(), (QStringList{"NO", "NO", "NO", "NO", "NO", "YES"}));
    EXPECT_EQ(storedRecordLines(), expected);
}

TEST_F(VeltoSyncEndToEndTest, ModelFourWithoutNightsEndsWithTheEmptySleepReply)
{
    addBand(QStringLiteral("Orsk 3"));
    band->setSleepNights({});
    link();
    // This gives one report fewer than the run with two nights.
    EXPECT_EQ(sync(), (QStringList{"NO", "NO", "NO", "NO", "YES"}));
    EXPECT_EQ(storedRecordLines(), expectedSteps());
}

TEST_F(VeltoSyncEndToEndTest, CameraRequestsInTheBackgroundAreRefusedAtOnce)
{
    VeltoHooksRecorder hooks;
    // An inactive app is the background case that the test name refers to.
    hooks.active = false;
    QZVDeviceControlVelto::setSharedRetrieveConnectManager([&hooks] { return &hooks; });
    addBand(QStringLiteral("Velto 1"));
    link();
    band->openCamera();
    band->pressShutter();
    advance(1);
    // Both requests are answered within one virtual second: the open request (0x53) first, then
    // the shutter (0x51), each with result 0x01.
    ASSERT_EQ(band->cameraResults().size(), 2);
    EXPECT_EQ(band->cameraResults().at(0).code, 0x53);
    EXPECT_EQ(band->cameraResults().at(0).result, 0x01);
    EXPECT_EQ(band->cameraResults().at(1).code, 0x51);
    EXPECT_EQ(band->cameraResults().at(1).result, 0x01);
}

TEST_F(VeltoSyncEndToEndTest, AntiLostStateAndAlarmsReachTheReconnectionManager)
{
    VeltoHooksRecorder hooks;
    QZVDeviceControlVelto::setSharedRetrieveConnectManager([&hooks] { return &hooks; });
    addBand(QStringLiteral("Orsk 3"));
    link();
    band->setAntiLostOpen(true);
    advance(1);
    manager->sendDeviceCommand(BLECommandAntiLostStatusRequest);
    advance(1);
    band->raiseAntiLostAlarm();
    advance(1);
    manager->sendDeviceCommand(BLECommandAntiLostAlarmEnd);
    advance(1);
    // The pushed change and the requested status both report YES. The alarm end sent from the
    // phone adds no hook event, but it still stops the band ringing.
    EXPECT_EQ(hooks.events, (QStringList{"antiLost YES", "antiLost YES", "alarm start"}));
    EXPECT_FALSE(band->isAntiLostAlarmRinging());
}

TEST_F(VeltoSyncEndToEndTest, FirmwarePacketsAreAssembledByTheBand)
{
    addBand(QStringLiteral("Velto 1"));
    // Each packet holds a 6-byte header plus at most 120 bytes, which is 126 bytes and stays below
    // this MTU.
    band->setMtu(185);
    link();
    // 250 bytes in chunks of 120: headers (120, 1, 3), (120, 2, 3), (10, 3, 3).
    QByteArray image;
    for (int i = 0; i < 250; ++i)
        image.append(char(i * 37));
    for (int number = 1, offset = 0; offset < image.size(); ++number, offset += 120) {
        const QByteArray chunk = image.mid(offset, 120);
        QByteArray packet;
        // Each field is two bytes, low byte first: the chunk length, the packet number counting
        // from 1, and the total of 3.
        for (int field : {int(chunk.size()), number, 3})
            packet.append(char(field & 0xFF)).append(char(field >> 8));
        manager->sendDeviceCommand(BLECommandDfuWritePacket, packet + chunk);
        advance(0.035);
    }
    advance(1);
    EXPECT_EQ(band->firmwarePacketsReceived(), 3);
    EXPECT_TRUE(band->isFirmwareComplete());
    EXPECT_EQ(band->firmwareImage(), image);
}
