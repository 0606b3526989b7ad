#pragma once

#include "band/QZVBLECentralManagerDelegate.h"
#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEPeripheralManagerAdvertiseDelegate.h"
#include "band/QZVBLEPeripheralManagerDelegate.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManagerBatteryDelegate.h"
#include "band/device/QZVBLEDeviceManagerCameraDelegate.h"
#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "band/device/QZVBLEDeviceManagerDeviceInfoDelegate.h"
#include "band/device/QZVBLEDeviceManagerDfuDelegate.h"
#include "band/device/QZVBLEDeviceManagerPedometerDelegate.h"
#include "band/device/QZVBLEDeviceManagerRetrieveConnectDelegate.h"
#include "band/device/QZVDeviceControlDelegate.h"
#include "band/device/WeakObserver.h"

#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class BOOnceTimer;
class QZVBLECameraPresenter;
class QZVBLECentralManager;
class QZVBLEDeviceInfoAssistor;
class QZVBLEPeripheralManager;
class QZVDeviceControl;
class Timer;

// The one door to a band. The process-wide manager owns the central, the phone's GATT
// server and the family dispatch; it scans, links one band at a time (search for the
// remembered band, 30 connect tries, the Velto link check), sets the band up after every
// new link, lets commands through only while linked, and tells its seven kinds of
// observers what happened.
//
// Every time-out of a link attempt (link check, confirmation delay, the wait after an Orsk
// confirmation) belongs to that attempt: dropping the link, losing Bluetooth power and
// starting a new attempt cancel them, so a stale firing never touches a newer link. A
// record fetch in progress ends with the link.
class QZVBLEDeviceManager : public QZVBLECentralManagerDelegate,
                            public QZVBLEPeripheralManagerDelegate,
                            public QZVBLEPeripheralManagerAdvertiseDelegate,
                            public QZVDeviceControlDelegate
{
public:
    static constexpr double userScanWindow = 60.0;
    static constexpr double connectionScanWindow = 15.0;
    static constexpr qint64 connectTries = 30;
    static constexpr qint64 linkChecks = 2;
    static constexpr double linkCheckTimeout = 4.0;
    static constexpr double confirmationDelay = 2.0;
    static constexpr double orskConfirmationWait = 2.0;

    static QZVBLEDeviceManager *sharedManager();

    QZVBLEDeviceManager();
    ~QZVBLEDeviceManager() override;
    QZVBLEDeviceManager(const QZVBLEDeviceManager &) = delete;
    QZVBLEDeviceManager &operator=(const QZVBLEDeviceManager &) = delete;

    // The reconnection manager registers how to reach its shared instance; the
    // retrieveConnectDelegate getter creates it through this on first read.
    static void setSharedRetrieveConnectDelegate(std::function<QZVBLEDeviceManagerRetrieveConnectDelegate *()> sharedInstance);
    // The device screens register how the remote camera screen is opened; without one the
    // phone counts as having no camera.
    static void setCameraPresenter(std::shared_ptr<QZVBLECameraPresenter> presenter);

    // For screens and services (main thread).
    void startScanDevices();
    void cancelScanDevices();
    void requestConnectedDevicesForScan();
    void connectDevice(const QZVBLEDeviceInfoPtr &deviceInfo);
    void disconnectActiveDevice();
    void sendDeviceCommand(qint64 command, const QVariant &object = QVariant());
    QVariant inquireDeviceStatusWithCommand(qint64 command);
    // Sends the linked band the sedentary reminder stored for this band's identifier.
    void remindAlertStateSetWithDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    void checkLocalOnceTimeAlarmClockState();

    // The sedentary reminder text (QZVRemindAlertCommandString) of a stored reminder
    // (interval, start and end in seconds, on) for today: "HHmm|HHmm|units|on|".
    static QString remindAlertCommandString(const QVariantList &remindAlertRecord);

    bool isInDfuMode() const { return m_isInDfuMode; }
    bool isOrskDfuVersionExist() const { return m_isOrskDfuVersionExist; }
    bool isManualConnect() const { return m_isManualConnect; }
    void setIsManualConnect(bool manual) { m_isManualConnect = manual; }
    qint64 centralState() const { return m_centralState; }
    qint64 deviceManagerState() const { return m_deviceManagerState; }
    const QZVBLEDeviceInfoPtr &activeDevice() const { return m_activeDevice; }

    QZVBLEDeviceManagerConnectDelegate *connectDelegate() const { return m_connectDelegate.get(); }
    void setConnectDelegate(QZVBLEDeviceManagerConnectDelegate *d) { m_connectDelegate.set(d); }
    QZVBLEDeviceManagerBatteryDelegate *batteryDelegate() const { return m_batteryDelegate.get(); }
    void setBatteryDelegate(QZVBLEDeviceManagerBatteryDelegate *d) { m_batteryDelegate.set(d); }
    QZVBLEDeviceManagerPedometerDelegate *pedometerDelegate() const { return m_pedometerDelegate.get(); }
    void setPedometerDelegate(QZVBLEDeviceManagerPedometerDelegate *d) { m_pedometerDelegate.set(d); }
    QZVBLEDeviceManagerDeviceInfoDelegate *deviceInfoDelegate() const { return m_deviceInfoDelegate.get(); }
    void setDeviceInfoDelegate(QZVBLEDeviceManagerDeviceInfoDelegate *d) { m_deviceInfoDelegate.set(d); }
    QZVBLEDeviceManagerDfuDelegate *dfuDelegate() const { return m_dfuDelegate.get(); }
    void setDfuDelegate(QZVBLEDeviceManagerDfuDelegate *d) { m_dfuDelegate.set(d); }
    QZVBLEDeviceManagerCameraDelegate *cameraDelegate() const { return m_cameraDelegate.get(); }
    void setCameraDelegate(QZVBLEDeviceManagerCameraDelegate *d) { m_cameraDelegate.set(d); }
    // Read while empty, it becomes the shared reconnection manager.
    QZVBLEDeviceManagerRetrieveConnectDelegate *retrieveConnectDelegate();
    void setRetrieveConnectDelegate(QZVBLEDeviceManagerRetrieveConnectDelegate *d) { m_retrieveConnectDelegate.set(d); }
    // The open remote camera screen; the screen clears it when it goes away.
    QZVBLEDeviceManagerCameraDelegate *camerViewController() const { return m_camerViewController.get(); }
    void setCamerViewController(QZVBLEDeviceManagerCameraDelegate *screen) { m_camerViewController.set(screen); }

    QZVDeviceControl *deviceControl() const { return m_deviceControl.get(); }
    QZVBLECentralManager *centralManager() const { return m_centralManager.get(); }
    QZVBLEPeripheralManager *peripheralManager() const { return m_peripheralManager.get(); }
    QZVBLEDeviceInfoAssistor *deviceInfoAssistor() const { return m_deviceInfoAssistor; }
    qint64 timesCountForRetrieveCommunicate() const { return m_timesCountForRetrieveCommunicate; }
    qint64 timesCountForRetrieveConnect() const { return m_timesCountForRetrieveConnect; }

    // The post-connect sequence, run once a link is confirmed.
    void connectSucceedDelayEvent();

    // QZVBLECentralManagerDelegate.
    void centralManagerStateDidUpdate(BleCentral *central) override;
    void centralManagerDidDiscoverPeripheral(const BlePeripheralPtr &peripheral) override;
    void centralManagerConnectPeripheralSucceed(const BlePeripheralPtr &peripheral) override;
    void centralManagerConnectPeripheralFailed(const BlePeripheralPtr &peripheral) override;
    void centralManagerDidDisconnectPeripheral(const BlePeripheralPtr &peripheral) override;
    void peripheralConnectTimeout(const BlePeripheralPtr &peripheral) override;
    void peripheralDidUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic) override;
    // QZVBLEPeripheralManagerAdvertiseDelegate and QZVBLEPeripheralManagerDelegate.
    void peripheralManagerDidStartAdvertising(bool started) override;
    void peripheralManagerDidReceiveData(const QByteArray &data) override;
    // QZVDeviceControlDelegate.
    void deviceControlParseStepCountInfoComplete(bool complete) override;
    void deviceControlParseBatteryInfoComplete(quint64 battery) override;
    void deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion) override;
    void deviceControlReceivedValueForDfu(const QByteArray &value) override;
    void deviceControlReceivedValueForDfuVersion(const QByteArray &value) override;
    void deviceControlCameraDeviceOpen() override;
    void deviceControlCameraDeviceTakePhoto() override;
    void deviceControlCameraDeviceClose() override;

private:
    void onceTimerInitialize();
    void invalidateScanTimer();
    void scanDevicesComplete();
    void responseConnectedDevicesForScan(const BlePeripheralPtr &peripheral);
    void reportDiscoveredDevice(const BlePeripheralPtr &peripheral, QZVBLEDeviceInfoPtr deviceInfo);
    void connectPeripheralWithDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    void beginConnecting(const QZVBLEDeviceInfoPtr &deviceInfo);
    void scanPeripheralForConnectionComplete(bool found);
    void startToRetrieveConnect();
    void retrieveToConnect();
    void startToRetrieveCommunication();
    void retrieveToCommunicate();
    void communicateTimeoutEvent();
    void readDeviceBatteryInfoLocal();
    void reportPeripheralManagerReceivedData();
    void deviceConnectSucceed();
    void deviceConnectSucceedWithoutPeripheralManager();
    void deviceConnectFailed();
    void connectSetupEvent();
    void deviceRequireStepInfoComplete(bool complete);
    // Ends everything that belongs to the current link attempt: its timers and a record
    // fetch in progress.
    void cancelLinkTimers();
    bool isActivePeripheral(const BlePeripheralPtr &peripheral) const;

    bool m_isInDfuMode = false;
    bool m_isOrskDfuVersionExist = false;
    bool m_isManualConnect = false;
    qint64 m_centralState = 0;
    qint64 m_deviceManagerState = BLEDeviceManagerStateIdle;
    QZVBLEDeviceInfoPtr m_activeDevice;
    WeakObserver<QZVBLEDeviceManagerConnectDelegate> m_connectDelegate;
    WeakObserver<QZVBLEDeviceManagerBatteryDelegate> m_batteryDelegate;
    WeakObserver<QZVBLEDeviceManagerPedometerDelegate> m_pedometerDelegate;
    WeakObserver<QZVBLEDeviceManagerDeviceInfoDelegate> m_deviceInfoDelegate;
    WeakObserver<QZVBLEDeviceManagerDfuDelegate> m_dfuDelegate;
    WeakObserver<QZVBLEDeviceManagerCameraDelegate> m_cameraDelegate;
    WeakObserver<QZVBLEDeviceManagerRetrieveConnectDelegate> m_retrieveConnectDelegate;
    WeakObserver<QZVBLEDeviceManagerCameraDelegate> m_camerViewController;
    std::unique_ptr<QZVBLECentralManager> m_centralManager;
    std::unique_ptr<QZVBLEPeripheralManager> m_peripheralManager;
    std::unique_ptr<QZVDeviceControl> m_deviceControl;
    QZVBLEDeviceInfoAssistor *m_deviceInfoAssistor = nullptr;
    qint64 m_timesCountForRetrieveCommunicate = 0;
    qint64 m_timesCountForRetrieveConnect = 0;
    std::unique_ptr<Timer> m_scanTimer;
    std::unique_ptr<BOOnceTimer> m_communicateTimeoutTimer;
    std::unique_ptr<BOOnceTimer> m_connectSucceedDelayTimer;
    std::unique_ptr<BOOnceTimer> m_connectConfirmWaitTimer;
};
