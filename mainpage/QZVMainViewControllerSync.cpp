// The main page's synchronisation duties: the band fetch started by pulling a page down,
// the band link notices, the cloud sync of the button and the data centre's timer, and the
// health store's step import.

#include "QZVMainViewController.h"

#include "QZVMainPageTableView.h"

#include "band/device/BLECommand.h"
#include "platform/Localization.h"
#include "platform/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>
#include <QCoreApplication>
#include <QThread>

namespace {

// Builds a one-button alert under the shared prompt title, with the message of the given
// localisation key, and shows it. Nothing here keeps a pointer to the alert.
void showPrompt(const char *messageKey)
{
    auto *alert = new ui::AlertView(LocalizedString("accessibility_prompt_title"), LocalizedString(messageKey), nullptr,
                                    LocalizedString("ok"));
    alert->show();
}

} // namespace

// Stops the pull-down spinner on every page that has one, not only on the page that was pulled.
// Only then does it start the band fetch.
void QZVMainViewController::headerRereshing()
{
    for (QZVMainPageTableView *page : std::as_const(m_tableViews))
        if (ui::RefreshControl *refresh = page->tableView()->refreshControl())
            refresh->endRefreshing();
    headerRefreshEvent();
}

void QZVMainViewController::headerRefreshEvent()
{
    // The command list puts the time sync ahead of the step fetch. The callback asks the health
    // store for authorization. PullDownBandFetch decides when that callback runs.
    m_bandFetch->headerRefreshEvent({BLECommandSyncTime, BLECommandFetchSteps},
                                    [] { HealthKitAssistor::sharedAssistor()->requestAuthorization(); });
}

void QZVMainViewController::timoutTimerRefresh()
{
    m_bandFetch->timoutTimerRefresh();
}

// Forcing is needed because the day shown has not changed. The header notes that
// setDateBeginningTimeStamp only re-dates for a different day, so it would not reload the pages
// here.
void QZVMainViewController::deviceManagerRequireStepInfoComplete(bool complete)
{
    // isMainViewNeedRefresh stays set: the next appearance reloads once more.
    if (m_bandFetch->deviceManagerRequireStepInfoComplete(complete))
        forceDateBeginningTimeStamp(m_dateBeginningTimeStamp);
}

// These band link notices are passed to the fetch as they are. The device info argument of the
// connect and disconnect notices is dropped.
void QZVMainViewController::deviceManagerStateDidUpdate(BleCentral *central)
{
    m_bandFetch->deviceManagerStateDidUpdate(central);
}

void QZVMainViewController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &)
{
    m_bandFetch->deviceManagerConnectDeviceSucceed();
}

void QZVMainViewController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    m_bandFetch->deviceManagerConnectDeviceFailed();
}

void QZVMainViewController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    m_bandFetch->deviceManagerDidDisconnectDevice();
}

// Stops the data centre's periodic timer before a manual sync. finishCloudSync creates it again,
// and so does the no-network branch of cloudSyncAction.
void QZVMainViewController::cloudSyncButtonTap()
{
    qDebug("cloudSyncButtonTap");
    QZVDataCenter::defaultCenter()->cloudSyncTimerInvalidate();
    cloudSyncAction();
}

// A tick is skipped while the data centre's device synchronisation lock is held. Otherwise the
// notice is shown before cloudSyncAction runs its own checks.
void QZVMainViewController::cloudSyncTimerAction()
{
    if (QZVDataCenter::defaultCenter()->deviceSynchronizeLocked())
        return;
    setNoticeText(LocalizedString("cloud_syncs_ing"));
    cloudSyncAction();
}

// The checks run in a fixed order: account, then network, then the cloud lock. The first check
// that fails ends the call. The lock is taken on this thread before the worker starts, so a tap or
// tick that comes in meanwhile gets the wait prompt. finishCloudSync releases the lock.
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
        setNoticeText(LocalizedString("firmwear_net_error"));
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

// Keeps the day shown so the reload after the sync can return to it. m_pageStartedCloudSync marks
// the sync as this page's own. The sync runs on a new thread that deletes itself when it finishes,
// and no handle to it is kept.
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
    // Queues the reload with the page as context, so it runs on the page's thread even when the
    // sync reports from its worker.
    QMetaObject::invokeMethod(this, [this] { reloadAfterCloudSync(); });
}

void QZVMainViewController::reloadAfterCloudSync()
{
    // A login sync this page did not start re-dates to the day on screen.
    const qint64 day = m_pageStartedCloudSync ? m_beforeCloudSyncTimeStamp : m_dateBeginningTimeStamp;
    // Example: a sync started on day D, and the user swiped to D+1 in the meantime, so the pages
    // return to D. A zero day, as before any dating, falls back to today's start.
    forceDateBeginningTimeStamp(day != 0 ? day : qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday()));
    changeScrollViewContentSize();
}

// Reloads at once. finishCloudSync runs cloudSyncEndDelay (2 s) later, and the cloud lock stays
// held until then. A tap in that gap still gets the wait prompt.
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
    setNoticeText(LocalizedString(success ? "complete_sync" : "update_failed"));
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

// The authorization result is ignored, and the past 30 days are queried either way. A failed query
// (nullopt) becomes an empty list. The save is sent to the application object's thread, and the
// QPointer skips it if the page is gone by then.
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
    // Only today's total is queried. Passing false keeps these background updates from showing the
    // wait notice while a cloud sync holds the lock.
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

// While the cloud lock is held, the infos are dropped, not kept for later. An empty list still
// makes every page refresh its step figures.
void QZVMainViewController::healthStepInfosSave(const QList<QZVMainPageRecordedInfo> &infos, bool noticeWhenLocked)
{
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        if (noticeWhenLocked)
            setNoticeText(LocalizedString("ps_cloud_sync_wait"));
        return;
    }
    for (const QZVMainPageRecordedInfo &info : infos)
        QZVDataCenter::defaultCenter()->stepStatisticsInfoSaveToDataBase(&info);
    for (QZVMainPageTableView *page : std::as_const(m_tableViews))
        page->refreshHealthStepInfo();
}
