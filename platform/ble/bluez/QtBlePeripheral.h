#pragma once

#include "platform/ble/BlePeripheral.h"

#include <QBluetoothDeviceInfo>
#include <QHash>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>
#include <QQueue>

class QtBleCentral;

// A real band through QtBluetooth (BlueZ): one QLowEnergyController per band. The phone
// answers characteristic discoveries in request order; QtBluetooth discovers services
// independently, so the requests wait in a queue and run one at a time.
class QtBlePeripheral : public QObject, public BlePeripheral
{
    Q_OBJECT
public:
    QtBlePeripheral(QtBleCentral *central, const QString &identifier, const QBluetoothDeviceInfo &device);
    ~QtBlePeripheral() override;

    void discoverServices(const QList<BleUuid> &serviceUuids) override;
    void discoverCharacteristics(const QList<BleUuid> &characteristicUuids, const BleServicePtr &service) override;
    void readValue(const BleCharacteristicPtr &characteristic) override;
    void writeValue(const QByteArray &data, const BleCharacteristicPtr &characteristic, BleWriteType type) override;
    void setNotifyValue(bool enabled, const BleCharacteristicPtr &characteristic) override;
    int maximumWriteValueLength(BleWriteType type) const override;

    // Used by the central.
    const QBluetoothDeviceInfo &device() const { return m_device; }
    void updateDevice(const QBluetoothDeviceInfo &device);
    void connectToDevice();
    void disconnectFromDevice();
    // The link is gone without a report (the adapter went off).
    void dropLink();

private:
    struct CharacteristicDiscovery {
        BleServicePtr service;
        QList<BleUuid> filter;
    };
    void startNextCharacteristicDiscovery();
    void finishCharacteristicDiscovery(const std::optional<BleError> &error);
    QLowEnergyService *serviceObject(const BleCharacteristicPtr &characteristic) const;
    BleCharacteristicPtr characteristicFor(QLowEnergyService *service, const QBluetoothUuid &uuid) const;
    void watch(QLowEnergyService *service);
    void resetLink();
    std::shared_ptr<QtBlePeripheral> sharedSelf();

    QPointer<QtBleCentral> m_central;
    QBluetoothDeviceInfo m_device;
    QPointer<QLowEnergyController> m_controller;
    QList<BleUuid> m_serviceFilter;
    QHash<const BleService *, QLowEnergyService *> m_serviceObjects;
    QQueue<CharacteristicDiscovery> m_characteristicDiscoveries;
    bool m_discoveringCharacteristics = false;
};
