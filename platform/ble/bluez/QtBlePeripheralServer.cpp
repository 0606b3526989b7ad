#include "QtBlePeripheralServer.h"

#include "QtBleConversions.h"
#include "platform/MainQueue.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheralServerDelegate.h"
#include "platform/ble/BleService.h"

#include <QDebug>
#include <QLowEnergyAdvertisingData>
#include <QLowEnergyAdvertisingParameters>
#include <QLowEnergyCharacteristicData>
#include <QLowEnergyServiceData>

using QtBleConversions::fromQt;
using QtBleConversions::toQt;

QtBlePeripheralServer::QtBlePeripheralServer()
{
    connect(&m_adapter, &QBluetoothLocalDevice::hostModeStateChanged, this, [this] { updateState(); });
    QPointer<QtBlePeripheralServer> self(this);
    MainQueue::async([self] {
        if (self)
            self->updateState();
    });
}

QtBlePeripheralServer::~QtBlePeripheralServer()
{
    delete m_controller;
}

void QtBlePeripheralServer::updateState()
{
    BleManagerState state = BleManagerState::Unsupported;
    if (m_adapter.isValid())
        state = m_adapter.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? BleManagerState::PoweredOff
                                                                              : BleManagerState::PoweredOn;
    if (state == m_state)
        return;
    m_state = state;
    if (state == BleManagerState::PoweredOn)
        createController();
    else
        removeAllServices();
    if (delegate())
        delegate()->bleServerDidUpdateState(this);
}

void QtBlePeripheralServer::createController()
{
    delete m_controller;
    m_services.clear();
    m_advertisingRequested = false;
    m_controller = QLowEnergyController::createPeripheral(this);
    connect(m_controller, &QLowEnergyController::stateChanged, this, [this](QLowEnergyController::ControllerState state) {
        if (state == QLowEnergyController::AdvertisingState && m_advertisingRequested) {
            m_advertisingRequested = false;
            if (delegate())
                delegate()->bleServerDidStartAdvertising(this, std::nullopt);
        }
    });
    connect(m_controller, &QLowEnergyController::errorOccurred, this, [this](QLowEnergyController::Error error) {
        qWarning("QtBlePeripheralServer: %s", qPrintable(m_controller->errorString()));
        if (error == QLowEnergyController::AdvertisingError && m_advertisingRequested) {
            m_advertisingRequested = false;
            if (delegate())
                delegate()->bleServerDidStartAdvertising(this, BleError{int(error), m_controller->errorString(), {}});
        }
    });
}

void QtBlePeripheralServer::addService(const BleServicePtr &service)
{
    if (!service || m_state != BleManagerState::PoweredOn || !m_controller)
        return;
    QLowEnergyServiceData data;
    data.setType(service->isPrimary() ? QLowEnergyServiceData::ServiceTypePrimary : QLowEnergyServiceData::ServiceTypeSecondary);
    data.setUuid(toQt(service->uuid()));
    for (const auto &characteristic : service->characteristics()) {
        QLowEnergyCharacteristicData item;
        item.setUuid(toQt(characteristic->uuid()));
        item.setProperties(QLowEnergyCharacteristic::PropertyTypes(int(characteristic->properties())));
        item.setValue(characteristic->value());
        item.setValueLength(0, 512);
        data.addCharacteristic(item);
    }
    QLowEnergyService *served = m_controller->addService(data, m_controller);
    std::optional<BleError> error;
    if (!served) {
        error = BleError{-1, QStringLiteral("The service could not be published."), {}};
    } else {
        m_services.insert(served, service);
        connect(served, &QLowEnergyService::characteristicChanged, this,
                [this, served](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                    const BleServicePtr owner = m_services.value(served);
                    if (!owner || !delegate())
                        return;
                    const BleATTRequest request{m_nextRequestId++, QString(), owner->uuid(), fromQt(characteristic.uuid()), value, 0};
                    delegate()->bleServerDidReceiveWriteRequests(this, {request});
                });
    }
    QPointer<QtBlePeripheralServer> self(this);
    MainQueue::async([self, service, error] {
        if (self && self->delegate())
            self->delegate()->bleServerDidAddService(self, service, error);
    });
}

void QtBlePeripheralServer::removeAllServices()
{
    if (m_state == BleManagerState::PoweredOn) {
        createController();
        return;
    }
    delete m_controller;
    m_services.clear();
    m_advertisingRequested = false;
}

void QtBlePeripheralServer::startAdvertising(const BleAdvertisementData &advertisement)
{
    if (m_state != BleManagerState::PoweredOn || !m_controller)
        return;
    QLowEnergyAdvertisingData data;
    data.setDiscoverability(QLowEnergyAdvertisingData::DiscoverabilityGeneral);
    data.setLocalName(advertisement.localName);
    QList<QBluetoothUuid> services;
    for (const BleUuid &uuid : advertisement.serviceUuids)
        services.append(toQt(uuid));
    data.setServices(services);
    m_advertisingRequested = true;
    m_controller->startAdvertising(QLowEnergyAdvertisingParameters(), data, data);
}

void QtBlePeripheralServer::stopAdvertising()
{
    m_advertisingRequested = false;
    if (isAdvertising())
        m_controller->stopAdvertising();
}

bool QtBlePeripheralServer::isAdvertising() const
{
    return m_controller && m_controller->state() == QLowEnergyController::AdvertisingState;
}

void QtBlePeripheralServer::respondToRequest(const BleATTRequest &, int)
{
    // QtBluetooth has answered the client already.
}
