#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVBLEDeviceManagerProtocol.h"
#include "band/heartrate/QZVHeartRateManager.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class BOOnceTimer;
class QZVBLECentralManager;
class QZVDeviceControlParseDelegate;

// The phases of a record sync: which of the three record streams has its notifications on.
enum OrskSyncState : qint64 {
    OrskSyncStateIdle = 0,
    OrskSyncStateSleepSegments = 1,
    OrskSyncStateStepSegments = 2,
    OrskSyncStateStepStatistics = 3,
};

// The family control of Orsk bands. It turns device commands into one-byte commands, the
// band clock, alarm texts, reads and notification switches on the band's GATT map, parses
// the binary records the band notifies, and drives the legacy DFU exchange of the band's
// firmware loader.
//
// A record sync runs three phases: sleep segments, step segments, step statistics. Each
// phase switches one stream's notifications on and ends with the stream's last record or
// after 2 s without a record. Sleep records are saved as they come; step segments and day
// totals are saved together at the end of the sync, segments only for the days whose total
// came too.
class QZVDeviceControlOrsk : public QZVBLEDeviceManagerProtocol
{
public:
    static constexpr double syncSilenceTimeout = 2.0;
    // Orsk 1 bands take the clock only some time after the link is up.
    static constexpr double orsk1ClockDelay = 2.0;

    QZVDeviceControlOrsk();
    ~QZVDeviceControlOrsk() override;
    QZVDeviceControlOrsk(const QZVDeviceControlOrsk &) = delete;
    QZVDeviceControlOrsk &operator=(const QZVDeviceControlOrsk &) = delete;

    // QZVBLEDeviceManagerProtocol.
    void sendDeviceCommand(qint64 command, const QVariant &object) override;
    QVariant inquireDeviceStatusWithCommand(qint64 command) override;
    QZVBLEDeviceInfoPtr deviceInfo() const override { return m_deviceInfo; }
    void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    QZVBLECentralManager *centralManager() const override { return m_centralManager; }
    void setCentralManager(QZVBLECentralManager *centralManager) override { m_centralManager = centralManager; }
    QZVDeviceControlParseDelegate *parseDelegate() const override { return m_parseDelegate; }
    void setParseDelegate(QZVDeviceControlParseDelegate *parseDelegate) override { m_parseDelegate = parseDelegate; }
    qint64 controlType() const override;
    bool isNeedPeripheralManager() const override { return false; }
    bool isInDfuMode() const override { return m_isInDfuMode; }
    bool isOrskDfuVersionExist() const override { return m_isOrskDfuVersionExist; }
    void parseUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic) override;

    bool isDeviceOrsk1() const { return m_isDeviceOrsk1; }
    // 2010-01-01 00:00 in the phone's time zone (when the control was made), in seconds
    // since 1970: the epoch of the band's record times.
    qint64 basicTimeIntervalSince20100101() const { return m_basicTimeIntervalSince20100101; }
    OrskSyncState syncState() const { return m_syncState; }
    BOOnceTimer *syncTimeoutTimer() const { return m_syncTimeoutTimer.get(); }
    QZVHeartRateManager *heartRateManager() const { return m_heartRateManager.get(); }
    // The first half of a sleep record while it waits for its second half.
    const std::optional<QByteArray> &sleepInfoTempleData() const { return m_sleepInfoTempleData; }
    // Records of the running sync, saved at its end.
    const QList<QZVMainPageRecordedInfo> &stepSegmentInfos() const { return m_stepSegmentInfos; }
    const QList<QZVMainPageRecordedInfo> &stepStatisticsInfos() const { return m_stepStatisticsInfos; }
    // The firmware loader's service and characteristics while the band runs it.
    const BleServicePtr &dfuServer() const { return m_dfuServer; }
    const BleCharacteristicPtr &dfuPacketCharacteristic() const { return m_dfuPacketCharacteristic; }
    const BleCharacteristicPtr &dfuVersionCharacteristic() const { return m_dfuVersionCharacteristic; }
    const BleCharacteristicPtr &dfuControlPointCharacteristic() const { return m_dfuControlPointCharacteristic; }

    // The alarm text with its seven day flags (Monday first) reversed, as the band reads
    // them; texts not of the five-field form are returned unchanged.
    static QString fixClockString(const QString &text);
    // "name:identifier" of the current band: the data source of its records.
    QString deviceInfoString() const;

private:
    // Commands (QZVDeviceControlOrsk.cpp).
    void synchronizeDeviceTime();
    void synchronizeDeviceTimeEvent();
    void synchronizeDeviceTimeEventWithDelay();
    void linkSetup();
    void confirmConnection();
    void readBatteryInfo();
    void readFirmwareRevision();
    void smartClockStateInfoSetWithParameters(const QVariant &parameters);
    void enableHeartRate();
    void disableHeartRate();
    void callIncomingRemaind();
    void callHangupRemaind();
    void notifyDeviceBatteryEnable(bool enable);
    void notifyFindPhoneEnable(bool enable);
    void notifyDeviceSleepSegmentsEnable(bool enable);
    void notifyDeviceStepSegmentsEnable(bool enable);
    void notifyDeviceStepStatisticsEnable(bool enable);
    void notifyHeartRateEnable(bool enable);

    // The sync (QZVDeviceControlOrsk.cpp).
    void fetchStepInfo();
    void enterSyncState(OrskSyncState state);
    void parseSleepSegmentsInfoComplete(bool complete);
    void parseStepCountInfoComplete(bool complete);
    void parseStepStatisticsComplete(bool complete);
    void syncTimeoutEvent();
    void passBackParseStepInfoComplete(bool complete);

    // Requests on the current band.
    BleCharacteristicPtr bandCharacteristic(const QString &characteristic, const QString &service) const;
    void writeBand(const QByteArray &data, const QString &characteristic, const QString &service);
    void readBand(const QString &characteristic, const QString &service);
    void notifyBand(bool enable, const QString &characteristic, const QString &service);
    void writeValue(const QByteArray &data, const BleCharacteristicPtr &characteristic, bool withResponse);

    // Records (QZVDeviceControlOrskRecords.cpp).
    void parseStepSegmentsData(const QByteArray &data);
    void parseStepStatisticsData(const QByteArray &data);
    void receiveSleepSegmentsData(const QByteArray &data);
    void parseSleepSegmentsData();
    void parseBatteryData(const QByteArray &data);
    void parseFirmwareRevisionData(const QByteArray &data);
    void receiveFindPhoneCommand(const QByteArray &data);
    void parseHeartRateData(const QByteArray &data);
    void saveTempleInfosToDataCenter();
    QZVMainPageRecordedInfo bandRecord(qint64 infoType, qint64 timeDate, qint64 stepCount) const;

    // Firmware update (QZVDeviceControlOrskDfu.cpp).
    void dfuModeOpenStatusCheck();
    void clearDfuReferences();
    void dfuModeOpen();
    void dfuWritePacketData(const QByteArray &data);
    void dfuEnableControlPointNotification();
    void dfuEnablePacketNotification();
    void dfuStart();
    void dfuOldStart();
    void dfuWriteFileSize(quint32 size);
    void dfuOldWriteFileSize(quint32 size);
    void dfuReceiveFirmwareImage();
    void dfuValidateFirmware();
    void dfuActivateAndReset();
    void dfuResetSystem();
    void dfuResetAppToDfuMode();
    void dfuReadVersion();
    void dfuStartInitPacket();
    void dfuEndInitPacket();
    void dfuWriteControlPoint(const QByteArray &bytes);
    void notifyDfuControlPoint();
    void sendDfuCommand(qint64 command, const QVariant &object);
    void routeDfuValue(const BleCharacteristicPtr &characteristic);

    bool m_isDeviceOrsk1 = false;
    bool m_isOrskDfuVersionExist = false;
    qint64 m_basicTimeIntervalSince20100101 = 0;
    QZVBLEDeviceInfoPtr m_deviceInfo;
    bool m_isInDfuMode = false;
    QZVBLECentralManager *m_centralManager = nullptr;
    QZVDeviceControlParseDelegate *m_parseDelegate = nullptr;
    std::optional<QByteArray> m_sleepInfoTempleData;
    QList<QZVMainPageRecordedInfo> m_stepSegmentInfos;
    QList<QZVMainPageRecordedInfo> m_stepStatisticsInfos;
    BleServicePtr m_dfuServer;
    BleCharacteristicPtr m_dfuPacketCharacteristic;
    BleCharacteristicPtr m_dfuVersionCharacteristic;
    BleCharacteristicPtr m_dfuControlPointCharacteristic;
    std::unique_ptr<BOOnceTimer> m_syncTimeoutTimer;
    std::unique_ptr<QZVHeartRateManager> m_heartRateManager = std::make_unique<QZVHeartRateManager>();
    OrskSyncState m_syncState = OrskSyncStateIdle;
    // Delayed calls (the Orsk 1 clock) die with the control.
    QObject m_delayedCallContext;
};
