#pragma once

#include "BleTypes.h"

class BleCentralDelegate;

// The phone's Bluetooth LE central. Its state starts unknown and the first report follows
// creation; scanning and connecting need the powered-on state (otherwise the request is
// dropped with a log line). A connection request has no time-out of its own: it waits until
// the device can be reached or the request is cancelled.
class BleCentral
{
public:
    virtual ~BleCentral() = default;

    virtual BleManagerState state() const = 0;

    BleCentralDelegate *delegate() const { return m_delegate; }
    void setDelegate(BleCentralDelegate *delegate) { m_delegate = delegate; }

    // An empty list scans for every advertising device.
    virtual void scanForPeripherals(const QList<BleUuid> &serviceUuids) = 0;
    virtual void stopScan() = 0;
    virtual bool isScanning() const = 0;

    // Devices already linked to the phone that offer one of the services.
    virtual QList<BlePeripheralPtr> retrieveConnectedPeripherals(const QList<BleUuid> &serviceUuids) = 0;

    virtual void connectPeripheral(const BlePeripheralPtr &peripheral) = 0;
    virtual void cancelPeripheralConnection(const BlePeripheralPtr &peripheral) = 0;

private:
    BleCentralDelegate *m_delegate = nullptr;
};
