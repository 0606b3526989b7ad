#pragma once

// What a Velto band's own events need of the reconnection manager, which knows whether
// the application is in the foreground and runs the anti-loss alarm. The reconnection
// manager registers its shared instance with
// QZVDeviceControlVelto::setSharedRetrieveConnectManager.
class VeltoRetrieveConnectHooks
{
public:
    virtual ~VeltoRetrieveConnectHooks() = default;

    virtual bool isAppBecomeActive() const = 0;
    virtual void setIsAntiLostOpen(bool open) = 0;
    virtual void antiLostAlarmStart() = 0;
    // `isDeviceControl`: the alarm was ended from the band.
    virtual void antiLostAlarmEndIsDeviceControl(bool isDeviceControl) = 0;
};
