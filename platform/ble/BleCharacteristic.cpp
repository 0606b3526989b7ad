/*
 * Builds a characteristic that starts with an empty value and not notifying.
 */
#include "BleCharacteristic.h"

BleCharacteristic::BleCharacteristic(const BleUuid &uuid, quint32 properties, quint32 permissions)
    : m_uuid(uuid)
    , m_properties(properties)
    , m_permissions(permissions)
{
}
