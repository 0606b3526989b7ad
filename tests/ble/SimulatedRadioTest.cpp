/*
 * Exercises the simulated BLE stack end to end: a SimulatedCentral scans, connects and sends GATT
 * requests to SimulatedBand peers on the shared SimulatedRadio, and a SimulatedPeripheralServer
 * publishes services that a linked band writes to. The scheduler runs on virtual time unless a
 * test switches it, so each test moves time on with advance and then reads the delegate events
 * that BleEventRecorder collected, clearing them with take. The fixture's helpers discover,
 * connect and discover services and characteristics, and each ends with take so that tests see
 * only their own events. Faults such as leaving range, failing connects, failing services and
 * silence are injected on the band or the radio.
 */
#include "BleEventRecorder.h"
#include "peers/ScriptedBand.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedCentral.h"
#include "platform/ble/simulation/SimulatedPeripheralServer.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/Scheduler.h"
#include "support/TestWorld.h"
#include "support/WanderingClock.h"

#include <QTest>

using namespace ScriptedBand;

class SimulatedRadioTest : public TestWorld
{
protected:
    // The initial advance lets the new central deliver its first state report, which take then
    // discards so each test starts with an empty recorder.
    void SetUp() override
    {
        TestWorld::SetUp();
        radio = &SimulatedRadio::instance();
        central = std::make_unique<SimulatedCentral>();
        central->setDelegate(&recorder);
        advance(0.1);
        recorder.take();
    }

    void TearDown() override
    {
        // The central is released before the base teardown, reversing the order in which SetUp
        // built things.
        central.reset();
        TestWorld::TearDown();
    }

    // Bands added through ScriptedBand carry the scripted services the tests expect: three
    // services with one characteristic each, as seen below.
    SimulatedBand *addBand(const QString &name)
    {
        return ScriptedBand::add(*radio, name);
    }

    // Scans for 0.1 s with no service filter and returns what the recorder holds under that name;
    // the discovery events themselves are discarded.
    BlePeripheralPtr discover(const QString &name)
    {
        central->scanForPeripherals({});
        advance(0.1);
        central->stopScan();
        recorder.take();
        return recorder.peripherals.value(name);
    }

    // Each stage gets 0.1 s so its answers arrive before the next stage needs them: services must
    // be known before their characteristics can be requested.
    BlePeripheralPtr connectAndDiscover(const QString &name)
    {
        BlePeripheralPtr peripheral = discover(name);
        central->connectPeripheral(peripheral);
        advance(0.1);
        peripheral->discoverServices({});
        advance(0.1);
        for (const auto &service : peripheral->services())
            peripheral->discoverCharacteristics({}, service);
        advance(0.1);
        recorder.take();
        return peripheral;
    }

    // Looks through every discovered service and returns the first characteristic with this UUID,
    // or nullptr when none was discovered, for example when discovery failed.
    static BleCharacteristicPtr characteristic(const BlePeripheralPtr &peripheral, const BleUuid &uuid)
    {
        for (const auto &service : peripheral->services()) {
            for (const auto &candidate : service->characteristics()) {
                if (candidate->uuid() == uuid)
                    return candidate;
            }
        }
        return nullptr;
    }

    // Points at the shared singleton and is not owned by the fixture.
    SimulatedRadio *radio = nullptr;
    std::unique_ptr<SimulatedCentral> central;
    BleEventRecorder recorder;
};

TEST_F(SimulatedRadioTest, StateIsReportedOnceAfterCreationAndAtEveryChange)
{
    // This second central shares the recorder; once the fixture's central is gone, every event
    // comes from this one alone.
    SimulatedCentral another;
    another.setDelegate(&recorder);
    // Before time moves on, the state is still Unknown; the real state arrives as a delayed
    // report, printed as its integer value.
    EXPECT_EQ(another.state(), BleManagerState::Unknown);
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("state 5")});

    // Without the fixture's central, each change gives exactly one entry instead of two.
    central.reset();
    // Each value differs from the one before it, so every step is a change, and ending on
    // PoweredOn leaves the phone powered for the rest of the test.
    for (BleManagerState state : {BleManagerState::PoweredOff, BleManagerState::Unauthorized, BleManagerState::Unsupported,
                                  BleManagerState::Resetting, BleManagerState::Unknown, BleManagerState::PoweredOn}) {
        radio->setPhoneState(state);
        advance(0.1);
        EXPECT_EQ(another.state(), state);
        EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("state %1").arg(int(state))});
    }
}

TEST_F(SimulatedRadioTest, FirstReportFollowsCreationWhateverTheState)
{
    // Unknown is also the value a fresh central shows, yet the first report still comes: "state 0"
    // for the central and "server state 0" for the server.
    radio->setPhoneState(BleManagerState::Unknown);
    advance(0.1);
    recorder.take();
    SimulatedCentral late;
    late.setDelegate(&recorder);
    SimulatedPeripheralServer server;
    server.setDelegate(&recorder);
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("state 0"), QStringLiteral("server state 0")}));
}

TEST_F(SimulatedRadioTest, ScanningNeedsPower)
{
    addBand(QStringLiteral("Band"));
    // With the phone powered off, the scan request is ignored outright: the central never starts
    // scanning and reports no band, even after a full second.
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(0.1);
    recorder.take();
    central->scanForPeripherals({});
    advance(1);
    EXPECT_FALSE(central->isScanning());
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(SimulatedRadioTest, ScanReportsEachAdvertisingBandOnceUntilStopped)
{
    SimulatedBand *first = addBand(QStringLiteral("First"));
    SimulatedBand *second = addBand(QStringLiteral("Second"));
    // The second band is silent when the scan starts, so only the first is found at first.
    second->stopAdvertising();
    central->scanForPeripherals({});
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("discover First")});

    // The second band is reported once it starts advertising mid-scan, but the first band's stop
    // and restart is not reported again, because a band is reported only once per scan.
    second->startAdvertising();
    first->stopAdvertising();
    first->startAdvertising();
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("discover Second")});

    // After stopScan, even a newly added advertising band gives no event.
    central->stopScan();
    addBand(QStringLiteral("Third"));
    advance(1);
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(SimulatedRadioTest, ScanFilterKeepsBandsAdvertisingTheService)
{
    addBand(QStringLiteral("Generic"));
    // The radio's own addBand gives a band without scripted services, so Heart offers only the
    // service added here, and the scripted Generic band does not match the filter.
    SimulatedBand *heartRate = radio->addBand(QStringLiteral("Heart"));
    heartRate->addService(BleUuid(0x180D));
    central->scanForPeripherals({BleUuid(0x180D)});
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("discover Heart")});
}

TEST_F(SimulatedRadioTest, DiscoveryAnswersComeInRequestOrder)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    central->connectPeripheral(peripheral);
    // Connecting is set at once by the call; Connected arrives only after time passes.
    EXPECT_EQ(peripheral->state(), BlePeripheralState::Connecting);
    advance(0.1);
    EXPECT_EQ(peripheral->state(), BlePeripheralState::Connected);
    EXPECT_TRUE(band->isLinked());
    // A linked band stops advertising.
    EXPECT_FALSE(band->isAdvertising());

    peripheral->discoverServices({});
    advance(0.1);
    const QList<BleServicePtr> services = peripheral->services();
    // The scripted band reports three services in the order 180F, 1802, 1817.
    ASSERT_EQ(services.size(), 3);
    // Requests go out as third, first, second, and the answers below follow that order rather than
    // service order.
    peripheral->discoverCharacteristics({}, services.at(2));
    peripheral->discoverCharacteristics({}, services.at(0));
    peripheral->discoverCharacteristics({}, services.at(1));
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{
                                   QStringLiteral("connect Band"),
                                   QStringLiteral("services 180F,1802,1817"),
                                   QStringLiteral("characteristics 1817 2A5F"),
                                   QStringLiteral("characteristics 180F 2A19"),
                                   QStringLiteral("characteristics 1802 2A06"),
                               }));
}

// In real time too, whatever the wall clock does between the scheduler's readings of it.
TEST_F(SimulatedRadioTest, DiscoveryAnswersComeInRequestOrderInRealTime)
{
    addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    central->connectPeripheral(peripheral);
    advance(0.1);
    peripheral->discoverServices({});
    advance(0.1);
    const QList<BleServicePtr> services = peripheral->services();
    ASSERT_EQ(services.size(), 3);
    recorder.take();

    // From here on, answers depend on the real event loop instead of advance.
    Scheduler::instance().useRealTime();
    {
        // All requests are sent, and all answers awaited, while this clock is in scope.
        WanderingClock clock(0.2);
        for (int round = 0; round < 3; ++round) {
            peripheral->discoverCharacteristics({}, services.at(2));
            peripheral->discoverCharacteristics({}, services.at(0));
            peripheral->discoverCharacteristics({}, services.at(1));
        }
        // Seconds: a busy machine may hold the loop back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.events.size() >= 9; }, 10000)) << "every request was answered";
    }
    // Virtual time is restored before any assertion can end the test, so later tests start on
    // their usual clock.
    Scheduler::instance().useVirtualTime(defaultStartTime);
    const QStringList round = {
        QStringLiteral("characteristics 1817 2A5F"),
        QStringLiteral("characteristics 180F 2A19"),
        QStringLiteral("characteristics 1802 2A06"),
    };
    // Three rounds of three requests give nine answers, and each round comes back in request
    // order.
    EXPECT_EQ(recorder.take(), round + round + round);
}

TEST_F(SimulatedRadioTest, AnswersTakeTheRadioLatencyExactly)
{
    addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("Band"));
    peripheral->readValue(characteristic(peripheral, batteryLevel));
    // One millisecond before the latency has passed, nothing has arrived; the read answer appears
    // exactly at the latency, carrying the scripted level 57 in hex.
    advance(radio->latency() - 0.001);
    EXPECT_TRUE(recorder.events.isEmpty());
    advance(0.001);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("value 2A19 57")});
}

TEST_F(SimulatedRadioTest, WritesWithoutResponseOf155BytesArriveWhole)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("Band"));
    // Each byte holds its own index, 0 to 154, so any truncation or reordering would show in the
    // comparison.
    QByteArray frame(155, '\0');
    for (int index = 0; index < frame.size(); ++index)
        frame[index] = char(index);
    // The default link must carry 155 bytes in a single write without response.
    EXPECT_GE(peripheral->maximumWriteValueLength(BleWriteType::WithoutResponse), 155);
    peripheral->writeValue(frame, characteristic(peripheral, alertLevel), BleWriteType::WithoutResponse);
    peripheral->writeValue(frame.left(3), characteristic(peripheral, alertLevel), BleWriteType::WithoutResponse);
    advance(0.1);
    ASSERT_EQ(band->receivedWrites().size(), 2);
    EXPECT_EQ(band->receivedWrites().at(0).value, frame);
    EXPECT_EQ(band->receivedWrites().at(0).type, BleWriteType::WithoutResponse);
    EXPECT_EQ(band->receivedWrites().at(1).value, frame.left(3));
    // Writes without response produce deliveries to the band but no delegate events.
    EXPECT_TRUE(recorder.events.isEmpty()); // no answers to writes without response
}

TEST_F(SimulatedRadioTest, LinkWithSmallMtuDropsWhatAWriteCannotCarry)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    // An MTU of 23 leaves 23 − 3 = 20 bytes for a write value once the 3-byte ATT header is taken
    // off.
    band->setMtu(23);
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("Band"));
    EXPECT_EQ(peripheral->maximumWriteValueLength(BleWriteType::WithoutResponse), 20);
    // The 155-byte write is too big for 20 bytes; it is dropped whole and silently, not split,
    // while the 20-byte write arrives.
    peripheral->writeValue(QByteArray(155, 'x'), characteristic(peripheral, alertLevel), BleWriteType::WithoutResponse);
    peripheral->writeValue(QByteArray(20, 'y'), characteristic(peripheral, alertLevel), BleWriteType::WithoutResponse);
    advance(0.1);
    ASSERT_EQ(band->receivedWrites().size(), 1);
    EXPECT_EQ(band->receivedWrites().first().value, QByteArray(20, 'y'));
}

TEST_F(SimulatedRadioTest, WriteWithResponseIsAnsweredAndRefusedWhereNotPermitted)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    QByteArrayList handled;
    band->setWriteHandler([&handled](SimulatedBand &, const BleUuid &, const QByteArray &value) { handled << value; });
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("Band"));
    peripheral->writeValue(QByteArray::fromHex("02"), characteristic(peripheral, commandPoint), BleWriteType::WithResponse);
    // batteryLevel refuses writes: the answer carries an error, and the value is neither passed to
    // the handler nor stored.
    peripheral->writeValue(QByteArray::fromHex("03"), characteristic(peripheral, batteryLevel), BleWriteType::WithResponse);
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("written 2A5F"),
                                            QStringLiteral("written 2A19 error")}));
    EXPECT_EQ(handled, QByteArrayList{QByteArray::fromHex("02")});
    // An accepted write is also stored as the band's value for that characteristic.
    EXPECT_EQ(band->value(commandPoint), QByteArray::fromHex("02"));
}

TEST_F(SimulatedRadioTest, NotificationsFlowOnlyWhileSwitchedOn)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("Band"));
    const BleCharacteristicPtr level = characteristic(peripheral, batteryLevel);
    // notify returns false while no central is subscribed, and the value is not delivered.
    EXPECT_FALSE(band->notify(batteryLevel, QByteArray::fromHex("58")));
    peripheral->setNotifyValue(true, level);
    advance(0.1);
    EXPECT_TRUE(band->isSubscribed(batteryLevel));
    EXPECT_TRUE(band->notify(batteryLevel, QByteArray::fromHex("58")));
    advance(0.1);
    peripheral->setNotifyValue(false, level);
    advance(0.1);
    // After unsubscribing, notify returns false again and 59 never arrives; the characteristic
    // keeps the last delivered value, 58.
    EXPECT_FALSE(band->notify(batteryLevel, QByteArray::fromHex("59")));
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("notifying 2A19 on"), QStringLiteral("value 2A19 58"),
                                            QStringLiteral("notifying 2A19 off")}));
    EXPECT_EQ(level->value(), QByteArray::fromHex("58"));
}

TEST_F(SimulatedRadioTest, ConnectionWaitsUntilTheBandCanBeReached)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    band->setInRange(false);
    central->connectPeripheral(peripheral);
    // Even after ten minutes out of range, the attempt neither fails nor times out; it stays
    // pending until the band is back.
    advance(600);
    EXPECT_EQ(peripheral->state(), BlePeripheralState::Connecting);
    EXPECT_TRUE(recorder.events.isEmpty());
    band->setInRange(true);
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("connect Band")});
}

TEST_F(SimulatedRadioTest, CancelEndsPendingAndLiveLinksWithoutError)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    band->setInRange(false);
    central->connectPeripheral(peripheral);
    // Cancelling the pending attempt reports a disconnect without error, and no connect follows
    // once the band returns.
    central->cancelPeripheralConnection(peripheral);
    advance(0.1);
    band->setInRange(true);
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("disconnect Band")});
    EXPECT_FALSE(band->isLinked());

    central->connectPeripheral(peripheral);
    advance(0.1);
    central->cancelPeripheralConnection(peripheral);
    // The second cancel finds no link, so it adds no event.
    central->cancelPeripheralConnection(peripheral); // nothing left to cancel
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("connect Band"), QStringLiteral("disconnect Band")}));
    EXPECT_FALSE(band->isLinked());
    // After the cancel the band is free and advertises again.
    EXPECT_TRUE(band->isAdvertising());
}

TEST_F(SimulatedRadioTest, BandDroppingTheLinkLosesWhatWasUnderWay)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("Band"));
    peripheral->readValue(characteristic(peripheral, batteryLevel));
    // The read already in flight is lost: only the disconnect is reported, with an error, and no
    // value arrives.
    band->dropLink();
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("disconnect Band error")});
    EXPECT_EQ(peripheral->state(), BlePeripheralState::Disconnected);
}

TEST_F(SimulatedRadioTest, PowerLossEndsLinksWithOnlyTheStateReport)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("Band"));
    // Power loss reports only the new state, here 4 as its integer; no disconnect events come, yet
    // the link is gone and the band advertises again.
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("state 4")});
    EXPECT_EQ(peripheral->state(), BlePeripheralState::Disconnected);
    EXPECT_FALSE(band->isLinked());
    EXPECT_TRUE(band->isAdvertising());
}

TEST_F(SimulatedRadioTest, InjectedConnectFailuresFailThatManyAttempts)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    // The count is used up one attempt at a time: two attempts fail, then the third connects.
    band->setConnectFailures(2);
    BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        central->connectPeripheral(peripheral);
        advance(0.1);
    }
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("fail Band"), QStringLiteral("fail Band"), QStringLiteral("connect Band")}));
}

TEST_F(SimulatedRadioTest, InjectedGattFaults)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    // The failing characteristic refuses writes, and the failing service answers characteristic
    // discovery with an error; the other services are unaffected.
    band->setFailingCharacteristic(commandPoint);
    band->setFailingService(alertService);
    BlePeripheralPtr peripheral = discover(QStringLiteral("Band"));
    central->connectPeripheral(peripheral);
    advance(0.1);
    peripheral->discoverServices({});
    advance(0.1);
    for (const auto &service : peripheral->services())
        peripheral->discoverCharacteristics({}, service);
    advance(0.1);
    const BleCharacteristicPtr command = characteristic(peripheral, commandPoint);
    peripheral->writeValue(QByteArray::fromHex("01"), command, BleWriteType::WithResponse);
    peripheral->setNotifyValue(true, characteristic(peripheral, batteryLevel));
    // commandPoint has no notify property, so subscribing to it fails while batteryLevel succeeds.
    peripheral->setNotifyValue(true, command); // no notify property
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{
                                   QStringLiteral("connect Band"),
                                   QStringLiteral("services 180F,1802,1817"),
                                   QStringLiteral("characteristics 180F 2A19"),
                                   QStringLiteral("characteristics 1802 error"),
                                   QStringLiteral("characteristics 1817 2A5F"),
                                   QStringLiteral("written 2A5F error"),
                                   QStringLiteral("notifying 2A19 on"),
                                   QStringLiteral("notifying 2A5F error"),
                               }));
    // The refused write never reached the band.
    EXPECT_TRUE(band->receivedWrites().isEmpty());

    // Failed service discovery answers with an error rather than staying quiet.
    band->setServiceDiscoveryFails(true);
    peripheral->discoverServices({});
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("services error")});

    // A silent band answers nothing at all.
    band->setSilent(true);
    peripheral->discoverServices({});
    peripheral->readValue(characteristic(peripheral, batteryLevel));
    advance(60);
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(SimulatedRadioTest, BandWithoutServicesAnswersAnEmptyList)
{
    // A band added straight to the radio has no services, so discovery answers with an empty list,
    // printed as nothing after "services ".
    radio->addBand(QStringLiteral("Empty"));
    BlePeripheralPtr peripheral = discover(QStringLiteral("Empty"));
    central->connectPeripheral(peripheral);
    advance(0.1);
    peripheral->discoverServices({});
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("connect Empty"), QStringLiteral("services ")}));
}

TEST_F(SimulatedRadioTest, RestartIntoTheFirmwareLoaderKeepsTheIdentifier)
{
    SimulatedBand *band = addBand(QStringLiteral("K-Loop"));
    BlePeripheralPtr peripheral = connectAndDiscover(QStringLiteral("K-Loop"));
    const QString identifier = peripheral->identifier();
    const BleUuid dfuService = BleUuid::fromString(QStringLiteral("00001530-1212-efde-1523-785feabcd123"));
    // The band comes back under a new name with only the service the callback adds; its link drops
    // with an error.
    band->restart(QStringLiteral("DfuTarg"), [dfuService](SimulatedBand &loader) { loader.addService(dfuService); });
    advance(0.5);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("disconnect K-Loop error")});
    // Half a second after the restart the loader is not yet advertising; the scan below finds it
    // within the following second.
    EXPECT_FALSE(band->isAdvertising());

    central->scanForPeripherals({});
    advance(1.0);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("discover DfuTarg")});
    // The same peripheral object and identifier now stand for the loader, so the phone treats it
    // as the same device.
    EXPECT_EQ(recorder.peripherals.value(QStringLiteral("DfuTarg")), peripheral);
    EXPECT_EQ(peripheral->identifier(), identifier);
    central->connectPeripheral(peripheral);
    advance(0.1);
    peripheral->discoverServices({});
    advance(0.1);
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("connect DfuTarg"),
                                            QStringLiteral("services 00001530-1212-EFDE-1523-785FEABCD123")}));
}

TEST_F(SimulatedRadioTest, BandsLinkedToThePhoneAreRetrievedByService)
{
    SimulatedBand *band = addBand(QStringLiteral("Band"));
    // A band that is not linked to the system is never retrieved, whatever the filter.
    EXPECT_TRUE(central->retrieveConnectedPeripherals({alertService}).isEmpty());
    band->setLinkedToSystem(true);
    // Once linked, the band is retrieved only if at least one listed service is one it offers;
    // here 180D is not.
    EXPECT_TRUE(central->retrieveConnectedPeripherals({BleUuid(0x180D)}).isEmpty());
    const QList<BlePeripheralPtr> linked = central->retrieveConnectedPeripherals({BleUuid(0x180D), alertService});
    ASSERT_EQ(linked.size(), 1);
    EXPECT_EQ(linked.first()->identifier(), band->identifier());
    // A retrieved peripheral starts out disconnected and needs a connect like any discovered one.
    EXPECT_EQ(linked.first()->state(), BlePeripheralState::Disconnected);
    central->connectPeripheral(linked.first());
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("connect Band")});
}

// Adds a server that publishes alertService with one writeable alertLevel characteristic, and a
// band named "Velto 1", on top of the radio fixture.
class SimulatedServerTest : public SimulatedRadioTest
{
protected:
    void SetUp() override
    {
        SimulatedRadioTest::SetUp();
        server = std::make_unique<SimulatedPeripheralServer>();
        server->setDelegate(&recorder);
        // The server's state report and the service-added report are left in the recorder for
        // tests to check or discard.
        advance(0.1);
        service = std::make_shared<BleService>(alertService);
        service->setCharacteristics({std::make_shared<BleCharacteristic>(alertLevel, BleProperty::WriteWithoutResponse,
                                                                         BlePermission::Writeable)});
        server->addService(service);
        advance(0.1);
        band = addBand(QStringLiteral("Velto 1"));
    }

    void TearDown() override
    {
        server.reset();
        SimulatedRadioTest::TearDown();
    }

    std::unique_ptr<SimulatedPeripheralServer> server;
    BleServicePtr service;
    SimulatedBand *band = nullptr;
};

TEST_F(SimulatedServerTest, PublishesAdvertisesAndTakesWritesOfALinkedBand)
{
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("server state 5"), QStringLiteral("added 1802")}));
    // Writes to the phone need a link, so this one fails and sends nothing.
    EXPECT_FALSE(band->writeToPhone(alertService, alertLevel, QByteArray::fromHex("01"))); // not linked yet

    server->startAdvertising(BleAdvertisementData{QStringLiteral("Service"), {alertService}});
    advance(0.1);
    EXPECT_TRUE(server->isAdvertising());
    EXPECT_EQ(server->advertisement().localName, QStringLiteral("Service"));
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("advertising")});

    connectAndDiscover(QStringLiteral("Velto 1"));
    // Three values in one call arrive together as a single "writes" event, holding one write
    // request for each value, each naming the band as the central.
    EXPECT_TRUE(band->writeToPhone(alertService, alertLevel, {QByteArray::fromHex("01"), QByteArray::fromHex("02"), QByteArray::fromHex("03")}));
    // batteryLevel is not served by the phone, so the write is refused and nothing is sent.
    EXPECT_FALSE(band->writeToPhone(alertService, batteryLevel, QByteArray::fromHex("04"))); // not served
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("writes 01,02,03")});
    ASSERT_EQ(recorder.writeRequests.size(), 3);
    EXPECT_EQ(recorder.writeRequests.first().centralIdentifier, band->identifier());
    EXPECT_EQ(recorder.writeRequests.first().characteristicUuid, alertLevel);
}

TEST_F(SimulatedServerTest, PowerLossWithdrawsServicesAndAdvertising)
{
    server->startAdvertising(BleAdvertisementData{QStringLiteral("Service"), {alertService}});
    advance(0.1);
    connectAndDiscover(QStringLiteral("Velto 1"));
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(0.1);
    // Power loss stops advertising and unpublishes every service, so a linked band can no longer
    // write.
    EXPECT_FALSE(server->isAdvertising());
    EXPECT_TRUE(server->publishedServices().isEmpty());
    EXPECT_FALSE(band->writeToPhone(alertService, alertLevel, QByteArray::fromHex("01")));
    recorder.take();
    // While the phone is off, these requests give no event at all, neither success nor error.
    server->startAdvertising(BleAdvertisementData{});
    server->addService(service);
    advance(0.1);
    EXPECT_TRUE(recorder.events.isEmpty()); // both need power
}

TEST_F(SimulatedServerTest, InjectedServerFaultsAreReported)
{
    // Clears the setup events so only the fault reports remain.
    recorder.take();
    radio->setAddServiceFails(true);
    radio->setAdvertisingFails(true);
    // Removing the services first makes the add below a fresh one.
    server->removeAllServices();
    server->addService(service);
    server->startAdvertising(BleAdvertisementData{});
    advance(0.1);
    // Each fault is reported as an error and neither takes effect.
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("added 1802 error"), QStringLiteral("advertising error")}));
    EXPECT_FALSE(server->isAdvertising());
    EXPECT_TRUE(server->publishedServices().isEmpty());
}
