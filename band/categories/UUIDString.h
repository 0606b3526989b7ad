#pragma once

#include "platform/ble/BleTypes.h"

// Helpers on the platform's peripheral and UUID types that the band link uses everywhere:
// a peripheral's identifier text, equality by that text, link-state tests, look-up of
// discovered services and characteristics, and UUIDs built from numbers.
namespace UUIDString {

// The peripheral's identifier text; empty for no peripheral.
QString UUIDString(const BlePeripheralPtr &peripheral);
// Equal identifier texts; no peripheral, or one without an identifier, equals nothing.
bool isEqual(const BlePeripheralPtr &peripheral, const BlePeripheralPtr &other);
// Disconnected from this application (state 0).
bool isEnableToConnect(const BlePeripheralPtr &peripheral);
// Connected to this application (state 2).
bool didConnect(const BlePeripheralPtr &peripheral);

BleServicePtr serviceWithUUID(const BlePeripheralPtr &peripheral, const BleUuid &uuid);
BleCharacteristicPtr characteristicWithUUID(const BlePeripheralPtr &peripheral, const BleUuid &uuid,
                                            const BleServicePtr &inService);
BleCharacteristicPtr characteristicWithUUID(const BlePeripheralPtr &peripheral, const BleUuid &uuid,
                                            const BleUuid &inServiceWithUUID);

// The UUID of prefix, the number in lower-case hexadecimal without leading zeros, and
// suffix: 0x1802 with empty texts gives the UUID "1802".
BleUuid UUIDWithIntUUID(int value, const QString &prefixString, const QString &suffixString);
// The UUID as log lines print it.
QString description(const BleUuid &uuid);

} // namespace UUIDString
