#pragma once

#include <QByteArray>

// Hears the Orsk firmware loader (firmware update screen). Optional; main thread only.
class QZVBLEDeviceManagerDfuDelegate
{
public:
    virtual ~QZVBLEDeviceManagerDfuDelegate() = default;
    // A control-point notification.
    virtual void deviceManagerReceivedValueForDfu(const QByteArray &) {}
    // The value read from the loader's version characteristic.
    virtual void deviceManagerReceivedValueForDfuVersion(const QByteArray &) {}
};
