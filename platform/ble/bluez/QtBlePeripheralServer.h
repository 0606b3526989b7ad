#pragma once

#include "platform/ble/BlePeripheralServer.h"

#include <QBluetoothLocalDevice>
#include <QHash>
#include <QLowEnergyController>
#include <QObject>
#include <QPointer>

class QLowEnergyService;

// The phone's GATT server through QtBluetooth's peripheral role on BlueZ. QtBluetooth
// answers clients' writes itself and only tells of the new value, so every write is
// delivered as an already answered request. It cannot remove services from a running
// controller; removing them all starts a fresh controller.
class QtBlePeripheralServer : public QObject, public BlePeripheralServer
{
    Q_OBJECT
public:
    QtBlePeripheralServer();
    ~QtBlePeripheralServer() override;

    BleManagerState state() const override { return m_state; }
    void addService(const BleServicePtr &service) override;
    void removeAllServices() override;
    void startAdvertising(const BleAdvertisementData &advertisement) override;
    void stopAdvertising() override;
    bool isAdvertising() const override;
    void respondToRequest(const BleATTRequest &request, int result) override;

private:
    void updateState();
    void createController();

    QBluetoothLocalDevice m_adapter;
    QPointer<QLowEnergyController> m_controller;
    BleManagerState m_state = BleManagerState::Unknown;
    QHash<QLowEnergyService *, BleServicePtr> m_services;
    bool m_advertisingRequested = false;
    quint64 m_nextRequestId = 1;
};
