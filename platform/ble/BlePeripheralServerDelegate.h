#pragma once

#include "BleATTRequest.h"

#include <optional>

class BlePeripheralServer;

// Reports of the phone's own GATT server, on the main thread. Every method is optional.
class BlePeripheralServerDelegate
{
public:
    virtual ~BlePeripheralServerDelegate() = default;

    // Sent once after creation and at every change of the radio's state.
    virtual void bleServerDidUpdateState(BlePeripheralServer *) {}
    virtual void bleServerDidAddService(BlePeripheralServer *, const BleServicePtr &, const std::optional<BleError> &) {}
    virtual void bleServerDidStartAdvertising(BlePeripheralServer *, const std::optional<BleError> &) {}
    virtual void bleServerDidReceiveReadRequest(BlePeripheralServer *, const BleATTRequest &) {}
    // The writes of one client exchange, in the order they were made.
    virtual void bleServerDidReceiveWriteRequests(BlePeripheralServer *, const QList<BleATTRequest> &) {}
};
