// The phone's side of the legacy DFU exchange with the band's firmware loader: recognising
// the loader, one write, read or switch per command, and the loader's answers passed on
// unchanged. The update screen decides the order of the steps.

#include "QZVDeviceControlOrsk.h"

#include "band/QZVBLECentralManager.h"
#include "band/categories/UUIDString.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVDeviceControlParseDelegate.h"
#include "band/orsk/OrskGattMap.h"
#include "platform/ble/BleCharacteristic.h"

#include <QDebug>

namespace {

// Control-point requests.
const QByteArray restartIntoLoaderCommand = QByteArray::fromHex("01");
// These requests go to the loader's control point; restartIntoLoaderCommand instead goes to the
// band's normal command point.
const QByteArray startDfuApplication = QByteArray::fromHex("0104");
const QByteArray startDfuWithoutType = QByteArray::fromHex("01");
const QByteArray initPacketStart = QByteArray::fromHex("0200");
const QByteArray initPacketEnd = QByteArray::fromHex("0201");
const QByteArray receiveFirmwareImage = QByteArray::fromHex("03");
const QByteArray validateFirmware = QByteArray::fromHex("04");
const QByteArray activateAndReset = QByteArray::fromHex("05");
const QByteArray resetSystem = QByteArray::fromHex("06");
const QByteArray packetReceiptEveryTenPackets = QByteArray::fromHex("080a00");

// Least significant byte first, so 0x00012345 becomes the bytes 45 23 01 00.
void appendUInt32LittleEndian(QByteArray &bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// The size argument: the number's low 32 bits.
quint32 sizeArgument(const QVariant &object)
{
    // For example, 0x100000005 gives 5, and -1 gives 0xFFFFFFFF.
    return quint32(quint64(object.toLongLong()) & 0xFFFFFFFFu);
}

} // namespace

// Each DFU command makes exactly one write, read or notification switch. Unknown commands fall
// through and do nothing, which also covers the normal commands that sendDeviceCommand does not
// handle.
void QZVDeviceControlOrsk::sendDfuCommand(qint64 command, const QVariant &object)
{
    switch (command) {
    case BLECommandDfuOpenMode:
        dfuModeOpen();
        break;
    case BLECommandDfuWritePacket:
        dfuWritePacketData(object.toByteArray());
        break;
    case BLECommandDfuEnableControlPointNotify:
        dfuEnableControlPointNotification();
        break;
    case BLECommandDfuPacketReceiptRequest:
        dfuEnablePacketNotification();
        break;
    case BLECommandDfuStart:
        dfuStart();
        break;
    case BLECommandDfuStartOld:
        dfuOldStart();
        break;
    case BLECommandDfuImageSize:
        dfuWriteFileSize(sizeArgument(object));
        break;
    case BLECommandDfuImageSizeOld:
        dfuOldWriteFileSize(sizeArgument(object));
        break;
    case BLECommandDfuReceiveImage:
        dfuReceiveFirmwareImage();
        break;
    case BLECommandDfuValidate:
        dfuValidateFirmware();
        break;
    case BLECommandDfuActivateAndReset:
        dfuActivateAndReset();
        break;
    case BLECommandDfuResetSystem:
        dfuResetSystem();
        break;
    case BLECommandDfuResetAppToDfuMode:
        dfuResetAppToDfuMode();
        break;
    case BLECommandDfuReadVersion:
        dfuReadVersion();
        break;
    case BLECommandDfuInitPacketStart:
        dfuStartInitPacket();
        break;
    case BLECommandDfuInitPacketEnd:
        dfuEndInitPacket();
        break;
    default:
        break;
    }
}

void QZVDeviceControlOrsk::dfuModeOpenStatusCheck()
{
    qDebug("dfuModeOpenStatusCheck");
    // Both flags and all loader references are reset before the lookup, so a band that has left
    // the loader is no longer treated as one.
    m_isInDfuMode = false;
    m_isOrskDfuVersionExist = false;
    clearDfuReferences();

    const BlePeripheralPtr peripheral = m_deviceInfo ? m_deviceInfo->peripheral() : nullptr;
    const BleServicePtr service = UUIDString::serviceWithUUID(peripheral, BleUuid::fromString(BLEUUIDDfuService));
    const BleCharacteristicPtr packet =
        UUIDString::characteristicWithUUID(peripheral, BleUuid::fromString(BLEUUIDDfuPacket), service);
    const BleCharacteristicPtr version =
        UUIDString::characteristicWithUUID(peripheral, BleUuid::fromString(BLEUUIDDfuVersion), service);
    const BleCharacteristicPtr controlPoint =
        UUIDString::characteristicWithUUID(peripheral, BleUuid::fromString(BLEUUIDDfuControlPoint), service);

    // The loader is known by its packet and version characteristics; the control point
    // marks a loader that also takes the init packet and answers the version read.
    if (service && packet && version) {
        m_dfuServer = service;
        m_dfuPacketCharacteristic = packet;
        m_dfuVersionCharacteristic = version;
        m_isInDfuMode = true;
        if (controlPoint) {
            m_dfuControlPointCharacteristic = controlPoint;
            m_isOrskDfuVersionExist = true;
        }
    }
}

void QZVDeviceControlOrsk::clearDfuReferences()
{
    m_dfuServer = nullptr;
    m_dfuPacketCharacteristic = nullptr;
    m_dfuVersionCharacteristic = nullptr;
    m_dfuControlPointCharacteristic = nullptr;
}

void QZVDeviceControlOrsk::routeDfuValue(const BleCharacteristicPtr &characteristic)
{
    // Outside the firmware update such values mean nothing.
    if (!m_isInDfuMode || !m_parseDelegate)
        return;
    // The answer to dfuReadVersion arrives here and goes to its own callback; every other unrouted
    // value goes to the generic DFU callback unchanged.
    if (characteristic->uuid() == BleUuid::fromString(BLEUUIDDfuVersion))
        m_parseDelegate->deviceControlReceivedValueForDfuVersion(characteristic->value());
    else
        m_parseDelegate->deviceControlReceivedValueForDfu(characteristic->value());
}

void QZVDeviceControlOrsk::dfuWriteControlPoint(const QByteArray &bytes)
{
    // Control point writes ask for a response; the characteristic is only set on a loader that has
    // a control point.
    writeValue(bytes, m_dfuControlPointCharacteristic, true);
}

void QZVDeviceControlOrsk::dfuModeOpen()
{
    qDebug("QZVDeviceControlOrsk dfuModeOpen");
    // The loader's characteristics do not exist yet at this point, so the restart request uses the
    // band's normal command point.
    writeBand(restartIntoLoaderCommand, BLEUUIDOrskCommandPoint, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::dfuWritePacketData(const QByteArray &data)
{
    qDebug("dfuWritePacketData");
    // Image packets are written without response, to the loader's packet characteristic.
    writeValue(data, m_dfuPacketCharacteristic, false);
}

void QZVDeviceControlOrsk::dfuEnableControlPointNotification()
{
    qDebug("dfuEnableControlPointNotification");
    notifyDfuControlPoint();
}

void QZVDeviceControlOrsk::notifyDfuControlPoint()
{
    if (m_centralManager && m_deviceInfo)
        m_centralManager->setNotifyValue(true, m_dfuControlPointCharacteristic, m_deviceInfo->peripheral());
}

void QZVDeviceControlOrsk::dfuEnablePacketNotification()
{
    qDebug("dfuEnablePacketNotification");
    // The receipt request goes on the control point, so dfuEnableControlPointNotification should
    // already have run to hear the receipts.
    dfuWriteControlPoint(packetReceiptEveryTenPackets);
}

void QZVDeviceControlOrsk::dfuStart()
{
    qDebug("dfuStart");
    dfuWriteControlPoint(startDfuApplication);
}

void QZVDeviceControlOrsk::dfuOldStart()
{
    qDebug("dfuOldStart");
    // The start request without its type byte pairs with dfuOldWriteFileSize, which sends one size
    // instead of three.
    dfuWriteControlPoint(startDfuWithoutType);
}

void QZVDeviceControlOrsk::dfuWriteFileSize(quint32 size)
{
    // Soft-device size, bootloader size, application size.
    QByteArray sizes;
    // The packet is 12 bytes: the first two sizes are always zero, and only the application size
    // is given.
    appendUInt32LittleEndian(sizes, 0);
    appendUInt32LittleEndian(sizes, 0);
    appendUInt32LittleEndian(sizes, size);
    writeValue(sizes, m_dfuPacketCharacteristic, false);
    qDebug("dfuWriteFileSize:%lu", static_cast<unsigned long>(size));
}

void QZVDeviceControlOrsk::dfuOldWriteFileSize(quint32 size)
{
    QByteArray bytes;
    // The older form sends just the 4-byte little-endian image size.
    appendUInt32LittleEndian(bytes, size);
    writeValue(bytes, m_dfuPacketCharacteristic, false);
    qDebug("dfuOldWriteFileSize:%lu", static_cast<unsigned long>(size));
}

void QZVDeviceControlOrsk::dfuReceiveFirmwareImage()
{
    qDebug("dfuReceiveFirmwareImage");
    dfuWriteControlPoint(receiveFirmwareImage);
}

void QZVDeviceControlOrsk::dfuValidateFirmware()
{
    qDebug("dfuValidateFirmware");
    dfuWriteControlPoint(validateFirmware);
}

void QZVDeviceControlOrsk::dfuActivateAndReset()
{
    qDebug("dfuActivateAndReset");
    dfuWriteControlPoint(activateAndReset);
}

void QZVDeviceControlOrsk::dfuResetSystem()
{
    qDebug("dfuResetSystem");
    dfuWriteControlPoint(resetSystem);
}

void QZVDeviceControlOrsk::dfuResetAppToDfuMode()
{
    qDebug("dfuResetAppToDfuMode");
    // Notifications first, so that the answer to the start is heard.
    notifyDfuControlPoint();
    dfuWriteControlPoint(startDfuApplication);
}

void QZVDeviceControlOrsk::dfuReadVersion()
{
    qDebug("dfuReadVersion");
    // The version only arrives if the loader exposes a version characteristic, which
    // dfuModeOpenStatusCheck found.
    if (m_centralManager && m_deviceInfo)
        m_centralManager->readValueForCharacteristic(m_dfuVersionCharacteristic, m_deviceInfo->peripheral());
}

void QZVDeviceControlOrsk::dfuStartInitPacket()
{
    qDebug("dfuStartInitPacket");
    dfuWriteControlPoint(initPacketStart);
}

void QZVDeviceControlOrsk::dfuEndInitPacket()
{
    qDebug("dfuEndInitPacket");
    dfuWriteControlPoint(initPacketEnd);
}
