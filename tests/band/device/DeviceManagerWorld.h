#pragma once

#include "ScriptedFamilyControl.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "support/TestWorld.h"

#include <QMap>
#include <QStringList>

class SimulatedBand;
class SimulatedRadio;

// The visible screen as the device manager's observer: every report it can hear, as one
// line each in a log shared with the reconnection double.
class ScreenRecorder : public QZVBLEDeviceManagerConnectDelegate,
                       public QZVBLEDeviceManagerPedometerDelegate,
                       public QZVBLEDeviceManagerBatteryDelegate,
                       public QZVBLEDeviceManagerDeviceInfoDelegate,
                       public QZVBLEDeviceManagerDfuDelegate,
                       public QZVBLEDeviceManagerCameraDelegate
{
public:
    explicit ScreenRecorder(QStringList &log) : m_log(log) {}
    QList<QZVBLEDeviceInfoPtr> discovered;

    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerDidStartScanDevices(BleCentral *) override { m_log << "screen: startScan"; }
    void deviceManagerDidStopScanDevices(BleCentral *) override { m_log << "screen: stopScan"; }
    void deviceManagerDidDiscoverDevice(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerRequireStepInfoComplete(bool complete) override;
    void deviceBatteryInfoUpdated(quint64 battery) override;
    void deviceManagerRequireDeviceFirmwareRevisionInfoComplete(const QString &firmware, qint64 version) override;
    void deviceManagerReceivedValueForDfu(const QByteArray &value) override;
    void deviceManagerReceivedValueForDfuVersion(const QByteArray &value) override;
    void deviceManagerCameraDeviceTakePhoto() override { m_log << "screen: takePhoto"; }
    void deviceManagerCameraDeviceClose() override { m_log << "screen: cameraClose"; }

private:
    QStringList &m_log;
};

// Stands in for the reconnection manager: logs what it hears and, like it, starts the
// automatic sync (command 4) when told a link is set up.
class ReconnectRecorder : public QZVBLEDeviceManagerRetrieveConnectDelegate
{
public:
    explicit ReconnectRecorder(QStringList &log) : m_log(log) {}
    bool syncOnLink = true;

    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerConnectDeviceSuccessAutomaticSync(const QZVBLEDeviceInfoPtr &device) override;
    void deviceManagerAutomaticSyncSuccess(bool complete) override;
    void deviceManagerAntiLostStatusRequest() override { m_log << "reconnect: antiLost"; }

private:
    QStringList &m_log;
};

// A fresh device manager on the simulated radio with scripted family controls, a screen
// and a reconnection double, and scripted bands that answer the toy protocol.
class DeviceManagerWorld : public TestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A scripted band that answers through the phone's GATT service (Velto families) or
    // through notifications. Replies per command number come from `answers`.
    SimulatedBand *addBand(const QString &name);
    // The band as a paired record without a peripheral, made the current band.
    QZVBLEDeviceInfoPtr pairedRecord(SimulatedBand *band);
    // Links the band through the search for the remembered band; true once linked.
    bool link(SimulatedBand *band, bool manual = false);
    // The command numbers the band received, in order (for example "1 7 7 7 4").
    QString wireCommands(SimulatedBand *band) const;
    QStringList take();
    ScriptedFamilyControl *controlFor(const QString &name) const;
    void storeAlarms(const QStringList &records, double weekBegin);
    bool locked() const;

    SimulatedRadio *radio = nullptr;
    QZVBLEDeviceManager *manager = nullptr;
    ScriptedFamilyControl *velto = nullptr;
    ScriptedFamilyControl *orsk = nullptr;
    QStringList log;
    ScreenRecorder screen{log};
    ReconnectRecorder reconnect{log};
    // Replies of the bands by command number.
    QMap<int, QList<QByteArray>> answers{{3, {"B87"}}, {4, {"S0", "S1"}}};
    // Lock state at each command 4 the band received.
    QList<bool> lockedAtFetch;
    // Elapsed seconds since SetUp at each command 3 the band received.
    QList<double> batteryRequestTimes;
    double startTime = 0;
};
