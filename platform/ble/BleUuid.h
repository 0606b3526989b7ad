#pragma once

#include <QString>
#include <QUuid>

// A Bluetooth UUID. The short 16-bit and 32-bit forms stand for full UUIDs built on the
// Bluetooth base UUID (0000xxxx-0000-1000-8000-00805F9B34FB), so "2a06", "2A06" and
// "00002a06-0000-1000-8000-00805f9b34fb" are one and the same UUID.
class BleUuid
{
public:
    BleUuid() = default;
    explicit BleUuid(quint32 shortValue);
    explicit BleUuid(const QUuid &full);

    // Reads 4 or 8 hexadecimal digits (short forms) or the 36-character full form, in
    // either letter case; anything else gives a null UUID.
    static BleUuid fromString(const QString &text);

    bool isNull() const { return m_value.isNull(); }
    QUuid toQUuid() const { return m_value; }

    // True when the UUID lies on the Bluetooth base UUID; then shortValue() is its number.
    bool isShort() const;
    quint32 shortValue() const;

    // The platform's UUIDString: "2A06" for a 16-bit UUID, upper-case full form otherwise.
    QString toString() const;

    friend bool operator==(const BleUuid &a, const BleUuid &b) { return a.m_value == b.m_value; }
    friend bool operator!=(const BleUuid &a, const BleUuid &b) { return !(a == b); }

private:
    QUuid m_value;
};

size_t qHash(const BleUuid &uuid, size_t seed = 0);
