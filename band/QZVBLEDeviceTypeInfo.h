#pragma once

#include <QList>
#include <QString>

#include <optional>

// The model type number of a band: 0 to 13 for the known models, -1 for a name that
// matches none.
using QZVBLEDeviceType = qint64;

// Which protocol family drives a band.
enum BLEDeviceControlType : qint64 {
    BLEDeviceControlTypeNone = 0,
    BLEDeviceControlTypeVelto = 1,
    BLEDeviceControlTypeOrsk = 2,
};

// One row of the fixed table of band models, and the questions the system asks about a
// band from its advertised name alone: which model, which family, which capabilities.
// A name matches a row when it equals the row's name or byname, ignoring letter case; no
// prefix matching and no trimming.
class QZVBLEDeviceTypeInfo
{
public:
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &iconName() const { return m_iconName; }
    void setIconName(const QString &iconName) { m_iconName = iconName; }
    const QString &darkIconName() const { return m_darkIconName; }
    void setDarkIconName(const QString &darkIconName) { m_darkIconName = darkIconName; }
    // Localised when the row is built.
    const QString &briefInfo() const { return m_briefInfo; }
    void setBriefInfo(const QString &briefInfo) { m_briefInfo = briefInfo; }
    // Empty (not null) for the models without a scan picture.
    const QString &scanImageName() const { return m_scanImageName; }
    void setScanImageName(const QString &scanImageName) { m_scanImageName = scanImageName; }
    // Null for the models without a second name.
    const QString &byname() const { return m_byname; }
    void setByname(const QString &byname) { m_byname = byname; }

    // The fourteen rows in type order, built anew (descriptions localised now).
    static QList<QZVBLEDeviceTypeInfo> deviceTypeInfoCollection();
    static std::optional<QZVBLEDeviceTypeInfo> deviceTypeInfoWithDeviceName(const QString &deviceName);
    static QZVBLEDeviceType deviceTypeWithDeviceName(const QString &deviceName);
    static qint64 deviceControlTypeWithDeviceName(const QString &deviceName);
    static QString deviceIconNameWithDeviceTypeName(const QString &deviceName);
    static QString deviceDarkIconNameWithDeviceTypeName(const QString &deviceName);
    static QString deviceTypeNameWithDeviceName(const QString &deviceName);

    static bool isDeviceSupportSleepMode(const QString &deviceName);
    static bool isDeviceSupportSmartAlarmclockMode(const QString &deviceName);
    // No model has a sedentary reminder.
    static bool isDeviceSupportSedentaryRemind(const QString &deviceName);
    static bool isDeviceSupportToTakePhoto(const QString &deviceName);
    static bool isDeviceSupportAntiLost(const QString &deviceName);

private:
    qint64 m_type = -1;
    QString m_name;
    QString m_iconName;
    QString m_darkIconName;
    QString m_briefInfo;
    QString m_scanImageName;
    QString m_byname;
};
