/*
 * Drives one remote device through a QLowEnergyController created on each connectToDevice.
 * Controller signals move the state Connecting → Connected → Disconnected and are reported to the
 * owning QtBleCentral, while service and characteristic answers go to the peripheral's delegate.
 * Each BleService gets at most one QLowEnergyService, created on its first characteristic
 * discovery and kept in m_serviceObjects; reads, writes and notification switches find their
 * service object through that map. Characteristic discoveries run one at a time from a queue, so
 * answers come in request order. resetLink is the single teardown path and clears all link state.
 */
#include "QtBlePeripheral.h"

#include "QtBleCentral.h"
#include "QtBleConversions.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheralDelegate.h"
#include "platform/ble/BleService.h"

#include <QDebug>
#include <QLowEnergyDescriptor>

using QtBleConversions::fromQt;
using QtBleConversions::toQt;

namespace {

BleError serviceError(QLowEnergyService::ServiceError error)
{
    // The code is QLowEnergyService's error number, so different errors stay distinguishable for
    // the delegate.
    return BleError{int(error), QStringLiteral("QLowEnergyService error %1").arg(int(error)), {}};
}

// 512 bytes is the longest attribute value the ATT protocol allows.
constexpr int longestWriteWithResponse = 512;

} // namespace

QtBlePeripheral::QtBlePeripheral(QtBleCentral *central, const QString &identifier, const QBluetoothDeviceInfo &device)
    : BlePeripheral(identifier)
    , m_central(central)
    , m_device(device)
{
    // An empty advertised name is stored as null, the "no name" value the header promises.
    setName(device.name().isEmpty() ? QString() : device.name());
}

QtBlePeripheral::~QtBlePeripheral()
{
    // The controller is a child of this object and dies with it; cutting its connections first
    // stops its signals from running the lambdas on a half-destroyed peripheral.
    if (m_controller)
        m_controller->disconnect(this);
}

std::shared_ptr<QtBlePeripheral> QtBlePeripheral::sharedSelf()
{
    // Valid only while a shared_ptr owns this object, which peripheralFor ensures by creating it
    // with make_shared.
    return std::static_pointer_cast<QtBlePeripheral>(shared_from_this());
}

void QtBlePeripheral::updateDevice(const QBluetoothDeviceInfo &device)
{
    m_device = device;
    // A later sighting without a name keeps the name already known.
    if (!device.name().isEmpty())
        setName(device.name());
}

void QtBlePeripheral::connectToDevice()
{
    // Any controller left from an earlier attempt is released, and its signals are cut, before a
    // new one is made.
    resetLink();
    m_controller = QLowEnergyController::createCentral(m_device, this);
    setState(BlePeripheralState::Connecting);
    connect(m_controller, &QLowEnergyController::connected, this, [this] {
        setState(BlePeripheralState::Connected);
        if (m_central)
            m_central->peripheralDidConnect(sharedSelf());
    });
    connect(m_controller, &QLowEnergyController::disconnected, this, [this] {
        // A disconnect after the link was already reset (state Disconnected) is not reported
        // again; Connecting, Connected and Disconnecting all count as linked.
        const bool wasLinked = state() != BlePeripheralState::Disconnected;
        resetLink();
        if (wasLinked && m_central)
            m_central->peripheralDidDisconnect(sharedSelf(), std::nullopt);
    });
    connect(m_controller, &QLowEnergyController::errorOccurred, this, [this](QLowEnergyController::Error error) {
        const BleError reported{int(error), m_controller ? m_controller->errorString() : QString(), {}};
        // A failure while connecting ends the attempt as a failed connection; a remote close on a
        // live link is reported as a disconnect with that error; every other error only goes to
        // the log.
        if (state() == BlePeripheralState::Connecting) {
            resetLink();
            if (m_central)
                m_central->peripheralDidFailToConnect(sharedSelf(), reported);
        } else if (state() == BlePeripheralState::Connected && error == QLowEnergyController::RemoteHostClosedError) {
            resetLink();
            if (m_central)
                m_central->peripheralDidDisconnect(sharedSelf(), reported);
        } else {
            qWarning("QtBlePeripheral %s: %s", qPrintable(identifier()), qPrintable(reported.description));
        }
    });
    connect(m_controller, &QLowEnergyController::discoveryFinished, this, [this] {
        QList<BleServicePtr> discovered;
        for (const QBluetoothUuid &uuid : m_controller->services()) {
            const BleUuid service = fromQt(uuid);
            // An empty filter keeps every service the device offers.
            if (m_serviceFilter.isEmpty() || m_serviceFilter.contains(service))
                discovered.append(std::make_shared<BleService>(service, true));
        }
        // The map is keyed by the BleService objects being replaced, so it is emptied before the
        // new list is installed.
        m_serviceObjects.clear();
        setServices(discovered);
        if (delegate())
            delegate()->blePeripheralDidDiscoverServices(sharedSelf(), std::nullopt);
    });
    m_controller->connectToDevice();
}

void QtBlePeripheral::disconnectFromDevice()
{
    // Without a live controller there is no disconnected signal to wait for, so the link is reset
    // at once and no disconnect report follows.
    if (m_controller && m_controller->state() != QLowEnergyController::UnconnectedState) {
        setState(BlePeripheralState::Disconnecting);
        m_controller->disconnectFromDevice();
    } else {
        resetLink();
    }
}

void QtBlePeripheral::dropLink()
{
    resetLink();
}

void QtBlePeripheral::resetLink()
{
    setState(BlePeripheralState::Disconnected);
    m_characteristicDiscoveries.clear();
    m_discoveringCharacteristics = false;
    // The service objects are deleted before the controller they came from.
    qDeleteAll(m_serviceObjects);
    m_serviceObjects.clear();
    if (m_controller) {
        m_controller->disconnect(this);
        // deleteLater is needed because resetLink runs inside the controller's own signal
        // handlers, and deleting the sender during its emission is not allowed.
        m_controller->deleteLater();
        m_controller = nullptr;
    }
}

void QtBlePeripheral::discoverServices(const QList<BleUuid> &serviceUuids)
{
    // The filter is applied when discoveryFinished arrives, so a second call before then replaces
    // the first call's filter.
    if (dropUnlessConnected("discoverServices") || !m_controller)
        return;
    m_serviceFilter = serviceUuids;
    m_controller->discoverServices();
}

void QtBlePeripheral::discoverCharacteristics(const QList<BleUuid> &characteristicUuids, const BleServicePtr &service)
{
    // Only services from the current services() list are accepted; one from an earlier discovery
    // is ignored without an answer.
    if (dropUnlessConnected("discoverCharacteristics") || !service || !services().contains(service))
        return;
    m_characteristicDiscoveries.enqueue(CharacteristicDiscovery{service, characteristicUuids});
    // A discovery already running will start the queued one when it finishes.
    if (!m_discoveringCharacteristics)
        startNextCharacteristicDiscovery();
}

void QtBlePeripheral::startNextCharacteristicDiscovery()
{
    // Clearing the flag here lets the next discoverCharacteristics call start the queue again.
    if (m_characteristicDiscoveries.isEmpty() || !m_controller) {
        m_discoveringCharacteristics = false;
        return;
    }
    m_discoveringCharacteristics = true;
    const BleServicePtr service = m_characteristicDiscoveries.head().service;
    QLowEnergyService *object = m_serviceObjects.value(service.get());
    if (!object) {
        object = m_controller->createServiceObject(toQt(service->uuid()), this);
        if (!object) {
            // The controller does not know the service, so the request is answered with an error
            // and the queue moves on.
            finishCharacteristicDiscovery(BleError{-1, QStringLiteral("Unknown service"), {}});
            return;
        }
        m_serviceObjects.insert(service.get(), object);
        watch(object);
    }
    // A service object already discovered answers at once, synchronously from this call.
    if (object->state() == QLowEnergyService::RemoteServiceDiscovered)
        finishCharacteristicDiscovery(std::nullopt);
    else
        object->discoverDetails();
}

void QtBlePeripheral::watch(QLowEnergyService *object)
{
    connect(object, &QLowEnergyService::stateChanged, this, [this, object](QLowEnergyService::ServiceState state) {
        // State changes of a service object that is not the head request's are ignored, so a late
        // discovery cannot finish another service's request.
        if (state == QLowEnergyService::RemoteServiceDiscovered && m_discoveringCharacteristics
            && m_serviceObjects.value(m_characteristicDiscoveries.head().service.get()) == object)
            finishCharacteristicDiscovery(std::nullopt);
    });
    connect(object, &QLowEnergyService::errorOccurred, this, [this, object](QLowEnergyService::ServiceError error) {
        // Only UnknownError is taken as a failed detail discovery of the head request; other
        // errors belong to reads, writes or descriptor writes.
        if (m_discoveringCharacteristics && error == QLowEnergyService::UnknownError
            && m_serviceObjects.value(m_characteristicDiscoveries.head().service.get()) == object)
            finishCharacteristicDiscovery(serviceError(error));
        else
            // QtBluetooth does not say which characteristic a failed read, write or switch
            // was for, so such a failure is only logged.
            qWarning("QtBlePeripheral %s: service error %d", qPrintable(identifier()), int(error));
    });
    // Read answers and notifications share one path because the delegate gets both as a value
    // update.
    auto valueArrived = [this, object](const QLowEnergyCharacteristic &qt, const QByteArray &value) {
        const BleCharacteristicPtr characteristic = characteristicFor(object, qt.uuid());
        // Values for characteristics not yet discovered through this object have no
        // BleCharacteristic and are dropped.
        if (!characteristic)
            return;
        characteristic->setValue(value);
        if (delegate())
            delegate()->blePeripheralDidUpdateValue(sharedSelf(), characteristic, std::nullopt);
    };
    connect(object, &QLowEnergyService::characteristicRead, this, valueArrived);
    connect(object, &QLowEnergyService::characteristicChanged, this, valueArrived);
    connect(object, &QLowEnergyService::characteristicWritten, this, [this, object](const QLowEnergyCharacteristic &qt, const QByteArray &) {
        const BleCharacteristicPtr characteristic = characteristicFor(object, qt.uuid());
        if (characteristic && delegate())
            delegate()->blePeripheralDidWriteValue(sharedSelf(), characteristic, std::nullopt);
    });
    connect(object, &QLowEnergyService::descriptorWritten, this, [this, object](const QLowEnergyDescriptor &descriptor, const QByteArray &value) {
        if (descriptor.uuid() != QBluetoothUuid(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration))
            return;
        // The written descriptor is matched to its characteristic by searching every
        // characteristic's descriptors.
        for (const QLowEnergyCharacteristic &qt : object->characteristics()) {
            if (!qt.descriptors().contains(descriptor))
                continue;
            const BleCharacteristicPtr characteristic = characteristicFor(object, qt.uuid());
            if (!characteristic)
                return;
            // Any value other than two zero bytes counts as on, so both the notify and the
            // indicate setting mark the characteristic as notifying.
            characteristic->setIsNotifying(value != QByteArray::fromHex("0000"));
            if (delegate())
                delegate()->blePeripheralDidUpdateNotificationState(sharedSelf(), characteristic, std::nullopt);
            return;
        }
    });
}

void QtBlePeripheral::finishCharacteristicDiscovery(const std::optional<BleError> &error)
{
    // The head is removed before the delegate is called, so a discovery asked for inside that
    // callback queues behind the ones waiting.
    const CharacteristicDiscovery done = m_characteristicDiscoveries.dequeue();
    if (!error) {
        QList<BleCharacteristicPtr> discovered;
        if (QLowEnergyService *object = m_serviceObjects.value(done.service.get())) {
            for (const QLowEnergyCharacteristic &qt : object->characteristics()) {
                const BleUuid uuid = fromQt(qt.uuid());
                if (done.filter.isEmpty() || done.filter.contains(uuid))
                    discovered.append(std::make_shared<BleCharacteristic>(uuid, quint32(qt.properties())));
            }
        }
        // Each success installs new characteristic objects, so ones held from an earlier discovery
        // of the same service are no longer in its list; on error the old list stays.
        done.service->setCharacteristics(discovered);
    }
    if (delegate())
        delegate()->blePeripheralDidDiscoverCharacteristics(sharedSelf(), done.service, error);
    startNextCharacteristicDiscovery();
}

QLowEnergyService *QtBlePeripheral::serviceObject(const BleCharacteristicPtr &characteristic) const
{
    const BleServicePtr service = characteristic ? characteristic->service() : nullptr;
    // Null when the characteristic's service is gone or has no service object yet, that is, before
    // its characteristics were discovered.
    return service ? m_serviceObjects.value(service.get()) : nullptr;
}

BleCharacteristicPtr QtBlePeripheral::characteristicFor(QLowEnergyService *object, const QBluetoothUuid &uuid) const
{
    const BleService *service = m_serviceObjects.key(object);
    for (const auto &candidate : services()) {
        if (candidate.get() != service)
            continue;
        for (const auto &characteristic : candidate->characteristics()) {
            if (characteristic->uuid() == fromQt(uuid))
                return characteristic;
        }
    }
    return nullptr;
}

void QtBlePeripheral::readValue(const BleCharacteristicPtr &characteristic)
{
    QLowEnergyService *object = serviceObject(characteristic);
    if (dropUnlessConnected("readValue") || !object)
        return;
    // The answer arrives through characteristicRead in watch.
    object->readCharacteristic(object->characteristic(toQt(characteristic->uuid())));
}

void QtBlePeripheral::writeValue(const QByteArray &data, const BleCharacteristicPtr &characteristic, BleWriteType type)
{
    QLowEnergyService *object = serviceObject(characteristic);
    if (dropUnlessConnected("writeValue") || !object)
        return;
    // Only writes without response are checked against the link's length; for example the default
    // MTU of 23 allows 20 bytes.
    if (type == BleWriteType::WithoutResponse && data.size() > maximumWriteValueLength(type)) {
        qWarning("API MISUSE: %lld bytes exceed the %d a write without response carries", qint64(data.size()),
                 maximumWriteValueLength(type));
        return;
    }
    object->writeCharacteristic(object->characteristic(toQt(characteristic->uuid())), data,
                                type == BleWriteType::WithResponse ? QLowEnergyService::WriteWithResponse
                                                                   : QLowEnergyService::WriteWithoutResponse);
}

void QtBlePeripheral::setNotifyValue(bool enabled, const BleCharacteristicPtr &characteristic)
{
    QLowEnergyService *object = serviceObject(characteristic);
    if (dropUnlessConnected("setNotifyValue") || !object)
        return;
    const QLowEnergyCharacteristic qt = object->characteristic(toQt(characteristic->uuid()));
    const QLowEnergyDescriptor configuration =
        qt.descriptor(QBluetoothUuid(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration));
    // A characteristic without a Client Characteristic Configuration descriptor is answered with
    // an error at once, synchronously.
    if (!configuration.isValid()) {
        if (delegate())
            delegate()->blePeripheralDidUpdateNotificationState(sharedSelf(), characteristic,
                                                                BleError{-1, QStringLiteral("The characteristic does not support notifications."), {}});
        return;
    }
    // Indications are used only when the Notify property is missing.
    const bool indicate = !(qt.properties() & QLowEnergyCharacteristic::Notify);
    // These are the standard's little-endian configuration values: zero turns both off, 0x0001
    // enables notifications, 0x0002 indications.
    const QByteArray value = !enabled ? QByteArray::fromHex("0000") : indicate ? QByteArray::fromHex("0200") : QByteArray::fromHex("0100");
    object->writeDescriptor(configuration, value);
}

int QtBlePeripheral::maximumWriteValueLength(BleWriteType type) const
{
    if (type == BleWriteType::WithResponse)
        return longestWriteWithResponse;
    // The 3 bytes are the ATT write header; without a controller the default MTU of 23 is assumed,
    // giving 20, and an MTU of 247 gives 244.
    return (m_controller ? m_controller->mtu() : 23) - 3;
}
