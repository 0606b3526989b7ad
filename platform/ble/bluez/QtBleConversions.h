#pragma once

#include "platform/ble/BleUuid.h"

#include <QBluetoothAddress>
#include <QBluetoothUuid>
#include <QString>

// Conversions between the QtBluetooth types and ours.
namespace QtBleConversions {

inline QBluetoothUuid toQt(const BleUuid &uuid)
{
    return QBluetoothUuid(uuid.toQUuid());
}

inline BleUuid fromQt(const QBluetoothUuid &uuid)
{
    return BleUuid(QUuid(uuid));
}

// BlueZ names a device by its address; the identifier text is a name-based UUID of that
// address, so it is the same on every run without keeping anything.
QString identifierForAddress(const QBluetoothAddress &address);

} // namespace QtBleConversions
