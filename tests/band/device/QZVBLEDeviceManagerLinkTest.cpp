/*
 * Tests how the device manager finds, links, sets up and loses a band on the simulated radio. Each
 * test drives simulated time with advance, then checks the manager's state, the commands each
 * family control and band received, and the ordered reports in the shared log. The cases cover
 * setup order per family and connection mode, the Velto link check by battery request and its
 * eight-second time-out, and retry counting. They also cover the fifteen-second search and connect
 * time-outs, user scans, drops and power loss, and absent or deleted observers.
 */
#include "DeviceManagerWorld.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLECommand.h"
#include "peers/ScriptedBand.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "store/datacenter/QZVDataCenter.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QObject>

using QZVBLEDeviceManagerLinkTest = DeviceManagerWorld;

namespace {

// Alarm records stored before linking, and the command 7 text each one must become, index by
// index.
const QStringList storedAlarms{"0,06:00,0,0,0,0,0,0,0,0,0,0", "1,07:30,1,0,1,1,1,1,1,1,1,1",
                               "2,22:00,1,1,0,0,1,0,0,0,0,0"};
const QStringList alarmCommands{"7 0600|000|0|0000000|", "7 0730|101|1|1111111|", "7 2200|211|0|0100000|"};

} // namespace

TEST_F(QZVBLEDeviceManagerLinkTest, ScriptedBandLinksGetsItsSetupAndSyncs)
{
    storeAlarms(storedAlarms, localTime(2016, 5, 9));
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    const QZVBLEDeviceInfoPtr record = pairedRecord(band);

    manager->connectDevice(record);
    // A record without a peripheral makes the manager start by searching for the remembered band.
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateScanningForConnection);
    advance(5);

    ASSERT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateConnected);
    EXPECT_EQ(manager->activeDevice(), record);
    EXPECT_EQ(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo(), record);
    // Setup order is command 1, the three alarms, then command 4, sent by the reconnection double
    // on its autoSync report.
    EXPECT_EQ(orsk->commands, QStringList{"1"} + alarmCommands + QStringList{"4"});
    EXPECT_EQ(wireCommands(band), QStringLiteral("1 7 7 7 4"));
    // The reconnection delegate hears of success before the screen does. The two fetch replies, S0
    // and S1, each produce a syncEnd report and a steps report, first with 0 and then with 1.
    EXPECT_EQ(take(), (QStringList{"reconnect: succeed Orsk 1", "screen: succeed Orsk 1", "reconnect: autoSync Orsk 1",
                                   "reconnect: antiLost", "reconnect: syncEnd 0", "screen: steps 0",
                                   "reconnect: syncEnd 1", "screen: steps 1"}));
    // The lock was held when command 4 reached the band and is released once the second reply ends
    // the fetch.
    EXPECT_EQ(lockedAtFetch, QList<bool>{true});
    EXPECT_FALSE(locked());
    EXPECT_TRUE(QZVDataCenter::defaultCenter()->isMainViewNeedRefresh());
    // The manual flag is reset once setup has run.
    EXPECT_FALSE(manager->isManualConnect());
}

struct PostConnectCase {
    const char *band;
    bool manual;
    const char *wire; // what the band receives, in order
    bool reconnectHearsSuccess;
};

class PostConnectOrder : public DeviceManagerWorld, public ::testing::WithParamInterface<PostConnectCase>
{
};

TEST_P(PostConnectOrder, CommandsReachTheBandInFamilyOrder)
{
    const PostConnectCase &c = GetParam();
    storeAlarms(storedAlarms, localTime(2016, 5, 9));
    SimulatedBand *band = addBand(QString::fromLatin1(c.band));
    // The extra five seconds let any command sent late in setup reach the band before the
    // comparison.
    ASSERT_TRUE(link(band, c.manual));
    advance(5);
    EXPECT_EQ(wireCommands(band), QString::fromLatin1(c.wire));
    const QStringList events = take();
    EXPECT_EQ(events.contains(QStringLiteral("reconnect: succeed %1").arg(c.band)), c.reconnectHearsSuccess);
    // Alarms go out before anyone hears of the link; the anti-loss request comes last.
    EXPECT_LT(events.indexOf(QStringLiteral("screen: succeed %1").arg(c.band)),
              events.indexOf(QStringLiteral("reconnect: antiLost")));
    EXPECT_TRUE(events.contains(QStringLiteral("reconnect: autoSync %1").arg(c.band)));
    EXPECT_FALSE(manager->isManualConnect());
}

void PrintTo(const PostConnectCase &c, std::ostream *out)
{
    *out << c.band << (c.manual ? " manual" : " automatic");
}

// Manual Orsk links begin with command 2 and Velto links with battery request 3. Only automatic
// links tell the reconnection delegate of success.
INSTANTIATE_TEST_SUITE_P(Families, PostConnectOrder,
                         ::testing::Values(PostConnectCase{"Orsk 1", false, "1 7 7 7 4", true},
                                           PostConnectCase{"Orsk 2", true, "2 1 7 7 7 4", false},
                                           PostConnectCase{"Velto 1", false, "3 1 7 7 7 4", true},
                                           PostConnectCase{"Velto 1", true, "3 1 7 7 7 4", false}));

TEST_F(QZVBLEDeviceManagerLinkTest, ManualOrskLinkWaitsTwoSecondsAfterConfirmation)
{
    reconnect.syncOnLink = false;
    SimulatedBand *band = addBand(QStringLiteral("Orsk 2"));
    manager->setIsManualConnect(true);
    manager->connectDevice(pairedRecord(band));
    // Steps in 10 ms slices until confirmation command 2 is sent, so the wait below is measured
    // from it.
    while (orsk->commands.isEmpty())
        advance(0.01);
    EXPECT_EQ(orsk->takeCommands(), QStringList{"2"});
    // Nothing arrives within 1.95 s and command 1 arrives by 2.05 s, which brackets a two-second
    // wait.
    advance(1.95);
    EXPECT_TRUE(orsk->commands.isEmpty());
    advance(0.1);
    EXPECT_EQ(orsk->commands, QStringList{"1"});
}

TEST_F(QZVBLEDeviceManagerLinkTest, ManualOrskLinkDroppedDuringTheWaitIsNotSetUp)
{
    SimulatedBand *band = addBand(QStringLiteral("Orsk 2"));
    manager->setIsManualConnect(true);
    manager->connectDevice(pairedRecord(band));
    while (orsk->commands.isEmpty())
        advance(0.01);
    // Dropping the link within the wait stops setup. Only the screen hears of it, because the link
    // was manual.
    band->dropLink();
    advance(3);
    EXPECT_EQ(orsk->commands, QStringList{"2"});
    EXPECT_EQ(take(), QStringList{"screen: disconnect Orsk 2"});
}

TEST_F(QZVBLEDeviceManagerLinkTest, VeltoLinkIsConfirmedByTheFirstWriteAndSetUpTwoSecondsLater)
{
    reconnect.syncOnLink = false;
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    manager->connectDevice(pairedRecord(band));
    while (manager->deviceManagerState() != BLEDeviceManagerStateConnected)
        advance(0.01);
    const double confirmed = Clock::now();
    // The battery reply that confirmed the link is also parsed as a reply.
    EXPECT_EQ(take(), QStringList{"screen: battery 87"});
    EXPECT_EQ(velto->commands, QStringList{"3"});
    advance(1.95);
    EXPECT_EQ(velto->commands, QStringList{"3"});
    // Polls until command 1 follows; it must come 2 s ± 0.02 s after confirmation.
    while (velto->commands.size() == 1)
        advance(0.01);
    EXPECT_NEAR(Clock::now() - confirmed, 2.0, 0.02);
    EXPECT_EQ(velto->commands, (QStringList{"3", "1"}));
}

TEST_F(QZVBLEDeviceManagerLinkTest, SilentVeltoBandGetsTwoBatteryRequestsAndFailsAfterEightSeconds)
{
    // With no answers the band never replies, so the link check is never confirmed.
    answers.clear();
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    manager->connectDevice(pairedRecord(band));
    advance(20);
    // The two battery requests are 4 s apart, and the attempt fails well before the 20 s pass.
    ASSERT_EQ(batteryRequestTimes.size(), 2);
    EXPECT_NEAR(batteryRequestTimes[1] - batteryRequestTimes[0], 4.0, 0.001);
    // The failure goes to the reconnection delegate before the screen. The manager returns to Idle
    // with no active device, and the band is left unlinked.
    EXPECT_EQ(take(), (QStringList{"reconnect: failed Velto 1", "screen: failed Velto 1"}));
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateIdle);
    EXPECT_EQ(manager->activeDevice(), nullptr);
    EXPECT_FALSE(band->isLinked());
}

TEST_F(QZVBLEDeviceManagerLinkTest, SilentVeltoBandFailsExactlyEightSecondsAfterTheFirstRequest)
{
    answers.clear();
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    manager->connectDevice(pairedRecord(band));
    while (batteryRequestTimes.isEmpty())
        advance(0.01);
    const double firstRequest = batteryRequestTimes[0];
    while (!log.contains(QStringLiteral("screen: failed Velto 1")))
        advance(0.01);
    // The request reached the band one radio latency after it was sent.
    EXPECT_NEAR(Clock::now() - startTime - firstRequest, 8.0 - radio->latency(), 0.02);
}

TEST_F(QZVBLEDeviceManagerLinkTest, VeltoBandDroppingDuringTheConfirmationDelayIsNotSetUp)
{
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    manager->connectDevice(pairedRecord(band));
    while (manager->deviceManagerState() != BLEDeviceManagerStateConnected)
        advance(0.01);
    band->dropLink();
    advance(3);
    // Only the battery request went out; setup never started after the drop.
    EXPECT_EQ(velto->commands, QStringList{"3"});
    // On an automatic link, the screen and then the reconnection delegate hear of the disconnect.
    EXPECT_EQ(take(), (QStringList{"screen: battery 87", "screen: disconnect Velto 1", "reconnect: disconnect Velto 1"}));
}

TEST_F(QZVBLEDeviceManagerLinkTest, ThirtyFailedTriesGiveOneFailureReport)
{
    LogCapture capture;
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    // 100 failures are more than the tries allow, so the attempt runs out.
    band->setConnectFailures(100);
    manager->connectDevice(pairedRecord(band));
    advance(30);
    EXPECT_EQ(take(), (QStringList{"reconnect: failed Orsk 1", "screen: failed Orsk 1"}));
    // Exactly 31 retrieveToConnect lines are logged, among them the values 1 and 0, with a single
    // failure report per delegate.
    EXPECT_EQ(capture.count(QStringLiteral("retrieveToConnect:")), 31);
    EXPECT_TRUE(capture.contains(QStringLiteral("retrieveToConnect:1")));
    EXPECT_TRUE(capture.contains(QStringLiteral("retrieveToConnect:0")));

    // Twenty-nine failures leave the thirtieth try to succeed.
    band->setConnectFailures(29);
    EXPECT_TRUE(link(band));
}

TEST_F(QZVBLEDeviceManagerLinkTest, LinkDropDuringConnectingUsesOneTry)
{
    LogCapture capture;
    answers.clear();
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    manager->connectDevice(pairedRecord(band));
    while (batteryRequestTimes.isEmpty())
        advance(0.01);
    // The new answers apply to the next battery request, because the band reads them at each
    // write.
    answers = {{3, {"B60"}}};
    band->dropLink();
    advance(0.02);
    // The drop costs one try, seen as the value 29, and leaves the manager Connecting for the next
    // try.
    EXPECT_TRUE(capture.contains(QStringLiteral("retrieveToConnect:29")));
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateConnecting);
    // The next try links again and runs a link check of its own.
    advance(2);
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateConnected);
    // The second try sends its own battery request and is confirmed by the B60 reply.
    EXPECT_EQ(batteryRequestTimes.size(), 2);
    EXPECT_EQ(take(), QStringList{"screen: battery 60"});
}

TEST_F(QZVBLEDeviceManagerLinkTest, CentralTimeOutEndsTheAttemptAtOnce)
{
    LogCapture capture;
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    // A one-second user scan yields a discovered record that holds the band's peripheral.
    manager->startScanDevices();
    advance(1);
    manager->cancelScanDevices();
    ASSERT_EQ(screen.discovered.size(), 1);
    band->setInRange(false);
    take();

    // The discovered record connects with a single try, because the band is out of range; the
    // failure comes between 14.5 and 15.5 s.
    manager->connectDevice(screen.discovered.first());
    advance(14.5);
    EXPECT_TRUE(take().isEmpty());
    advance(1);
    EXPECT_EQ(take(), (QStringList{"reconnect: failed Orsk 1", "screen: failed Orsk 1"}));
    EXPECT_EQ(capture.count(QStringLiteral("retrieveToConnect:")), 1);
}

TEST_F(QZVBLEDeviceManagerLinkTest, RememberedBandNotFoundFailsAfterFifteenSeconds)
{
    LogCapture capture;
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(QStringLiteral("Velto 3"));
    // No band carries this UUID, so the search can only time out.
    record->setDeviceUUID(QStringLiteral("6E1C2B4A-0000-4000-8000-000000000001"));
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
    manager->connectDevice(record);
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateScanningForConnection);
    addBand(QStringLiteral("Orsk 1")); // another band in the air is ignored
    advance(14.9);
    EXPECT_TRUE(take().isEmpty());
    // The failure comes between 14.9 and 15.1 s, and the search logs its completion with 0.
    advance(0.2);
    EXPECT_EQ(take(), (QStringList{"reconnect: failed Velto 3", "screen: failed Velto 3"}));
    EXPECT_TRUE(capture.contains(QStringLiteral("scanPeripheralForConnectionComplete:0")));
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateIdle);
}

TEST_F(QZVBLEDeviceManagerLinkTest, ConnectingNothingDoesNothing)
{
    // A null record leaves the manager Idle, with no reports and no later time-out.
    manager->connectDevice(nullptr);
    advance(20);
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateIdle);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(QZVBLEDeviceManagerLinkTest, BandAlreadyLinkedFailsAtOnce)
{
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    ASSERT_TRUE(link(band));
    take();
    const QZVBLEDeviceInfoPtr linked = manager->activeDevice();
    // Asking for the device that is already active fails at once, with no time advanced, and
    // leaves the manager Idle.
    manager->connectDevice(linked);
    EXPECT_EQ(take(), (QStringList{"reconnect: failed Orsk 1", "screen: failed Orsk 1"}));
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateIdle);
}

TEST_F(QZVBLEDeviceManagerLinkTest, UserScanReportsDiscoveriesAndItsWindow)
{
    addBand(QStringLiteral("Velto 1"));
    manager->startScanDevices();
    // The start report and the discovery both come within the first second.
    advance(1);
    EXPECT_EQ(take(), (QStringList{"screen: startScan", "screen: discover Velto 1"}));
    // The stopScan report comes by 60.5 s.
    advance(59.5);
    EXPECT_EQ(take(), QStringList{"screen: stopScan"});
    // The radio scan goes on after the window until it is cancelled.
    addBand(QStringLiteral("Orsk 3"));
    advance(1);
    EXPECT_EQ(take(), QStringList{"screen: discover Orsk 3"});
    manager->cancelScanDevices();
    // After cancelling, a newly added band is not reported.
    addBand(QStringLiteral("N7"));
    advance(1);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(QZVBLEDeviceManagerLinkTest, BandsLinkedToThePhoneAreReportedAsDiscoveries)
{
    // A band offering only the Orsk command service.
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    // The band is rebuilt to offer only the command service with a writable command point, and is
    // marked as linked to the phone system.
    band->clearServices();
    band->addService(ScriptedBand::commandService);
    band->addCharacteristic(ScriptedBand::commandService, ScriptedBand::commandPoint, BleProperty::Write);
    band->setLinkedToSystem(true);
    addBand(QStringLiteral("Velto 1")); // only advertising: not reported here
    // The discovery is reported at once, without advancing time.
    manager->requestConnectedDevicesForScan();
    EXPECT_EQ(take(), QStringList{"screen: discover Orsk 1"});
}

TEST_F(QZVBLEDeviceManagerLinkTest, DropWhileLinkedEndsTheLinkAndTheFetch)
{
    // With no replies to command 4, the fetch holds the lock until the link ends.
    answers.remove(4); // the fetch never ends by itself
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    ASSERT_TRUE(link(band));
    take();
    EXPECT_TRUE(locked());
    band->dropLink();
    advance(1);
    // On an automatic link the screen hears first, then the reconnection delegate; the lock is
    // released with the drop.
    EXPECT_EQ(take(), (QStringList{"screen: disconnect Orsk 1", "reconnect: disconnect Orsk 1"}));
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateIdle);
    EXPECT_EQ(manager->activeDevice(), nullptr);
    EXPECT_FALSE(locked());
}

TEST_F(QZVBLEDeviceManagerLinkTest, DropOfAManualLinkIsNotToldToTheReconnectionManager)
{
    SimulatedBand *band = addBand(QStringLiteral("Velto 3"));
    manager->setIsManualConnect(true);
    manager->connectDevice(pairedRecord(band));
    // A Velto link reaches Connected before setup, which starts two seconds later, so the drop
    // falls inside that wait.
    while (manager->deviceManagerState() != BLEDeviceManagerStateConnected)
        advance(0.01);
    take();
    band->dropLink();
    advance(1);
    // The link had not finished its setup: the manual flag still holds.
    EXPECT_EQ(take(), QStringList{"screen: disconnect Velto 3"});
}

TEST_F(QZVBLEDeviceManagerLinkTest, PowerLossClearsTheLinkSilentlyAndEndsTheFetch)
{
    answers.remove(4);
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    ASSERT_TRUE(link(band));
    take();
    // Power-off brings only state reports and no disconnect lines, yet it still clears the link
    // and releases the lock.
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(20);
    EXPECT_EQ(take(), (QStringList{"screen: state 4", "reconnect: state 4"}));
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateIdle);
    EXPECT_EQ(manager->activeDevice(), nullptr);
    // centralState returns the same number that the state reports log.
    EXPECT_EQ(manager->centralState(), 4);
    EXPECT_FALSE(locked());
}

class LinkCheckInterrupted : public DeviceManagerWorld, public ::testing::WithParamInterface<bool>
{
};

// Dropping a link attempt or losing power during the link check leaves no time-out behind
// that could fail the next attempt.
TEST_P(LinkCheckInterrupted, NoStaleFailureLater)
{
    // true cuts power for half a second; false disconnects the attempt through the manager.
    const bool powerLoss = GetParam();
    answers.clear();
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    manager->connectDevice(pairedRecord(band));
    while (batteryRequestTimes.isEmpty())
        advance(0.01);
    if (powerLoss) {
        radio->setPhoneState(BleManagerState::PoweredOff);
        advance(0.5);
        radio->setPhoneState(BleManagerState::PoweredOn);
    } else {
        manager->disconnectActiveDevice();
    }
    // Ten seconds pass, beyond the eight at which the interrupted check would have failed.
    advance(10);
    for (const QString &event : take())
        EXPECT_FALSE(event.contains(QStringLiteral("failed"))) << event.toStdString();

    // A new attempt with a band that answers is not torn down by the old check.
    answers = {{3, {"B60"}}};
    ASSERT_TRUE(link(band));
    // Another ten seconds would cover an eight-second time-out left over from the first attempt.
    advance(10);
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateConnected);
    for (const QString &event : take())
        EXPECT_FALSE(event.contains(QStringLiteral("failed"))) << event.toStdString();
}

INSTANTIATE_TEST_SUITE_P(DisconnectOrPowerLoss, LinkCheckInterrupted, ::testing::Bool());

TEST_F(QZVBLEDeviceManagerLinkTest, DisconnectReportOfAnotherPeripheralChangesNothing)
{
    SimulatedBand *other = addBand(QStringLiteral("Velto 3"));
    Q_UNUSED(other);
    manager->startScanDevices();
    advance(1);
    manager->cancelScanDevices();
    ASSERT_EQ(screen.discovered.size(), 1);
    // Keeps another band's peripheral, to report a disconnect that is not the active one.
    const BlePeripheralPtr otherPeripheral = screen.discovered.first()->peripheral();

    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    ASSERT_TRUE(link(band));
    take();
    // Calls the central callback directly with the foreign peripheral.
    manager->centralManagerDidDisconnectPeripheral(otherPeripheral);
    EXPECT_EQ(manager->deviceManagerState(), BLEDeviceManagerStateConnected);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(QZVBLEDeviceManagerLinkTest, CommandsPassOnlyWhileLinked)
{
    reconnect.syncOnLink = false;
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    // Before any link these commands are ignored, and the fetch does not take the lock.
    manager->sendDeviceCommand(BLECommandReadFirmware);
    manager->sendDeviceCommand(BLECommandFetchSteps);
    EXPECT_FALSE(locked());
    manager->connectDevice(pairedRecord(band));
    manager->sendDeviceCommand(BLECommandReadFirmware);
    // While the attempt runs, an inquiry gives an invalid result.
    EXPECT_FALSE(manager->inquireDeviceStatusWithCommand(BLECommandReadFirmware).isValid());
    advance(5);
    // Drops the setup commands so only the firmware read, recorded as 5, remains.
    orsk->takeCommands();
    manager->sendDeviceCommand(BLECommandReadFirmware);
    EXPECT_EQ(orsk->commands, QStringList{"5"});
}

TEST_F(QZVBLEDeviceManagerLinkTest, BandInItsFirmwareLoaderGetsOnlyTheLinkSetup)
{
    storeAlarms(storedAlarms, localTime(2016, 5, 9));
    reconnect.syncOnLink = false;
    // The scripted control reports the band as being in its firmware loader.
    orsk->bandInLoader = true;
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    ASSERT_TRUE(link(band));
    // Only command 1 goes out; the alarms stored above are not sent.
    EXPECT_EQ(orsk->commands, QStringList{"1"});
    EXPECT_TRUE(manager->isInDfuMode());
    EXPECT_TRUE(manager->isOrskDfuVersionExist());
    band->dropLink();
    advance(1);
    // Dropping the link clears the DFU mode flag.
    EXPECT_FALSE(manager->isInDfuMode());
}

TEST_F(QZVBLEDeviceManagerLinkTest, WithoutObserversEverythingStillRuns)
{
    manager->setConnectDelegate(nullptr);
    manager->setPedometerDelegate(nullptr);
    manager->setBatteryDelegate(nullptr);
    manager->setRetrieveConnectDelegate(nullptr);
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    ASSERT_TRUE(link(band));
    // The fetch still ends and releases the lock with no pedometer delegate. The device info, DFU
    // and camera delegates stay set but log nothing here.
    manager->sendDeviceCommand(BLECommandFetchSteps);
    advance(1);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(QZVBLEDeviceManagerLinkTest, ScreenThatWentAwayIsNotCalled)
{
    struct Screen : QObject, QZVBLEDeviceManagerConnectDelegate {
    };
    auto *gone = new Screen;
    manager->setConnectDelegate(gone);
    EXPECT_EQ(manager->connectDelegate(), gone);
    delete gone;
    // After deletion the manager reports no connect delegate, and the link then completes without
    // calling it.
    EXPECT_EQ(manager->connectDelegate(), nullptr);
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    EXPECT_TRUE(link(band));
}

TEST_F(QZVBLEDeviceManagerLinkTest, ReconnectionManagerIsCreatedThroughItsRegisteredInstance)
{
    ReconnectRecorder shared(log);
    // A null retrieve delegate falls back to the instance returned by the registered function;
    // once that function is empty, the delegate stays null.
    QZVBLEDeviceManager::setSharedRetrieveConnectDelegate([&shared] { return &shared; });
    manager->setRetrieveConnectDelegate(nullptr);
    EXPECT_EQ(manager->retrieveConnectDelegate(), &shared);
    QZVBLEDeviceManager::setSharedRetrieveConnectDelegate({});
    manager->setRetrieveConnectDelegate(nullptr);
    EXPECT_EQ(manager->retrieveConnectDelegate(), nullptr);
}
