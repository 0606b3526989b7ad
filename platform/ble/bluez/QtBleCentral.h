#pragma once

#include "platform/ble/BleCentral.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QHash>
#include <QObject>
#include <QSet>

#include <optional>

class QtBlePeripheral;

// The phone's central through QtBluetooth on BlueZ: the adapter's host mode gives the
// state, a low-energy discovery agent scans, and each band gets its own controller. It
// cannot be exercised without an adapter and a band, so it stays a thin translation.
class QtBleCentral : public QObject, public BleCentral
{
    Q_OBJECT
public:
    QtBleCentral();
    ~QtBleCentral() override;

    BleManagerState state() const override { return m_state; }
    void scanForPeripherals(const QList<BleUuid> &serviceUuids) override;
    void stopScan() override;
    bool isScanning() const override;
    QList<BlePeripheralPtr> retrieveConnectedPeripherals(const QList<BleUuid> &serviceUuids) override;
    void connectPeripheral(const BlePeripheralPtr &peripheral) override;
    void cancelPeripheralConnection(const BlePeripheralPtr &peripheral) override;

    // Reports of the peripherals' controllers.
    void peripheralDidConnect(const BlePeripheralPtr &peripheral);
    void peripheralDidFailToConnect(const BlePeripheralPtr &peripheral, const BleError &error);
    void peripheralDidDisconnect(const BlePeripheralPtr &peripheral, const std::optional<BleError> &error);

private:
    BleManagerState adapterState() const;
    void updateState();
    void deviceDiscovered(const QBluetoothDeviceInfo &device);
    std::shared_ptr<QtBlePeripheral> peripheralFor(const QBluetoothDeviceInfo &device);

    QBluetoothLocalDevice m_adapter;
    QBluetoothDeviceDiscoveryAgent m_agent;
    BleManagerState m_state = BleManagerState::Unknown;
    QList<BleUuid> m_scanFilter;
    QSet<QString> m_reportedThisScan;
    QHash<QString, std::shared_ptr<QtBlePeripheral>> m_peripherals;
};
