/*
 * Keeps a map from band identifier to advertised name. The map is loaded from user defaults once
 * in the constructor and written back in full by deviceInfoDicSave right after each addition.
 * appendOrskDeviceInfo records a name only the first time an Orsk-family identifier is seen, and
 * orskDeviceInfoFix later puts that name back onto a record.
 */
#include "QZVBLEDeviceInfoOrskAssistor.h"

#include "QZVBLEDeviceTypeInfo.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString orskDeviceInfosKey = QStringLiteral("bleDeviceInfoOrskDicKey");

bool isOrskModel(const QString &deviceName)
{
    const QZVBLEDeviceType type = QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(deviceName);
    // Types 2, 3, 9, 10 and 13 are exactly the table rows whose family is Orsk. Row 4, "Orsk 3",
    // is in the Velto family and is not counted.
    return type == 2 || type == 3 || type == 9 || type == 10 || type == 13;
}

} // namespace

QZVBLEDeviceInfoOrskAssistor *QZVBLEDeviceInfoOrskAssistor::sharedAssistor()
{
    return SingletonHolder<QZVBLEDeviceInfoOrskAssistor>::instance();
}

QZVBLEDeviceInfoOrskAssistor::QZVBLEDeviceInfoOrskAssistor()
{
    deviceListInit();
}

void QZVBLEDeviceInfoOrskAssistor::deviceListInit()
{
    m_orskDeviceInfosDic = UserDefaults::standard().dictionaryForKey(orskDeviceInfosKey);
    const QByteArray shown = QJsonDocument(QJsonObject::fromVariantMap(m_orskDeviceInfosDic)).toJson(QJsonDocument::Compact);
    qDebug("OrskDeviceInfoDic:%s", shown.constData());
}

void QZVBLEDeviceInfoOrskAssistor::appendOrskDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (!deviceInfo || !isOrskModel(deviceInfo->deviceName()) || m_orskDeviceInfosDic.contains(deviceInfo->deviceUUID()))
        return;
    m_orskDeviceInfosDic.insert(deviceInfo->deviceUUID(), deviceInfo->deviceName());
    deviceInfoDicSave();
}

QString QZVBLEDeviceInfoOrskAssistor::orskDeviceInfoFix(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (!deviceInfo || deviceInfo->deviceUUID().isEmpty())
        return QString();
    const QString name = m_orskDeviceInfosDic.value(deviceInfo->deviceUUID()).toString();
    if (!name.isEmpty())
        deviceInfo->setDeviceName(name);
    // An unknown identifier leaves the record's name as it was and gives a null string.
    return m_orskDeviceInfosDic.contains(deviceInfo->deviceUUID()) ? name : QString();
}

void QZVBLEDeviceInfoOrskAssistor::deviceInfoDicSave()
{
    UserDefaults::standard().setObject(m_orskDeviceInfosDic, orskDeviceInfosKey);
    UserDefaults::standard().synchronize();
}
