#pragma once

#include "BleTypes.h"

// One GATT service: of a remote peripheral (its characteristics once discovered, in the
// peripheral's order) or one the phone itself serves.
class BleService : public std::enable_shared_from_this<BleService>
{
public:
    explicit BleService(const BleUuid &uuid, bool isPrimary = true);

    const BleUuid &uuid() const { return m_uuid; }
    bool isPrimary() const { return m_isPrimary; }

    const QList<BleCharacteristicPtr> &characteristics() const { return m_characteristics; }
    // Takes the characteristics and makes this service their owner.
    void setCharacteristics(const QList<BleCharacteristicPtr> &characteristics);

    // The peripheral it was discovered on; empty for a served service.
    BlePeripheralPtr peripheral() const { return m_peripheral.lock(); }
    void setPeripheral(const BlePeripheralPtr &peripheral) { m_peripheral = peripheral; }

private:
    BleUuid m_uuid;
    bool m_isPrimary = true;
    QList<BleCharacteristicPtr> m_characteristics;
    std::weak_ptr<BlePeripheral> m_peripheral;
};
