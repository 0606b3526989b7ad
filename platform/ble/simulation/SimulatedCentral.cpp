/*
 * Simulates the phone's BLE central on the shared SimulatedRadio. It scans for advertising bands,
 * keeps one SimulatedPeripheral per band identifier, and drives connection attempts and disconnect
 * reports. Every report to the delegate is sent through m_radio->deliver, so it arrives after the
 * radio's latency. For that reason each callback checks again that the radio, the scan or the
 * pending peripheral still holds. The radio pushes power changes in through applyRadioState and
 * newly reachable bands through bandBecameReachable. Peripherals call reportLinkLost when their
 * band drops the link.
 */
#include "SimulatedCentral.h"

#include "SimulatedBand.h"
#include "SimulatedPeripheral.h"
#include "SimulatedRadio.h"
#include "platform/ble/BleCentralDelegate.h"

#include <QDebug>

SimulatedCentral::SimulatedCentral()
    : m_radio(&SimulatedRadio::instance())
{
    // Registering makes the radio send this central power changes and reachable bands; the
    // destructor unregisters.
    m_radio->registerCentral(this);
    // The phone reports the radio's state once after creation, whatever it is.
    m_radio->deliver(this, [this] {
        // m_radio is a QPointer, so it reads null here if the radio was destroyed during the
        // latency, and nothing is reported.
        if (!m_radio)
            return;
        // The state is set directly rather than through applyRadioState, so the delegate hears the
        // state even when it equals the initial Unknown, and no links are touched.
        m_state = m_radio->phoneState();
        if (delegate())
            delegate()->bleCentralDidUpdateState(this);
    });
}

SimulatedCentral::~SimulatedCentral()
{
    // Peripherals are shared pointers handed to app code and can outlive the central. Each one is
    // therefore detached from its delegate, and any link or pending connection is ended, which
    // lets its band go through endLink.
    for (const auto &peripheral : std::as_const(m_peripherals)) {
        peripheral->setDelegate(nullptr);
        if (peripheral->state() != BlePeripheralState::Disconnected)
            peripheral->endLink();
    }
    if (m_radio)
        m_radio->unregisterCentral(this);
}

SimulatedRadio *SimulatedCentral::radio() const
{
    return m_radio.data();
}

// Returns true when the caller must abort. For example, a scan requested right after construction,
// before the first delivered state report, finds Unknown and is dropped.
bool SimulatedCentral::dropUnlessPoweredOn(const char *operation) const
{
    if (m_state == BleManagerState::PoweredOn)
        return false;
    qWarning("API MISUSE: %s needs the powered-on state (state %d)", operation, int(m_state));
    return true;
}

std::shared_ptr<SimulatedPeripheral> SimulatedCentral::peripheralFor(const QString &identifier)
{
    // operator[] inserts an empty pointer for an unseen identifier, which is then filled. Repeated
    // calls for one identifier therefore return the same object.
    auto &peripheral = m_peripherals[identifier];
    if (!peripheral)
        peripheral = std::make_shared<SimulatedPeripheral>(this, identifier);
    return peripheral;
}

std::shared_ptr<SimulatedPeripheral> SimulatedCentral::ownPeripheral(const BlePeripheralPtr &peripheral, const char *operation)
{
    // The cast gives null for a peripheral of another implementation. The central() check also
    // rejects a SimulatedPeripheral created by a different central.
    auto simulated = std::dynamic_pointer_cast<SimulatedPeripheral>(peripheral);
    if (!simulated || simulated->central() != this) {
        qWarning("API MISUSE: %s with a peripheral of another central", operation);
        return nullptr;
    }
    return simulated;
}

void SimulatedCentral::applyRadioState(BleManagerState state)
{
    // A repeated state, such as two PoweredOff reports in a row, causes no second delegate call.
    if (state == m_state)
        return;
    m_state = state;
    if (state != BleManagerState::PoweredOn) {
        // Without power every link and pending connection ends; the phone reports only
        // the state change.
        m_scanning = false;
        // Links are ended through endLink, which produces no disconnect callbacks, so the delegate
        // sees only the state change.
        for (const auto &peripheral : std::as_const(m_peripherals)) {
            if (peripheral->state() != BlePeripheralState::Disconnected)
                peripheral->endLink();
        }
    }
    if (delegate())
        delegate()->bleCentralDidUpdateState(this);
}

void SimulatedCentral::scanForPeripherals(const QList<BleUuid> &serviceUuids)
{
    if (dropUnlessPoweredOn("scanForPeripherals") || !m_radio)
        return;
    // A new scan replaces the filter and forgets earlier reports, so each matching band is
    // reported once again in this scan.
    m_scanning = true;
    m_scanFilter = serviceUuids;
    m_reportedThisScan.clear();
    // Bands already advertising are reported now; bands that start later arrive through
    // bandBecameReachable.
    for (SimulatedBand *band : m_radio->bands()) {
        if (band->isAdvertising())
            reportDiscovery(band);
    }
}

void SimulatedCentral::stopScan()
{
    // Discovery callbacks still in flight check m_scanning and drop themselves.
    m_scanning = false;
}

void SimulatedCentral::reportDiscovery(SimulatedBand *band)
{
    if (!m_scanning || m_reportedThisScan.contains(band->identifier()))
        return;
    // An empty filter accepts every band. Otherwise at least one advertised UUID must be in the
    // filter: filter {A} with a band advertising {B, A} is wanted.
    if (!m_scanFilter.isEmpty()) {
        bool wanted = false;
        for (const BleUuid &uuid : band->advertisedServiceUuids())
            wanted = wanted || m_scanFilter.contains(uuid);
        if (!wanted)
            return;
    }
    // The band is marked before the delayed report, so another reachability event during the
    // latency cannot schedule a second report.
    m_reportedThisScan.insert(band->identifier());
    QPointer<SimulatedBand> heard(band);
    m_radio->deliver(this, [this, heard] {
        // If the scan stopped, the band stopped advertising or the band was destroyed, nothing is
        // reported. The mark is removed when the band still exists, so a later event in this scan
        // can report it.
        if (!heard || !m_scanning || !heard->isAdvertising()) {
            if (heard)
                m_reportedThisScan.remove(heard->identifier());
            return;
        }
        auto peripheral = peripheralFor(heard->identifier());
        peripheral->updateName(heard->name());
        if (delegate())
            delegate()->bleCentralDidDiscover(this, peripheral, heard->advertisement(), heard->rssi());
    });
}

// Answers at once and without a power check. Bands linked to this app or to the system count, and
// only those offering one of the given UUIDs are returned, so an empty list yields an empty
// result.
QList<BlePeripheralPtr> SimulatedCentral::retrieveConnectedPeripherals(const QList<BleUuid> &serviceUuids)
{
    QList<BlePeripheralPtr> connected;
    if (!m_radio)
        return connected;
    for (SimulatedBand *band : m_radio->bands()) {
        if (!band->isLinked() && !band->isLinkedToSystem())
            continue;
        bool offers = false;
        for (const BleUuid &uuid : serviceUuids)
            offers = offers || band->offersService(uuid);
        if (offers) {
            auto peripheral = peripheralFor(band->identifier());
            peripheral->updateName(band->name());
            connected.append(peripheral);
        }
    }
    return connected;
}

void SimulatedCentral::connectPeripheral(const BlePeripheralPtr &peripheral)
{
    auto simulated = ownPeripheral(peripheral, "connectPeripheral");
    if (!simulated || dropUnlessPoweredOn("connectPeripheral") || !m_radio)
        return;
    // A second connect while Connecting or Connected is ignored without a warning.
    if (simulated->state() != BlePeripheralState::Disconnected)
        return;
    // The state becomes Connecting at once, and the attempt itself runs after the latency.
    simulated->beginConnecting();
    std::weak_ptr<SimulatedPeripheral> weak = simulated;
    m_radio->deliver(this, [this, weak] {
        if (auto pending = weak.lock())
            attemptConnection(pending);
    });
}

void SimulatedCentral::attemptConnection(const std::shared_ptr<SimulatedPeripheral> &peripheral)
{
    // A cancel during the latency leaves the peripheral out of Connecting, and the attempt is
    // dropped.
    if (peripheral->state() != BlePeripheralState::Connecting || !m_radio)
        return;
    SimulatedBand *band = m_radio->bandWithIdentifier(peripheral->identifier());
    // There is no timeout: the peripheral stays Connecting, and bandBecameReachable schedules the
    // next attempt.
    if (!band || !band->acceptsConnection())
        return; // stays pending until the band can be reached
    // On an injected connect failure the peripheral returns to Disconnected before the delegate
    // hears of the failure.
    if (band->consumeConnectFailure()) {
        peripheral->endLink();
        if (delegate())
            delegate()->bleCentralDidFailToConnect(this, peripheral, BleError{10, QStringLiteral("The connection has failed unexpectedly."), {}});
        return;
    }
    peripheral->updateName(band->name());
    // linkUp assigns a fresh link id, sets Connected and tells the band, all before the delegate
    // is called.
    peripheral->linkUp(band);
    if (delegate())
        delegate()->bleCentralDidConnect(this, peripheral);
}

void SimulatedCentral::bandBecameReachable(SimulatedBand *band)
{
    // Discovery is still subject to reportDiscovery's scanning, filter and duplicate checks.
    if (band->isAdvertising())
        reportDiscovery(band);
    auto found = m_peripherals.find(band->identifier());
    // Only a peripheral already created and still Connecting gets a new attempt.
    if (found == m_peripherals.end() || found.value()->state() != BlePeripheralState::Connecting)
        return;
    std::weak_ptr<SimulatedPeripheral> weak = found.value();
    m_radio->deliver(this, [this, weak] {
        if (auto pending = weak.lock())
            attemptConnection(pending);
    });
}

void SimulatedCentral::cancelPeripheralConnection(const BlePeripheralPtr &peripheral)
{
    auto simulated = ownPeripheral(peripheral, "cancelPeripheralConnection");
    // Cancelling works in any power state and also aborts a pending connection.
    if (!simulated || simulated->state() == BlePeripheralState::Disconnected)
        return;
    // The state becomes Disconnected immediately. The disconnect report, without an error, follows
    // after the latency, and only if the radio still exists.
    simulated->endLink();
    if (!m_radio)
        return;
    std::weak_ptr<SimulatedPeripheral> weak = simulated;
    m_radio->deliver(this, [this, weak] {
        auto cancelled = weak.lock();
        if (cancelled && delegate())
            delegate()->bleCentralDidDisconnect(this, cancelled, std::nullopt);
    });
}

void SimulatedCentral::reportLinkLost(const std::shared_ptr<SimulatedPeripheral> &peripheral)
{
    // By now linkLostByBand has already ended the link, so only the delayed report with the error
    // remains.
    if (!m_radio)
        return;
    std::weak_ptr<SimulatedPeripheral> weak = peripheral;
    m_radio->deliver(this, [this, weak] {
        auto lost = weak.lock();
        if (lost && delegate())
            delegate()->bleCentralDidDisconnect(this, lost, BleError{7, QStringLiteral("The specified device has disconnected from us."), {}});
    });
}
