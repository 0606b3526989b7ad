#pragma once

#include "BleTypes.h"

#include <QByteArray>

// One characteristic of a GATT service: on a remote peripheral as discovered (its value is
// the last one read or notified), or in a service the phone itself serves.
class BleCharacteristic
{
public:
    BleCharacteristic(const BleUuid &uuid, quint32 properties, quint32 permissions = 0);

    const BleUuid &uuid() const { return m_uuid; }
    quint32 properties() const { return m_properties; }
    quint32 permissions() const { return m_permissions; }
    bool hasProperty(quint32 property) const { return (m_properties & property) != 0; }

    const QByteArray &value() const { return m_value; }
    void setValue(const QByteArray &value) { m_value = value; }

    bool isNotifying() const { return m_isNotifying; }
    void setIsNotifying(bool notifying) { m_isNotifying = notifying; }

    // The service it belongs to; empty once the service is gone.
    BleServicePtr service() const { return m_service.lock(); }
    void setService(const BleServicePtr &service) { m_service = service; }

private:
    BleUuid m_uuid;
    quint32 m_properties = 0;
    quint32 m_permissions = 0;
    QByteArray m_value;
    bool m_isNotifying = false;
    std::weak_ptr<BleService> m_service;
};
