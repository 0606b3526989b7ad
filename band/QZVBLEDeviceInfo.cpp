/*
 * Holds one band's record and turns it into text: a stored name:identifier form that can be parsed
 * back, a battery line and a battery icon name. The icon comes from the segment text when it names
 * 3 or 4 segments, and otherwise from the stored value. The values 101 and 102 take precedence
 * over both. Helpers in the anonymous namespace do the number parsing and the mapping to icon
 * names.
 */
#include "QZVBLEDeviceInfo.h"

#include "band/categories/UUIDString.h"
#include "platform/Localization.h"
#include "platform/ble/BlePeripheral.h"

#include <QStringList>

#include <limits>

namespace {

// The name under which a band's firmware loader advertises.
const QString firmwareLoaderName = QStringLiteral("DfuTarg");

// A text read as a 32-bit integer the way the phone's intValue reads it: leading blanks,
// an optional sign and the digits up to the first other character; 0 when there are none.
qint32 intValue(const QString &text)
{
    // Accumulates in 64 bits so the overflow check can see one step past the 32-bit range.
    qint64 value = 0;
    int index = 0;
    while (index < text.size() && text.at(index).isSpace())
        ++index;
    bool negative = false;
    if (index < text.size() && (text.at(index) == QLatin1Char('-') || text.at(index) == QLatin1Char('+')))
        negative = text.at(index++) == QLatin1Char('-');
    for (; index < text.size() && text.at(index).isDigit(); ++index) {
        value = value * 10 + text.at(index).digitValue();
        // Stops once past 2147483648, the largest magnitude a 32-bit value needs, so long digit
        // runs cannot overflow while "-2147483648" still fits exactly.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            break;
    }
    value = negative ? -value : value;
    // Clamps to the 32-bit range: "  -12ab" gives -12, "99999999999" gives 2147483647, and "" or
    // "x" gives 0.
    return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), value, qint64(std::numeric_limits<qint32>::max())));
}

QString segmentIconName(quint32 total, quint32 left)
{
    static const char *const threeSegments[] = {"me_deviceBatteryLevel_0", "me_deviceBatteryLevel_3_1",
                                                "me_deviceBatteryLevel_3_2"};
    static const char *const fourSegments[] = {"me_deviceBatteryLevel_0", "me_deviceBatteryLevel_4_1",
                                               "me_deviceBatteryLevel_4_2", "me_deviceBatteryLevel_4_3"};
    // Only totals of 3 and 4 have icons, and a count left at or above the total shows full. Any
    // other total returns empty so the caller falls back to the percentage. Example: total 4 with
    // 2 left gives me_deviceBatteryLevel_4_2.
    if (total == 3)
        return QString::fromLatin1(left < 3 ? threeSegments[left] : "me_deviceBatteryLevel_full");
    if (total == 4)
        return QString::fromLatin1(left < 4 ? fourSegments[left] : "me_deviceBatteryLevel_full");
    return QString();
}

QString valueIconName(quint64 value)
{
    // Maps a percentage onto the four-segment icons: 0 to 5 empty, up to 24 one segment, up to 49
    // two, up to 74 three, else full; 60 gives me_deviceBatteryLevel_4_3.
    if (value <= 5)
        return QStringLiteral("me_deviceBatteryLevel_0");
    if (value <= 24)
        return QStringLiteral("me_deviceBatteryLevel_4_1");
    if (value <= 49)
        return QStringLiteral("me_deviceBatteryLevel_4_2");
    if (value <= 74)
        return QStringLiteral("me_deviceBatteryLevel_4_3");
    return QStringLiteral("me_deviceBatteryLevel_full");
}

// A missing text prints as "(null)", as the phone's format does.
QString printable(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}

} // namespace

QZVBLEDeviceInfo::QZVBLEDeviceInfo(const BlePeripheralPtr &peripheral)
{
    setPeripheral(peripheral);
}

void QZVBLEDeviceInfo::setPeripheral(const BlePeripheralPtr &peripheral)
{
    m_peripheral = peripheral;
    // A null peripheral keeps the name and identifier and only clears the peripheral and the
    // battery reading.
    if (peripheral) {
        if (peripheral->name() != firmwareLoaderName)
            m_deviceName = peripheral->name();
        m_deviceUUID = UUIDString::UUIDString(peripheral);
    }
    deviceInvalidate();
}

void QZVBLEDeviceInfo::deviceInvalidate()
{
    m_deviceBatteryValue = 0;
}

bool QZVBLEDeviceInfo::isEqual(const QZVBLEDeviceInfo *other) const
{
    if (!other)
        return false;
    // The peripheral comparison applies only when this record has one; otherwise the identifier
    // text alone decides.
    if (m_peripheral && UUIDString::isEqual(m_peripheral, other->m_peripheral))
        return true;
    return !m_deviceUUID.isEmpty() && m_deviceUUID == other->m_deviceUUID;
}

QString QZVBLEDeviceInfo::description() const
{
    QString name = printable(m_deviceName);
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    name.replace(QLatin1Char('|'), QLatin1Char('_'));
    // The identifier is written unescaped, so it must hold no colon to parse back whole; a null
    // name prints as (null), which deviceInfoStringToInstance reads back as that literal name.
    return name + QLatin1Char(':') + printable(m_deviceUUID);
}

QZVBLEDeviceInfoPtr QZVBLEDeviceInfo::deviceInfoStringToInstance(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // Needs a non-empty name and identifier, and anything after a second colon is ignored. So
    // "Band:AB12" gives name Band and identifier AB12, while ":AB12" or "Band" gives null.
    if (parts.size() < 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return nullptr;
    // Only name and identifier are restored: no peripheral, and battery 0 until the band is seen
    // again.
    auto info = std::make_shared<QZVBLEDeviceInfo>();
    info->setDeviceName(parts.at(0));
    info->setDeviceUUID(parts.at(1));
    return info;
}

QString QZVBLEDeviceInfo::deviceBatteryInfoText() const
{
    // The two charging states take precedence over the percentage.
    if (m_deviceBatteryValue == 101)
        return LocalizedString(QStringLiteral("charging"));
    if (m_deviceBatteryValue == 102)
        return LocalizedString(QStringLiteral("charging_complete"));
    // Any other value reads as a percentage capped at 100 behind a full-width colon, so 150 shows
    // as 100%.
    return QStringLiteral("%1\uFF1A%2%").arg(LocalizedString(QStringLiteral("remaining_battery"))).arg(qMin<quint64>(m_deviceBatteryValue, 100));
}

QString QZVBLEDeviceInfo::deviceBatteryLevelIconName() const
{
    if (m_deviceBatteryValue == 101)
        return QStringLiteral("me_deviceBatteryLevelCharging");
    if (m_deviceBatteryValue == 102)
        return QStringLiteral("me_deviceBatteryLevelChargeFull");
    if (!m_deviceBatterySegmentInfo.isEmpty()) {
        const QStringList parts = m_deviceBatterySegmentInfo.split(QLatin1Char('-'));
        // Only a text with exactly one dash, such as 4-2, is used; any other shape falls through
        // to the percentage.
        if (parts.size() == 2) {
            // The count left is compared unsigned, so a negative count reads as full.
            const QString name = segmentIconName(quint32(intValue(parts.at(0))), quint32(intValue(parts.at(1))));
            if (!name.isEmpty())
                return name;
        }
    }
    // Reached when there is no usable segment text or its total is neither 3 nor 4.
    return valueIconName(m_deviceBatteryValue);
}
