/*
 * Base behaviour shared by every peripheral backend: owning its discovered services, refusing
 * link-bound requests when not connected, and formatting itself for log lines.
 */
#include "BlePeripheral.h"

#include "BleService.h"

#include <QDebug>

BlePeripheral::BlePeripheral(const QString &identifier)
    : m_identifier(identifier)
{
}

BlePeripheral::~BlePeripheral() = default;

void BlePeripheral::setServices(const QList<BleServicePtr> &services)
{
    // shared_from_this needs this peripheral to be held by a shared_ptr already; each service
    // keeps only a weak back reference, so services and peripheral do not own each other.
    m_services = services;
    for (const auto &service : m_services)
        service->setPeripheral(shared_from_this());
}

bool BlePeripheral::dropUnlessConnected(const char *operation) const
{
    // Connecting and Disconnecting count as not connected, so requests made in those states are
    // dropped too.
    if (m_state == BlePeripheralState::Connected)
        return false;
    qWarning("API MISUSE: %s needs a connected peripheral, %s", operation, qPrintable(description()));
    return true;
}

QString BlePeripheral::description() const
{
    // A null name prints as "(null)" and an empty one as nothing; the state prints as its number,
    // so Connected gives "state = 2".
    return QStringLiteral("<Peripheral identifier = %1, name = %2, state = %3>")
        .arg(m_identifier, m_name.isNull() ? QStringLiteral("(null)") : m_name)
        .arg(int(m_state));
}
