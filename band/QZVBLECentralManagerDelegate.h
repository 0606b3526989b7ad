#pragma once

#include "platform/ble/BleTypes.h"

class BleCentral;

// The observer of the central link layer (the device manager). Every method is optional
// and is called on the main thread.
class QZVBLECentralManagerDelegate
{
public:
    virtual ~QZVBLECentralManagerDelegate() = default;

    // Every state change of the platform central, after the link layer's own clean-up.
    virtual void centralManagerStateDidUpdate(BleCentral *) {}
    // Every scan result, unfiltered.
    virtual void centralManagerDidDiscoverPeripheral(const BlePeripheralPtr &) {}
    // The current peripheral is linked and all its characteristics are discovered.
    virtual void centralManagerConnectPeripheralSucceed(const BlePeripheralPtr &) {}
    virtual void centralManagerConnectPeripheralFailed(const BlePeripheralPtr &) {}
    virtual void centralManagerDidDisconnectPeripheral(const BlePeripheralPtr &) {}
    // 15 s after connectPeripheral without a link.
    virtual void peripheralConnectTimeout(const BlePeripheralPtr &) {}
    // A read answer or notification; the characteristic's value holds the bytes.
    virtual void peripheralDidUpdateValueForCharacteristic(const BleCharacteristicPtr &) {}
};
