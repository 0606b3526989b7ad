/*
 * Implements the phone-side view of a simulated band. Each GATT request is checked at once against
 * the connection state and the characteristic's owner, then wrapped as deliverOnLink work that
 * runs after the radio's latency against the linked band. Each link gets a fresh id from
 * nextLinkId, and endLink takes another, so queued work from an ended link finds a different id
 * and drops itself. Answers come from the band's declared services, handlers and injected
 * failures, and go to the delegate as the matching callbacks. The central drives beginConnecting,
 * linkUp and endLink; the band calls linkLostByBand and receiveNotification.
 */
#include "SimulatedPeripheral.h"

#include "SimulatedBand.h"
#include "SimulatedCentral.h"
#include "SimulatedRadio.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheralDelegate.h"
#include "platform/ble/BleService.h"

#include <QDebug>

namespace {

// Every link of the simulated air gets its own number, so late answers of an old link are
// told apart from those of a new one.
quint64 nextLinkId()
{
    // The counter is shared by all peripherals and the first id issued is 1, so the initial
    // m_linkId of 0 matches no issued link.
    static quint64 counter = 0;
    return ++counter;
}

BleError attError(int code, const QString &description)
{
    return BleError{code, description, {}};
}

bool matches(const QList<BleUuid> &filter, const BleUuid &uuid)
{
    // An empty filter matches every UUID, so discovery with no UUIDs returns everything.
    return filter.isEmpty() || filter.contains(uuid);
}

// Limit for writes with response, both as reported by maximumWriteValueLength and as checked when
// the write arrives.
constexpr int longestSimulatedWrite = 512;

} // namespace

SimulatedPeripheral::SimulatedPeripheral(SimulatedCentral *central, const QString &identifier)
    : BlePeripheral(identifier)
    , m_central(central)
{
}

SimulatedCentral *SimulatedPeripheral::central() const
{
    return m_central.data();
}

SimulatedBand *SimulatedPeripheral::band() const
{
    return m_band.data();
}

std::shared_ptr<SimulatedPeripheral> SimulatedPeripheral::sharedSelf()
{
    // This needs the object to be owned by a shared_ptr, which peripheralFor ensures with
    // make_shared.
    return std::static_pointer_cast<SimulatedPeripheral>(shared_from_this());
}

void SimulatedPeripheral::deliverOnLink(LinkWork work)
{
    // Without a central or radio the work is dropped and never answered.
    if (!m_central || !m_central->radio())
        return;
    std::weak_ptr<SimulatedPeripheral> weak = sharedSelf();
    // The link id is captured at request time. A request made on link 5 whose link ended (id 6)
    // and came back up (id 7) before delivery sees 7 ≠ 5 and is dropped.
    const quint64 link = m_linkId;
    m_central->radio()->deliver(m_central, [weak, link, work = std::move(work)] {
        auto peripheral = weak.lock();
        if (!peripheral || peripheral->m_linkId != link || !peripheral->m_band
            || peripheral->state() != BlePeripheralState::Connected)
            return;
        work(*peripheral, *peripheral->m_band);
    });
}

bool SimulatedPeripheral::belongsHere(const BleCharacteristicPtr &characteristic, const char *operation) const
{
    const BleServicePtr service = characteristic ? characteristic->service() : nullptr;
    // The characteristic must hang off a service whose peripheral is this very object.
    if (service && service->peripheral().get() == this)
        return true;
    qWarning("API MISUSE: %s with a characteristic not discovered on %s", operation, qPrintable(description()));
    return false;
}

BleCharacteristicPtr SimulatedPeripheral::discoveredCharacteristic(const BleUuid &uuid) const
{
    // The first characteristic with the UUID wins if several discovered services contain one.
    for (const auto &service : services()) {
        for (const auto &characteristic : service->characteristics()) {
            if (characteristic->uuid() == uuid)
                return characteristic;
        }
    }
    return nullptr;
}

void SimulatedPeripheral::discoverServices(const QList<BleUuid> &serviceUuids)
{
    if (dropUnlessConnected("discoverServices"))
        return;
    deliverOnLink([serviceUuids](SimulatedPeripheral &self, SimulatedBand &band) {
        // A silent band never answers, so the delegate is never called for this request.
        if (band.isSilent())
            return;
        // On an injected failure the previously discovered services are left as they were.
        if (band.serviceDiscoveryFails()) {
            if (self.delegate())
                self.delegate()->blePeripheralDidDiscoverServices(self.sharedSelf(), attError(BleAttResult::UnlikelyError, QStringLiteral("Unlikely error.")));
            return;
        }
        QList<BleServicePtr> discovered;
        for (const auto &declared : band.services()) {
            if (matches(serviceUuids, declared.uuid))
                discovered.append(std::make_shared<BleService>(declared.uuid, declared.primary));
        }
        // Each discovery builds new service objects and replaces the list, so service pointers
        // from an earlier discovery no longer pass discoverCharacteristics' check.
        self.setServices(discovered);
        if (self.delegate())
            self.delegate()->blePeripheralDidDiscoverServices(self.sharedSelf(), std::nullopt);
    });
}

void SimulatedPeripheral::discoverCharacteristics(const QList<BleUuid> &characteristicUuids, const BleServicePtr &service)
{
    if (dropUnlessConnected("discoverCharacteristics"))
        return;
    // The check compares pointers, so it requires one of the service objects currently held by
    // services().
    if (!service || !services().contains(service)) {
        qWarning("API MISUSE: discoverCharacteristics for a service not discovered on %s", qPrintable(description()));
        return;
    }
    deliverOnLink([characteristicUuids, service](SimulatedPeripheral &self, SimulatedBand &band) {
        if (band.isSilent())
            return;
        if (band.failingService() == service->uuid()) {
            if (self.delegate())
                self.delegate()->blePeripheralDidDiscoverCharacteristics(self.sharedSelf(), service,
                                                                         attError(BleAttResult::UnlikelyError, QStringLiteral("Unlikely error.")));
            return;
        }
        QList<BleCharacteristicPtr> discovered;
        for (const auto &declared : band.services()) {
            if (declared.uuid != service->uuid())
                continue;
            for (const auto &characteristic : declared.characteristics) {
                if (matches(characteristicUuids, characteristic.uuid))
                    discovered.append(std::make_shared<BleCharacteristic>(characteristic.uuid, characteristic.properties));
            }
            // Only the first declared service with this UUID is used.
            break;
        }
        service->setCharacteristics(discovered);
        if (self.delegate())
            self.delegate()->blePeripheralDidDiscoverCharacteristics(self.sharedSelf(), service, std::nullopt);
    });
}

void SimulatedPeripheral::readValue(const BleCharacteristicPtr &characteristic)
{
    if (dropUnlessConnected("readValue") || !belongsHere(characteristic, "readValue"))
        return;
    deliverOnLink([characteristic](SimulatedPeripheral &self, SimulatedBand &band) {
        if (band.isSilent())
            return;
        std::optional<BleError> error;
        // The checks run in order: property, then injected failure, then the band's read. The
        // value is updated only on success.
        if (!characteristic->hasProperty(BleProperty::Read))
            error = attError(BleAttResult::ReadNotPermitted, QStringLiteral("Reading is not permitted."));
        else if (band.failingCharacteristic() == characteristic->uuid())
            error = attError(BleAttResult::UnlikelyError, QStringLiteral("Unlikely error."));
        else
            characteristic->setValue(band.handleRead(characteristic->uuid()));
        if (self.delegate())
            self.delegate()->blePeripheralDidUpdateValue(self.sharedSelf(), characteristic, error);
    });
}

void SimulatedPeripheral::writeValue(const QByteArray &data, const BleCharacteristicPtr &characteristic, BleWriteType type)
{
    if (dropUnlessConnected("writeValue") || !belongsHere(characteristic, "writeValue"))
        return;
    // Writes without response are checked on the spot and never produce a delegate callback, not
    // even an error.
    if (type == BleWriteType::WithoutResponse) {
        // The phone drops what a write without response cannot carry, without an answer.
        if (!characteristic->hasProperty(BleProperty::WriteWithoutResponse)) {
            qWarning("API MISUSE: %s does not take writes without response", qPrintable(characteristic->uuid().toString()));
            return;
        }
        // With an MTU of 23 the limit is 20 bytes, so a 21-byte write is dropped here.
        if (data.size() > maximumWriteValueLength(type)) {
            qWarning("API MISUSE: %lld bytes exceed the %d a write without response carries", qint64(data.size()),
                     maximumWriteValueLength(type));
            return;
        }
        // This work is still lost if the link ends before the latency passes.
        deliverOnLink([data, characteristic](SimulatedPeripheral &, SimulatedBand &band) {
            if (!band.isSilent())
                band.handleWrite(characteristic->uuid(), data, BleWriteType::WithoutResponse);
        });
        return;
    }
    deliverOnLink([data, characteristic](SimulatedPeripheral &self, SimulatedBand &band) {
        if (band.isSilent())
            return;
        std::optional<BleError> error;
        // The checks run in order: property, length over 512, injected failure, then the band's
        // write. Except for a silent band, the delegate always gets an answer.
        if (!characteristic->hasProperty(BleProperty::Write))
            error = attError(BleAttResult::WriteNotPermitted, QStringLiteral("Writing is not permitted."));
        else if (data.size() > longestSimulatedWrite)
            error = attError(BleAttResult::InvalidAttributeValueLength, QStringLiteral("The value's length is invalid."));
        else if (band.failingCharacteristic() == characteristic->uuid())
            error = attError(BleAttResult::UnlikelyError, QStringLiteral("Unlikely error."));
        else
            band.handleWrite(characteristic->uuid(), data, BleWriteType::WithResponse);
        if (self.delegate())
            self.delegate()->blePeripheralDidWriteValue(self.sharedSelf(), characteristic, error);
    });
}

void SimulatedPeripheral::setNotifyValue(bool enabled, const BleCharacteristicPtr &characteristic)
{
    if (dropUnlessConnected("setNotifyValue") || !belongsHere(characteristic, "setNotifyValue"))
        return;
    deliverOnLink([enabled, characteristic](SimulatedPeripheral &self, SimulatedBand &band) {
        if (band.isSilent())
            return;
        std::optional<BleError> error;
        if (!characteristic->hasProperty(BleProperty::Notify | BleProperty::Indicate)) {
            error = attError(BleAttResult::WriteNotPermitted, QStringLiteral("The characteristic does not support notifications."));
        } else if (band.failingCharacteristic() == characteristic->uuid()) {
            error = attError(BleAttResult::UnlikelyError, QStringLiteral("Unlikely error."));
        } else {
            // The band is told first; the characteristic's notifying flag is what
            // receiveNotification checks later.
            band.handleSubscription(characteristic->uuid(), enabled);
            characteristic->setIsNotifying(enabled);
        }
        if (self.delegate())
            self.delegate()->blePeripheralDidUpdateNotificationState(self.sharedSelf(), characteristic, error);
    });
}

int SimulatedPeripheral::maximumWriteValueLength(BleWriteType type) const
{
    if (type == BleWriteType::WithResponse)
        return longestSimulatedWrite;
    // Without response, a write carries the MTU minus the 3-byte ATT write header. Without a band,
    // the default MTU of 23 gives 20.
    return (m_band ? m_band->mtu() : 23) - 3;
}

void SimulatedPeripheral::beginConnecting()
{
    // There is no band yet; attemptConnection either brings the link up or ends it.
    setState(BlePeripheralState::Connecting);
}

void SimulatedPeripheral::linkUp(SimulatedBand *band)
{
    m_band = band;
    // The fresh id is taken before the state becomes Connected, so work queued earlier can never
    // run on the new link.
    m_linkId = nextLinkId();
    setState(BlePeripheralState::Connected);
    band->linkUp(sharedSelf());
}

void SimulatedPeripheral::endLink()
{
    // The band is captured before it is cleared so it can still be told. The new link id makes
    // every in-flight request drop, and notification flags are reset for a later link.
    SimulatedBand *band = m_band.data();
    m_band = nullptr;
    m_linkId = nextLinkId();
    setState(BlePeripheralState::Disconnected);
    for (const auto &service : services()) {
        for (const auto &characteristic : service->characteristics())
            characteristic->setIsNotifying(false);
    }
    if (band)
        band->linkEndedByPhone();
}

void SimulatedPeripheral::linkLostByBand()
{
    // Without a band the link has already ended, so no second report is made.
    if (!m_band)
        return;
    // Clearing first keeps endLink from calling linkEndedByPhone on the band that ended the link.
    m_band = nullptr; // the band has already let go
    endLink();
    // The delayed disconnect report carries an error, unlike a cancel by the phone.
    if (m_central)
        m_central->reportLinkLost(sharedSelf());
}

void SimulatedPeripheral::receiveNotification(const BleUuid &uuid, const QByteArray &value)
{
    // Notifications travel through the link as well, so they arrive after the latency. They are
    // ignored unless the characteristic was discovered and is notifying.
    deliverOnLink([uuid, value](SimulatedPeripheral &self, SimulatedBand &) {
        const BleCharacteristicPtr characteristic = self.discoveredCharacteristic(uuid);
        if (!characteristic || !characteristic->isNotifying())
            return;
        characteristic->setValue(value);
        if (self.delegate())
            self.delegate()->blePeripheralDidUpdateValue(self.sharedSelf(), characteristic, std::nullopt);
    });
}
