/*
 * Builds services and links each characteristic back to its owning service.
 */
#include "BleService.h"

#include "BleCharacteristic.h"

BleService::BleService(const BleUuid &uuid, bool isPrimary)
    : m_uuid(uuid)
    , m_isPrimary(isPrimary)
{
}

void BleService::setCharacteristics(const QList<BleCharacteristicPtr> &characteristics)
{
    // The service must already be held by a shared_ptr for shared_from_this; characteristics point
    // back weakly.
    m_characteristics = characteristics;
    for (const auto &characteristic : m_characteristics)
        characteristic->setService(shared_from_this());
}
