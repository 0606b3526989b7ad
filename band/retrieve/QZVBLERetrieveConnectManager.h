#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEPeripheralManagerPrepareDelegate.h"
#include "band/device/QZVBLEDeviceManagerRetrieveConnectDelegate.h"
#include "band/retrieve/QZVRetrieveConnectNotifyReceiver.h"
#include "band/velto/VeltoRetrieveConnectHooks.h"
#include "platform/BackgroundTime.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/View.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AlarmSoundPlayer;
class BOOnceTimer;
class QZVBLEDeviceManager;

// Keeps the current band linked without the user. It connects back when Bluetooth is on
// and the phone's own GATT service is in place, after the band drops and when the
// application returns to the foreground: a 90 s window with an attempt at once and one 30 s
// after each failure, then one attempt every 600 s while the application is active. After
// every new link it syncs the band's records by itself under a transparent cover, and when
// the application goes to the background it lets the band go once the background time is
// over, unless find-phone or anti-loss is on. It also rings the phone for the band's
// find-phone and anti-loss alarms (QZVBLERetrieveConnectManagerAlarms.cpp).
//
// Process-wide, main thread only. registerSharedInstance() tells the device manager, the
// phone's GATT server and the Velto control how to reach it; the shell hands it the
// application delegate's find-phone and anti-loss notifications (ShellServiceSeams).
class QZVBLERetrieveConnectManager : public QObject,
                                     public QZVBLEDeviceManagerRetrieveConnectDelegate,
                                     public QZVBLEPeripheralManagerPrepareDelegate,
                                     public VeltoRetrieveConnectHooks,
                                     public ui::AlertViewDelegate,
                                     public QZVRetrieveConnectNotifyReceiver
{
    Q_OBJECT
public:
    static constexpr double retrieveConnectWindow = 90.0;
    static constexpr double eachRetrieveConnectDelay = 30.0;
    static constexpr double finalRetrieveConnectDelay = 600.0;
    static constexpr double requestStepCountTimeout = 3.0;
    static constexpr double maxSyncTimeout = 30.0;
    static constexpr double alarmBackgroundTaskTime = 160.0;

    static QZVBLERetrieveConnectManager *sharedManager();
    // Registers the shared instance with the band link (once at launch).
    static void registerSharedInstance();

    QZVBLERetrieveConnectManager();
    ~QZVBLERetrieveConnectManager() override;

    // Reconnection.
    void timerRetrieveConnectCancel();
    void timerRetrieveConnectStart();
    void saveStepcountRecord();
    void startBackgroundEvent();
    void backEvent();
    void cancelBackgroundEvent();

    // Application life cycle.
    void didBecomeActiveNotification();
    void willResignActiveNotification();
    void didEnterBackgroundNotification();

    // QZVBLEDeviceManagerRetrieveConnectDelegate.
    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceSuccessAutomaticSync(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerAutomaticSyncSuccess(bool complete) override;
    void deviceManagerAntiLostStatusRequest() override;
    // QZVBLEPeripheralManagerPrepareDelegate.
    void peripheralManagerPrepareComplete() override;

    // The automatic sync.
    void automaticSyncCoverViewEvent();
    void rRequestStepCountTimeoutTimerEvent();
    void rMaxTimeoutTimerEvent();

    // Find-phone and anti-loss (QZVBLERetrieveConnectManagerAlarms.cpp).
    void findPhoneWithCommand(qint64 command);
    void findPhoneStart();
    void findPhoneStop();
    void antiLostAlarmStart() override;
    void antiLostAlarmEndIsDeviceControl(bool isDeviceControl) override;
    void antiLostBackgroundTaskTimerEvent();
    void addBackMusicNotifyWithID(const QString &identifier);
    void cancleBackMusicNotifyWithID(const QString &identifier);
    void stopLocalNotifyMusicWithID(const QString &identifier);
    // QZVRetrieveConnectNotifyReceiver: an alarm notification arrived while active.
    void receiveFindPhoneNotify() override;
    void receiveAntiLostNotify() override;
    void obtainLocalNotifyToAlarmUser();
    // ui::AlertViewDelegate: the one button of either alarm's alert.
    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;

    // Fields.
    QZVBLEDeviceManager *deviceManager() const { return m_deviceManager; }
    BOOnceTimer *finalRetrieveConnectTimer() const { return m_finalRetrieveConnectTimer.get(); }
    BOOnceTimer *retrieveConnectTimer() const { return m_retrieveConnectTimer.get(); }
    BOOnceTimer *eachRetrieveConnectTimer() const { return m_eachRetrieveConnectTimer.get(); }
    bool isRetrieveConnectTimerOver() const { return m_isRetrieveConnectTimerOver; }
    void setIsRetrieveConnectTimerOver(bool over) { m_isRetrieveConnectTimerOver = over; }
    bool isActiveDeviceConnected() const { return m_isActiveDeviceConnected; }
    void setIsActiveDeviceConnected(bool connected) { m_isActiveDeviceConnected = connected; }
    BackgroundTime::TaskIdentifier backgroundTask() const { return m_backgroundTask; }
    qint64 deviceConditionCount() const { return m_deviceConditionCount; }
    void setDeviceConditionCount(qint64 count);
    ui::View *clearView() const { return m_clearView; }
    BOOnceTimer *requestStepCountTimeoutTimer() const { return m_requestStepCountTimeoutTimer.get(); }
    BOOnceTimer *maxTimeoutTimer() const { return m_maxTimeoutTimer.get(); }
    qint64 findPhoneCommandMark() const { return m_findPhoneCommandMark; }
    AlarmSoundPlayer *findPhonePlayer() const { return m_findPhonePlayer.get(); }
    ui::AlertView *finPhoneAlertView() const { return m_finPhoneAlertView; }
    AlarmSoundPlayer *antiLostPlayer() const { return m_antiLostPlayer.get(); }
    ui::AlertView *antiLostAlertView() const { return m_antiLostAlertView; }
    BOOnceTimer *antiLostBackgroundTaskTimer() const { return m_antiLostBackgroundTaskTimer.get(); }
    bool isAllowConnectBackState() const { return m_isAllowConnectBackState; }
    void setIsAllowConnectBackState(bool allow);
    bool isAntiLostOpen() const { return m_isAntiLostOpen; }
    void setIsAntiLostOpen(bool open) override;
    bool isInDFUStatus() const { return m_isInDFUStatus; }
    void setIsInDFUStatus(bool inDfu);
    bool isAppBecomeActive() const override { return m_isAppBecomeActive; }
    void setIsAppBecomeActive(bool active) { m_isAppBecomeActive = active; }
    qint64 antiLostAlertLimit() const { return m_antiLostAlertLimit; }
    void setAntiLostAlertLimit(qint64 limit) override { m_antiLostAlertLimit = limit; }

private:
    void retrieveConnectTimerEvent();
    void eachRetrieveConnectTimerEvent(const QZVBLEDeviceInfoPtr &deviceInfo);
    void finalRetrieveConnectTimerEvent(const QZVBLEDeviceInfoPtr &deviceInfo);
    void startFinalRetrieveConnectTimer(const QZVBLEDeviceInfoPtr &deviceInfo);
    void connectNow(const QZVBLEDeviceInfoPtr &deviceInfo);
    void openRetrieveConnectWindow(const QZVBLEDeviceInfoPtr &deviceInfo);
    void timeoutTimerRefresh();
    void showClearView();
    void removeClearView();
    void cancelSyncTimeouts();
    void showNotice(const QString &key);

    // Alarms.
    void beginAlarmBackgroundTask();
    void endBackgroundTask();
    std::unique_ptr<AlarmSoundPlayer> makeAlarmPlayer(const QString &identifier, bool logErrors);
    void showAlarmAlert(const QString &identifier);
    // Stops the sound and takes the alert away.
    static void silenceAlarm(std::unique_ptr<AlarmSoundPlayer> &player, QPointer<ui::AlertView> &alert);
    bool hasPendingNotification(const QString &identifier) const;

    QZVBLEDeviceManager *m_deviceManager = nullptr;
    std::unique_ptr<BOOnceTimer> m_finalRetrieveConnectTimer;
    std::unique_ptr<BOOnceTimer> m_retrieveConnectTimer;
    std::unique_ptr<BOOnceTimer> m_eachRetrieveConnectTimer;
    bool m_isRetrieveConnectTimerOver = false;
    bool m_isActiveDeviceConnected = false;
    BackgroundTime::TaskIdentifier m_backgroundTask = BackgroundTime::invalidTask;
    qint64 m_deviceConditionCount = 0;
    QPointer<ui::View> m_clearView;
    std::unique_ptr<BOOnceTimer> m_requestStepCountTimeoutTimer;
    std::unique_ptr<BOOnceTimer> m_maxTimeoutTimer;
    qint64 m_findPhoneCommandMark = 0;
    std::unique_ptr<AlarmSoundPlayer> m_findPhonePlayer;
    QPointer<ui::AlertView> m_finPhoneAlertView;
    std::unique_ptr<AlarmSoundPlayer> m_antiLostPlayer;
    QPointer<ui::AlertView> m_antiLostAlertView;
    std::unique_ptr<BOOnceTimer> m_antiLostBackgroundTaskTimer;
    bool m_isAllowConnectBackState = false;
    bool m_isAntiLostOpen = false;
    bool m_isInDFUStatus = false;
    bool m_isAppBecomeActive = true;
    qint64 m_antiLostAlertLimit = 0;
};
