/*
 * Checks the phone's own GATT server. Once the simulated radio is powered on,
 * QZVBLEPeripheralManager publishes an alert service, advertises the band's Velto alert service on
 * request, and hands each write from a linked band to its delegate. ServerRecorder implements all
 * three delegate interfaces and turns each callback into one text line, and take() drains the
 * lines so a check sees only what happened since the last drain. Callbacks arrive only as
 * simulated time passes, so tests call advance() after acting and drain the recorder before the
 * step they check.
 */
#include "band/BLEUUIDs.h"
#include "band/QZVBLEPeripheralManager.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/BleService.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedCentral.h"
#include "platform/ble/simulation/SimulatedPeripheralServer.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

namespace {

// The band's own alert service is what gets advertised and written to, not the standard service
// the manager publishes.
const BleUuid veltoAlertService = BleUuid::fromString(BLEUUIDVeltoAlertService);
const BleUuid veltoAlertLevel = BleUuid::fromString(BLEUUIDVeltoAlertLevel);

// The three observers of the phone's GATT server in one, one line per report.
class ServerRecorder : public QZVBLEPeripheralManagerDelegate,
                       public QZVBLEPeripheralManagerAdvertiseDelegate,
                       public QZVBLEPeripheralManagerPrepareDelegate
{
public:
    QStringList events;

    // Returns the recorded lines and clears them, so the next check starts empty.
    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }

    void peripheralManagerDidReceiveData(const QByteArray &data) override
    {
        // Payloads are recorded as lowercase hex: bytes 0x83 0xaa become 'data 83aa'.
        events << QStringLiteral("data %1").arg(QString::fromLatin1(data.toHex()));
    }
    void peripheralManagerDidStartAdvertising(bool running) override
    {
        events << QStringLiteral("advertising %1").arg(running ? "YES" : "NO");
    }
    void peripheralManagerPrepareComplete() override
    {
        events << QStringLiteral("prepared");
    }
};

} // namespace

class QZVBLEPeripheralManagerTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        radio = &SimulatedRadio::instance();
        // The band whose replies the phone serves: a Velto band with its own alert service.
        band = radio->addBand(QStringLiteral("Velto 1"));
        band->addService(veltoAlertService);
        band->addCharacteristic(veltoAlertService, veltoAlertLevel, BleProperty::WriteWithoutResponse);
        // All three observers are set before any time passes, so the power-on and publication
        // reports are not missed.
        manager = std::make_unique<QZVBLEPeripheralManager>();
        manager->setDelegate(&recorder);
        manager->setAdvertiseDelegate(&recorder);
        manager->setPrepareDelegate(&recorder);
        // Gives access to the simulated server's record of published services, advertisements,
        // requests and responses.
        server = static_cast<SimulatedPeripheralServer *>(manager->peripheralManager());
        // Lets the radio power on and the service publication finish, which queues the 'prepared'
        // report each test starts with.
        advance(0.1);
    }

    void TearDown() override
    {
        // The manager is a member declared before the recorder, so without this reset it would be
        // destroyed after the delegate it points to.
        manager.reset();
        central.reset();
        TestWorld::TearDown();
    }

    // The phone's central links the band, as the device manager does while advertising.
    void linkBand()
    {
        // A fresh central each time, given time to come up before the band is marked linked and
        // fetched.
        central = std::make_unique<SimulatedCentral>();
        advance(0.1);
        band->setLinkedToSystem(true);
        // value(0) yields a null peripheral if none is reported, and the assertion below catches a
        // link that did not happen.
        central->connectPeripheral(central->retrieveConnectedPeripherals({veltoAlertService}).value(0));
        advance(0.1);
        ASSERT_TRUE(band->isLinked());
    }

    SimulatedRadio *radio = nullptr;
    SimulatedBand *band = nullptr;
    std::unique_ptr<QZVBLEPeripheralManager> manager;
    SimulatedPeripheralServer *server = nullptr;
    std::unique_ptr<SimulatedCentral> central;
    ServerRecorder recorder;
};

TEST_F(QZVBLEPeripheralManagerTest, PublishesTheAlertServiceOncePoweredOn)
{
    // Publication reports only 'prepared', because no advertising has been asked for yet.
    EXPECT_EQ(recorder.take(), QStringList{"prepared"});
    ASSERT_EQ(server->publishedServices().size(), 1);
    const BleServicePtr service = server->publishedServices().first();
    EXPECT_EQ(service, manager->alertService());
    EXPECT_EQ(service->uuid(), BleUuid(0x1802));
    EXPECT_TRUE(service->isPrimary());
    ASSERT_EQ(service->characteristics().size(), 1);
    const BleCharacteristicPtr characteristic = service->characteristics().first();
    EXPECT_EQ(characteristic->uuid(), BleUuid(0x2A06));
    EXPECT_EQ(characteristic->properties(), 0x04u);
    EXPECT_EQ(characteristic->permissions(), 0x02u);
    // The characteristic is published with no fixed value, so reads of it are answered without
    // one.
    EXPECT_TRUE(characteristic->value().isNull());
}

TEST_F(QZVBLEPeripheralManagerTest, StartWhileAdvertisingAnswersAtOnceWithoutANewRequest)
{
    recorder.take();
    // The request completes asynchronously, so nothing is reported until time passes.
    manager->startAdvertisingServices();
    EXPECT_TRUE(recorder.events.isEmpty());
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{"advertising YES"});
    EXPECT_EQ(server->advertisement().localName, QStringLiteral("Service"));
    EXPECT_EQ(server->advertisement().serviceUuids, QList<BleUuid>{veltoAlertService});

    // A second start while already advertising reports YES straight away and sends no new request
    // to the radio.
    manager->startAdvertisingServices();
    EXPECT_EQ(recorder.take(), QStringList{"advertising YES"});
    EXPECT_EQ(server->advertisingRequests(), 1);

    LogCapture log;
    manager->stopAdvertisingServices();
    manager->stopAdvertisingServices(); // nothing left to stop
    EXPECT_FALSE(server->isAdvertising());
    // Each stop call logs, even when nothing is being advertised.
    EXPECT_EQ(log.count(QStringLiteral("stopAdvertisingServices")), 2);
}

TEST_F(QZVBLEPeripheralManagerTest, AdvertisingFailureIsReportedAsNo)
{
    recorder.take();
    // A radio set to fail advertising makes the start report NO.
    radio->setAdvertisingFails(true);
    manager->startAdvertisingServices();
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{"advertising NO"});
}

TEST_F(QZVBLEPeripheralManagerTest, WritesOfTheBandArePassedOnInOrderAndEachAnswered)
{
    manager->startAdvertisingServices();
    advance(0.1);
    linkBand();
    recorder.take();
    LogCapture log;
    // The three writes arrive in one request from the band. Each is passed on alone and in order,
    // and each gets a response with result 0.
    ASSERT_TRUE(
        band->writeToPhone(veltoAlertService, veltoAlertLevel,
                           {QByteArray::fromHex("83aa"), QByteArray::fromHex("84"), QByteArray::fromHex("85")}));
    advance(0.1);
    // The first write from the linked band ends advertising.
    EXPECT_FALSE(server->isAdvertising());
    EXPECT_EQ(recorder.take(), (QStringList{"data 83aa", "data 84", "data 85"}));
    ASSERT_EQ(server->responses().size(), 3);
    for (const auto &response : server->responses())
        EXPECT_EQ(response.result, 0);
    EXPECT_EQ(log.count(QStringLiteral("peripheralManagerDidReceiveWriteRequest")), 3);
    // Advertising stopped before the first write was handled.
    const QStringList lines = log.lines();
    EXPECT_LT(lines.indexOf(QStringLiteral("stopAdvertisingServices")), lines.indexOf(QStringLiteral("peripheralManagerDidReceiveWriteRequest")));

    // Later writes, with nothing advertised, still reach the observer.
    ASSERT_TRUE(band->writeToPhone(veltoAlertService, veltoAlertLevel, QByteArray::fromHex("86")));
    advance(0.1);
    EXPECT_EQ(recorder.take(), QStringList{"data 86"});
    // Every write gets its own response, so the count grows by one per write.
    EXPECT_EQ(server->responses().size(), 4);
}

TEST_F(QZVBLEPeripheralManagerTest, WritesToAnotherServedCharacteristicAreAnsweredAndDropped)
{
    const BleUuid otherService(0x180D);
    const BleUuid other(0x2A39);
    auto extra = std::make_shared<BleService>(otherService);
    extra->setCharacteristics({std::make_shared<BleCharacteristic>(other, BleProperty::Write, BlePermission::Writeable)});
    // A second served service, used to show which writes are passed on to the observer.
    server->addService(extra);
    advance(0.1);
    linkBand();
    recorder.take();
    ASSERT_TRUE(band->writeToPhone(otherService, other, QByteArray::fromHex("01")));
    advance(0.1);
    // Writes to a characteristic other than the alert level get a success response but never reach
    // the observer.
    EXPECT_TRUE(recorder.events.isEmpty());
    ASSERT_EQ(server->responses().size(), 1);
    EXPECT_EQ(server->responses().first().result, 0);
}

TEST_F(QZVBLEPeripheralManagerTest, BluetoothOffAndOnRepublishesTheService)
{
    manager->startAdvertisingServices();
    advance(0.1);
    recorder.take();
    LogCapture log;
    // Power loss stops advertising and withdraws the published service.
    radio->setPhoneState(BleManagerState::PoweredOff);
    advance(0.1);
    EXPECT_FALSE(server->isAdvertising());
    EXPECT_TRUE(server->publishedServices().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("PeripheralManager PoweredOff")));
    // When power returns, the alert service is published again and 'prepared' is reported, as at
    // start.
    radio->setPhoneState(BleManagerState::PoweredOn);
    advance(0.1);
    EXPECT_TRUE(log.contains(QStringLiteral("PeripheralManager PoweredOn")));
    EXPECT_TRUE(log.contains(QStringLiteral("peripheralManagerDidAddService:1802")));
    EXPECT_EQ(recorder.take(), QStringList{"prepared"});
    EXPECT_EQ(server->publishedServices().size(), 1);

    // Unsupported is only logged here.
    radio->setPhoneState(BleManagerState::Unsupported);
    advance(0.1);
    EXPECT_TRUE(log.contains(QStringLiteral("PeripheralManager Unsupported")));
}

TEST_F(QZVBLEPeripheralManagerTest, FailedPublicationTellsNobody)
{
    recorder.take();
    // When publication fails, the manager logs it, nothing is published and 'prepared' is never
    // reported.
    radio->setAddServiceFails(true);
    LogCapture log;
    manager->peripheralManagerAddServices();
    advance(0.1);
    EXPECT_TRUE(log.contains(QStringLiteral("peripheralManagerAddServiceFailed")));
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_TRUE(server->publishedServices().isEmpty());
}

TEST_F(QZVBLEPeripheralManagerTest, ReadRequestsOfTheAlertLevelAreAnsweredWithoutValue)
{
    LogCapture log;
    // A read of the alert level is answered with success, while a read of another characteristic
    // (0x2A19) is logged but gets no response at all.
    manager->bleServerDidReceiveReadRequest(
        server, BleATTRequest{7, QString(), veltoAlertService, veltoAlertLevel, QByteArray::fromHex("01"), 0});
    manager->bleServerDidReceiveReadRequest(server,
                                            BleATTRequest{8, QString(), veltoAlertService, BleUuid(0x2A19), {}, 0});
    ASSERT_EQ(server->responses().size(), 1);
    EXPECT_EQ(server->responses().first().requestId, 7u);
    EXPECT_EQ(server->responses().first().result, 0);
    EXPECT_EQ(log.count(QStringLiteral("peripheralManagerDidReceiveReadRequest")), 2);
}

TEST_F(QZVBLEPeripheralManagerTest, EmptyPrepareObserverBecomesTheSharedOne)
{
    ServerRecorder shared;
    // Clears the shared provider when the test ends, even after a failed check, so no later
    // manager gets a pointer to this local recorder. It is declared after the recorder, so it runs
    // before the recorder is destroyed.
    struct Unregister {
        ~Unregister() { QZVBLEPeripheralManager::setSharedPrepareDelegate({}); }
    } unregister;
    QZVBLEPeripheralManager::setSharedPrepareDelegate([&shared] { return &shared; });
    // A manager made without a prepare observer takes the one the shared provider returns, and
    // reports publication to it.
    QZVBLEPeripheralManager fresh;
    EXPECT_EQ(fresh.prepareDelegate(), &shared);
    advance(0.1);
    EXPECT_EQ(shared.take(), QStringList{"prepared"});
}
