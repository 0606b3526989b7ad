#pragma once

#include "band/QZVBLEDeviceInfo.h"

class BleCentral;

// The visible screen's view of the band link. Every method is optional; main thread only.
class QZVBLEDeviceManagerConnectDelegate
{
public:
    virtual ~QZVBLEDeviceManagerConnectDelegate() = default;

    // Every change of the Bluetooth state, after the manager's own reaction.
    virtual void deviceManagerStateDidUpdate(BleCentral *) {}
    virtual void deviceManagerDidStartScanDevices(BleCentral *) {}
    // The 60 s scan window ended (discoveries go on until the scan is cancelled).
    virtual void deviceManagerDidStopScanDevices(BleCentral *) {}
    virtual void deviceManagerDidDiscoverDevice(const QZVBLEDeviceInfoPtr &) {}
    // The band is linked and set up.
    virtual void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &) {}
    // A link attempt failed; the record is none when the active band was already cleared.
    virtual void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &) {}
    // A confirmed link dropped.
    virtual void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &) {}
};
