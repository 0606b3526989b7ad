/*
 * Drives QtBluetooth as the phone's central. The adapter's host mode is turned into a
 * BleManagerState, and leaving powered-on stops scanning and drops every link. The discovery agent
 * feeds deviceDiscovered, which filters by service and reports each device once per scan. Devices
 * are kept in m_peripherals by their address-derived identifier, so each address gets one
 * QtBlePeripheral for the life of the central. Those peripherals call back through the
 * peripheralDid* methods, which pass link events to the delegate.
 */
#include "QtBleCentral.h"

#include "QtBleConversions.h"
#include "QtBlePeripheral.h"
#include "platform/MainQueue.h"
#include "platform/ble/BleCentralDelegate.h"

#include <QDebug>
#include <QPointer>

QtBleCentral::QtBleCentral()
{
    // Host-mode changes are the only source of state changes; updateState ignores reports that
    // leave the state unchanged.
    connect(&m_adapter, &QBluetoothLocalDevice::hostModeStateChanged, this, [this] { updateState(); });
    connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &QtBleCentral::deviceDiscovered);
    connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
        qWarning("QtBleCentral scan: %s", qPrintable(m_agent.errorString()));
    });
    // Endless low-energy scan until stopped, as the phone scans.
    m_agent.setLowEnergyDiscoveryTimeout(0);
    // The first state report follows creation, as on the phone.
    QPointer<QtBleCentral> self(this);
    // Deferring the first report gives the creator time to set a delegate; the QPointer skips it
    // if the central is destroyed first.
    MainQueue::async([self] {
        if (self)
            self->updateState();
    });
}

QtBleCentral::~QtBleCentral()
{
    m_agent.stop();
    for (const auto &peripheral : std::as_const(m_peripherals)) {
        // Clearing the delegate before dropping each link keeps peripheral reports away from
        // whoever used this central once it is gone.
        peripheral->setDelegate(nullptr);
        peripheral->dropLink();
    }
}

BleManagerState QtBleCentral::adapterState() const
{
    // An invalid adapter object means no usable Bluetooth adapter, reported as Unsupported; any
    // host mode other than powered off counts as powered on.
    if (!m_adapter.isValid())
        return BleManagerState::Unsupported;
    return m_adapter.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? BleManagerState::PoweredOff
                                                                         : BleManagerState::PoweredOn;
}

void QtBleCentral::updateState()
{
    const BleManagerState state = adapterState();
    if (state == m_state)
        return;
    m_state = state;
    // Links are dropped without a per-peripheral disconnect report; the delegate learns of the
    // loss only through the state report that follows.
    if (state != BleManagerState::PoweredOn) {
        m_agent.stop();
        for (const auto &peripheral : std::as_const(m_peripherals))
            peripheral->dropLink();
    }
    if (delegate())
        delegate()->bleCentralDidUpdateState(this);
}

void QtBleCentral::scanForPeripherals(const QList<BleUuid> &serviceUuids)
{
    if (m_state != BleManagerState::PoweredOn) {
        qWarning("API MISUSE: scanForPeripherals needs the powered-on state (state %d)", int(m_state));
        return;
    }
    // Calling again while scanning replaces the filter and restarts the once-per-scan reporting
    // without restarting the agent.
    m_scanFilter = serviceUuids;
    m_reportedThisScan.clear();
    if (!m_agent.isActive())
        m_agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtBleCentral::stopScan()
{
    m_agent.stop();
}

bool QtBleCentral::isScanning() const
{
    return m_agent.isActive();
}

std::shared_ptr<QtBlePeripheral> QtBleCentral::peripheralFor(const QBluetoothDeviceInfo &device)
{
    const QString identifier = QtBleConversions::identifierForAddress(device.address());
    // operator[] inserts an empty pointer for a new identifier, which is then filled in place, so
    // the hash never holds a null entry after this call.
    auto &peripheral = m_peripherals[identifier];
    if (!peripheral)
        peripheral = std::make_shared<QtBlePeripheral>(this, identifier, device);
    else
        peripheral->updateDevice(device);
    return peripheral;
}

void QtBleCentral::deviceDiscovered(const QBluetoothDeviceInfo &device)
{
    // Classic-only devices found by the agent are ignored.
    if (!(device.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    BleAdvertisementData advertisement{device.name(), {}};
    for (const QBluetoothUuid &uuid : device.serviceUuids())
        advertisement.serviceUuids.append(QtBleConversions::fromQt(uuid));
    // A device passes when any one advertised UUID is in the filter; one with no advertised UUIDs
    // never passes a non-empty filter.
    if (!m_scanFilter.isEmpty()) {
        bool wanted = false;
        for (const BleUuid &uuid : advertisement.serviceUuids)
            wanted = wanted || m_scanFilter.contains(uuid);
        if (!wanted)
            return;
    }
    // The peripheral is created or refreshed before the duplicate check, so its stored device info
    // and name stay current even for devices not reported again.
    auto peripheral = peripheralFor(device);
    if (m_reportedThisScan.contains(peripheral->identifier()))
        return;
    m_reportedThisScan.insert(peripheral->identifier());
    if (delegate())
        delegate()->bleCentralDidDiscover(this, peripheral, advertisement, device.rssi());
}

QList<BlePeripheralPtr> QtBleCentral::retrieveConnectedPeripherals(const QList<BleUuid> &serviceUuids)
{
    // BlueZ lists linked devices by address only; a device counts when it was seen in a scan
    // of this run advertising one of the services.
    QList<BlePeripheralPtr> connected;
    // Only peripherals met in a scan of this run can be returned, and an empty service list
    // returns none.
    const QList<QBluetoothAddress> linked = m_adapter.connectedDevices();
    for (const auto &peripheral : std::as_const(m_peripherals)) {
        if (!linked.contains(peripheral->device().address()))
            continue;
        for (const QBluetoothUuid &uuid : peripheral->device().serviceUuids()) {
            if (serviceUuids.contains(QtBleConversions::fromQt(uuid))) {
                connected.append(peripheral);
                break;
            }
        }
    }
    return connected;
}

void QtBleCentral::connectPeripheral(const BlePeripheralPtr &peripheral)
{
    auto own = std::dynamic_pointer_cast<QtBlePeripheral>(peripheral);
    // Requests for a foreign peripheral object, while not powered on, or while already connecting
    // or linked are ignored without a report.
    if (!own || m_state != BleManagerState::PoweredOn || own->state() != BlePeripheralState::Disconnected)
        return;
    own->connectToDevice();
}

void QtBleCentral::cancelPeripheralConnection(const BlePeripheralPtr &peripheral)
{
    auto own = std::dynamic_pointer_cast<QtBlePeripheral>(peripheral);
    if (!own || own->state() == BlePeripheralState::Disconnected)
        return;
    if (own->state() == BlePeripheralState::Connecting) {
        // A pending connection has no link to take down; report the cancel at once.
        own->dropLink();
        QPointer<QtBleCentral> self(this);
        // Capturing own keeps the peripheral alive until the deferred report runs; the report
        // carries no error, as a requested cancel should.
        MainQueue::async([self, own] {
            if (self)
                self->peripheralDidDisconnect(own, std::nullopt);
        });
        return;
    }
    // A linked peripheral reports its disconnect later, when its controller signals disconnected.
    own->disconnectFromDevice();
}

void QtBleCentral::peripheralDidConnect(const BlePeripheralPtr &peripheral)
{
    if (delegate())
        delegate()->bleCentralDidConnect(this, peripheral);
}

void QtBleCentral::peripheralDidFailToConnect(const BlePeripheralPtr &peripheral, const BleError &error)
{
    if (delegate())
        delegate()->bleCentralDidFailToConnect(this, peripheral, error);
}

void QtBleCentral::peripheralDidDisconnect(const BlePeripheralPtr &peripheral, const std::optional<BleError> &error)
{
    if (delegate())
        delegate()->bleCentralDidDisconnect(this, peripheral, error);
}
