/*
 * Holds the list of paired band records and which one is current, and mirrors both into user
 * defaults as one "|"-joined text. The constructor loads that text once through deviceListInit.
 * setCurrentDeviceInfo and removeDeviceInfo change the in-memory state, then rewrite the whole
 * text through deviceInfosSave. didDiscoverPeripheral attaches a live peripheral to the stored
 * record with the same identifier, and battery updates reach only the current record.
 */
#include "QZVBLEDeviceInfoAssistor.h"

#include "band/categories/UUIDString.h"
#include "platform/Singletons.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/UserDefaults.h"

#include <QDebug>
#include <QStringList>

namespace {

const QString deviceInfosKey = QStringLiteral("bleDeviceInfosKey");
const QString remindAlertMarkKey = QStringLiteral("remindAlertMarkKey");

} // namespace

QZVBLEDeviceInfoAssistor *QZVBLEDeviceInfoAssistor::sharedAssistor()
{
    return SingletonHolder<QZVBLEDeviceInfoAssistor>::instance();
}

QZVBLEDeviceInfoAssistor::QZVBLEDeviceInfoAssistor()
{
    deviceListInit();
}

void QZVBLEDeviceInfoAssistor::deviceListInit()
{
    QList<QZVBLEDeviceInfoPtr> list;
    const QString stored = UserDefaults::standard().stringForKey(deviceInfosKey);
    qDebug("deviceInfosString:%s", qPrintable(stored.isNull() ? QStringLiteral("(null)") : stored));
    if (!stored.isEmpty()) {
        // The first part is the current band. A text that starts with "|" yields an empty first
        // part, and when that part does not parse, no record becomes current.
        const QStringList parts = stored.split(QLatin1Char('|'));
        for (int index = 0; index < parts.size(); ++index) {
            const QZVBLEDeviceInfoPtr info = QZVBLEDeviceInfo::deviceInfoStringToInstance(parts.at(index));
            if (!info)
                continue;
            list.append(info);
            // After loading, the current record sits at the front of the list. allDeviceInfos
            // picks it out by equality, so its position does not change what is saved.
            if (index == 0)
                m_currentDeviceInfo = info;
        }
    }
    m_deviceInfosArray = list;
}

void QZVBLEDeviceInfoAssistor::deviceInfosSave()
{
    // Example: current A with others B and C gives "A|B|C", and the same list with no current band
    // gives "|B|C". Going through allDeviceInfos keeps the current band from being written twice.
    QString text = m_currentDeviceInfo ? m_currentDeviceInfo->description() : QString();
    for (const QZVBLEDeviceInfoPtr &info : allDeviceInfos())
        text += QLatin1Char('|') + info->description();
    UserDefaults::standard().setObject(text, deviceInfosKey);
    UserDefaults::standard().synchronize();
}

void QZVBLEDeviceInfoAssistor::setCurrentDeviceInfo(QZVBLEDeviceInfoPtr deviceInfo)
{
    if (!deviceInfo) {
        m_currentDeviceInfo = nullptr;
        deviceInfosSave();
        return;
    }
    for (const QZVBLEDeviceInfoPtr &info : std::as_const(m_deviceInfosArray)) {
        if (info->isEqual(deviceInfo)) {
            // The match is copied because removeIf changes the list that info refers into. Every
            // equal record is removed, so the one appended below is left as the only copy.
            const QZVBLEDeviceInfoPtr found = info;
            m_deviceInfosArray.removeIf([&found](const QZVBLEDeviceInfoPtr &other) { return found->isEqual(other); });
            break;
        }
    }
    m_deviceInfosArray.append(deviceInfo);
    m_currentDeviceInfo = deviceInfo;
    deviceInfosSave();
}

QList<QZVBLEDeviceInfoPtr> QZVBLEDeviceInfoAssistor::allDeviceInfos() const
{
    QList<QZVBLEDeviceInfoPtr> others;
    for (const QZVBLEDeviceInfoPtr &info : m_deviceInfosArray) {
        if (!m_currentDeviceInfo || !info->isEqual(m_currentDeviceInfo))
            others.append(info);
    }
    return others;
}

void QZVBLEDeviceInfoAssistor::removeDeviceInfo(QZVBLEDeviceInfoPtr deviceInfo)
{
    if (!deviceInfo)
        return;
    UserDefaults &defaults = UserDefaults::standard();
    if (defaults.hasKey(remindAlertMarkKey)) {
        QVariantMap reminders = defaults.dictionaryForKey(remindAlertMarkKey);
        // Reminder marks are keyed by the band's identifier; an absent entry leaves the map
        // unchanged.
        reminders.remove(deviceInfo->deviceUUID());
        defaults.setObject(reminders, remindAlertMarkKey);
    }
    defaults.synchronize();
    // This saves once with the band still listed among the others; the save at the end writes the
    // final list.
    if (m_currentDeviceInfo && m_currentDeviceInfo->isEqual(deviceInfo))
        setCurrentDeviceInfo(nullptr);
    for (int index = 0; index < m_deviceInfosArray.size(); ++index) {
        if (m_deviceInfosArray.at(index)->isEqual(deviceInfo)) {
            m_deviceInfosArray.removeAt(index);
            break;
        }
    }
    deviceInfosSave();
}

QZVBLEDeviceInfoPtr QZVBLEDeviceInfoAssistor::didDiscoverPeripheral(const BlePeripheralPtr &peripheral)
{
    if (!peripheral)
        return nullptr;
    for (const QZVBLEDeviceInfoPtr &info : std::as_const(m_deviceInfosArray)) {
        // Matching is by identifier text, and the first matching record gets the peripheral.
        if (info->deviceUUID() == UUIDString::UUIDString(peripheral)) {
            info->setPeripheral(peripheral);
            return info;
        }
    }
    return nullptr;
}

void QZVBLEDeviceInfoAssistor::setCurrentDeviceInfoWithPeripheral(const BlePeripheralPtr &peripheral)
{
    qDebug("setCurrentDeviceInfoWithPeripheral:%s", qPrintable(peripheral ? peripheral->description() : QStringLiteral("(null)")));
    // The new record replaces any stored record equal to it; a null peripheral is only logged.
    if (peripheral)
        setCurrentDeviceInfo(std::make_shared<QZVBLEDeviceInfo>(peripheral));
}

void QZVBLEDeviceInfoAssistor::deviceInfoWithPeripheral(const BlePeripheralPtr &peripheral, quint64 batteryValueUpdated)
{
    // A battery value for any peripheral other than the one attached to the current record is
    // dropped.
    if (m_currentDeviceInfo && UUIDString::isEqual(peripheral, m_currentDeviceInfo->peripheral()))
        m_currentDeviceInfo->setDeviceBatteryValue(batteryValueUpdated);
}
