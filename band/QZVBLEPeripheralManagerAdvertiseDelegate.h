#pragma once

// Learns whether the phone's advertising runs (the device manager).
class QZVBLEPeripheralManagerAdvertiseDelegate
{
public:
    virtual ~QZVBLEPeripheralManagerAdvertiseDelegate() = default;
    virtual void peripheralManagerDidStartAdvertising(bool) {}
};
