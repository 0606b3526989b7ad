#pragma once

#include <QString>

// Hears the band's firmware revision (Me tab). Optional; main thread only.
class QZVBLEDeviceManagerDeviceInfoDelegate
{
public:
    virtual ~QZVBLEDeviceManagerDeviceInfoDelegate() = default;
    virtual void deviceManagerRequireDeviceFirmwareRevisionInfoComplete(const QString &, qint64 /*firmwareVersion*/) {}
};
