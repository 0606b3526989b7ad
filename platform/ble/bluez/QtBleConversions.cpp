/*
 * Derives a stable identifier text for a BlueZ device address.
 */
#include "QtBleConversions.h"

#include <QUuid>

namespace QtBleConversions {

QString identifierForAddress(const QBluetoothAddress &address)
{
    static const QUuid addressNamespace(QStringLiteral("8f2c1a52-3f0e-4b7e-9d61-2b4f8d0c7a13"));
    // The address is upper-cased before hashing so both letter cases of one address give the same
    // name-based UUID, itself printed upper-case without braces.
    return QUuid::createUuidV5(addressNamespace, address.toString().toUpper()).toString(QUuid::WithoutBraces).toUpper();
}

} // namespace QtBleConversions
