#pragma once

#include "platform/ble/BleTypes.h"

#include <QString>

#include <memory>

class QZVBLEDeviceInfo;
using QZVBLEDeviceInfoPtr = std::shared_ptr<QZVBLEDeviceInfo>;

// One band the phone knows: its advertised name, its identifier text, its last battery
// reading and, once seen in this run, its peripheral. Records are shared: the band list,
// the device manager and the family controls hold the same record.
class QZVBLEDeviceInfo
{
public:
    QZVBLEDeviceInfo() = default;
    // A record made from a reported peripheral (its name, identifier and battery 0).
    explicit QZVBLEDeviceInfo(const BlePeripheralPtr &peripheral);

    const QString &deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &deviceName) { m_deviceName = deviceName; }
    const QString &deviceUUID() const { return m_deviceUUID; }
    void setDeviceUUID(const QString &deviceUUID) { m_deviceUUID = deviceUUID; }
    // 0 to 100 per cent, 101 charging, 102 charge complete.
    quint64 deviceBatteryValue() const { return m_deviceBatteryValue; }
    void setDeviceBatteryValue(quint64 value) { m_deviceBatteryValue = value; }
    // Battery segments of Velto bands: total, "-", segments left.
    const QString &deviceBatterySegmentInfo() const { return m_deviceBatterySegmentInfo; }
    void setDeviceBatterySegmentInfo(const QString &info) { m_deviceBatterySegmentInfo = info; }

    const BlePeripheralPtr &peripheral() const { return m_peripheral; }
    // Takes the peripheral's name (except the firmware loader's "DfuTarg", which keeps the
    // band's own name) and identifier; the battery reading goes back to 0.
    void setPeripheral(const BlePeripheralPtr &peripheral);
    void deviceInvalidate();

    // Same peripheral, or else same identifier text; a record with neither equals nothing.
    bool isEqual(const QZVBLEDeviceInfo *other) const;
    bool isEqual(const QZVBLEDeviceInfoPtr &other) const { return isEqual(other.get()); }

    // "name:identifier": the stored form and the data source of the band's records. A name
    // holding ":" or "|" would break both, so those characters are written as "_".
    QString description() const;
    static QZVBLEDeviceInfoPtr deviceInfoStringToInstance(const QString &text);

    QString deviceBatteryInfoText() const;
    QString deviceBatteryLevelIconName() const;

private:
    QString m_deviceName;
    QString m_deviceUUID;
    quint64 m_deviceBatteryValue = 0;
    BlePeripheralPtr m_peripheral;
    QString m_deviceBatterySegmentInfo;
};
