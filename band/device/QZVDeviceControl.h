#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVBLEDeviceManagerProtocol.h"
#include "band/device/QZVDeviceControlParseDelegate.h"

#include <QByteArray>
#include <QVariant>

#include <memory>

class BOOnceTimer;
class QZVBLECentralManager;
class QZVDeviceControlDelegate;

// The family dispatch. It owns one control per band family (QZVDeviceControlVelto from
// band/velto/QZVDeviceControlVelto.h and QZVDeviceControlOrsk from
// band/orsk/QZVDeviceControlOrsk.h, both default-constructed), makes the one matching the
// band being linked current, hands it every command and relays its reports to the device
// manager.
//
// It also keeps the data centre's deviceSynchronizeLocked honest: set by every record
// fetch (command 4) and cleared when the fetch ends, when no family can run it, when the
// link goes (the device manager calls releaseDeviceSynchronizeLock) and when the band has
// been silent for syncSilenceTimeout seconds, so a lost fetch never blocks the cloud sync.
class QZVDeviceControl : public QZVDeviceControlParseDelegate
{
public:
    static constexpr double syncSilenceTimeout = 30.0;

    QZVDeviceControl();
    ~QZVDeviceControl() override;
    QZVDeviceControl(const QZVDeviceControl &) = delete;
    QZVDeviceControl &operator=(const QZVDeviceControl &) = delete;

    void localDataReset();

    bool isNeedPeripheralManager() const { return m_isNeedPeripheralManager; }
    bool isInDfuMode() const { return m_isInDfuMode; }
    bool isOrskDfuVersionExist() const { return m_isOrskDfuVersionExist; }

    QZVDeviceControlDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVDeviceControlDelegate *delegate) { m_delegate = delegate; }
    const QZVBLEDeviceInfoPtr &deviceInfo() const { return m_deviceInfo; }
    // Chooses the family control for the record (none for none or an unknown model).
    void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    QZVBLECentralManager *centralManager() const { return m_centralManager; }
    void setCentralManager(QZVBLECentralManager *centralManager) { m_centralManager = centralManager; }

    QZVBLEDeviceManagerProtocol *controlVelto() const { return m_controlVelto.get(); }
    QZVBLEDeviceManagerProtocol *controlOrsk() const { return m_controlOrsk.get(); }
    // Replacing a family control makes this object its parse delegate; when the replaced
    // control was current, no control is current until the next band is handed in.
    void setControlVelto(std::unique_ptr<QZVBLEDeviceManagerProtocol> control);
    void setControlOrsk(std::unique_ptr<QZVBLEDeviceManagerProtocol> control);
    QZVBLEDeviceManagerProtocol *currentDeviceControl() const { return m_currentDeviceControl; }
    void setCurrentDeviceControl(QZVBLEDeviceManagerProtocol *control);

    void sendDeviceCommand(qint64 command, const QVariant &object = QVariant());
    QVariant inquireDeviceStatusWithCommand(qint64 command);
    void parseReceivedDate(const QByteArray &data);
    void parseUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic);

    // Ends a record fetch that will not complete (link dropped, attempt failed): clears
    // deviceSynchronizeLocked and stops the silence time-out.
    void releaseDeviceSynchronizeLock();

    // QZVDeviceControlParseDelegate: passed on to the delegate.
    void deviceControlParseStepCountInfoComplete(bool complete) override;
    void deviceControlParseBatteryInfoComplete(quint64 battery) override;
    void deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion) override;
    void deviceControlReceivedValueForDfu(const QByteArray &value) override;
    void deviceControlReceivedValueForDfuVersion(const QByteArray &value) override;
    void deviceControlCameraDeviceOpen() override;
    void deviceControlCameraDeviceTakePhoto() override;
    void deviceControlCameraDeviceClose() override;

private:
    void syncSilenceTimeoutEvent();

    bool m_isNeedPeripheralManager = false;
    bool m_isInDfuMode = false;
    bool m_isOrskDfuVersionExist = false;
    QZVDeviceControlDelegate *m_delegate = nullptr;
    QZVBLEDeviceInfoPtr m_deviceInfo;
    QZVBLECentralManager *m_centralManager = nullptr;
    std::unique_ptr<QZVBLEDeviceManagerProtocol> m_controlVelto;
    std::unique_ptr<QZVBLEDeviceManagerProtocol> m_controlOrsk;
    QZVBLEDeviceManagerProtocol *m_currentDeviceControl = nullptr;
    std::unique_ptr<BOOnceTimer> m_syncSilenceTimer;
};
