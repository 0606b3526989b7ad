#pragma once

#include "band/QZVBLEDeviceInfo.h"

class BleCentral;

// The reconnection manager's view of the band link. Link success, failure and drop are
// reported only for automatic attempts; the rest after every link. Every method is
// optional; main thread only.
class QZVBLEDeviceManagerRetrieveConnectDelegate
{
public:
    virtual ~QZVBLEDeviceManagerRetrieveConnectDelegate() = default;

    virtual void deviceManagerStateDidUpdate(BleCentral *) {}
    virtual void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &) {}
    virtual void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &) {}
    virtual void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &) {}
    // After every link setup, manual or not: time for the automatic sync.
    virtual void deviceManagerConnectDeviceSuccessAutomaticSync(const QZVBLEDeviceInfoPtr &) {}
    // Every end-of-fetch report, as deviceManagerRequireStepInfoComplete.
    virtual void deviceManagerAutomaticSyncSuccess(bool) {}
    // After every link setup, last.
    virtual void deviceManagerAntiLostStatusRequest() {}
    // The count of the band's anti-loss reports; set to 0 whenever a confirmed link drops,
    // whoever started it.
    virtual void setAntiLostAlertLimit(qint64) {}
};
