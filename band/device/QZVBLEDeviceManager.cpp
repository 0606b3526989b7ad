/*
 * Runs the link to one band at a time and relays what the band reports to the screens.
 * connectDevice finds the band's peripheral: one already known, one the system has connected, or
 * one found by a timed search scan. beginConnecting then starts advertising the phone's services,
 * connect tries follow once advertising has started, and a band that needs the peripheral role
 * must answer a battery read before it counts as linked. Failures go through deviceConnectFailed,
 * which clears the active device, state and timers and tells the observers. After the link, the
 * post-connect steps send setup and the stored alarms; commands pass only while Connected.
 */
#include "QZVBLEDeviceManager.h"

#include "band/BandNotices.h"
#include "band/QZVBLECentralManager.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceInfoOrskAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/QZVBLEPeripheralManager.h"
#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "band/categories/UUIDString.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVBLECameraPresenter.h"
#include "band/device/QZVDeviceControl.h"
#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/Singletons.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/ble/BleCentral.h"
#include "platform/ble/BlePeripheral.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <cmath>

namespace {

// Service UUIDs used to find bands the system already has connected: the full form for the Velto
// family, the short form for Orsk.
const QString veltoServiceFilter = QStringLiteral("00001802-0000-1000-8000-00805f9b34fb");
const QString orskServiceFilter = QStringLiteral("1817");
const QString bLEDeviceManagerRemindAlertMarkKey = QStringLiteral("remindAlertMarkKey");
// Reminder seconds are kept within some 30,000 years of midnight.
constexpr qint64 maximumReminderSeconds = qint64(1) << 40;

// The factory for the reconnection observer, set by setSharedRetrieveConnectDelegate and called
// lazily by retrieveConnectDelegate; it is a function-local static, so it exists before its first
// use.
std::function<QZVBLEDeviceManagerRetrieveConnectDelegate *()> &sharedRetrieveConnectDelegate()
{
    static std::function<QZVBLEDeviceManagerRetrieveConnectDelegate *()> sharedInstance;
    return sharedInstance;
}

std::shared_ptr<QZVBLECameraPresenter> &cameraPresenter()
{
    static std::shared_ptr<QZVBLECameraPresenter> presenter;
    return presenter;
}

// Returns a pointer into one static buffer: each call overwrites the text of the one before, so
// the result is good only until the next call.
const char *describe(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    static QByteArray text;
    text = deviceInfo ? deviceInfo->description().toUtf8() : QByteArrayLiteral("(null)");
    return text.constData();
}

} // namespace

QZVBLEDeviceManager *QZVBLEDeviceManager::sharedManager()
{
    return SingletonHolder<QZVBLEDeviceManager>::instance();
}

void QZVBLEDeviceManager::setSharedRetrieveConnectDelegate(
    std::function<QZVBLEDeviceManagerRetrieveConnectDelegate *()> sharedInstance)
{
    sharedRetrieveConnectDelegate() = std::move(sharedInstance);
}

void QZVBLEDeviceManager::setCameraPresenter(std::shared_ptr<QZVBLECameraPresenter> presenter)
{
    cameraPresenter() = std::move(presenter);
}

QZVBLEDeviceManager::QZVBLEDeviceManager()
    : m_centralManager(std::make_unique<QZVBLECentralManager>()),
      m_peripheralManager(std::make_unique<QZVBLEPeripheralManager>()),
      m_deviceInfoAssistor(QZVBLEDeviceInfoAssistor::sharedAssistor())
{
    // The delegates are set first, so the first state and discovery reports reach this object; the
    // central state is read once here, and later changes arrive through
    // centralManagerStateDidUpdate.
    m_centralManager->setDelegate(this);
    m_peripheralManager->setDelegate(this);
    m_peripheralManager->setAdvertiseDelegate(this);
    m_centralState = qint64(m_centralManager->centralManager()->state());
    // The timers must exist before any link method runs, because connectDevice and
    // cancelLinkTimers use them without a null check.
    onceTimerInitialize();
    m_deviceControl = std::make_unique<QZVDeviceControl>();
    m_deviceControl->setCentralManager(m_centralManager.get());
    m_deviceControl->setDelegate(this);
}

QZVBLEDeviceManager::~QZVBLEDeviceManager()
{
    // The roles may still report while they are taken down; nobody is listening any more.
    m_deviceControl->setDelegate(nullptr);
    m_centralManager->setDelegate(nullptr);
    m_peripheralManager->setDelegate(nullptr);
    m_peripheralManager->setAdvertiseDelegate(nullptr);
}

void QZVBLEDeviceManager::onceTimerInitialize()
{
    // Three one-shot timers that call back on this object: the link-check timeout retries the
    // battery read, the success delay runs the post-connect steps, and the confirmation wait runs
    // setup after an Orsk confirm.
    m_communicateTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("communicateTimeoutTimer"), [this](const QVariant &) { communicateTimeoutEvent(); }, QVariant(),
        linkCheckTimeout);
    m_connectSucceedDelayTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("connectSucceedDelayTimer"), [this](const QVariant &) { connectSucceedDelayEvent(); }, QVariant(),
        confirmationDelay);
    m_connectConfirmWaitTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("connectConfirmWaitTimer"), [this](const QVariant &) { connectSetupEvent(); }, QVariant(),
        orskConfirmationWait);
}

QZVBLEDeviceManagerRetrieveConnectDelegate *QZVBLEDeviceManager::retrieveConnectDelegate()
{
    // The factory runs only while no observer is held; if it returns null, the next call tries
    // again.
    if (!m_retrieveConnectDelegate.get() && sharedRetrieveConnectDelegate())
        m_retrieveConnectDelegate.set(sharedRetrieveConnectDelegate()());
    return m_retrieveConnectDelegate.get();
}

bool QZVBLEDeviceManager::isActivePeripheral(const BlePeripheralPtr &peripheral) const
{
    // Peripherals are matched by identifier text. With no active device nothing is active, so late
    // reports about an earlier band are dropped.
    return m_activeDevice && UUIDString::isEqual(peripheral, m_activeDevice->peripheral());
}

void QZVBLEDeviceManager::cancelLinkTimers()
{
    m_communicateTimeoutTimer->onceTimerCancel();
    m_connectSucceedDelayTimer->onceTimerCancel();
    m_connectConfirmWaitTimer->onceTimerCancel();
    // Also releases the device control's synchronise lock, so every path that stops the link
    // timers frees that lock as well.
    m_deviceControl->releaseDeviceSynchronizeLock();
}

// Central state -----------------------------------------------------------------------

void QZVBLEDeviceManager::centralManagerStateDidUpdate(BleCentral *central)
{
    m_centralState = qint64(central->state());
    // Any state other than powered on ends whatever link or scan was running, without the failure
    // reports of deviceConnectFailed; the observers hear only the state change below.
    if (central->state() != BleManagerState::PoweredOn) {
        m_deviceManagerState = BLEDeviceManagerStateIdle;
        m_activeDevice.reset();
        cancelScanDevices();
        cancelLinkTimers();
    }
    if (QZVBLEDeviceManagerConnectDelegate *observer = connectDelegate())
        observer->deviceManagerStateDidUpdate(central);
    if (QZVBLEDeviceManagerRetrieveConnectDelegate *observer = retrieveConnectDelegate())
        observer->deviceManagerStateDidUpdate(central);
}

// Scanning ----------------------------------------------------------------------------

void QZVBLEDeviceManager::startScanDevices()
{
    // An older scan timer is dropped first, so only one window's end ever calls
    // scanDevicesComplete.
    invalidateScanTimer();
    m_centralManager->scanBLEPeripherals();
    m_scanTimer = std::make_unique<Timer>();
    m_scanTimer->start(userScanWindow, false, [this] { scanDevicesComplete(); });
    if (QZVBLEDeviceManagerConnectDelegate *observer = connectDelegate())
        observer->deviceManagerDidStartScanDevices(m_centralManager->centralManager());
}

void QZVBLEDeviceManager::cancelScanDevices()
{
    m_centralManager->stopScanBLEPeripherals();
    invalidateScanTimer();
}

void QZVBLEDeviceManager::invalidateScanTimer()
{
    // Only a timer that is still valid is invalidated and released; a timer that has already fired
    // stays held until the next start replaces it.
    if (m_scanTimer && m_scanTimer->isValid()) {
        m_scanTimer->invalidate();
        m_scanTimer.reset();
    }
}

void QZVBLEDeviceManager::scanDevicesComplete()
{
    // The same timer ends both kinds of scan. A search for the band to link that runs out fails
    // the link; a user scan only tells the observer, and the central's scan is not stopped here.
    if (m_deviceManagerState == BLEDeviceManagerStateScanningForConnection) {
        scanPeripheralForConnectionComplete(false);
    } else if (QZVBLEDeviceManagerConnectDelegate *observer = connectDelegate()) {
        observer->deviceManagerDidStopScanDevices(m_centralManager->centralManager());
    }
}

void QZVBLEDeviceManager::centralManagerDidDiscoverPeripheral(const BlePeripheralPtr &peripheral)
{
    // Every discovery goes to the device-info assistor first, and its result is reused when the
    // peripheral is reported below.
    QZVBLEDeviceInfoPtr known = m_deviceInfoAssistor->didDiscoverPeripheral(peripheral);
    if (m_deviceManagerState == BLEDeviceManagerStateScanningForConnection) {
        // Only the band being searched for counts; it is the active band (callers make it
        // the current band too).
        if (m_activeDevice && !m_activeDevice->deviceUUID().isEmpty()
            && UUIDString::UUIDString(peripheral) == m_activeDevice->deviceUUID()) {
            // The found peripheral is attached to the active info before the connect try, which
            // reads it from there.
            m_activeDevice->setPeripheral(peripheral);
            scanPeripheralForConnectionComplete(true);
        }
        // Other peripherals seen during a search for the band are not reported to the scan
        // observer.
        return;
    }
    reportDiscoveredDevice(peripheral, known);
}

void QZVBLEDeviceManager::reportDiscoveredDevice(const BlePeripheralPtr &peripheral, QZVBLEDeviceInfoPtr deviceInfo)
{
    QZVBLEDeviceManagerConnectDelegate *observer = connectDelegate();
    // Nothing is reported without an observer, and a peripheral without an identifier is never
    // reported.
    if (!observer || UUIDString::UUIDString(peripheral).isEmpty())
        return;
    if (!deviceInfo) {
        // A peripheral the assistor does not know gets a fresh info object, adjusted by the Orsk
        // assistor before it is reported.
        deviceInfo = std::make_shared<QZVBLEDeviceInfo>(peripheral);
        QZVBLEDeviceInfoOrskAssistor::sharedAssistor()->orskDeviceInfoFix(deviceInfo);
    }
    observer->deviceManagerDidDiscoverDevice(deviceInfo);
}

void QZVBLEDeviceManager::requestConnectedDevicesForScan()
{
    BleCentral *central = m_centralManager->centralManager();
    // Each service filter is queried on its own, so a peripheral that both queries return is
    // reported twice.
    QList<BlePeripheralPtr> connected = central->retrieveConnectedPeripherals({BleUuid::fromString(veltoServiceFilter)});
    connected += central->retrieveConnectedPeripherals({BleUuid::fromString(orskServiceFilter)});
    for (const BlePeripheralPtr &peripheral : connected) {
        // Only peripherals in the Disconnected state toward this application are offered.
        if (UUIDString::isEnableToConnect(peripheral))
            responseConnectedDevicesForScan(peripheral);
    }
}

void QZVBLEDeviceManager::responseConnectedDevicesForScan(const BlePeripheralPtr &peripheral)
{
    reportDiscoveredDevice(peripheral, m_deviceInfoAssistor->didDiscoverPeripheral(peripheral));
}

// Linking -----------------------------------------------------------------------------

void QZVBLEDeviceManager::connectDevice(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    qDebug("connectDevice:%s", describe(deviceInfo));
    if (!deviceInfo)
        return;
    // A new attempt owns the link from here on: what an earlier one left running goes.
    m_communicateTimeoutTimer->onceTimerCancel();
    m_connectSucceedDelayTimer->onceTimerCancel();
    m_connectConfirmWaitTimer->onceTimerCancel();
    m_activeDevice = deviceInfo;
    // A known peripheral goes straight to a connection try. Otherwise the device name picks the
    // service filter, and a name of neither family skips the system lookup and goes to the search
    // scan.
    if (deviceInfo->peripheral()) {
        connectPeripheralWithDeviceInfo(deviceInfo);
        return;
    }
    QString filter;
    const qint64 family = QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(deviceInfo->deviceName());
    if (family == BLEDeviceControlTypeVelto)
        filter = veltoServiceFilter;
    else if (family == BLEDeviceControlTypeOrsk)
        filter = orskServiceFilter;
    if (!filter.isEmpty()) {
        const QList<BlePeripheralPtr> connected =
            m_centralManager->centralManager()->retrieveConnectedPeripherals({BleUuid::fromString(filter)});
        for (const BlePeripheralPtr &peripheral : connected) {
            // The peripheral is matched by identifier text against the stored device UUID, and the
            // first match is used.
            if (UUIDString::UUIDString(peripheral) == deviceInfo->deviceUUID()) {
                deviceInfo->setPeripheral(peripheral);
                break;
            }
        }
    }
    if (deviceInfo->peripheral()) {
        beginConnecting(deviceInfo);
    } else {
        // The search runs for connectionScanWindow; centralManagerDidDiscoverPeripheral ends it
        // early when the band appears, and otherwise the timer ends it as a failure.
        m_deviceManagerState = BLEDeviceManagerStateScanningForConnection;
        invalidateScanTimer();
        m_centralManager->scanBLEPeripherals();
        m_scanTimer = std::make_unique<Timer>();
        m_scanTimer->start(connectionScanWindow, false, [this] { scanDevicesComplete(); });
    }
}

void QZVBLEDeviceManager::beginConnecting(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // The state moves to Connecting before advertising starts, because
    // peripheralManagerDidStartAdvertising ignores answers in any other state.
    m_deviceManagerState = BLEDeviceManagerStateConnecting;
    m_deviceControl->setDeviceInfo(deviceInfo);
    m_peripheralManager->startAdvertisingServices();
}

void QZVBLEDeviceManager::connectPeripheralWithDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // A peripheral that is not Disconnected, for example one this application already holds, fails
    // the attempt instead of being connected again.
    if (deviceInfo && deviceInfo->peripheral() && UUIDString::isEnableToConnect(deviceInfo->peripheral()))
        beginConnecting(deviceInfo);
    else
        deviceConnectFailed();
}

void QZVBLEDeviceManager::scanPeripheralForConnectionComplete(bool found)
{
    qDebug("scanPeripheralForConnectionComplete:%d", found);
    if (!found) {
        deviceConnectFailed();
        return;
    }
    // Scanning is stopped here only when the band is found; on failure deviceConnectFailed stops
    // it through disconnectActiveDevice.
    cancelScanDevices();
    connectPeripheralWithDeviceInfo(m_activeDevice);
}

void QZVBLEDeviceManager::peripheralManagerDidStartAdvertising(bool started)
{
    // Advertising is started only for an attempt in progress; a late answer after the
    // attempt ended must not start connect tries for a band nobody links any more.
    if (m_deviceManagerState != BLEDeviceManagerStateConnecting) {
        qDebug("peripheralManagerDidStartAdvertising:%d ignored, no link attempt", started);
        return;
    }
    if (started)
        startToRetrieveConnect();
    else
        deviceConnectFailed();
}

void QZVBLEDeviceManager::startToRetrieveConnect()
{
    qDebug("startToRetrieveConnect");
    // connectTries connect calls in all: each failure report calls retrieveToConnect, which spends
    // one, and when none is left the link fails.
    m_timesCountForRetrieveConnect = connectTries;
    retrieveToConnect();
}

void QZVBLEDeviceManager::retrieveToConnect()
{
    qDebug("retrieveToConnect:%d", int(m_timesCountForRetrieveConnect));
    // A cleared active device, after a failure or a power-off, also ends the tries.
    if (m_timesCountForRetrieveConnect > 0 && m_activeDevice) {
        --m_timesCountForRetrieveConnect;
        m_centralManager->connectPeripheral(m_activeDevice->peripheral());
    } else {
        deviceConnectFailed();
    }
}

void QZVBLEDeviceManager::centralManagerConnectPeripheralFailed(const BlePeripheralPtr &peripheral)
{
    // A failure report for another peripheral is ignored, so a stale report cannot spend a try of
    // the current attempt.
    if (isActivePeripheral(peripheral))
        retrieveToConnect();
}

void QZVBLEDeviceManager::peripheralConnectTimeout(const BlePeripheralPtr &peripheral)
{
    // A timeout fails the whole attempt at once, unlike a connect failure, which retries.
    if (isActivePeripheral(peripheral))
        deviceConnectFailed();
}

void QZVBLEDeviceManager::centralManagerConnectPeripheralSucceed(const BlePeripheralPtr &peripheral)
{
    if (!isActivePeripheral(peripheral))
        return;
    // A band that answers through the phone's advertised service needs a confirmed exchange before
    // it counts as linked; any other band counts as linked as soon as the central connects.
    if (m_deviceControl->isNeedPeripheralManager())
        startToRetrieveCommunication();
    else
        deviceConnectSucceedWithoutPeripheralManager();
}

// Link check of a band that answers through the phone's GATT service -------------------

void QZVBLEDeviceManager::startToRetrieveCommunication()
{
    qDebug("startToRetrieveCommunication");
    // linkChecks battery reads in all, each guarded by the communicate timeout; the first data
    // received while Connecting ends the check as a success.
    m_timesCountForRetrieveCommunicate = linkChecks;
    retrieveToCommunicate();
}

void QZVBLEDeviceManager::retrieveToCommunicate()
{
    qDebug("retrieveToCommunicate:%d", int(m_timesCountForRetrieveCommunicate));
    if (m_timesCountForRetrieveCommunicate > 0) {
        --m_timesCountForRetrieveCommunicate;
        readDeviceBatteryInfoLocal();
        // The timer restarts on each try; if it fires before any data arrives,
        // communicateTimeoutEvent spends the next try.
        m_communicateTimeoutTimer->onceTimerStart();
    } else {
        deviceConnectFailed();
    }
}

void QZVBLEDeviceManager::communicateTimeoutEvent()
{
    retrieveToCommunicate();
}

void QZVBLEDeviceManager::readDeviceBatteryInfoLocal()
{
    qDebug("readDeviceBatteryInfoLocal");
    m_deviceControl->sendDeviceCommand(BLECommandReadBattery);
}

void QZVBLEDeviceManager::peripheralManagerDidReceiveData(const QByteArray &data)
{
    // Data first counts as proof of the link (only while Connecting) and is then parsed as usual,
    // so the battery answer both confirms the link and is handled.
    reportPeripheralManagerReceivedData();
    m_deviceControl->parseReceivedDate(data);
}

void QZVBLEDeviceManager::reportPeripheralManagerReceivedData()
{
    if (m_deviceManagerState != BLEDeviceManagerStateConnecting)
        return;
    m_communicateTimeoutTimer->onceTimerCancel();
    deviceConnectSucceed();
}

void QZVBLEDeviceManager::deviceConnectSucceed()
{
    qDebug("deviceConnectSucceed");
    m_deviceManagerState = BLEDeviceManagerStateConnected;
    m_peripheralManager->stopAdvertisingServices();
    // The post-connect steps run after confirmationDelay rather than at once;
    // connectSucceedDelayEvent checks the state again, because the link may drop in the meantime.
    m_connectSucceedDelayTimer->onceTimerStart();
}

void QZVBLEDeviceManager::deviceConnectSucceedWithoutPeripheralManager()
{
    m_deviceManagerState = BLEDeviceManagerStateConnected;
    m_peripheralManager->stopAdvertisingServices();
    // Without the peripheral role there is no delay: the post-connect steps run at once.
    connectSucceedDelayEvent();
}

// Failure and drops -------------------------------------------------------------------

void QZVBLEDeviceManager::deviceConnectFailed()
{
    qDebug("deviceConnectFailed");
    // Kept before the reset below, so the observers still learn which band failed.
    const QZVBLEDeviceInfoPtr failed = m_activeDevice;
    // disconnectActiveDevice already stops scans and timers and clears the state; advertising is
    // stopped only here.
    disconnectActiveDevice();
    m_peripheralManager->stopAdvertisingServices();
    cancelLinkTimers();
    m_activeDevice.reset();
    m_deviceManagerState = BLEDeviceManagerStateIdle;
    m_isInDfuMode = false;
    // The reconnection observer hears only failures of automatic attempts. The manual flag is
    // cleared for the next attempt before the screen observer is told.
    if (!m_isManualConnect) {
        if (QZVBLEDeviceManagerRetrieveConnectDelegate *observer = retrieveConnectDelegate())
            observer->deviceManagerConnectDeviceFailed(failed);
    }
    m_isManualConnect = false;
    if (QZVBLEDeviceManagerConnectDelegate *observer = connectDelegate())
        observer->deviceManagerConnectDeviceFailed(failed);
}

void QZVBLEDeviceManager::disconnectActiveDevice()
{
    qDebug("disconnectActivePeripheral");
    // Disconnects whatever the central manager holds as current, not a given peripheral.
    m_centralManager->disconnectCurrentPeripheral();
    cancelScanDevices();
    cancelLinkTimers();
    m_deviceManagerState = BLEDeviceManagerStateIdle;
    m_activeDevice.reset();
}

void QZVBLEDeviceManager::centralManagerDidDisconnectPeripheral(const BlePeripheralPtr &peripheral)
{
    qDebug("centralManagerDidDisconnectPeripheral");
    if (!isActivePeripheral(peripheral))
        return;
    // A drop while Connecting is one more failed try and spends a try; a drop of a confirmed link
    // resets the state and is reported.
    if (m_deviceManagerState == BLEDeviceManagerStateConnecting) {
        // The link check of the lost link has nothing left to check.
        m_communicateTimeoutTimer->onceTimerCancel();
        retrieveToConnect();
    } else if (m_deviceManagerState == BLEDeviceManagerStateConnected) {
        const QZVBLEDeviceInfoPtr dropped = m_activeDevice;
        cancelLinkTimers();
        m_deviceManagerState = BLEDeviceManagerStateIdle;
        m_activeDevice.reset();
        m_isInDfuMode = false;
        if (QZVBLEDeviceManagerConnectDelegate *observer = connectDelegate())
            observer->deviceManagerDidDisconnectDevice(dropped);
        QZVBLEDeviceManagerRetrieveConnectDelegate *reconnection = retrieveConnectDelegate();
        // Only drops of automatic links go to the reconnection observer as drops.
        if (reconnection && !m_isManualConnect)
            reconnection->deviceManagerDidDisconnectDevice(dropped);
        // The next link starts with the band's automatic anti-loss reports again, also when
        // the user started the lost one.
        if (reconnection)
            reconnection->setAntiLostAlertLimit(0);
    }
}

void QZVBLEDeviceManager::peripheralDidUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic)
{
    m_deviceControl->parseUpdateValueForCharacteristic(characteristic);
}

// Command gate ------------------------------------------------------------------------

void QZVBLEDeviceManager::sendDeviceCommand(qint64 command, const QVariant &object)
{
    // Commands are dropped without notice unless Connected, which is why the link check's battery
    // read, sent while Connecting, goes to the device control directly.
    if (m_deviceManagerState == BLEDeviceManagerStateConnected)
        m_deviceControl->sendDeviceCommand(command, object);
}

QVariant QZVBLEDeviceManager::inquireDeviceStatusWithCommand(qint64 command)
{
    // An invalid QVariant means the band is not linked.
    if (m_deviceManagerState != BLEDeviceManagerStateConnected)
        return QVariant();
    return m_deviceControl->inquireDeviceStatusWithCommand(command);
}

// Post-connect sequence ---------------------------------------------------------------

void QZVBLEDeviceManager::connectSucceedDelayEvent()
{
    // The delay may outlast the link; a drop in the meantime skips all of the post-connect steps.
    if (m_deviceManagerState != BLEDeviceManagerStateConnected)
        return;
    // The band becomes the current device only now, after the link is confirmed.
    m_deviceInfoAssistor->setCurrentDeviceInfo(m_activeDevice);
    // Only a manual link to an Orsk-family band sends the confirm and waits orskConfirmationWait
    // before setup.
    if (m_isManualConnect && m_activeDevice
        && QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(m_activeDevice->deviceName())
               == BLEDeviceControlTypeOrsk) {
        // A band the user has just chosen confirms the link on its side first.
        m_deviceControl->sendDeviceCommand(BLECommandConfirmConnection);
        m_connectConfirmWaitTimer->onceTimerStart();
        return;
    }
    connectSetupEvent();
}

void QZVBLEDeviceManager::connectSetupEvent()
{
    // The wait after a confirmation can outlive the link; a dropped link is set up no more.
    if (m_deviceManagerState != BLEDeviceManagerStateConnected)
        return;
    // Held so the reports below name this band even if an observer changes the active device.
    const QZVBLEDeviceInfoPtr linked = m_activeDevice;
    m_deviceControl->sendDeviceCommand(BLECommandLinkSetup);
    // The DFU flags are read after link setup; in DFU mode the alarms are not sent.
    m_isInDfuMode = m_deviceControl->isInDfuMode();
    m_isOrskDfuVersionExist = m_deviceControl->isOrskDfuVersionExist();

    if (!m_isInDfuMode && UserDefaults::standard().hasKey(QZVAlarmClockDetail::smartAlarmClockDetailKey)) {
        // Passed once alarms are switched off in the stored list before it is read, so they reach
        // the band switched off.
        checkLocalOnceTimeAlarmClockState();
        const QVariantList stored = UserDefaults::standard().arrayForKey(QZVAlarmClockDetail::smartAlarmClockDetailKey);
        for (const QString &alarm : QZVAlarmClockRecord::fixAlarmClockRecordArray(stored)) {
            if (alarm.isEmpty())
                continue; // a malformed stored alarm is not sent (logged when read)
            qDebug("alertInfoString %s", qPrintable(alarm));
            sendDeviceCommand(BLECommandAlarmClock, alarm);
        }
    }

    // Order of reports: the reconnection observer (automatic links only), then the screen
    // observer, then the sync and anti-loss request, which run for manual links too; the manual
    // flag is cleared last.
    if (!m_isManualConnect) {
        if (QZVBLEDeviceManagerRetrieveConnectDelegate *observer = retrieveConnectDelegate())
            observer->deviceManagerConnectDeviceSucceed(linked);
    }
    if (QZVBLEDeviceManagerConnectDelegate *observer = connectDelegate())
        observer->deviceManagerConnectDeviceSucceed(linked);
    if (QZVBLEDeviceManagerRetrieveConnectDelegate *observer = retrieveConnectDelegate()) {
        observer->deviceManagerConnectDeviceSuccessAutomaticSync(linked);
        observer->deviceManagerAntiLostStatusRequest();
    }
    m_isManualConnect = false;
}

void QZVBLEDeviceManager::checkLocalOnceTimeAlarmClockState()
{
    QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState();
}

// Sedentary reminder ------------------------------------------------------------------

QString QZVBLEDeviceManager::remindAlertCommandString(const QVariantList &remindAlertRecord)
{
    // Seconds as stored; a value missing or beyond any clock counts as 0.
    auto seconds = [&remindAlertRecord](int index) -> qint64 {
        if (index >= remindAlertRecord.size())
            return 0;
        // CheckedNumber rejects values outside plus or minus 2^40 seconds, and value_or turns any
        // rejection into 0.
        return CheckedNumber::toInteger(remindAlertRecord[index].toDouble(), "sedentary reminder seconds",
                                        -maximumReminderSeconds, maximumReminderSeconds)
            .value_or(0);
    };
    // The clock times of today that lie that many clock seconds after 00:00: midnight plus
    // seconds would be an hour off on a summer-time change day.
    const qint64 now = qint64(std::floor(BOTimeStampAssistor::getCurrentTime()));
    const double start = double(LocalCalendar::clockTimeOnDay(now, seconds(1)));
    const double end = double(LocalCalendar::clockTimeOnDay(now, seconds(2)));
    // Field 0, in seconds, becomes truncated half-hour units: 5400 s is 90 min, which gives 3;
    // 1799 s gives 0.
    const qint64 units = (seconds(0) / 60) / 30;
    // Field 3 switches the reminder on; fewer than four values mean off.
    const bool on = remindAlertRecord.size() > 3 && remindAlertRecord[3].toBool();
    const QString startText = BOTimeStampAssistor::getHourStringWithTimeStamp(start).remove(QLatin1Char(':'));
    const QString endText = BOTimeStampAssistor::getHourStringWithTimeStamp(end).remove(QLatin1Char(':'));
    // With start text "0930", end text "1800", 5400 seconds and on, the result is
    // "0930|1800|3|1|".
    return QStringLiteral("%1|%2|%3|%4|").arg(startText, endText, QString::number(units), QString::number(on ? 1 : 0));
}

void QZVBLEDeviceManager::remindAlertStateSetWithDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // Needs a band that is being linked or is linked; sendDeviceCommand still drops the text
    // unless Connected.
    if (!m_activeDevice) {
        qDebug("No Peripheral To Set Remind Alert!");
        return;
    }
    const QVariantMap reminders = UserDefaults::standard().dictionaryForKey(bLEDeviceManagerRemindAlertMarkKey);
    // Reminders are keyed by the given deviceInfo's UUID, not the active device's; a null
    // deviceInfo or no stored entry gives an empty list, so every value counts as 0 and the
    // reminder is sent off.
    const QVariant stored = deviceInfo ? reminders.value(deviceInfo->deviceUUID()) : QVariant();
    if (stored.isValid() && stored.toList().size() != 4)
        qWarning("sedentary reminder of %s is not four values; missing ones count as 0", describe(deviceInfo));
    const QString text = remindAlertCommandString(stored.toList());
    qDebug("%s", qPrintable(text));
    sendDeviceCommand(BLECommandSedentaryRemind, text);
}

// Relays from the dispatch ------------------------------------------------------------

void QZVBLEDeviceManager::deviceControlParseStepCountInfoComplete(bool complete)
{
    // The end of a fetch is handled on the main thread; the reporting side waits for it.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        deviceRequireStepInfoComplete(complete);
    } else {
        // BlockingQueuedConnection makes the calling thread wait until the main thread has run the
        // handler; called on the main thread itself it would deadlock, hence the thread check
        // above.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this, complete] { deviceRequireStepInfoComplete(complete); },
            Qt::BlockingQueuedConnection);
    }
}

void QZVBLEDeviceManager::deviceRequireStepInfoComplete(bool complete)
{
    // A complete fetch marks the main view for refresh before any observer is told.
    if (complete)
        QZVDataCenter::defaultCenter()->setIsMainViewNeedRefresh(true);
    if (QZVBLEDeviceManagerRetrieveConnectDelegate *observer = retrieveConnectDelegate())
        observer->deviceManagerAutomaticSyncSuccess(complete);
    if (QZVBLEDeviceManagerPedometerDelegate *observer = pedometerDelegate())
        observer->deviceManagerRequireStepInfoComplete(complete);
}

void QZVBLEDeviceManager::deviceControlParseBatteryInfoComplete(quint64 battery)
{
    // The relays pass values through unchanged; with no observer set, the report is dropped.
    if (QZVBLEDeviceManagerBatteryDelegate *observer = batteryDelegate())
        observer->deviceBatteryInfoUpdated(battery);
}

void QZVBLEDeviceManager::deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion)
{
    if (QZVBLEDeviceManagerDeviceInfoDelegate *observer = deviceInfoDelegate())
        observer->deviceManagerRequireDeviceFirmwareRevisionInfoComplete(firmware, firmwareVersion);
}

void QZVBLEDeviceManager::deviceControlReceivedValueForDfu(const QByteArray &value)
{
    if (QZVBLEDeviceManagerDfuDelegate *observer = dfuDelegate())
        observer->deviceManagerReceivedValueForDfu(value);
}

void QZVBLEDeviceManager::deviceControlReceivedValueForDfuVersion(const QByteArray &value)
{
    if (QZVBLEDeviceManagerDfuDelegate *observer = dfuDelegate())
        observer->deviceManagerReceivedValueForDfuVersion(value);
}

void QZVBLEDeviceManager::deviceControlCameraDeviceOpen()
{
    // No active device, or a band whose name has no photo support, gets a notice instead of a
    // camera screen.
    if (!m_activeDevice || !QZVBLEDeviceTypeInfo::isDeviceSupportToTakePhoto(m_activeDevice->deviceName())) {
        BandNotices::show(LocalizedString(QStringLiteral("nonsupport_remote_camera")));
        return;
    }
    QZVBLECameraPresenter *presenter = cameraPresenter().get();
    if (!presenter || !presenter->isCameraSourceTypeAvailable()) {
        BandNotices::show(LocalizedString(QStringLiteral("the_device_does_not_support_camera")));
        return;
    }
    // The first open presents a screen and keeps it as the camera observer; another open while one
    // is held answers the band with 255 instead.
    if (!camerViewController()) {
        QZVBLEDeviceManagerCameraDelegate *camera = presenter->presentCameraController();
        // When no screen is made, no open is reported and nothing is kept.
        if (!camera)
            return;
        camera->deviceManagerCameraDeviceOpen();
        setCamerViewController(camera);
    } else {
        sendDeviceCommand(BLECommandCameraOpenResult, 255);
    }
}

void QZVBLEDeviceManager::deviceControlCameraDeviceTakePhoto()
{
    if (QZVBLEDeviceManagerCameraDelegate *observer = cameraDelegate())
        observer->deviceManagerCameraDeviceTakePhoto();
}

void QZVBLEDeviceManager::deviceControlCameraDeviceClose()
{
    if (QZVBLEDeviceManagerCameraDelegate *observer = cameraDelegate())
        observer->deviceManagerCameraDeviceClose();
}
