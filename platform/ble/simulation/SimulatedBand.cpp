#include "SimulatedBand.h"

#include "SimulatedPeripheral.h"
#include "SimulatedPeripheralServer.h"
#include "SimulatedRadio.h"

#include <QDebug>
#include <QUuid>

SimulatedBand::SimulatedBand(const QString &name, const QString &identifier)
    : m_identifier(identifier.isNull() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() : identifier)
    , m_name(name)
{
}

SimulatedBand::~SimulatedBand()
{
    // Leaving the air ends the link; the phone's side hears of it.
    if (auto peer = m_peer.lock())
        peer->linkLostByBand();
}

SimulatedRadio *SimulatedBand::radio() const
{
    return m_radio.data();
}

void SimulatedBand::setRadio(SimulatedRadio *radio)
{
    m_radio = radio;
}

void SimulatedBand::addService(const BleUuid &uuid, bool primary)
{
    m_services.append(SimulatedService{uuid, primary, {}});
}

void SimulatedBand::addCharacteristic(const BleUuid &service, const BleUuid &uuid, quint32 properties,
                                      const QByteArray &value)
{
    for (auto it = m_services.rbegin(); it != m_services.rend(); ++it) {
        if (it->uuid == service) {
            it->characteristics.append(SimulatedCharacteristic{uuid, properties, value, false});
            return;
        }
    }
    qWarning("SimulatedBand: no service %s for characteristic %s", qPrintable(service.toString()),
             qPrintable(uuid.toString()));
}

void SimulatedBand::clearServices()
{
    m_services.clear();
}

bool SimulatedBand::offersService(const BleUuid &service) const
{
    for (const auto &declared : m_services) {
        if (declared.uuid == service)
            return true;
    }
    return false;
}

SimulatedCharacteristic *SimulatedBand::findCharacteristic(const BleUuid &uuid)
{
    for (auto &service : m_services) {
        for (auto &characteristic : service.characteristics) {
            if (characteristic.uuid == uuid)
                return &characteristic;
        }
    }
    return nullptr;
}

const SimulatedCharacteristic *SimulatedBand::findCharacteristic(const BleUuid &uuid) const
{
    return const_cast<SimulatedBand *>(this)->findCharacteristic(uuid);
}

QByteArray SimulatedBand::value(const BleUuid &characteristic) const
{
    const auto *found = findCharacteristic(characteristic);
    return found ? found->value : QByteArray();
}

void SimulatedBand::setValue(const BleUuid &characteristic, const QByteArray &value)
{
    if (auto *found = findCharacteristic(characteristic))
        found->value = value;
}

bool SimulatedBand::isSubscribed(const BleUuid &characteristic) const
{
    const auto *found = findCharacteristic(characteristic);
    return found && found->subscribed;
}

void SimulatedBand::startAdvertising()
{
    if (!m_inRange || m_advertising)
        return;
    m_advertising = true;
    if (m_radio)
        m_radio->bandBecameReachable(this);
}

void SimulatedBand::stopAdvertising()
{
    m_advertising = false;
}

QList<BleUuid> SimulatedBand::advertisedServiceUuids() const
{
    if (!m_advertisedServiceUuids.isEmpty())
        return m_advertisedServiceUuids;
    QList<BleUuid> primary;
    for (const auto &service : m_services) {
        if (service.primary)
            primary.append(service.uuid);
    }
    return primary;
}

BleAdvertisementData SimulatedBand::advertisement() const
{
    return BleAdvertisementData{m_name, advertisedServiceUuids()};
}

void SimulatedBand::setInRange(bool inRange)
{
    if (inRange == m_inRange)
        return;
    if (!inRange) {
        m_inRange = false;
        m_linkedToSystem = false;
        m_advertising = false;
        dropLink();
    } else {
        m_inRange = true;
        if (!isLinked())
            startAdvertising();
    }
}

void SimulatedBand::setLinkedToSystem(bool linked)
{
    m_linkedToSystem = linked && m_inRange;
    if (m_linkedToSystem) {
        m_advertising = false;
        if (m_radio)
            m_radio->bandBecameReachable(this);
    }
}

void SimulatedBand::dropLink()
{
    auto peer = m_peer.lock();
    if (!peer)
        return;
    endLink();
    peer->linkLostByBand();
    didDisconnect();
}

void SimulatedBand::restart(const QString &name, const std::function<void(SimulatedBand &)> &rebuildServices,
                            double delay)
{
    m_advertising = false;
    m_linkedToSystem = false;
    dropLink();
    m_advertising = false; // the hook of dropLink may have advertised the old firmware
    m_name = name;
    if (rebuildServices) {
        clearServices();
        m_advertisedServiceUuids.clear();
        rebuildServices(*this);
    }
    if (m_radio) {
        m_radio->deliverAfter(delay, this, [this] {
            if (!isLinked())
                startAdvertising();
        });
    }
}

bool SimulatedBand::notify(const BleUuid &characteristic, const QByteArray &value)
{
    auto peer = m_peer.lock();
    const auto *found = findCharacteristic(characteristic);
    if (!peer || !found || !found->subscribed) {
        qWarning("SimulatedBand %s: notification of %s not sent (no link or no subscriber)", qPrintable(m_name),
                 qPrintable(characteristic.toString()));
        return false;
    }
    setValue(characteristic, value);
    peer->receiveNotification(characteristic, value);
    return true;
}

bool SimulatedBand::writeToPhone(const BleUuid &service, const BleUuid &characteristic, const QList<QByteArray> &values)
{
    if (!m_radio || (!isLinked() && !m_linkedToSystem)) {
        qWarning("SimulatedBand %s: not linked to the phone, write not sent", qPrintable(m_name));
        return false;
    }
    for (SimulatedPeripheralServer *server : m_radio->servers()) {
        if (server->acceptsWrite(service, characteristic)) {
            server->receiveWrites(m_identifier, service, characteristic, values);
            return true;
        }
    }
    qWarning("SimulatedBand %s: the phone serves no writable %s in %s", qPrintable(m_name),
             qPrintable(characteristic.toString()), qPrintable(service.toString()));
    return false;
}

bool SimulatedBand::acceptsConnection() const
{
    return m_inRange && !isLinked() && (m_advertising || m_linkedToSystem);
}

bool SimulatedBand::consumeConnectFailure()
{
    if (m_connectFailures <= 0)
        return false;
    --m_connectFailures;
    return true;
}

void SimulatedBand::linkUp(const std::shared_ptr<SimulatedPeripheral> &peer)
{
    m_peer = peer;
    didConnect();
}

void SimulatedBand::linkEndedByPhone()
{
    if (!isLinked())
        return;
    endLink();
    didDisconnect();
}

void SimulatedBand::endLink()
{
    m_peer.reset();
    clearSubscriptions();
}

void SimulatedBand::clearSubscriptions()
{
    for (auto &service : m_services) {
        for (auto &characteristic : service.characteristics)
            characteristic.subscribed = false;
    }
}

QByteArray SimulatedBand::handleRead(const BleUuid &characteristic)
{
    return didReceiveRead(characteristic);
}

void SimulatedBand::handleWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType type)
{
    m_receivedWrites.append(ReceivedWrite{characteristic, value, type});
    didReceiveWrite(characteristic, value, type);
}

void SimulatedBand::handleSubscription(const BleUuid &characteristic, bool subscribed)
{
    if (auto *found = findCharacteristic(characteristic))
        found->subscribed = subscribed;
    didChangeSubscription(characteristic, subscribed);
}

void SimulatedBand::didConnect()
{
    stopAdvertising();
}

void SimulatedBand::didDisconnect()
{
    startAdvertising();
}

QByteArray SimulatedBand::didReceiveRead(const BleUuid &characteristic)
{
    return value(characteristic);
}

void SimulatedBand::didReceiveWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType)
{
    setValue(characteristic, value);
    if (m_writeHandler)
        m_writeHandler(*this, characteristic, value);
}
