/*
 * Answers model questions about a band from its advertised name, using one fixed table whose row
 * index is the model type. Each name lookup rebuilds the whole collection from the table,
 * localising every description, and scans it in row order. The family and capability queries turn
 * the name into a type the same way, then read that row's fields. An unknown name gives type -1,
 * family None, empty strings and false for every capability.
 */
#include "QZVBLEDeviceTypeInfo.h"

#include "platform/Localization.h"

namespace {

struct ModelRow {
    const char *name;
    const char *iconName;
    const char *darkIconName;
    const char *briefInfoKey;
    const char *scanImageName;
    const char *byname; // empty: none
    // Rows 4 and 11, "Orsk 3" and "ORSK 3SE", belong to the Velto family despite their names.
    BLEDeviceControlType family;
    bool sleepMode;
    bool smartAlarm;
    bool camera;
    bool antiLost;
};

// Row i is model type i.
constexpr ModelRow modelTable[] = {
    {"Velto 1", "me_device_V1H", "me_device_V1", "deviceInfo_Velto1", "me_deviceSearch_V1", "HALDO V1", BLEDeviceControlTypeVelto, false, false, true, false},
    {"Velto 3", "me_device_V3H", "me_device_V3", "deviceInfo_Velto3", "me_deviceSearch_V3", "HALDO V3", BLEDeviceControlTypeVelto, false, false, false, false},
    {"Orsk 1", "me_device_kelm1H", "me_device_kelm1", "deviceInfo_Orsk1", "me_deviceSearch_kelm1", "KELM", BLEDeviceControlTypeOrsk, true, true, false, false},
    {"Orsk 2", "me_device_KIROH", "me_device_KIRO", "deviceInfo_Orsk2", "me_deviceSearch_KIRO", "KIRO", BLEDeviceControlTypeOrsk, true, true, false, false},
    {"Orsk 3", "me_device_kelm3H", "me_device_kelm3", "deviceInfo_Orsk3", "me_deviceSearch_kelm3", "KELM3", BLEDeviceControlTypeVelto, true, true, true, true},
    {"RX05", "me_device_RX05H", "me_device_RX05", "deviceInfo_RX05", "me_deviceSearch_RX05", "", BLEDeviceControlTypeVelto, false, false, true, false},
    {"N7", "me_device_N7H", "me_device_N7", "deviceInfo_N7", "me_deviceSearch_N7", "", BLEDeviceControlTypeVelto, false, false, false, false},
    {"Pivra2", "me_device_Pivra2H", "me_device_Pivra2", "deviceInfo_Pivra2", "me_deviceSearch_pivra2", "", BLEDeviceControlTypeVelto, false, false, false, false},
    {"Zolt5", "me_device_Zolt5H", "me_device_Zolt5", "deviceInfo_Velto3", "", "", BLEDeviceControlTypeVelto, false, false, false, false},
    {"W4", "me_device_KIROW4H", "me_device_KIROW4", "deviceInfo_Orsk2", "me_deviceSearch_KIRO", "", BLEDeviceControlTypeOrsk, true, true, false, false},
    {"Fenwa-1", "me_device_kelm1H", "me_device_kelm1", "deviceInfo_Orsk1", "me_deviceSearch_kelm1", "", BLEDeviceControlTypeOrsk, true, true, false, false},
    {"ORSK 3SE", "me_device_kelm3H", "me_device_kelm3", "deviceInfo_Orsk3", "me_deviceSearch_kelm3", "", BLEDeviceControlTypeVelto, true, true, true, true},
    {"GLX-100", "me_device_Zolt5H", "me_device_Zolt5", "deviceInfo_Velto3", "", "", BLEDeviceControlTypeVelto, false, false, false, false},
    {"K-Loop", "me_device_kelm1H", "me_device_kelm1", "deviceInfo_Orsk1", "me_deviceSearch_kelm1", "", BLEDeviceControlTypeOrsk, true, true, false, false},
};

// Fourteen rows, so valid types run from 0 to 13.
constexpr qint64 modelCount = qint64(sizeof(modelTable) / sizeof(modelTable[0]));

// The table row of a name's model, or none.
const ModelRow *rowOf(const QString &deviceName)
{
    const QZVBLEDeviceType type = QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(deviceName);
    // The range check turns the -1 of an unknown name into none, so callers never index past the
    // table.
    return type >= 0 && type < modelCount ? &modelTable[type] : nullptr;
}

} // namespace

QList<QZVBLEDeviceTypeInfo> QZVBLEDeviceTypeInfo::deviceTypeInfoCollection()
{
    QList<QZVBLEDeviceTypeInfo> collection;
    // The loop index is the type, so each built info's type equals its row.
    for (qint64 type = 0; type < modelCount; ++type) {
        const ModelRow &row = modelTable[type];
        QZVBLEDeviceTypeInfo info;
        info.setType(type);
        info.setName(QString::fromUtf8(row.name));
        info.setIconName(QString::fromUtf8(row.iconName));
        info.setDarkIconName(QString::fromUtf8(row.darkIconName));
        info.setBriefInfo(LocalizedString(QString::fromUtf8(row.briefInfoKey)));
        info.setScanImageName(QString::fromUtf8(row.scanImageName));
        // An empty byname becomes a null string, which the name lookup skips through isNull.
        info.setByname(*row.byname ? QString::fromUtf8(row.byname) : QString());
        collection.append(info);
    }
    return collection;
}

std::optional<QZVBLEDeviceTypeInfo> QZVBLEDeviceTypeInfo::deviceTypeInfoWithDeviceName(const QString &deviceName)
{
    if (deviceName.isEmpty())
        return std::nullopt;
    const QString wanted = deviceName.toUpper();
    for (const QZVBLEDeviceTypeInfo &info : deviceTypeInfoCollection()) {
        // Both sides are upper-cased and must match in full. For example, "kiro" finds row 3
        // through its byname "KIRO", while "KIRO 2" finds nothing. The first matching row wins.
        if (info.name().toUpper() == wanted || (!info.byname().isNull() && info.byname().toUpper() == wanted))
            return info;
    }
    return std::nullopt;
}

QZVBLEDeviceType QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(const QString &deviceName)
{
    const auto info = deviceTypeInfoWithDeviceName(deviceName);
    return info ? info->type() : -1;
}

qint64 QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(const QString &deviceName)
{
    const ModelRow *row = rowOf(deviceName);
    // Example: "W4" is type 9, family Orsk (2); "RX05" is type 5, family Velto (1).
    return row ? row->family : BLEDeviceControlTypeNone;
}

QString QZVBLEDeviceTypeInfo::deviceIconNameWithDeviceTypeName(const QString &deviceName)
{
    const auto info = deviceTypeInfoWithDeviceName(deviceName);
    // Unknown names give an empty, not null, string, here and in the two lookups below.
    return info ? info->iconName() : QStringLiteral("");
}

QString QZVBLEDeviceTypeInfo::deviceDarkIconNameWithDeviceTypeName(const QString &deviceName)
{
    const auto info = deviceTypeInfoWithDeviceName(deviceName);
    return info ? info->darkIconName() : QStringLiteral("");
}

QString QZVBLEDeviceTypeInfo::deviceTypeNameWithDeviceName(const QString &deviceName)
{
    const auto info = deviceTypeInfoWithDeviceName(deviceName);
    return info ? info->name() : QStringLiteral("");
}

bool QZVBLEDeviceTypeInfo::isDeviceSupportSleepMode(const QString &deviceName)
{
    const ModelRow *row = rowOf(deviceName);
    return row && row->sleepMode;
}

bool QZVBLEDeviceTypeInfo::isDeviceSupportSmartAlarmclockMode(const QString &deviceName)
{
    const ModelRow *row = rowOf(deviceName);
    // Sleep mode and smart alarm are set on the same rows: 2, 3, 4, 9, 10, 11 and 13.
    return row && row->smartAlarm;
}

bool QZVBLEDeviceTypeInfo::isDeviceSupportSedentaryRemind(const QString &)
{
    return false;
}

bool QZVBLEDeviceTypeInfo::isDeviceSupportToTakePhoto(const QString &deviceName)
{
    const ModelRow *row = rowOf(deviceName);
    // Example: "Velto 1" (row 0) can take photos but has no sleep mode. Only rows 4 and 11 report
    // anti-lost.
    return row && row->camera;
}

bool QZVBLEDeviceTypeInfo::isDeviceSupportAntiLost(const QString &deviceName)
{
    const ModelRow *row = rowOf(deviceName);
    return row && row->antiLost;
}
