// The main page's synchronisation duties: the band fetch started by pulling a page down,
// the band link notices, the cloud sync of the button and the data centre's timer, and the
// health store's step import.

#include "QZVMainViewController.h"

#include "QZVMainPageTableView.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLECommand.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/Scheduler.h"
#include "platform/ble/BleCentral.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>
#include <QCoreApplication>
#include <QThread>

namespace {

QString localized(const char *key)
{
    return LocalizedString(QLatin1String(key));
}

void showPrompt(const char *messageKey)
{
    auto *alert = new ui::AlertView(localized("accessibility_prompt_title"), localized(messageKey), nullptr,
                                    localized("ok"));
    alert->show();
}

} // namespace

void QZVMainViewController::headerRereshing()
{
    for (QZVMainPageTableView *page : std::as_const(m_tableViews))
        if (ui::RefreshControl *refresh = page->tableView()->refreshControl())
            refresh->endRefreshing();
    headerRefreshEvent();
}

void QZVMainViewController::headerRefreshEvent()
{
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        setNoticeText(localized("ps_cloud_sync_wait"));
        return;
    }
    HealthKitAssistor::sharedAssistor()->requestAuthorization();
    switch (m_deviceManager->deviceManagerState()) {
    case BLEDeviceManagerStateConnected:
        progressHUDShowWithText(QString());
        if (m_requestStepCountTimeoutTimer)
            m_requestStepCountTimeoutTimer->onceTimerStart();
        if (m_maxTimeoutTimer)
            m_maxTimeoutTimer->onceTimerStart();
        m_deviceManager->sendDeviceCommand(BLECommandSyncTime);
        m_deviceManager->sendDeviceCommand(BLECommandFetchSteps);
        qDebug("requirePeripheralStepCount");
        break;
    case BLEDeviceManagerStateConnecting:
    case BLEDeviceManagerStateScanningForConnection:
        setNoticeText(localized("connecting_device_notice"));
        break;
    default:
        setNoticeText(localized("not_connected"));
        break;
    }
}

void QZVMainViewController::timoutTimerRefresh()
{
    m_requestStepCountTimeoutTimer.reset();
    m_maxTimeoutTimer.reset();
    const QZVBLEDeviceInfoPtr &band = m_deviceManager->activeDevice();
    if (QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(band ? band->deviceName() : QString())
        == BLEDeviceControlTypeOrsk)
        return; // the Orsk sync ends each phase by itself
    m_requestStepCountTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("requestStepCountTimeoutTimer"), [this](const QVariant &) { requestStepCountTimeoutTimerEvent(); },
        QVariant(), requestStepCountTimeout);
    m_maxTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("mainMaxTimeoutTimer"), [this](const QVariant &) { maxTimeoutTimerEvent(); }, QVariant(), maxTimeout);
}

void QZVMainViewController::requestStepCountTimeoutTimerEvent()
{
    progressHUDHideImmediately();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    setNoticeText(localized("failed_to_get"));
}

void QZVMainViewController::maxTimeoutTimerEvent()
{
    progressHUDHideImmediately();
    setNoticeText(localized("failed_to_get"));
}

void QZVMainViewController::deviceManagerRequireStepInfoComplete(bool complete)
{
    qDebug("deviceManagerRequireStepInfoComplete");
    if (m_requestStepCountTimeoutTimer)
        m_requestStepCountTimeoutTimer->onceTimerCancel();
    if (!complete)
        return;
    progressHUDHideImmediately();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    setNoticeText(localized("get_complete"));
    // isMainViewNeedRefresh stays set: the next appearance reloads once more.
    forceDateBeginningTimeStamp(m_dateBeginningTimeStamp);
}

void QZVMainViewController::deviceManagerStateDidUpdate(BleCentral *central)
{
    if (central && central->state() == BleManagerState::PoweredOn)
        return;
    progressHUDHideImmediately();
    setNoticeText(localized("tip_bt_not_open"));
}

void QZVMainViewController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &)
{
    setNoticeText(localized("connected"));
    timoutTimerRefresh();
}

void QZVMainViewController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    setNoticeText(localized("xlistview_header_hint_connect_fail"));
}

void QZVMainViewController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    progressHUDHideImmediately();
    setNoticeText(localized("disconnect_the_equipment"));
}

void QZVMainViewController::cloudSyncButtonTap()
{
    qDebug("cloudSyncButtonTap");
    QZVDataCenter::defaultCenter()->cloudSyncTimerInvalidate();
    cloudSyncAction();
}

void QZVMainViewController::cloudSyncTimerAction()
{
    if (QZVDataCenter::defaultCenter()->deviceSynchronizeLocked())
        return;
    setNoticeText(localized("cloud_syncs_ing"));
    cloudSyncAction();
}

void QZVMainViewController::cloudSyncAction()
{
    qDebug("cloudSyncAction");
    hideCalendarView();
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    if (!QZVUserInfo::sharedUserInfo()->isUserAccountEnable()) {
        showPrompt("login_before_sync");
        return;
    }
    if (!networkIsValid()) {
        setNoticeText(localized("firmwear_net_error"));
        // The button stopped the periodic sync; without network it would never come back.
        center->cloudSyncTimerCreate();
        return;
    }
    if (center->cloudSynchronizeLocked()) {
        showPrompt("ps_cloud_sync_wait");
        return;
    }
    center->setCloudSynchronizeLocked(true);
    synchronizeToCloudLocal();
}

void QZVMainViewController::synchronizeToCloudLocal()
{
    m_staticCloudSyncImageView->setHidden(true);
    m_cloudSyncImagView->startAnimating();
    m_beforeCloudSyncTimeStamp = m_dateBeginningTimeStamp;
    m_pageStartedCloudSync = true;
    QThread *thread = QThread::create([] { QZVFileResourceManager::defaultManager()->cloudSynchronize(); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void QZVMainViewController::cloudSynchronizeCompleteUpdatedMainPage()
{
    QMetaObject::invokeMethod(this, [this] { reloadAfterCloudSync(); });
}

void QZVMainViewController::reloadAfterCloudSync()
{
    // A login sync this page did not start re-dates to the day on screen.
    const qint64 day = m_pageStartedCloudSync ? m_beforeCloudSyncTimeStamp : m_dateBeginningTimeStamp;
    forceDateBeginningTimeStamp(day != 0 ? day : qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday()));
    changeScrollViewContentSize();
}

void QZVMainViewController::normalCloudSynchronizeEventComplete(bool success)
{
    QMetaObject::invokeMethod(this, [this, success] {
        reloadAfterCloudSync();
        Scheduler::instance().scheduleOnce(cloudSyncEndDelay, [this, success] { finishCloudSync(success); }, this);
    });
}

void QZVMainViewController::finishCloudSync(bool success)
{
    m_cloudSyncImagView->stopAnimating();
    m_staticCloudSyncImageView->setHidden(false);
    setNoticeText(localized(success ? "complete_sync" : "update_failed"));
    m_pageStartedCloudSync = false;
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
    QZVDataCenter::defaultCenter()->cloudSyncTimerCreate();
}

void QZVMainViewController::loginCloudSynchronizeCloudTimerCreate(bool success)
{
    if (success)
        QZVDataCenter::defaultCenter()->cloudSyncTimerCreate();
}

void QZVMainViewController::logoutCloudSynchronizeCloudTimerInvalidate(bool success)
{
    if (success)
        QZVDataCenter::defaultCenter()->cloudSyncTimerInvalidate();
}

void QZVMainViewController::healthKitAssistorAuthorizationComplete(bool)
{
    qDebug("healthKitAssistorAuthorizationComplete");
    QPointer<QZVMainViewController> page(this);
    HealthKitAssistor::sharedAssistor()->queryStepCountInfosForPast30Days(
        [page](const std::optional<QList<QZVMainPageRecordedInfo>> &infos) {
            const QList<QZVMainPageRecordedInfo> days = infos.value_or(QList<QZVMainPageRecordedInfo>());
            QMetaObject::invokeMethod(QCoreApplication::instance(), [page, days] {
                if (page)
                    page->healthStepInfosSave(days, true);
            });
        });
}

void QZVMainViewController::healthKitAssistorObserverUpdate()
{
    qDebug("healthKitAssistorObserverUpdate");
    QPointer<QZVMainViewController> page(this);
    HealthKitAssistor::sharedAssistor()->queryStepCountInfoForTodayWithCompletion(
        [page](const std::optional<QZVMainPageRecordedInfo> &info) {
            QList<QZVMainPageRecordedInfo> days;
            if (info)
                days.append(*info);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [page, days] {
                if (page)
                    page->healthStepInfosSave(days, false);
            });
        });
}

void QZVMainViewController::healthStepInfosSave(const QList<QZVMainPageRecordedInfo> &infos, bool noticeWhenLocked)
{
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        if (noticeWhenLocked)
            setNoticeText(localized("ps_cloud_sync_wait"));
        return;
    }
    for (const QZVMainPageRecordedInfo &info : infos)
        QZVDataCenter::defaultCenter()->stepStatisticsInfoSaveToDataBase(&info);
    for (QZVMainPageTableView *page : std::as_const(m_tableViews))
        page->refreshHealthStepInfo();
}
