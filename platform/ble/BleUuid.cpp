/*
 * Keeps every Bluetooth UUID as one full QUuid, so short and full spellings of the same value
 * compare and hash alike, and produces the short text form whenever the value lies on the base
 * UUID.
 */
#include "BleUuid.h"

#include <QHash>

namespace {

// The Bluetooth base UUID with its first 32 bits left free for the short number.
QUuid fromShort(quint32 value)
{
    return QUuid(value, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
}

bool isHex(const QString &text)
{
    for (QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    // Without this, an empty string would pass the loop as hex.
    return !text.isEmpty();
}

} // namespace

BleUuid::BleUuid(quint32 shortValue)
    : m_value(fromShort(shortValue))
{
}

BleUuid::BleUuid(const QUuid &full)
    : m_value(full)
{
}

BleUuid BleUuid::fromString(const QString &text)
{
    const QString trimmed = text.trimmed();
    // "2a06" passes here and becomes BleUuid(0x2A06); the braced 38-character form is not accepted
    // by either branch and ends as a null UUID.
    if ((trimmed.size() == 4 || trimmed.size() == 8) && isHex(trimmed))
        return BleUuid(trimmed.toUInt(nullptr, 16));
    if (trimmed.size() == 36) {
        const QUuid full = QUuid::fromString(trimmed);
        if (!full.isNull())
            return BleUuid(full);
    }
    return BleUuid();
}

bool BleUuid::isShort() const
{
    // Rebuilding from data1 and comparing tells a base-derived UUID apart from one that only
    // shares its first 32 bits.
    return !isNull() && fromShort(m_value.data1) == m_value;
}

quint32 BleUuid::shortValue() const
{
    return isShort() ? m_value.data1 : 0;
}

QString BleUuid::toString() const
{
    if (isNull())
        return QString();
    if (isShort()) {
        const quint32 value = m_value.data1;
        // 0x2A06 gives "2A06", while 0x12345 exceeds 16 bits and gives "00012345".
        return QString::number(value, 16).toUpper().rightJustified(value > 0xFFFF ? 8 : 4, QLatin1Char('0'));
    }
    return m_value.toString(QUuid::WithoutBraces).toUpper();
}

size_t qHash(const BleUuid &uuid, size_t seed)
{
    // Hashing the stored QUuid keeps hashing consistent with operator==.
    return qHash(uuid.toQUuid(), seed);
}
