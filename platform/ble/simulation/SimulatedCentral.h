/*
 * Declares the simulated central: the BleCentral calls used by app code, plus hooks that the radio
 * and the simulated peripherals call to push power changes, band reachability and lost links into
 * it. It is a QObject so that delayed radio deliveries can use it as their context.
 */
#pragma once

#include "platform/ble/BleCentral.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class SimulatedBand;
class SimulatedPeripheral;
class SimulatedRadio;

// The phone's central on the simulated radio. One peripheral object stands for each band
// it has seen, for as long as the central lives.
class SimulatedCentral : public QObject, public BleCentral
{
    Q_OBJECT
public:
    SimulatedCentral();
    ~SimulatedCentral() override;

    BleManagerState state() const override { return m_state; }
    void scanForPeripherals(const QList<BleUuid> &serviceUuids) override;
    void stopScan() override;
    bool isScanning() const override { return m_scanning; }
    QList<BlePeripheralPtr> retrieveConnectedPeripherals(const QList<BleUuid> &serviceUuids) override;
    void connectPeripheral(const BlePeripheralPtr &peripheral) override;
    void cancelPeripheralConnection(const BlePeripheralPtr &peripheral) override;

    // Used by the radio and the simulated peripherals.
    SimulatedRadio *radio() const;
    void applyRadioState(BleManagerState state);
    void bandBecameReachable(SimulatedBand *band);
    void reportLinkLost(const std::shared_ptr<SimulatedPeripheral> &peripheral);

private:
    std::shared_ptr<SimulatedPeripheral> peripheralFor(const QString &identifier);
    std::shared_ptr<SimulatedPeripheral> ownPeripheral(const BlePeripheralPtr &peripheral, const char *operation);
    bool dropUnlessPoweredOn(const char *operation) const;
    void reportDiscovery(SimulatedBand *band);
    void attemptConnection(const std::shared_ptr<SimulatedPeripheral> &peripheral);

    // Reads null once the radio is destroyed; the methods that use it check it first.
    QPointer<SimulatedRadio> m_radio;
    // Stays Unknown until the first delivered state report.
    BleManagerState m_state = BleManagerState::Unknown;
    bool m_scanning = false;
    QList<BleUuid> m_scanFilter;
    // Band identifiers already reported in the current scan; cleared by scanForPeripherals.
    QSet<QString> m_reportedThisScan;
    // Keyed by band identifier; filled by peripheralFor.
    QHash<QString, std::shared_ptr<SimulatedPeripheral>> m_peripherals;
};
