#pragma once

#include "BleUuid.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class BleCharacteristic;
class BlePeripheral;
class BleService;

using BlePeripheralPtr = std::shared_ptr<BlePeripheral>;
using BleServicePtr = std::shared_ptr<BleService>;
using BleCharacteristicPtr = std::shared_ptr<BleCharacteristic>;

// The radio's state as both Bluetooth roles report it; the numbers are the phone's.
enum class BleManagerState {
    Unknown = 0,
    Resetting = 1,
    Unsupported = 2,
    Unauthorized = 3,
    PoweredOff = 4,
    PoweredOn = 5,
};

// A peripheral's link to this application; the numbers are the phone's.
enum class BlePeripheralState {
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,
    Disconnecting = 3,
};

enum class BleWriteType {
    WithResponse,
    WithoutResponse,
};

// Characteristic properties, with the bit values the Bluetooth standard gives them.
namespace BleProperty {
constexpr quint32 Read = 0x02;
constexpr quint32 WriteWithoutResponse = 0x04;
constexpr quint32 Write = 0x08;
constexpr quint32 Notify = 0x10;
constexpr quint32 Indicate = 0x20;
} // namespace BleProperty

// Access a GATT server grants to its clients for one characteristic.
namespace BlePermission {
constexpr quint32 Readable = 0x01;
constexpr quint32 Writeable = 0x02;
} // namespace BlePermission

// Result codes of an answered request (ATT error codes; 0 is success).
namespace BleAttResult {
constexpr int Success = 0x00;
constexpr int ReadNotPermitted = 0x02;
constexpr int WriteNotPermitted = 0x03;
constexpr int InvalidAttributeValueLength = 0x0D;
constexpr int UnlikelyError = 0x0E;
} // namespace BleAttResult

// A failed operation as the radio reports it.
struct BleError {
    int code = 0;
    QString description;
    QVariantMap userInfo;
};

// What an advertising device announces.
struct BleAdvertisementData {
    QString localName;
    QList<BleUuid> serviceUuids;
};
