#pragma once

#include <QtGlobal>

// Hears battery readings (Me tab, paired bands). Optional; main thread only.
class QZVBLEDeviceManagerBatteryDelegate
{
public:
    virtual ~QZVBLEDeviceManagerBatteryDelegate() = default;
    // 0 to 100 per cent, 101 charging, 102 charge complete.
    virtual void deviceBatteryInfoUpdated(quint64) {}
};
