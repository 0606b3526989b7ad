#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVBLEDeviceManagerProtocol.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class VeltoReplyFrame;
class VeltoRetrieveConnectHooks;

// The family control of Velto bands. Each device command becomes one request frame,
// written without response into the band's 0x2A06 in service 0x1802; the band answers by
// writing reply frames into the same UUIDs served by the phone, which the device manager
// hands to parseReceivedDate. Step parts, day totals and sleep nights become records saved
// through the data centre's merging writers; battery, firmware and camera replies go to
// the parse delegate, anti-loss events to the reconnection manager.
//
// Requests are built in QZVDeviceControlVelto.cpp, replies read in
// QZVDeviceControlVeltoReplies.cpp.
class QZVDeviceControlVelto : public QZVBLEDeviceManagerProtocol
{
public:
    QZVDeviceControlVelto();
    ~QZVDeviceControlVelto() override;
    QZVDeviceControlVelto(const QZVDeviceControlVelto &) = delete;
    QZVDeviceControlVelto &operator=(const QZVDeviceControlVelto &) = delete;

    // The reconnection manager registers how to reach its shared instance. Until one is
    // registered the application counts as active and anti-loss events are only logged.
    static void setSharedRetrieveConnectManager(std::function<VeltoRetrieveConnectHooks *()> sharedInstance);

    // QZVBLEDeviceManagerProtocol.
    void sendDeviceCommand(qint64 command, const QVariant &object) override;
    QVariant inquireDeviceStatusWithCommand(qint64 command) override;
    QZVBLEDeviceInfoPtr deviceInfo() const override { return m_deviceInfo; }
    // Also sets the model flags from the band's name.
    void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    QZVBLECentralManager *centralManager() const override { return m_centralManager; }
    void setCentralManager(QZVBLECentralManager *centralManager) override { m_centralManager = centralManager; }
    QZVDeviceControlParseDelegate *parseDelegate() const override { return m_parseDelegate; }
    void setParseDelegate(QZVDeviceControlParseDelegate *parseDelegate) override { m_parseDelegate = parseDelegate; }
    qint64 controlType() const override { return m_controlType; }
    bool isNeedPeripheralManager() const override { return m_isNeedPeripheralManager; }
    bool isInDfuMode() const override { return m_isInDfuMode; }
    bool isOrskDfuVersionExist() const override { return m_isOrskDfuVersionExist; }
    void parseReceivedDate(const QByteArray &data) override;

    // Model flags: type 4 ("Orsk 3") follows its steps with sleep; type 8 ("Zolt5") has the
    // second chip.
    bool isDeviceOrsk3() const { return m_isDeviceOrsk3; }
    bool isDeviceZolt5() const { return m_isDeviceZolt5; }
    QString veltoDetailChipName() const;
    // "name:identifier" of the current band: the data source of its records.
    QString deviceInfoString() const;

    // Requests.
    void communicateInfoCreateWithCommandCode(quint8 code, const QByteArray &valueField1Value,
                                              const QByteArray &valueField2Value);
    void dfuWritePacketData(const QByteArray &packet);
    void dfuModeOpenStatusCheck();
    void synchronizeDeviceTime();
    void synchronizeUserInfo();
    void readDeviceBatteryInfo();
    void readFirmwareRevision();
    void requireDeviceStepCount();
    void requireDeviceSleepInfo();
    void sedentaryRemindAlertSetWithParameters(const QString &text);
    void writeSmartClockStateInfo(const QString &text);
    void cameraTakePhotoResultReport(const QVariant &result);
    void cameraOpenResultReport(const QVariant &result);
    void cameraClosed();
    void antiLostStatusRequestParameters();
    void antiLostAlarmEndParameters();

    // Replies.
    void parseBackDevicBatteryInfoWithTag0(int tag0, int tag1, int tag2, int tag3);
    void parseFirmwareRevisionInfo(const QString &text);
    void parseStepSegmentsString(const QString &text);
    void stepSegmentInfoDealWithInfoArray(const QStringList &infoArray);
    void parseStepStatisticsInfosString(const QString &text);
    void parseSleepInfoWithData(const QByteArray &data);
    void saveTempleInfosToDataCenter();
    static bool stepInfoDateStringIsValid(const QString &dateString);
    void cameraDeviceOpen();
    void cameraDeviceTakePhoto();
    void cameraDeviceClose();

    // Reports to the parse delegate.
    void parseStepCountInfoComplete(bool complete);
    void parseSleepInfoComplete(bool complete);
    void passBackParseStepCountInfoComplete(bool complete);
    void parseBatteryInfoComplete(quint64 battery);
    void parseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion);

    // The records of the step transfer under way.
    const QList<QZVMainPageRecordedInfo> &stepSegmentInfos() const { return m_stepSegmentInfos; }
    void setStepSegmentInfos(const QList<QZVMainPageRecordedInfo> &infos) { m_stepSegmentInfos = infos; }
    const QList<QZVMainPageRecordedInfo> &stepStatisticsInfos() const { return m_stepStatisticsInfos; }
    void setStepStatisticsInfos(const QList<QZVMainPageRecordedInfo> &infos) { m_stepStatisticsInfos = infos; }

private:
    bool hasPeripheral() const;
    void writeFrame(const QByteArray &frame);
    void parseStepPart(const VeltoReplyFrame &frame);
    void parseSleepNight(const VeltoReplyFrame &frame);
    void cameraResultReport(quint8 code, const QVariant &result);
    // A camera request of the band while the application is in the background is answered
    // at once with failure; true when it was.
    bool refuseCameraInBackground(qint64 resultCommand);
    // A band-side record with the fields every band record shares.
    QZVMainPageRecordedInfo bandRecord(qint64 infoType) const;
    static VeltoRetrieveConnectHooks *retrieveConnectManager();

    bool m_isDeviceOrsk3 = false;
    bool m_isDeviceZolt5 = false;
    bool m_isNeedPeripheralManager = true;
    bool m_isInDfuMode = false;
    bool m_isOrskDfuVersionExist = false;
    qint64 m_controlType = 1;
    QZVBLECentralManager *m_centralManager = nullptr;
    QZVBLEDeviceInfoPtr m_deviceInfo;
    QZVDeviceControlParseDelegate *m_parseDelegate = nullptr;
    QList<QZVMainPageRecordedInfo> m_stepSegmentInfos;
    QList<QZVMainPageRecordedInfo> m_stepStatisticsInfos;
};
