#pragma once

// Hears how a record fetch goes (main page, sleep page). Optional; main thread only.
class QZVBLEDeviceManagerPedometerDelegate
{
public:
    virtual ~QZVBLEDeviceManagerPedometerDelegate() = default;
    // True once when the whole fetch is saved, false for each intermediate report.
    virtual void deviceManagerRequireStepInfoComplete(bool) {}
};
