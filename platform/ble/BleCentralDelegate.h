#pragma once

#include "BleTypes.h"

#include <optional>

class BleCentral;

// Reports of the phone's central, on the main thread. Every method is optional.
class BleCentralDelegate
{
public:
    virtual ~BleCentralDelegate() = default;

    // Sent once after creation and at every change of the radio's state.
    virtual void bleCentralDidUpdateState(BleCentral *) {}
    // Each advertising device once per scan.
    virtual void bleCentralDidDiscover(BleCentral *, const BlePeripheralPtr &, const BleAdvertisementData &, int /*rssi*/) {}
    virtual void bleCentralDidConnect(BleCentral *, const BlePeripheralPtr &) {}
    virtual void bleCentralDidFailToConnect(BleCentral *, const BlePeripheralPtr &, const std::optional<BleError> &) {}
    // A link ended, or a pending connection was cancelled; no error when asked for.
    virtual void bleCentralDidDisconnect(BleCentral *, const BlePeripheralPtr &, const std::optional<BleError> &) {}
};
