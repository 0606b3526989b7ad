/*
 * Bridges the alarm screens to the shared device manager. Two checks read its connection state and
 * the active band's model. sendAlarm converts the stored alarm list with fixAlarmClockRecordArray
 * and sends one entry as an alarm clock command.
 */
#include "QZVAlarmBandLink.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "band/device/BLECommand.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"

#include <QDebug>

bool QZVAlarmBandLink::isDeviceConnected()
{
    // True only while the state is exactly connected.
    return QZVBLEDeviceManager::sharedManager()->deviceManagerState() == BLEDeviceManagerStateConnected;
}

bool QZVAlarmBandLink::isActiveDeviceSupportSmartAlarmclockMode()
{
    const QZVBLEDeviceInfoPtr &device = QZVBLEDeviceManager::sharedManager()->activeDevice();
    // With no active device the check stops at the null pointer, returns false and never reads a
    // name.
    return device && QZVBLEDeviceTypeInfo::isDeviceSupportSmartAlarmclockMode(device->deviceName());
}

void QZVAlarmBandLink::sendAlarm(const QVariantList &alarmClockDetail, int index)
{
    // QList::value returns an empty string for an index outside the converted list, so a bad index
    // also sends nothing.
    const QString alarm = QZVAlarmClockRecord::fixAlarmClockRecordArray(alarmClockDetail).value(index);
    if (alarm.isEmpty())
        return; // a malformed stored alarm is not sent (logged when read)
    qDebug("alertInfoString %s", qPrintable(alarm));
    // The command is sent only after the alarm string is logged.
    QZVBLEDeviceManager::sharedManager()->sendDeviceCommand(BLECommandAlarmClock, alarm);
}
