/*
 * Implements a test family control that records every command and, when it can, writes it through
 * the central manager to the scripted band's command point. It turns the band's short text replies
 * into parse-delegate calls. Phone-answering controls take those replies from parseReceivedDate.
 * Other controls take them from battery-level characteristic updates, which command 1 switches on.
 */
#include "ScriptedFamilyControl.h"

#include "band/QZVBLECentralManager.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVDeviceControlParseDelegate.h"
#include "peers/ScriptedBand.h"
#include "platform/ble/BleCharacteristic.h"

ScriptedFamilyControl::ScriptedFamilyControl(qint64 controlType, bool answersThroughPhone)
    : m_controlType(controlType), m_answersThroughPhone(answersThroughPhone)
{
}

// Returns the commands and empties the list, so the next call sees only commands sent after this
// one.
QStringList ScriptedFamilyControl::takeCommands()
{
    QStringList taken = commands;
    commands.clear();
    return taken;
}

void ScriptedFamilyControl::setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // Counts every hand-in, even of the same pointer, so tests can see how often the caller
    // forwarded a record.
    ++deviceInfoHandIns;
    m_deviceInfo = deviceInfo;
}

void ScriptedFamilyControl::sendDeviceCommand(qint64 command, const QVariant &object)
{
    // A QByteArray argument is used as raw bytes. Anything else goes through toString, so a
    // command with no argument is recorded alone: a fetch gives "4", and an alarm with text gives
    // "7 0600|000|0|0000000|".
    const QByteArray argument = object.typeId() == QMetaType::QByteArray ? object.toByteArray()
                                                                        : object.toString().toUtf8();
    commands << (argument.isEmpty() ? QString::number(command)
                                    : QStringLiteral("%1 %2").arg(command).arg(QString::fromUtf8(argument)));
    // Link setup copies bandInLoader into the DFU flag. A control that does not answer through the
    // phone and is not in the loader also subscribes to battery-level notifications here, before
    // the command itself is written.
    if (command == BLECommandLinkSetup) {
        m_isInDfuMode = bandInLoader;
        if (!m_answersThroughPhone && !m_isInDfuMode && m_centralManager && m_deviceInfo) {
            const BlePeripheralPtr peripheral = m_deviceInfo->peripheral();
            const BleServicePtr service = m_centralManager->findServiceWithUUID(ScriptedBand::batteryService, peripheral);
            m_centralManager->setNotifyValue(
                true, m_centralManager->findCharacteristicWithUUID(ScriptedBand::batteryLevel, service), peripheral);
        }
    }
    // The command number is packed into a single byte, followed by the raw argument bytes.
    writeToBand(QByteArray(1, char(command)) + argument);
}

QVariant ScriptedFamilyControl::inquireDeviceStatusWithCommand(qint64)
{
    // Always returns an invalid QVariant, whatever the command.
    return QVariant();
}

void ScriptedFamilyControl::writeToBand(const QByteArray &data)
{
    // Without a central manager, a device info or a peripheral, the command stays recorded but
    // nothing is written.
    if (!m_centralManager || !m_deviceInfo || !m_deviceInfo->peripheral())
        return;
    const BlePeripheralPtr peripheral = m_deviceInfo->peripheral();
    const BleServicePtr service = m_centralManager->findServiceWithUUID(ScriptedBand::commandService, peripheral);
    const BleCharacteristicPtr point = m_centralManager->findCharacteristicWithUUID(ScriptedBand::commandPoint, service);
    if (point)
        m_centralManager->writeValue(data, point, true, peripheral);
}

void ScriptedFamilyControl::parseReceivedDate(const QByteArray &data)
{
    // Data is recorded for both kinds of control, but only phone-answering controls parse it.
    receivedData << data;
    if (m_answersThroughPhone)
        handleReply(data);
}

void ScriptedFamilyControl::parseUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic)
{
    // Only the battery-level characteristic carries replies. The characteristic must be non-null,
    // because it is dereferenced here.
    if (!m_answersThroughPhone && characteristic->uuid() == ScriptedBand::batteryLevel)
        handleReply(characteristic->value());
}

void ScriptedFamilyControl::handleReply(const QByteArray &reply)
{
    // Replies are dropped when there is no parse delegate, and empty replies are dropped before
    // reply.at(0) is read.
    if (!m_parseDelegate || reply.isEmpty())
        return;
    const QByteArray body = reply.mid(1);
    switch (reply.at(0)) {
    case 'B':
        m_parseDelegate->deviceControlParseBatteryInfoComplete(body.toULongLong());
        break;
    case 'S':
        // Only a body of exactly "1" marks the fetch complete. "0" or anything else counts as a
        // stage.
        m_parseDelegate->deviceControlParseStepCountInfoComplete(body == "1");
        break;
    case 'F':
        // The reply splits at the last underscore, so "ABC_DEF_12" gives the name "ABC_DEF" and
        // the version 12.
        m_parseDelegate->deviceControlParseFirmwareRevisionInfoComplete(QString::fromUtf8(body.left(body.lastIndexOf('_'))),
                                                                        body.mid(body.lastIndexOf('_') + 1).toLongLong());
        break;
    case 'U':
        m_parseDelegate->deviceControlReceivedValueForDfu(QByteArray::fromHex(body));
        break;
    case 'V':
        m_parseDelegate->deviceControlReceivedValueForDfuVersion(QByteArray::fromHex(body));
        break;
    case 'C':
        m_parseDelegate->deviceControlCameraDeviceOpen();
        break;
    case 'P':
        m_parseDelegate->deviceControlCameraDeviceTakePhoto();
        break;
    case 'X':
        m_parseDelegate->deviceControlCameraDeviceClose();
        break;
    // Unknown reply letters are ignored.
    default:
        break;
    }
}
