#pragma once

#include "QZVBLEDeviceInfo.h"

#include <QList>

// The paired bands and which of them is current, kept in the user defaults under
// "bleDeviceInfosKey" as one text: the current band first, then "|" and each other band
// ("name1:uuid1|name2:uuid2"; with no current band the text begins with "|"). In memory
// the current band is the last of the list.
class QZVBLEDeviceInfoAssistor
{
public:
    static QZVBLEDeviceInfoAssistor *sharedAssistor();
    QZVBLEDeviceInfoAssistor();

    void deviceListInit();
    void deviceInfosSave();

    const QZVBLEDeviceInfoPtr &currentDeviceInfo() const { return m_currentDeviceInfo; }
    // Both take the record by value: callers pass currentDeviceInfo() itself, which the
    // call replaces.
    // Makes a band current (moving it to the end of the list) and saves; none only clears
    // the current band, which stays paired.
    void setCurrentDeviceInfo(QZVBLEDeviceInfoPtr deviceInfo);
    // Every paired band but the current one, in list order.
    QList<QZVBLEDeviceInfoPtr> allDeviceInfos() const;
    // Forgets a band (and its sedentary reminder) and saves.
    void removeDeviceInfo(QZVBLEDeviceInfoPtr deviceInfo);
    // The paired record of the peripheral, which then holds it; none when not paired.
    QZVBLEDeviceInfoPtr didDiscoverPeripheral(const BlePeripheralPtr &peripheral);
    void setCurrentDeviceInfoWithPeripheral(const BlePeripheralPtr &peripheral);
    void deviceInfoWithPeripheral(const BlePeripheralPtr &peripheral, quint64 batteryValueUpdated);

    const QList<QZVBLEDeviceInfoPtr> &deviceInfosArray() const { return m_deviceInfosArray; }
    void setDeviceInfosArray(const QList<QZVBLEDeviceInfoPtr> &deviceInfos) { m_deviceInfosArray = deviceInfos; }

private:
    QZVBLEDeviceInfoPtr m_currentDeviceInfo;
    QList<QZVBLEDeviceInfoPtr> m_deviceInfosArray;
};
