/*
 * Simulates the phone's own GATT server on the shared radio. Publishing services and starting
 * advertising are requested by the app and confirmed after the radio's latency, with failures the
 * radio can inject. Both are withdrawn when power goes off. Bands check acceptsWrite and then call
 * receiveWrites, which turns values into numbered ATT requests delivered to the delegate later.
 * Responses from the app are only recorded for tests to read.
 */
#include "SimulatedPeripheralServer.h"

#include "SimulatedRadio.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheralServerDelegate.h"
#include "platform/ble/BleService.h"

#include <QDebug>

SimulatedPeripheralServer::SimulatedPeripheralServer()
    : m_radio(&SimulatedRadio::instance())
{
    // Registering lets the radio push power changes here and hand this server to bands; the
    // destructor unregisters.
    m_radio->registerServer(this);
    // The phone reports the radio's state once after creation, whatever it is.
    m_radio->deliver(this, [this] {
        if (!m_radio)
            return;
        // The state is set directly, so the first report reaches the delegate even if it equals
        // Unknown.
        m_state = m_radio->phoneState();
        if (delegate())
            delegate()->bleServerDidUpdateState(this);
    });
}

SimulatedPeripheralServer::~SimulatedPeripheralServer()
{
    if (m_radio)
        m_radio->unregisterServer(this);
}

bool SimulatedPeripheralServer::dropUnlessPoweredOn(const char *operation) const
{
    if (m_state == BleManagerState::PoweredOn)
        return false;
    qWarning("API MISUSE: %s needs the powered-on state (state %d)", operation, int(m_state));
    return true;
}

void SimulatedPeripheralServer::applyRadioState(BleManagerState state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state != BleManagerState::PoweredOn) {
        // The phone withdraws what it served; it has to be published again.
        m_services.clear();
        m_advertising = false;
    }
    if (delegate())
        delegate()->bleServerDidUpdateState(this);
}

void SimulatedPeripheralServer::addService(const BleServicePtr &service)
{
    // A null service is ignored without a warning.
    if (!service || dropUnlessPoweredOn("addService") || !m_radio)
        return;
    m_radio->deliver(this, [this, service] {
        // Power may have gone off during the latency; then the request ends without any callback.
        if (!m_radio || m_state != BleManagerState::PoweredOn)
            return;
        std::optional<BleError> error;
        if (m_radio->addServiceFails())
            error = BleError{1, QStringLiteral("The service could not be published."), {}};
        else
            m_services.append(service);
        if (delegate())
            delegate()->bleServerDidAddService(this, service, error);
    });
}

void SimulatedPeripheralServer::removeAllServices()
{
    // Takes effect at once with no callback; an addService still in flight lands afterwards.
    m_services.clear();
}

void SimulatedPeripheralServer::startAdvertising(const BleAdvertisementData &advertisement)
{
    if (dropUnlessPoweredOn("startAdvertising") || !m_radio)
        return;
    // Counts requests that passed the power check, including ones that later fail in the callback.
    ++m_advertisingRequests;
    m_radio->deliver(this, [this, advertisement] {
        if (!m_radio || m_state != BleManagerState::PoweredOn)
            return;
        std::optional<BleError> error;
        if (m_radio->advertisingFails()) {
            error = BleError{9, QStringLiteral("Advertising could not be started."), {}};
        } else {
            m_advertising = true;
            m_advertisement = advertisement;
        }
        if (delegate())
            delegate()->bleServerDidStartAdvertising(this, error);
    });
}

void SimulatedPeripheralServer::stopAdvertising()
{
    // Immediate; a startAdvertising still in flight sets the flag back to true when it lands.
    m_advertising = false;
}

void SimulatedPeripheralServer::respondToRequest(const BleATTRequest &request, int result)
{
    // Nothing is sent anywhere; the pair is only kept for responses().
    m_responses.append(Response{request.requestId, result});
}

bool SimulatedPeripheralServer::acceptsWrite(const BleUuid &service, const BleUuid &characteristic) const
{
    for (const auto &published : m_services) {
        if (published->uuid() != service)
            continue;
        for (const auto &served : published->characteristics()) {
            // A write is accepted only when a published service with the UUID holds the
            // characteristic with a write property and the Writeable permission.
            if (served->uuid() == characteristic
                && served->hasProperty(BleProperty::Write | BleProperty::WriteWithoutResponse)
                && (served->permissions() & BlePermission::Writeable))
                return true;
        }
    }
    return false;
}

void SimulatedPeripheralServer::receiveWrites(const QString &client, const BleUuid &service,
                                              const BleUuid &characteristic, const QList<QByteArray> &values)
{
    QList<BleATTRequest> requests;
    // Each value becomes its own request with consecutive ids. Three values with the next id at 4
    // get 4, 5 and 6, leaving 7.
    for (const QByteArray &value : values)
        requests.append(BleATTRequest{m_nextRequestId++, client, service, characteristic, value, 0});
    if (!m_radio)
        return;
    m_radio->deliver(this, [this, requests] {
        // Writes arriving after power went off are dropped.
        if (m_state == BleManagerState::PoweredOn && delegate())
            delegate()->bleServerDidReceiveWriteRequests(this, requests);
    });
}
