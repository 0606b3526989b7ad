#pragma once

#include "BleATTRequest.h"

class BlePeripheralServerDelegate;

// The phone's own GATT server (the peripheral role): it publishes services to clients that
// link to the phone and advertises. Like the central, its state starts unknown; publishing
// and advertising need the powered-on state, and leaving that state withdraws both.
class BlePeripheralServer
{
public:
    virtual ~BlePeripheralServer() = default;

    virtual BleManagerState state() const = 0;

    BlePeripheralServerDelegate *delegate() const { return m_delegate; }
    void setDelegate(BlePeripheralServerDelegate *delegate) { m_delegate = delegate; }

    virtual void addService(const BleServicePtr &service) = 0;
    virtual void removeAllServices() = 0;

    virtual void startAdvertising(const BleAdvertisementData &advertisement) = 0;
    virtual void stopAdvertising() = 0;
    virtual bool isAdvertising() const = 0;

    // Answers one request with an ATT result code (BleAttResult).
    virtual void respondToRequest(const BleATTRequest &request, int result) = 0;

private:
    BlePeripheralServerDelegate *m_delegate = nullptr;
};
