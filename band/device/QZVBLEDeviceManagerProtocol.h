#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "platform/ble/BleTypes.h"

#include <QByteArray>
#include <QVariant>

class QZVBLECentralManager;
class QZVDeviceControlParseDelegate;

// What every family control (Orsk, Velto) answers. All members are required except the
// two parse entry points, which a family that does not receive that kind of data leaves
// as they are (the data is then dropped).
class QZVBLEDeviceManagerProtocol
{
public:
    virtual ~QZVBLEDeviceManagerProtocol() = default;

    // Performs one BLECommand with its argument object (see BLECommand.h).
    virtual void sendDeviceCommand(qint64 command, const QVariant &object) = 0;
    // A synchronous status query; the families answer an empty value.
    virtual QVariant inquireDeviceStatusWithCommand(qint64 command) = 0;

    // The band being linked or linked; setting it lets the family prepare per-model flags.
    virtual QZVBLEDeviceInfoPtr deviceInfo() const = 0;
    virtual void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo) = 0;
    // The shared central (owned by the device manager) for reads, writes and notifications.
    virtual QZVBLECentralManager *centralManager() const = 0;
    virtual void setCentralManager(QZVBLECentralManager *centralManager) = 0;
    // Receiver of every result; not owned.
    virtual QZVDeviceControlParseDelegate *parseDelegate() const = 0;
    virtual void setParseDelegate(QZVDeviceControlParseDelegate *parseDelegate) = 0;

    // BLEDeviceControlType: 1 Velto, 2 Orsk.
    virtual qint64 controlType() const = 0;
    // True when the band answers by writing into the phone's own GATT service (Velto).
    virtual bool isNeedPeripheralManager() const = 0;
    // The band runs its firmware-update loader; valid after command 1.
    virtual bool isInDfuMode() const = 0;
    // The Orsk loader offers its version characteristic; valid after command 1.
    virtual bool isOrskDfuVersionExist() const = 0;

    // Optional: bytes the band wrote into the phone's GATT service (Velto).
    virtual void parseReceivedDate(const QByteArray &) {}
    // Optional: a characteristic whose value was read or notified (Orsk).
    virtual void parseUpdateValueForCharacteristic(const BleCharacteristicPtr &) {}
};
