#pragma once

#include <QByteArray>

// Receives what a band writes into the phone's GATT service (the device manager).
class QZVBLEPeripheralManagerDelegate
{
public:
    virtual ~QZVBLEPeripheralManagerDelegate() = default;
    // A copy of one written value.
    virtual void peripheralManagerDidReceiveData(const QByteArray &) {}
};
