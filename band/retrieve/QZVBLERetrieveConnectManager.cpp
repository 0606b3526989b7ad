/*
 * Keeps the current band linked without the user: it reconnects, runs a sync after each new link,
 * and lets the link go in the background. Start conditions are counted in m_deviceConditionCount;
 * Bluetooth powering on and the phone's peripheral finishing its preparation each add one, and at
 * two the reconnection window opens. Within the window a failure schedules a 30 s retry, and once
 * the window timer fires, failures move to the 600 s retry. A success cancels every reconnect
 * timer. While m_isInDFUStatus is set, most band events return early.
 */
#include "band/retrieve/QZVBLERetrieveConnectManager.h"

#include "band/BandNotices.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/QZVBLEPeripheralManager.h"
#include "band/device/BLECommand.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/AlarmSoundPlayer.h"
#include "band/retrieve/RetrieveConnectPlatform.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "platform/Localization.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/steps/QZVStepCountRecord.h"

#include <QDebug>

namespace {

// Key of the persisted m_isAllowConnectBackState, read in the constructor.
const QString allowConnectBackStateKey = QStringLiteral("isAllowConnectBackStatekey");
// Values compared with centralState() and with deviceControlTypeWithDeviceName() below.
constexpr qint64 centralStatePoweredOn = 5;
constexpr qint64 controlTypeOrsk = 2;

QString describeDevice(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    return deviceInfo ? deviceInfo->deviceName() + QLatin1Char(':') + deviceInfo->deviceUUID() : QStringLiteral("(null)");
}

} // namespace

QZVBLERetrieveConnectManager *QZVBLERetrieveConnectManager::sharedManager()
{
    return SingletonHolder<QZVBLERetrieveConnectManager>::instance();
}

// Each registration takes a factory rather than the pointer, so the instance is looked up only
// when it is called.
void QZVBLERetrieveConnectManager::registerSharedInstance()
{
    QZVBLEDeviceManager::setSharedRetrieveConnectDelegate([] { return sharedManager(); });
    QZVBLEPeripheralManager::setSharedPrepareDelegate([] { return sharedManager(); });
    QZVDeviceControlVelto::setSharedRetrieveConnectManager([] { return sharedManager(); });
}

QZVBLERetrieveConnectManager::QZVBLERetrieveConnectManager()
{
    // Runs before m_deviceManager is set, so the null check in setDeviceConditionCount keeps it
    // from opening a window.
    setDeviceConditionCount(0);
    m_antiLostAlertLimit = 0;
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    m_isActiveDeviceConnected = false;
    m_isRetrieveConnectTimerOver = false;
    m_isAppBecomeActive = true;
    m_isAntiLostOpen = false;
    UserDefaults &defaults = UserDefaults::standard();
    // A stored flag is read straight into the field. Without one, false goes through
    // setIsAllowConnectBackState.
    if (defaults.hasKey(allowConnectBackStateKey))
        m_isAllowConnectBackState = defaults.boolForKey(allowConnectBackStateKey);
    else
        setIsAllowConnectBackState(false);
    m_isInDFUStatus = false;

    RetrieveConnectPlatform::ApplicationStateHandlers handlers;
    handlers.didBecomeActive = [this] { didBecomeActiveNotification(); };
    handlers.willResignActive = [this] { willResignActiveNotification(); };
    handlers.didEnterBackground = [this] { didEnterBackgroundNotification(); };
    RetrieveConnectPlatform::current()->observeApplicationState(this, handlers);
    RetrieveConnectPlatform::current()->activatePlaybackAudioSession();
}

QZVBLERetrieveConnectManager::~QZVBLERetrieveConnectManager()
{
    // The cover is deleted at once. The alerts are only detached, so they can't call back into
    // this object.
    if (m_clearView)
        delete m_clearView.data();
    if (m_finPhoneAlertView)
        m_finPhoneAlertView->setDelegate(nullptr);
    if (m_antiLostAlertView)
        m_antiLostAlertView->setDelegate(nullptr);
}

// Start conditions: Bluetooth powered on and the phone's service in place.

void QZVBLERetrieveConnectManager::setDeviceConditionCount(qint64 count)
{
    m_deviceConditionCount = count;
    // Below two conditions, without a manager, or with Bluetooth off, nothing happens. Otherwise
    // the window opens for the current band, but only while the application is active. For
    // example, Bluetooth on (1) then peripheral ready (2) opens it.
    if (count < 2 || !m_deviceManager || m_deviceManager->centralState() != centralStatePoweredOn)
        return;
    const QZVBLEDeviceInfoPtr current = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
    if (m_isAppBecomeActive)
        openRetrieveConnectWindow(current);
}

void QZVBLERetrieveConnectManager::deviceManagerStateDidUpdate(BleCentral *)
{
    qDebug("QZVBLERetrieveConnectManager deviceManagerStateDidUpdate");
    if (m_isInDFUStatus)
        return;
    if (m_deviceManager->centralState() == centralStatePoweredOn) {
        setDeviceConditionCount(m_deviceConditionCount + 1);
    } else {
        // Losing power resets the count to 0 and lifts any sync cover. The next power-on alone
        // brings the count back only to 1.
        setDeviceConditionCount(0);
        removeClearView();
    }
}

void QZVBLERetrieveConnectManager::peripheralManagerPrepareComplete()
{
    setDeviceConditionCount(m_deviceConditionCount + 1);
}

// The reconnection window and its retries.

void QZVBLERetrieveConnectManager::openRetrieveConnectWindow(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // Starts the 90 s window and makes the first attempt at once.
    timerRetrieveConnectStart();
    eachRetrieveConnectTimerEvent(deviceInfo);
}

void QZVBLERetrieveConnectManager::timerRetrieveConnectStart()
{
    // The window timer is made once and restarted on later openings.
    if (!m_retrieveConnectTimer) {
        m_retrieveConnectTimer = std::make_unique<BOOnceTimer>(
            QStringLiteral("retrieveConnectTimer"), [this](const QVariant &) { retrieveConnectTimerEvent(); }, QVariant(),
            retrieveConnectWindow);
    }
    m_retrieveConnectTimer->onceTimerStart();
}

void QZVBLERetrieveConnectManager::timerRetrieveConnectCancel()
{
    // Clearing the flag lets failures in the next window use the quick retry again.
    m_isRetrieveConnectTimerOver = false;
    // Dropping a BOOnceTimer withdraws its pending call.
    m_retrieveConnectTimer.reset();
    m_eachRetrieveConnectTimer.reset();
    m_finalRetrieveConnectTimer.reset();
}

void QZVBLERetrieveConnectManager::retrieveConnectTimerEvent()
{
    // From here on, failures go to the 600 s retry instead of the 30 s one.
    m_isRetrieveConnectTimerOver = true;
}

void QZVBLERetrieveConnectManager::eachRetrieveConnectTimerEvent(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    connectNow(deviceInfo);
}

void QZVBLERetrieveConnectManager::finalRetrieveConnectTimerEvent(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // With Bluetooth off, the slow retry re-arms itself for another 600 s instead of connecting.
    if (m_deviceManager->centralState() != centralStatePoweredOn) {
        qDebug("finalRetrieveConnectTimerEvent !CBCentralManagerStatePoweredOn");
        startFinalRetrieveConnectTimer(deviceInfo);
        return;
    }
    connectNow(deviceInfo);
}

void QZVBLERetrieveConnectManager::connectNow(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // Marks the attempt as automatic before connecting.
    m_deviceManager->setIsManualConnect(false);
    m_deviceManager->connectDevice(deviceInfo);
}

void QZVBLERetrieveConnectManager::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &)
{
    qDebug("QZVBLERetrieveConnectManager deviceManagerConnectDeviceSucceed");
    if (m_isInDFUStatus)
        return;
    timerRetrieveConnectCancel();
    saveStepcountRecord();
}

void QZVBLERetrieveConnectManager::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    qDebug("QZVBLERetrieveConnectManager deviceManagerConnectDeviceFailed");
    if (m_isInDFUStatus)
        return;
    // Inside the window a failure retries in 30 s. The timer is made once and keeps the band from
    // the failure that created it until the timers are cancelled.
    if (!m_isRetrieveConnectTimerOver) {
        if (!m_eachRetrieveConnectTimer) {
            m_eachRetrieveConnectTimer = std::make_unique<BOOnceTimer>(
                QStringLiteral("eachRetrieveConnectTimer"),
                [this, deviceInfo](const QVariant &) { eachRetrieveConnectTimerEvent(deviceInfo); }, QVariant(),
                eachRetrieveConnectDelay);
        }
        m_eachRetrieveConnectTimer->onceTimerStart();
        return;
    }
    // Once the window is over: in the background, retrying stops entirely; while active, the
    // window timers are dropped and the 600 s retry takes over.
    if (!m_isAppBecomeActive) {
        timerRetrieveConnectCancel();
        return;
    }
    m_retrieveConnectTimer.reset();
    m_eachRetrieveConnectTimer.reset();
    startFinalRetrieveConnectTimer(deviceInfo);
}

// The slow retry keeps the band of the failure that created it.
void QZVBLERetrieveConnectManager::startFinalRetrieveConnectTimer(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (!m_finalRetrieveConnectTimer) {
        m_finalRetrieveConnectTimer = std::make_unique<BOOnceTimer>(
            QStringLiteral("finalRetrieveConnectTimer"),
            [this, deviceInfo](const QVariant &) { finalRetrieveConnectTimerEvent(deviceInfo); }, QVariant(),
            finalRetrieveConnectDelay);
    }
    m_finalRetrieveConnectTimer->onceTimerStart();
}

void QZVBLERetrieveConnectManager::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    qDebug("QZVBLERetrieveConnectManager  deviceManagerDidDisconnectDevice%s", qPrintable(describeDevice(deviceInfo)));
    // The next link starts with the band's two automatic anti-loss reports again.
    m_antiLostAlertLimit = 0;
    if (m_isInDFUStatus)
        return;
    // A drop ends any sync in progress: its timeouts stop and the cover comes down before
    // reconnection begins.
    cancelSyncTimeouts();
    removeClearView();
    if (m_isAppBecomeActive)
        openRetrieveConnectWindow(deviceInfo);
}

void QZVBLERetrieveConnectManager::setIsInDFUStatus(bool inDfu)
{
    m_isInDFUStatus = inDfu;
    // Entering DFU cancels every reconnect timer. Leaving it does not reopen the window.
    if (inDfu)
        timerRetrieveConnectCancel();
}

void QZVBLERetrieveConnectManager::saveStepcountRecord()
{
    QZVStepCountRecord::sharedStepCountRecord()->saveStepcountRecordWithEndTimeInterval(
        BOTimeStampAssistor::getCurrentTime());
}

// The automatic sync after every new link.

void QZVBLERetrieveConnectManager::deviceManagerConnectDeviceSuccessAutomaticSync(const QZVBLEDeviceInfoPtr &)
{
    if (m_isInDFUStatus)
        return;
    // The timeouts are armed before the cover goes up and the fetch command is sent.
    timeoutTimerRefresh();
    qDebug("自动同步deviceManagerConnectDeviceSuccessAutomaticSyncing");
    showClearView();
    // Without a window to cover (a run with no screens) the sync still runs.
    m_deviceManager->sendDeviceCommand(BLECommandFetchSteps);
}

void QZVBLERetrieveConnectManager::timeoutTimerRefresh()
{
    const QZVBLEDeviceInfoPtr &active = m_deviceManager->activeDevice();
    const qint64 controlType =
        QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(active ? active->deviceName() : QString());
    // An Orsk sync ends each phase by itself, so it gets no first-reply limit; but a sync
    // that never reports its end must not leave the cover up, so every family has the
    // whole-sync limit.
    if (controlType == controlTypeOrsk) {
        m_requestStepCountTimeoutTimer.reset();
    } else {
        m_requestStepCountTimeoutTimer = std::make_unique<BOOnceTimer>(
            QStringLiteral("RrequestStepCountTimeoutTimer"),
            [this](const QVariant &) { rRequestStepCountTimeoutTimerEvent(); }, QVariant(), requestStepCountTimeout);
        m_requestStepCountTimeoutTimer->onceTimerStart();
    }
    // Every sync makes fresh timers. Replacing the old ones drops any of their calls still
    // pending.
    m_maxTimeoutTimer = std::make_unique<BOOnceTimer>(QStringLiteral("RmainMaxTimeoutTimer"),
                                                      [this](const QVariant &) { rMaxTimeoutTimerEvent(); }, QVariant(),
                                                      maxSyncTimeout);
    m_maxTimeoutTimer->onceTimerStart();
}

void QZVBLERetrieveConnectManager::showClearView()
{
    // Any earlier cover is removed first, so only one is ever up.
    removeClearView();
    ui::Window *window = ui::Window::keyWindow();
    if (!window)
        return;
    auto *cover = new ui::View(ui::Window::screenBounds());
    cover->setBackgroundColor(Qt::transparent);
    cover->addGestureRecognizer(new ui::TapGestureRecognizer([this] { automaticSyncCoverViewEvent(); }));
    window->addSubview(cover, ui::Window::Level::Cover);
    cover->show();
    m_clearView = cover;
}

void QZVBLERetrieveConnectManager::removeClearView()
{
    if (!m_clearView)
        return;
    ui::View *cover = m_clearView;
    // The pointer is cleared before removal, so a nested call finds no cover.
    m_clearView = nullptr;
    cover->removeFromSuperview();
    cover->deleteLater();
}

void QZVBLERetrieveConnectManager::automaticSyncCoverViewEvent()
{
    // While a sync runs, a tap on the cover shows a notice instead of reaching the screen below.
    showNotice(QStringLiteral("automaticSyncStepAndSleepData"));
}

void QZVBLERetrieveConnectManager::deviceManagerAutomaticSyncSuccess(bool complete)
{
    // Any reply stops the 3 s first-reply limit. Only the complete call ends the sync: it asks for
    // the main view to refresh, stops the 30 s limit and lifts the cover.
    if (m_requestStepCountTimeoutTimer)
        m_requestStepCountTimeoutTimer->onceTimerCancel();
    if (!complete)
        return;
    qDebug("同步完成deviceManagerAutomaticSyncSuccess");
    QZVDataCenter::defaultCenter()->setIsMainViewNeedRefresh(true);
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    removeClearView();
}

void QZVBLERetrieveConnectManager::rRequestStepCountTimeoutTimerEvent()
{
    // When no first reply comes within 3 s, the whole-sync limit is cancelled too, so the failure
    // notice appears only once.
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    removeClearView();
    showNotice(QStringLiteral("failed_to_get"));
}

void QZVBLERetrieveConnectManager::rMaxTimeoutTimerEvent()
{
    removeClearView();
    showNotice(QStringLiteral("failed_to_get"));
}

void QZVBLERetrieveConnectManager::cancelSyncTimeouts()
{
    if (m_requestStepCountTimeoutTimer)
        m_requestStepCountTimeoutTimer->onceTimerCancel();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
}

void QZVBLERetrieveConnectManager::showNotice(const QString &key)
{
    BandNotices::show(LocalizedString(key));
}

// The application's life cycle.

void QZVBLERetrieveConnectManager::willResignActiveNotification()
{
    // While inactive, drops and start conditions no longer open the reconnection window.
    m_isAppBecomeActive = false;
    qDebug("QZVBLERetrieveConnectManager willResignActiveNotification");
}

void QZVBLERetrieveConnectManager::didEnterBackgroundNotification()
{
    qDebug("QZVBLERetrieveConnectManager didEnterBackgroundNotification");
    if (m_isInDFUStatus)
        return;
    // Remembers whether the band was linked, so didBecomeActiveNotification can link it again.
    m_isActiveDeviceConnected = m_deviceManager->deviceManagerState() == BLEDeviceManagerStateConnected;
    // The background release starts only when the band is linked, staying linked in the background
    // isn't allowed, and anti-loss is off.
    if (m_isActiveDeviceConnected && !m_isAllowConnectBackState && !m_isAntiLostOpen) {
        qDebug("startBackgroundEvent");
        startBackgroundEvent();
    }
}

void QZVBLERetrieveConnectManager::startBackgroundEvent()
{
    // A task held before (an alarm's) is ended first so none is left running.
    endBackgroundTask();
    // The handler disconnects the band unless anti-loss has come on since, then ends the task.
    m_backgroundTask = BackgroundTime::shared()->beginBackgroundTask([this] {
        backEvent();
        qDebug("backgroundEventExcuted");
        endBackgroundTask();
    });
}

void QZVBLERetrieveConnectManager::backEvent()
{
    if (m_isAntiLostOpen)
        return;
    m_deviceManager->disconnectActiveDevice();
}

void QZVBLERetrieveConnectManager::cancelBackgroundEvent()
{
    qDebug("%s", Q_FUNC_INFO);
    if (m_backgroundTask != BackgroundTime::invalidTask) {
        endBackgroundTask();
        qDebug("backgroundEventCancelled");
    }
}

void QZVBLERetrieveConnectManager::endBackgroundTask()
{
    if (m_backgroundTask == BackgroundTime::invalidTask)
        return;
    BackgroundTime::shared()->endBackgroundTask(m_backgroundTask);
    m_backgroundTask = BackgroundTime::invalidTask;
}

void QZVBLERetrieveConnectManager::didBecomeActiveNotification()
{
    qDebug("QZVBLERetrieveConnectManager didBecomeActiveNotification");
    // Alarm notifications are checked first, even in DFU. Then the anti-loss timer is dropped and
    // any pending background release is cancelled.
    obtainLocalNotifyToAlarmUser();
    m_antiLostBackgroundTaskTimer.reset();
    m_isAppBecomeActive = true;
    cancelBackgroundEvent();
    if (m_isInDFUStatus)
        return;
    // Reconnects only if the band was linked when the application went to the background,
    // Bluetooth is on, and the manager is idle. Clearing the flag makes this happen once. The
    // window timer starts so that failures retry every 30 s.
    if (m_deviceManager->centralState() == centralStatePoweredOn
        && m_deviceManager->deviceManagerState() == BLEDeviceManagerStateIdle && m_isActiveDeviceConnected
        && !m_deviceManager->isInDfuMode()) {
        m_isActiveDeviceConnected = false;
        const QZVBLEDeviceInfoPtr current = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
        m_deviceManager->setIsManualConnect(false);
        timerRetrieveConnectStart();
        m_deviceManager->connectDevice(current);
    }
}
