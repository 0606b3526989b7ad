#pragma once

#include "BleTypes.h"

#include <optional>

// Answers of a remote peripheral, on the main thread. Every method is optional.
class BlePeripheralDelegate
{
public:
    virtual ~BlePeripheralDelegate() = default;

    // The services are in the peripheral's services() list, in the peripheral's order.
    virtual void blePeripheralDidDiscoverServices(const BlePeripheralPtr &, const std::optional<BleError> &) {}
    // Answers come in the order the discoveries were asked for.
    virtual void blePeripheralDidDiscoverCharacteristics(const BlePeripheralPtr &, const BleServicePtr &,
                                                         const std::optional<BleError> &) {}
    // A read answer or a notification; the characteristic's value holds the bytes.
    virtual void blePeripheralDidUpdateValue(const BlePeripheralPtr &, const BleCharacteristicPtr &,
                                             const std::optional<BleError> &) {}
    // The answer to a write with response.
    virtual void blePeripheralDidWriteValue(const BlePeripheralPtr &, const BleCharacteristicPtr &,
                                            const std::optional<BleError> &) {}
    virtual void blePeripheralDidUpdateNotificationState(const BlePeripheralPtr &, const BleCharacteristicPtr &,
                                                         const std::optional<BleError> &) {}
};
