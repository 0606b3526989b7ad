/*
 * Tests the band link manager against a simulated radio and scripted bands, with simulated time
 * moved forward by `advance`. The fixture builds one manager whose delegate is a `LinkRecorder`;
 * every report becomes a text line, and `take()` drains those lines so each check sees only what
 * happened since the previous drain. The `discover` and `link` helpers chain scanning, stopping
 * and connecting, so most tests start from a found or linked peripheral. Expectations pair the
 * recorded events with captured log lines and with the simulated band's own view: whether it is
 * linked, what it received and what it is subscribed to.
 */
#include "band/QZVBLECentralManager.h"
#include "band/categories/UUIDString.h"
#include "peers/ScriptedBand.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/BleService.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedCentral.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

namespace {

using namespace ScriptedBand;

// What the link layer tells its observer, one line per report.
class LinkRecorder : public QZVBLECentralManagerDelegate
{
public:
    // Each delegate callback appends exactly one line here, so comparing whole lists also proves
    // that nothing extra was reported.
    QStringList events;
    // Keyed by advertised name; `insert` replaces an entry when a band with the same name is found
    // again, so the latest peripheral object wins.
    QMap<QString, BlePeripheralPtr> peripherals;
    // For each success: how many characteristics each service held at that moment.
    QList<QList<int>> characteristicsAtSuccess;

    // Returns the lines gathered so far and empties the list, so the next comparison starts from
    // nothing.
    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }

    void centralManagerStateDidUpdate(BleCentral *central) override
    {
        // The state is printed as its integer value; for example, the state-change test expects
        // PoweredOff, Unauthorized and PoweredOn to appear as 4, 3 and 5.
        events << QStringLiteral("state %1").arg(int(central->state()));
    }
    void centralManagerDidDiscoverPeripheral(const BlePeripheralPtr &peripheral) override
    {
        peripherals.insert(peripheral->name(), peripheral);
        events << QStringLiteral("discover %1").arg(peripheral->name());
    }
    void centralManagerConnectPeripheralSucceed(const BlePeripheralPtr &peripheral) override
    {
        // Snapshots the characteristic count of each service at the moment success is reported, so
        // a test can prove that success waited for the last service.
        QList<int> counts;
        for (const auto &service : peripheral->services())
            counts << int(service->characteristics().size());
        characteristicsAtSuccess << counts;
        events << QStringLiteral("succeed %1").arg(peripheral->name());
    }
    void centralManagerConnectPeripheralFailed(const BlePeripheralPtr &peripheral) override
    {
        events << QStringLiteral("failed %1").arg(peripheral->name());
    }
    void centralManagerDidDisconnectPeripheral(const BlePeripheralPtr &peripheral) override
    {
        events << QStringLiteral("disconnect %1").arg(peripheral->name());
    }
    void peripheralConnectTimeout(const BlePeripheralPtr &peripheral) override
    {
        // The peripheral can be null here, so the name falls back to "(null)" instead of being
        // dereferenced.
        events << QStringLiteral("timeout %1").arg(peripheral ? peripheral->name() : QStringLiteral("(null)"));
    }
    void peripheralDidUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic) override
    {
        // `toHex` writes lowercase digits with no separators, so a one-byte value 0x57 is recorded
        // as "value 2A19 57".
        events << QStringLiteral("value %1 %2").arg(characteristic->uuid().toString(), QString::fromLatin1(characteristic->value().toHex()));
    }
};

} // namespace

class QZVBLECentralManagerTest : public TestWorld
{
protected:
    // The manager is created only after the radio instance is taken, and its delegate is set at
    // once so no report is lost.
    void SetUp() override
    {
        TestWorld::SetUp();
        radio = &SimulatedRadio::instance();
        manager = std::make_unique<QZVBLECentralManager>();
        manager->setDelegate(&recorder);
        // The 0.1 s lets the manager's first state report arrive; `take()` then discards it, so
        // every test starts with an empty event list.
        advance(0.1);
        recorder.take();
    }

    void TearDown() override
    {
        // The manager is destroyed before the base tear-down runs, while the recorder it reports
        // to still exists.
        manager.reset();
        TestWorld::TearDown();
    }

    SimulatedBand *addBand(const QString &name)
    {
        return ScriptedBand::add(*radio, name);
    }

    // Scans for 0.1 s of simulated time, stops, drops the discover lines and returns the named
    // peripheral. If that name was never seen, `QMap::value` returns a null pointer.
    BlePeripheralPtr discover(const QString &name)
    {
        manager->scanBLEPeripherals();
        advance(0.1);
        manager->stopScanBLEPeripherals();
        recorder.take();
        return recorder.peripherals.value(name);
    }

    // Allows one second for the connection and expects exactly one success line. Any failure or
    // time-out fails the calling test, but the peripheral is still returned.
    BlePeripheralPtr link(const QString &name)
    {
        BlePeripheralPtr peripheral = discover(name);
        manager->connectPeripheral(peripheral);
        advance(1);
        EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("succeed %1").arg(name)});
        return peripheral;
    }

    SimulatedRadio *radio = nullptr;
    std::unique_ptr<QZVBLECentralManager> manager;
    LinkRecorder recorder;
};

TEST_F(QZVBLECentralManagerTest, StateTexts)
{
    // A state's position in this list is its numeric value; 6 and -1 fall outside 0–5 and get the
    // default text.
    const QStringList texts{"CentralManagerStateUnknown", "CentralManagerStateResetting", "CentralManagerStateUnsupported",
                            "CentralManagerStateUnauthorized", "CentralManagerStatePoweredOff", "CentralManagerStatePoweredOn"};
    for (qint64 state = 0; state < texts.size(); ++state)
        EXPECT_EQ(QZVBLECentralManager::centralManagerStateToString(state), texts.at(state));
    EXPECT_EQ(QZVBLECentralManager::centralManagerStateToString(6), QStringLiteral("CentralManagerStateDefault"));
    EXPECT_EQ(QZVBLECentralManager::centralManagerStateToString(-1), QStringLiteral("CentralManagerStateDefault"));
}

TEST_F(QZVBLECentralManagerTest, EveryStateChangeIsLoggedAndReported)
{
    LogCapture log;
    // The three changes are applied in order, each followed by time to deliver it, so the reports
    // must arrive in the same order.
    for (BleManagerState state : {BleManagerState::PoweredOff, BleManagerState::Unauthorized, BleManagerState::PoweredOn}) {
        radio->setPhoneState(state);
        advance(0.1);
    }
    EXPECT_EQ(recorder.take(), (QStringList{"state 4", "state 3", "state 5"}));
    EXPECT_TRUE(log.contains(QStringLiteral("centralManagerDidUpdateState:CentralManagerStatePoweredOff")));
    EXPECT_TRUE(log.contains(QStringLiteral("centralManagerDidUpdateState:CentralManagerStateUnauthorized")));
    EXPECT_TRUE(log.contains(QStringLiteral("centralManagerDidUpdateState:CentralManagerStatePoweredOn")));
}

TEST_F(QZVBLECentralManagerTest, ScansOnlyWhilePoweredOnAndReportsEveryBand)
{
    addBand(QStringLiteral("K-Loop"));
    // Added straight to the radio, not through the scripted helper, so it has no services; it must
    // still be reported.
    radio->addBand(QStringLiteral("Stranger")); // no services at all: not filtered out
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(0.1);
    recorder.take();
    LogCapture log;
    // While powered off, a scan only logs a failure naming the state and reports nothing to the
    // delegate.
    manager->scanBLEPeripherals();
    advance(1);
    EXPECT_TRUE(log.contains(QStringLiteral("scanBLEPeripherals Failed:CentralManagerStatePoweredOff")));
    EXPECT_TRUE(recorder.events.isEmpty());

    radio->setPhoneState(BleManagerState::PoweredOn);
    advance(0.1);
    recorder.take();
    manager->scanBLEPeripherals();
    advance(1);
    EXPECT_EQ(recorder.take(), (QStringList{"discover K-Loop", "discover Stranger"}));
    manager->stopScanBLEPeripherals();
    EXPECT_EQ(log.count(QStringLiteral("scanBLEPeripherals")), 2); // the failed scan and this one
    EXPECT_TRUE(log.contains(QStringLiteral("stopScanBLEPeripherals")));
}

TEST_F(QZVBLECentralManagerTest, SuccessComesOnlyAfterTheLastServicesCharacteristics)
{
    addBand(QStringLiteral("Band"));
    LogCapture log;
    link(QStringLiteral("Band"));
    ASSERT_EQ(recorder.characteristicsAtSuccess.size(), 1);
    // Three services with one characteristic each (180F/2A19, 1802/2A06, 1817/2A5F) were all
    // filled in before success was reported.
    EXPECT_EQ(recorder.characteristicsAtSuccess.first(), (QList<int>{1, 1, 1}));
    EXPECT_EQ(log.count(QStringLiteral("Fetching characteristics for service with UUID:")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("allServicesShow\n{\n    service:180F\n        characteristic:2A19\n"
                                            "    service:1802\n        characteristic:2A06\n"
                                            "    service:1817\n        characteristic:2A5F\n}")));
    // Neither time-out fires on a completed link.
    advance(60);
    EXPECT_TRUE(recorder.events.isEmpty());
    ASSERT_TRUE(manager->currentPeripheral());
    EXPECT_TRUE(UUIDString::didConnect(manager->currentPeripheral()));
}

TEST_F(QZVBLECentralManagerTest, FailedDiscoveryEndsInADisconnectAndNeverInSuccess)
{
    // Each fault's text is also the band's name, so every case connects to a fresh band that
    // carries only its own fault.
    struct Case {
        const char *fault;
        std::function<void(SimulatedBand *)> inject;
        const char *logLine;
    } const cases[] = {
        {"no services", [](SimulatedBand *band) { band->clearServices(); }, "ServiceDiscoverFailed:(null)"},
        {"service discovery error", [](SimulatedBand *band) { band->setServiceDiscoveryFails(true); }, "ServiceDiscoverFailed:Error"},
        {"first service fails", [](SimulatedBand *band) { band->setFailingService(batteryService); }, "DiscoverCharacteristicsFailed"},
        {"last service fails", [](SimulatedBand *band) { band->setFailingService(commandService); }, "DiscoverCharacteristicsFailed"},
    };
    for (const Case &entry : cases) {
        const QString name = QString::fromLatin1(entry.fault);
        // The fault is injected before discovery, so it is already in place when the connection
        // begins.
        entry.inject(addBand(name));
        LogCapture log;
        manager->connectPeripheral(discover(name));
        // Thirty seconds covers both 15 s time-outs, so a stalled case would also have ended by
        // now.
        advance(30);
        // A failed service or characteristic discovery is reported as a disconnect, never as a
        // failed connect or a success.
        EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("disconnect %1").arg(name)}) << entry.fault;
        EXPECT_TRUE(log.contains(QString::fromLatin1(entry.logLine))) << entry.fault;
        EXPECT_FALSE(manager->currentPeripheral()) << entry.fault;
    }
}

TEST_F(QZVBLECentralManagerTest, ConnectingANewPeripheralCancelsTheOldAndRestartsTheTimeout)
{
    SimulatedBand *first = addBand(QStringLiteral("First"));
    SimulatedBand *second = addBand(QStringLiteral("Second"));
    const BlePeripheralPtr firstPeripheral = discover(QStringLiteral("First"));
    const BlePeripheralPtr secondPeripheral = recorder.peripherals.value(QStringLiteral("Second"));
    // Both bands are out of range, so a connect request stays pending and only the time-out can
    // end it.
    first->setInRange(false);
    second->setInRange(false);

    manager->connectPeripheral(firstPeripheral);
    advance(10);
    LogCapture log;
    manager->connectPeripheral(secondPeripheral);
    // Connecting the second peripheral first cancels the pending first one, and the log names it
    // by identifier.
    EXPECT_TRUE(log.contains(QStringLiteral("disconnectCurrentPeripheral:<Peripheral identifier = ") + firstPeripheral->identifier()));
    EXPECT_EQ(manager->currentPeripheral(), secondPeripheral);
    // The time-out restarts at the second request: it was made at t=10, so nothing happens by
    // t=24.9, and the time-out fires at t=25, not at t=15.
    advance(14.9);
    EXPECT_TRUE(recorder.events.isEmpty()); // the first one's cancel is not reported
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{"timeout Second"});
    EXPECT_FALSE(manager->currentPeripheral());

    // Both requests are withdrawn: the bands are not linked when they come back.
    first->setInRange(true);
    second->setInRange(true);
    // Thirty seconds back in range with no link shows that neither cancelled request is still
    // pending in the radio.
    advance(30);
    EXPECT_FALSE(first->isLinked());
    EXPECT_FALSE(second->isLinked());
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(QZVBLECentralManagerTest, ConnectingANewPeripheralDropsTheLinkedOneSilently)
{
    SimulatedBand *first = addBand(QStringLiteral("First"));
    addBand(QStringLiteral("Second"));
    link(QStringLiteral("First"));
    // The linked band is dropped without a disconnect report; the only event is the new success.
    manager->connectPeripheral(recorder.peripherals.value(QStringLiteral("Second")));
    advance(1);
    EXPECT_FALSE(first->isLinked());
    EXPECT_EQ(recorder.take(), QStringList{"succeed Second"});
}

TEST_F(QZVBLECentralManagerTest, ReconnectingTheCurrentPeripheralCancelsNothing)
{
    addBand(QStringLiteral("Band"));
    const BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    // Once the peripheral is already current, connecting it finds nothing else to cancel.
    manager->setCurrentPeripheral(peripheral);
    LogCapture log;
    manager->connectPeripheral(peripheral);
    EXPECT_FALSE(log.contains(QStringLiteral("disconnectCurrentPeripheral")));
    advance(1);
    EXPECT_EQ(recorder.take(), QStringList{"succeed Band"});

    // A peripheral that is connecting or connected is ignored.
    log.clear();
    // A second connect to a peripheral that is already connected does nothing and does not even
    // log.
    manager->connectPeripheral(peripheral);
    EXPECT_FALSE(log.contains(QStringLiteral("connectPeripheral")));
}

TEST_F(QZVBLECentralManagerTest, ConnectTimeoutAfterFifteenSeconds)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    const BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    band->setInRange(false);
    LogCapture log;
    manager->connectPeripheral(peripheral);
    // Stopping at 14.99 s and then at 15 s brackets the connect time-out exactly.
    advance(14.99);
    EXPECT_TRUE(recorder.events.isEmpty());
    advance(0.01);
    EXPECT_EQ(recorder.take(), QStringList{"timeout Band"});
    EXPECT_TRUE(log.contains(QStringLiteral("timeoutToCancelConnection")));
    EXPECT_FALSE(manager->currentPeripheral());
    // After a time-out the request is withdrawn, so a band that returns to range stays unlinked.
    band->setInRange(true);
    advance(30);
    EXPECT_FALSE(band->isLinked());
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(QZVBLECentralManagerTest, PowerLossMidConnectionClearsTheLinkAndTheTimeout)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    const BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    band->setInRange(false);
    manager->connectPeripheral(peripheral);
    advance(5);
    // Power is lost 5 s into a pending connection; the 30 s that follow would pass the 15 s mark,
    // but only the state report arrives.
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(0.1);
    EXPECT_FALSE(manager->currentPeripheral());
    advance(30);
    EXPECT_EQ(recorder.take(), QStringList{"state 4"});

    // The same during discovery: no discovery time-out follows either.
    radio->setPhoneState(BleManagerState::PoweredOn);
    band->setInRange(true);
    // A silent band accepts the link but never answers discovery, which makes this the discovery
    // phase.
    band->setSilent(true);
    advance(0.1);
    manager->connectPeripheral(peripheral);
    advance(1);
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(60);
    // Only the power-on and power-off state reports arrive, with no discovery time-out after 60 s.
    EXPECT_EQ(recorder.take(), (QStringList{"state 5", "state 4"}));
    EXPECT_FALSE(band->isLinked());
}

TEST_F(QZVBLECentralManagerTest, StalledDiscoveryEndsInADisconnectAfterFifteenSeconds)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    band->setSilent(true);
    LogCapture log;
    manager->connectPeripheral(discover(QStringLiteral("Band")));
    advance(1);
    // The link is up after one second even though discovery has not answered.
    EXPECT_TRUE(band->isLinked());
    advance(13.9);
    EXPECT_TRUE(recorder.events.isEmpty());
    // The discovery time-out falls between 14.9 s and 15.1 s after the connect request and ends in
    // a disconnect that drops the link.
    advance(0.2);
    EXPECT_EQ(recorder.take(), QStringList{"disconnect Band"});
    EXPECT_TRUE(log.contains(QStringLiteral("discoveryTimeoutToCancelConnection")));
    EXPECT_FALSE(band->isLinked());
    EXPECT_FALSE(manager->currentPeripheral());
}

TEST_F(QZVBLECentralManagerTest, ConnectFailureAndLinkLossAreReportedOnce)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    // Only the first attempt fails, so the later `link` on the same band succeeds.
    band->setConnectFailures(1);
    LogCapture log;
    const BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    manager->connectPeripheral(peripheral);
    advance(30);
    EXPECT_EQ(recorder.take(), QStringList{"failed Band"});
    EXPECT_TRUE(log.contains(QStringLiteral("peripheralConnectFailed")));
    EXPECT_FALSE(manager->currentPeripheral());

    link(QStringLiteral("Band"));
    // A link lost from the band side is reported as one disconnect and clears the current
    // peripheral.
    band->dropLink();
    advance(30);
    EXPECT_EQ(recorder.take(), QStringList{"disconnect Band"});
    EXPECT_FALSE(manager->currentPeripheral());
}

TEST_F(QZVBLECentralManagerTest, RequestsReachOnlyTheCurrentPeripheral)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    addBand(QStringLiteral("Other"));
    const BlePeripheralPtr peripheral = link(QStringLiteral("Band"));
    const BlePeripheralPtr other = recorder.peripherals.value(QStringLiteral("Other"));
    const BleCharacteristicPtr alert = UUIDString::characteristicWithUUID(peripheral, alertLevel, alertService);
    const BleCharacteristicPtr command = UUIDString::characteristicWithUUID(peripheral, commandPoint, commandService);
    const BleCharacteristicPtr level = UUIDString::characteristicWithUUID(peripheral, batteryLevel, batteryService);
    ASSERT_TRUE(alert && command && level);

    // A 155-byte frame starting with 0x06 must arrive whole as one write without response.
    QByteArray frame(155, '\x5A');
    frame[0] = '\x06';
    LogCapture log;
    manager->writeValue(frame, alert, false, peripheral);
    manager->writeValue(QByteArray::fromHex("02"), command, true, peripheral);
    // The write to the other peripheral and the write with a null characteristic are both dropped,
    // which leaves two received writes.
    manager->writeValue(QByteArray::fromHex("03"), command, true, other);
    manager->writeValue(QByteArray::fromHex("04"), nullptr, true, peripheral);
    manager->readValueForCharacteristic(level, other);
    // This read reports the band's current level as "57"; the read aimed at the other peripheral
    // adds nothing.
    manager->readValueForCharacteristic(level, peripheral);
    manager->setNotifyValue(true, level, other);
    manager->setNotifyValue(true, level, peripheral);
    advance(1);
    ASSERT_EQ(band->receivedWrites().size(), 2);
    EXPECT_EQ(band->receivedWrites().at(0).value, frame);
    EXPECT_EQ(band->receivedWrites().at(0).type, BleWriteType::WithoutResponse);
    EXPECT_EQ(band->receivedWrites().at(1).value, QByteArray::fromHex("02"));
    EXPECT_EQ(band->receivedWrites().at(1).type, BleWriteType::WithResponse);
    EXPECT_TRUE(log.contains(QStringLiteral("peripheralDidWriteValueForCharacteristic:2A5F")));
    EXPECT_TRUE(log.contains(QStringLiteral("didUpdateNotificationStateForCharacteristicWithUUID 2A19 serviceWithUUID 180F onPeripheralWithUUID ")
                             + peripheral->identifier()));
    EXPECT_TRUE(band->isSubscribed(batteryLevel));

    band->notify(batteryLevel, QByteArray::fromHex("58"));
    advance(1);
    EXPECT_EQ(recorder.take(), (QStringList{"value 2A19 57", "value 2A19 58"}));

    // With the characteristic failing, read and write errors go only to the log and never to the
    // delegate.
    band->setFailingCharacteristic(batteryLevel);
    manager->readValueForCharacteristic(level, peripheral);
    manager->writeValue(QByteArray::fromHex("05"), level, true, peripheral);
    advance(1);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("UpdateValueForCharacteristicFailed")));
    EXPECT_TRUE(log.contains(QStringLiteral("peripheralWriteValueForCharacteristicFailed:2A19, error:")));
}

TEST_F(QZVBLECentralManagerTest, PeripheralAndUuidHelpers)
{
    // With an empty prefix and suffix, the number becomes the short 16-bit form.
    EXPECT_EQ(UUIDString::UUIDWithIntUUID(0x1802, QString(), QString()), BleUuid::fromString(QStringLiteral("1802")));
    // A prefix and a suffix build the full 128-bit base form, which equals the short UUID 0x2A06.
    EXPECT_EQ(UUIDString::UUIDWithIntUUID(0x2a06, QStringLiteral("0000"), QStringLiteral("-0000-1000-8000-00805f9b34fb")),
              BleUuid(0x2A06));
    // The number is printed without leading zeros.
    EXPECT_TRUE(UUIDString::UUIDWithIntUUID(0x180, QString(), QString()).isNull());
    EXPECT_EQ(UUIDString::description(BleUuid(0x2A06)), QStringLiteral("2A06"));

    addBand(QStringLiteral("Band"));
    // A second central finds the same band among the phone's connected peripherals; it is a
    // different object, but `isEqual` matches the two.
    SimulatedCentral otherCentral;
    const BlePeripheralPtr peripheral = link(QStringLiteral("Band"));
    const BlePeripheralPtr sameBand = otherCentral.retrieveConnectedPeripherals({batteryService}).value(0);
    ASSERT_TRUE(sameBand);
    EXPECT_NE(sameBand, peripheral);
    EXPECT_TRUE(UUIDString::isEqual(peripheral, sameBand));
    EXPECT_FALSE(UUIDString::isEqual(peripheral, nullptr));
    EXPECT_FALSE(UUIDString::isEqual(nullptr, peripheral));
    EXPECT_TRUE(UUIDString::didConnect(peripheral));
    // A peripheral that is already linked by this manager cannot be connected again.
    EXPECT_FALSE(UUIDString::isEnableToConnect(peripheral));
    EXPECT_TRUE(UUIDString::isEnableToConnect(sameBand)); // linked to the phone, not to that central

    // The full 128-bit text of 1802 finds the service that was discovered in short form.
    const BleServicePtr service = manager->findServiceWithUUID(BleUuid::fromString(QStringLiteral("00001802-0000-1000-8000-00805F9B34FB")), peripheral);
    ASSERT_TRUE(service);
    EXPECT_EQ(manager->findCharacteristicWithUUID(alertLevel, service), UUIDString::characteristicWithUUID(peripheral, alertLevel, service));
    // A characteristic looked up under the wrong service, or under an unknown service, gives null.
    EXPECT_FALSE(UUIDString::characteristicWithUUID(peripheral, batteryLevel, alertService));
    EXPECT_FALSE(UUIDString::characteristicWithUUID(peripheral, alertLevel, BleUuid(0x1234)));
    EXPECT_FALSE(manager->findServiceWithUUID(BleUuid(0x1234), peripheral));
}
