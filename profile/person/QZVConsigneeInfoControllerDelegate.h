#pragma once

#include <QString>

// Who hears a changed delivery address when the user leaves the address editor; optional.
class QZVConsigneeInfoControllerDelegate
{
public:
    virtual ~QZVConsigneeInfoControllerDelegate() = default;
    // The location is "province:city:county:address line".
    virtual void consigneeInfoModified(const QString &consigneeName, const QString &consigneePhoneNumber,
                                       const QString &consigneeLocation)
    {
        (void)consigneeName;
        (void)consigneePhoneNumber;
        (void)consigneeLocation;
    }
};
