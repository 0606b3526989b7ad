#pragma once

#include <QVariantList>

// What the alarm screens ask of the band link: whether a band is linked now, whether the
// linked band's model has the smart alarm mode, and sending one alarm of the stored list.
class QZVAlarmBandLink
{
public:
    // The device manager's state is "connected" at this moment.
    static bool isDeviceConnected();
    // The active band's model has the smart alarm mode.
    static bool isActiveDeviceSupportSmartAlarmclockMode();
    // Sends the band alarm string of alarm `index` of the list as device command 7.
    static void sendAlarm(const QVariantList &alarmClockDetail, int index);
};
