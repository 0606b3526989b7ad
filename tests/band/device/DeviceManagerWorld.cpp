/*
 * Builds the test fixture for the band device manager. SetUp installs scripted Velto and Orsk
 * family controls into the shared manager, registers one ScreenRecorder for every screen-side
 * delegate and a ReconnectRecorder for reconnection, then clears the log so each test starts
 * empty. Bands added through addBand answer command-point writes with the replies in `answers`,
 * which are looked up when each write arrives. They also record the elapsed time at each command 3
 * and the lock state at each command 4. Helpers pair, link and inspect bands, and `take` drains
 * the single log that both recorders append to.
 */
#include "DeviceManagerWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/QZVDeviceControl.h"
#include "peers/ScriptedBand.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ble/BleCentral.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "store/datacenter/QZVDataCenter.h"

namespace {

// A null device pointer logs as "(none)", so a report without a device still yields one readable
// line.
QString nameOf(const QZVBLEDeviceInfoPtr &device)
{
    return device ? device->deviceName() : QStringLiteral("(none)");
}

} // namespace

void ScreenRecorder::deviceManagerStateDidUpdate(BleCentral *central)
{
    // The central's state enum is logged as its integer, for example "screen: state 4" in the
    // power-loss expectations.
    m_log << QStringLiteral("screen: state %1").arg(int(central->state()));
}

void ScreenRecorder::deviceManagerDidDiscoverDevice(const QZVBLEDeviceInfoPtr &device)
{
    // Discovered devices are kept in order, so a test can hand a scan result straight back to
    // connectDevice.
    discovered << device;
    m_log << "screen: discover " + nameOf(device);
}

void ScreenRecorder::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &device)
{
    m_log << "screen: succeed " + nameOf(device);
}

void ScreenRecorder::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &device)
{
    m_log << "screen: failed " + nameOf(device);
}

void ScreenRecorder::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &device)
{
    m_log << "screen: disconnect " + nameOf(device);
}

void ScreenRecorder::deviceManagerRequireStepInfoComplete(bool complete)
{
    m_log << QStringLiteral("screen: steps %1").arg(complete);
}

void ScreenRecorder::deviceBatteryInfoUpdated(quint64 battery)
{
    m_log << QStringLiteral("screen: battery %1").arg(battery);
}

void ScreenRecorder::deviceManagerRequireDeviceFirmwareRevisionInfoComplete(const QString &firmware, qint64 version)
{
    m_log << QStringLiteral("screen: firmware %1 %2").arg(firmware).arg(version);
}

void ScreenRecorder::deviceManagerReceivedValueForDfu(const QByteArray &value)
{
    m_log << "screen: dfu " + value.toHex();
}

void ScreenRecorder::deviceManagerReceivedValueForDfuVersion(const QByteArray &value)
{
    m_log << "screen: dfuVersion " + value.toHex();
}

void ReconnectRecorder::deviceManagerStateDidUpdate(BleCentral *central)
{
    m_log << QStringLiteral("reconnect: state %1").arg(int(central->state()));
}

void ReconnectRecorder::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &device)
{
    m_log << "reconnect: succeed " + nameOf(device);
}

void ReconnectRecorder::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &device)
{
    m_log << "reconnect: failed " + nameOf(device);
}

void ReconnectRecorder::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &device)
{
    m_log << "reconnect: disconnect " + nameOf(device);
}

void ReconnectRecorder::deviceManagerConnectDeviceSuccessAutomaticSync(const QZVBLEDeviceInfoPtr &device)
{
    m_log << "reconnect: autoSync " + nameOf(device);
    // The command goes out at once through the shared manager. Tests set syncOnLink false when
    // they want no fetch after linking.
    if (syncOnLink)
        QZVBLEDeviceManager::sharedManager()->sendDeviceCommand(4);
}

void ReconnectRecorder::deviceManagerAutomaticSyncSuccess(bool complete)
{
    m_log << QStringLiteral("reconnect: syncEnd %1").arg(complete);
}

void DeviceManagerWorld::SetUp()
{
    TestWorld::SetUp();
    // The band link on its own: without the camera screen the device screens install.
    QZVBLEDeviceManager::setCameraPresenter(nullptr);
    // Battery request times are measured in seconds from this moment.
    startTime = Clock::now();
    radio = &SimulatedRadio::instance();
    manager = QZVBLEDeviceManager::sharedManager();
    // Each control is owned by the device control once moved in. velto and orsk keep raw pointers
    // for reading the commands each family received.
    auto veltoControl = std::make_unique<ScriptedFamilyControl>(BLEDeviceControlTypeVelto, true);
    auto orskControl = std::make_unique<ScriptedFamilyControl>(BLEDeviceControlTypeOrsk, false);
    velto = veltoControl.get();
    orsk = orskControl.get();
    manager->deviceControl()->setControlVelto(std::move(veltoControl));
    manager->deviceControl()->setControlOrsk(std::move(orskControl));
    // One recorder serves all screen delegates, so their lines interleave in the single log in the
    // order the manager calls them.
    manager->setConnectDelegate(&screen);
    manager->setPedometerDelegate(&screen);
    manager->setBatteryDelegate(&screen);
    manager->setDeviceInfoDelegate(&screen);
    manager->setDfuDelegate(&screen);
    manager->setCameraDelegate(&screen);
    manager->setRetrieveConnectDelegate(&reconnect);
    // Lets the manager run on the simulated radio for half a second, then drops whatever it
    // reported, so tests see only their own events.
    advance(0.5);
    log.clear();
}

void DeviceManagerWorld::TearDown()
{
    // The camera presenter is held statically by the manager class and tests install their own, so
    // it is reset before the base teardown to keep it from reaching the next test.
    QZVBLEDeviceManager::setCameraPresenter(nullptr);
    TestWorld::TearDown();
}

SimulatedBand *DeviceManagerWorld::addBand(const QString &name)
{
    SimulatedBand *band = ScriptedBand::add(*radio, name);
    // The family is decided by the name. Velto bands reply by writing to the phone's alert
    // characteristic; every other name replies by notifying on the battery level characteristic.
    const bool throughPhone = QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(name) == BLEDeviceControlTypeVelto;
    band->setWriteHandler([this, throughPhone](SimulatedBand &self, const BleUuid &characteristic, const QByteArray &value) {
        // Writes to other characteristics and empty writes are ignored. The command number is the
        // first byte of the write.
        if (characteristic != ScriptedBand::commandPoint || value.isEmpty())
            return;
        const int command = value.at(0);
        // Both stamps are taken when the write reaches the band. Command 3 stamps the elapsed time
        // and command 4 stamps the data centre's synchronize lock.
        if (command == 3)
            batteryRequestTimes << Clock::now() - startTime;
        if (command == 4)
            lockedAtFetch << locked();
        // `answers` is read at each write, so a test may change the replies after adding the band.
        // A command with no entry gets no reply; after answers.clear(), for example, the band
        // stays silent.
        for (const QByteArray &reply : answers.value(command)) {
            if (throughPhone)
                self.writeToPhone(ScriptedBand::alertService, ScriptedBand::alertLevel, reply);
            else
                self.notify(ScriptedBand::batteryLevel, reply);
        }
    });
    return band;
}

QZVBLEDeviceInfoPtr DeviceManagerWorld::pairedRecord(SimulatedBand *band)
{
    // The record carries only a name and a UUID, no peripheral, so connecting it makes the manager
    // search for the band.
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(band->name());
    record->setDeviceUUID(band->identifier());
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
    // Returns what the assistor hands back as its current record; tests compare this with the
    // manager's active device.
    return QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
}

bool DeviceManagerWorld::link(SimulatedBand *band, bool manual)
{
    manager->setIsManualConnect(manual);
    manager->connectDevice(pairedRecord(band));
    // Five simulated seconds cover the search, the link check and the setup. The result only tells
    // whether the manager is Connected at that point.
    advance(5);
    return manager->deviceManagerState() == BLEDeviceManagerStateConnected;
}

QString DeviceManagerWorld::wireCommands(SimulatedBand *band) const
{
    QStringList commands;
    // Keeps the first byte of each non-empty command-point write, in arrival order. For example,
    // "1 7 7 7 4" is the setup, three alarms and the fetch.
    for (const SimulatedBand::ReceivedWrite &write : band->receivedWrites()) {
        if (write.characteristic == ScriptedBand::commandPoint && !write.value.isEmpty())
            commands << QString::number(int(write.value.at(0)));
    }
    return commands.join(QLatin1Char(' '));
}

QStringList DeviceManagerWorld::take()
{
    QStringList taken = log;
    log.clear();
    return taken;
}

ScriptedFamilyControl *DeviceManagerWorld::controlFor(const QString &name) const
{
    // Any name not of the Velto type, including unknown names such as "N7", maps to the Orsk
    // control.
    return QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(name) == BLEDeviceControlTypeVelto ? velto : orsk;
}

void DeviceManagerWorld::storeAlarms(const QStringList &records, double weekBegin)
{
    QVariantList detail;
    for (const QString &record : records)
        detail << record;
    // The week start goes last, after the alarm records, written with %f under the key the manager
    // reads alarms from.
    detail << QString::asprintf("%f", weekBegin);
    UserDefaults::standard().setObject(detail, QStringLiteral("smartAlarmClockDetailKey"));
}

bool DeviceManagerWorld::locked() const
{
    return QZVDataCenter::defaultCenter()->deviceSynchronizeLocked();
}
