#pragma once

#include "BleTypes.h"

#include <QByteArray>

class BlePeripheralDelegate;

// A remote device as a central sees it. One object stands for one device for as long as
// its central lives, and its identifier text stays the same across runs (and across the
// device's restart into its firmware loader). Operations answer through the delegate, on
// the main thread; those asked of a peripheral that is not connected are dropped with a
// log line, as the phone does.
class BlePeripheral : public std::enable_shared_from_this<BlePeripheral>
{
public:
    virtual ~BlePeripheral();

    const QString &identifier() const { return m_identifier; }
    // The advertised name; null when the device has none.
    const QString &name() const { return m_name; }
    BlePeripheralState state() const { return m_state; }
    // The discovered services, in the peripheral's order.
    const QList<BleServicePtr> &services() const { return m_services; }

    BlePeripheralDelegate *delegate() const { return m_delegate; }
    void setDelegate(BlePeripheralDelegate *delegate) { m_delegate = delegate; }

    // An empty filter discovers everything.
    virtual void discoverServices(const QList<BleUuid> &serviceUuids) = 0;
    virtual void discoverCharacteristics(const QList<BleUuid> &characteristicUuids, const BleServicePtr &service) = 0;
    virtual void readValue(const BleCharacteristicPtr &characteristic) = 0;
    virtual void writeValue(const QByteArray &data, const BleCharacteristicPtr &characteristic, BleWriteType type) = 0;
    virtual void setNotifyValue(bool enabled, const BleCharacteristicPtr &characteristic) = 0;
    // The longest value one write of the given type can carry on the current link.
    virtual int maximumWriteValueLength(BleWriteType type) const = 0;

    // "<Peripheral identifier = ..., name = ..., state = ...>" for log lines.
    QString description() const;

protected:
    explicit BlePeripheral(const QString &identifier);

    void setName(const QString &name) { m_name = name; }
    void setState(BlePeripheralState state) { m_state = state; }
    void setServices(const QList<BleServicePtr> &services);

    // Drops a request that needs a link, with the phone's log line; true when dropped.
    bool dropUnlessConnected(const char *operation) const;

private:
    QString m_identifier;
    QString m_name;
    BlePeripheralState m_state = BlePeripheralState::Disconnected;
    QList<BleServicePtr> m_services;
    BlePeripheralDelegate *m_delegate = nullptr;
};
