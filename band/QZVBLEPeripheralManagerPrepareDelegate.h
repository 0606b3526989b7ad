#pragma once

// Learns that the phone's GATT service is published (the reconnection manager).
class QZVBLEPeripheralManagerPrepareDelegate
{
public:
    virtual ~QZVBLEPeripheralManagerPrepareDelegate() = default;
    virtual void peripheralManagerPrepareComplete() {}
};
