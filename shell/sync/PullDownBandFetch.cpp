/*
 * Runs the band fetch that a pull-down on a screen starts, and the wait that goes with it.
 * headerRefreshEvent checks the cloud-sync lock and the device manager's state, then sends the
 * commands under the screen's HUD and arms the two once-timers. The device manager's callbacks,
 * forwarded by the screen, end the wait or post a notice. The timers exist only after
 * timoutTimerRefresh has built them, which a successful connect does. m_waitingForBand is shared
 * between the request, the callbacks and cancelWait.
 */
#include "PullDownBandFetch.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/ble/BleCentral.h"
#include "shell/base/BaseViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDebug>

PullDownBandFetch::PullDownBandFetch(BaseViewController *screen, QZVBLEDeviceManager *deviceManager)
    : m_screen(screen)
    , m_deviceManager(deviceManager)
{
}

PullDownBandFetch::~PullDownBandFetch() = default;

void PullDownBandFetch::headerRefreshEvent(const QList<qint64> &commands, const std::function<void()> &beforeAsking)
{
    // A running cloud sync stops everything here: `beforeAsking` does not run, no HUD shows and
    // the band is not asked.
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        notice("ps_cloud_sync_wait");
        return;
    }
    if (beforeAsking)
        beforeAsking();
    // Only a connected band is asked; linking and scanning share one notice, and every other state
    // reads as not connected.
    switch (m_deviceManager->deviceManagerState()) {
    case BLEDeviceManagerStateConnected:
        if (m_screen)
            m_screen->progressHUDShowWithText(QString());
        // Marks a wait in progress, so a later cancelWait knows there is a HUD to take down.
        m_waitingForBand = true;
        // Both timers stay null until timoutTimerRefresh has run, and they stay null for an
        // Orsk-family band. In that case only the band's report or a link event ends this wait.
        if (m_requestStepCountTimeoutTimer)
            m_requestStepCountTimeoutTimer->onceTimerStart();
        if (m_maxTimeoutTimer)
            m_maxTimeoutTimer->onceTimerStart();
        // Commands go out in list order. An empty list sends nothing, but the HUD and any timers
        // still start.
        for (qint64 command : commands)
            m_deviceManager->sendDeviceCommand(command);
        qDebug("requirePeripheralStepCount");
        break;
    case BLEDeviceManagerStateConnecting:
    case BLEDeviceManagerStateScanningForConnection:
        notice("connecting_device_notice");
        break;
    default:
        notice("not_connected");
        break;
    }
}

void PullDownBandFetch::timoutTimerRefresh()
{
    // The old pair is cancelled and then dropped before a new pair is built, so a time-out from
    // the previous band cannot reach the new fetch.
    cancelTimers();
    m_requestStepCountTimeoutTimer.reset();
    m_maxTimeoutTimer.reset();
    // With no active device an empty name is classified, so the early return below applies only
    // when the name itself maps to the Orsk type.
    const QZVBLEDeviceInfoPtr &band = m_deviceManager->activeDevice();
    if (QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(band ? band->deviceName() : QString())
        == BLEDeviceControlTypeOrsk)
        return; // the Orsk sync ends each phase by itself
    // The callbacks capture `this`; the timers are owned by this object and go with it.
    m_requestStepCountTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("requestStepCountTimeoutTimer"), [this](const QVariant &) { requestStepCountTimeoutTimerEvent(); },
        QVariant(), requestStepCountTimeout);
    m_maxTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("mainMaxTimeoutTimer"), [this](const QVariant &) { maxTimeoutTimerEvent(); }, QVariant(), maxTimeout);
}

void PullDownBandFetch::cancelWait()
{
    cancelTimers();
    // The HUD is hidden only when a fetch was actually waiting; otherwise only the timers are
    // stopped.
    if (m_waitingForBand)
        endWait();
}

void PullDownBandFetch::cancelTimers()
{
    if (m_requestStepCountTimeoutTimer)
        m_requestStepCountTimeoutTimer->onceTimerCancel();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
}

void PullDownBandFetch::endWait()
{
    m_waitingForBand = false;
    if (m_screen)
        m_screen->progressHUDHideImmediately();
}

// The short time-out also cancels the long one, so a single failed fetch posts "failed_to_get"
// once.
void PullDownBandFetch::requestStepCountTimeoutTimerEvent()
{
    endWait();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    notice("failed_to_get");
}

void PullDownBandFetch::maxTimeoutTimerEvent()
{
    endWait();
    notice("failed_to_get");
}

// Any report, complete or not, proves the band answered, so the first-report timer is cancelled. A
// partial report returns false and leaves the HUD and the long time-out running. For example, two
// partial reports followed by a complete one end the wait only on the third.
bool PullDownBandFetch::deviceManagerRequireStepInfoComplete(bool complete)
{
    qDebug("deviceManagerRequireStepInfoComplete");
    if (m_requestStepCountTimeoutTimer)
        m_requestStepCountTimeoutTimer->onceTimerCancel();
    if (!complete)
        return false;
    endWait();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    notice("get_complete");
    return true;
}

// A null central counts as not powered on. Any state other than PoweredOn hides the HUD and posts
// the notice, even when no fetch was waiting.
void PullDownBandFetch::deviceManagerStateDidUpdate(BleCentral *central)
{
    if (central && central->state() == BleManagerState::PoweredOn)
        return;
    endWait();
    notice("tip_bt_not_open");
}

void PullDownBandFetch::deviceManagerConnectDeviceSucceed()
{
    notice("connected");
    // A newly linked band gets a fresh pair of time-outs, or none for the Orsk family.
    timoutTimerRefresh();
}

void PullDownBandFetch::deviceManagerConnectDeviceFailed()
{
    // A failed connect only posts its notice; any wait and timers are left as they are.
    notice("xlistview_header_hint_connect_fail");
}

void PullDownBandFetch::deviceManagerDidDisconnectDevice()
{
    endWait();
    notice("disconnect_the_equipment");
}

// m_screen is a QPointer, so once the screen is gone every notice is dropped silently.
void PullDownBandFetch::notice(const char *key)
{
    if (m_screen)
        m_screen->setNoticeText(LocalizedString(QLatin1String(key)));
}
