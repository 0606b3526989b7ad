/*
 * Thin lookups over the platform's peripheral, service and characteristic types. Each function
 * returns an empty text, false or null when it is given no peripheral or service, instead of
 * calling through it.
 */
#include "UUIDString.h"

#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/BleService.h"

namespace UUIDString {

QString UUIDString(const BlePeripheralPtr &peripheral)
{
    return peripheral ? peripheral->identifier() : QString();
}

bool isEqual(const BlePeripheralPtr &peripheral, const BlePeripheralPtr &other)
{
    // The other side's empty identifier is rejected first, so two peripherals that both lack
    // identifiers are not equal.
    if (!peripheral || !other || other->identifier().isEmpty())
        return false;
    return peripheral->identifier() == other->identifier();
}

bool isEnableToConnect(const BlePeripheralPtr &peripheral)
{
    return peripheral && peripheral->state() == BlePeripheralState::Disconnected;
}

bool didConnect(const BlePeripheralPtr &peripheral)
{
    return peripheral && peripheral->state() == BlePeripheralState::Connected;
}

BleServicePtr serviceWithUUID(const BlePeripheralPtr &peripheral, const BleUuid &uuid)
{
    if (!peripheral)
        return nullptr;
    for (const auto &service : peripheral->services()) {
        if (service->uuid() == uuid)
            return service;
    }
    return nullptr;
}

// The peripheral is not used; only the given service's discovered characteristics are searched,
// and the first match wins.
BleCharacteristicPtr characteristicWithUUID(const BlePeripheralPtr &, const BleUuid &uuid, const BleServicePtr &inService)
{
    if (!inService)
        return nullptr;
    for (const auto &characteristic : inService->characteristics()) {
        if (characteristic->uuid() == uuid)
            return characteristic;
    }
    return nullptr;
}

BleCharacteristicPtr characteristicWithUUID(const BlePeripheralPtr &peripheral, const BleUuid &uuid,
                                            const BleUuid &inServiceWithUUID)
{
    // When no service has that UUID, serviceWithUUID gives null, and the overload above then
    // returns null.
    return characteristicWithUUID(peripheral, uuid, serviceWithUUID(peripheral, inServiceWithUUID));
}

BleUuid UUIDWithIntUUID(int value, const QString &prefixString, const QString &suffixString)
{
    // The cast to uint prints a negative value as its unsigned hexadecimal form, not with a minus
    // sign.
    return BleUuid::fromString(prefixString + QString::number(uint(value), 16) + suffixString);
}

QString description(const BleUuid &uuid)
{
    return uuid.toString();
}

} // namespace UUIDString
