#pragma once

// What the reconnection manager hears of the application's local notifications: the
// find-phone and anti-loss notifications the user opened while the application is active,
// on which it stops the alarm. The application delegate hands them on to the receiver the
// shell installed at launch.
class QZVRetrieveConnectNotifyReceiver
{
public:
    virtual ~QZVRetrieveConnectNotifyReceiver() = default;
    virtual void receiveFindPhoneNotify() = 0;
    virtual void receiveAntiLostNotify() = 0;
};
