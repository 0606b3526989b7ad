#pragma once

#include "band/device/QZVBLEDeviceManagerProtocol.h"

#include <QList>
#include <QPair>
#include <QStringList>

// A family control for the device-manager tests that speaks a toy protocol with the
// scripted band (tests/peers/ScriptedBand): each command is written to the band's command
// point (0x2A5F) as one byte, the command number, followed by the argument (text or bytes,
// numbers as decimal text). The band's replies are short texts:
//   "B<n>" battery n, "S0"/"S1" a fetch stage / the fetch complete, "F<name>_<version>"
//   firmware, "U<hex>"/"V<hex>" firmware-loader values, "C" camera open, "P" shutter,
//   "X" camera closed.
// As a Velto-like control (answersThroughPhone) it receives them as writes into the phone's
// GATT service; otherwise it switches on the band's battery-level notifications (0x2A19)
// with command 1 and receives them there.
class ScriptedFamilyControl : public QZVBLEDeviceManagerProtocol
{
public:
    ScriptedFamilyControl(qint64 controlType, bool answersThroughPhone);

    // Every command as received, in order ("7 0600|000|0|0000000|", "1", ...).
    QStringList commands;
    int deviceInfoHandIns = 0;
    // The band runs its firmware loader: command 1 then sets isInDfuMode.
    bool bandInLoader = false;
    QList<QByteArray> receivedData;

    QStringList takeCommands();

    void sendDeviceCommand(qint64 command, const QVariant &object) override;
    QVariant inquireDeviceStatusWithCommand(qint64 command) override;
    QZVBLEDeviceInfoPtr deviceInfo() const override { return m_deviceInfo; }
    void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    QZVBLECentralManager *centralManager() const override { return m_centralManager; }
    void setCentralManager(QZVBLECentralManager *centralManager) override { m_centralManager = centralManager; }
    QZVDeviceControlParseDelegate *parseDelegate() const override { return m_parseDelegate; }
    void setParseDelegate(QZVDeviceControlParseDelegate *parseDelegate) override { m_parseDelegate = parseDelegate; }
    qint64 controlType() const override { return m_controlType; }
    bool isNeedPeripheralManager() const override { return m_answersThroughPhone; }
    bool isInDfuMode() const override { return m_isInDfuMode; }
    bool isOrskDfuVersionExist() const override { return m_isInDfuMode && !m_answersThroughPhone; }
    void parseReceivedDate(const QByteArray &data) override;
    void parseUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic) override;

private:
    void handleReply(const QByteArray &reply);
    void writeToBand(const QByteArray &data);

    qint64 m_controlType;
    bool m_answersThroughPhone;
    bool m_isInDfuMode = false;
    QZVBLEDeviceInfoPtr m_deviceInfo;
    QZVBLECentralManager *m_centralManager = nullptr;
    QZVDeviceControlParseDelegate *m_parseDelegate = nullptr;
};
