#pragma once

#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "band/device/QZVBLEDeviceManagerPedometerDelegate.h"
#include "mainpage/QZVMainPageTableViewDelegate.h"
#include "mainpage/calendar/QZVMainPageCalendarViewDelegate.h"
#include "mainpage/calendar/QZVMainPageTitleViewDelegate.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "server/cloudsync/LoginCloudSynchronizeCloudTimerDelegate.h"
#include "server/cloudsync/LogoutCloudSynchronizeCloudTimerDelegate.h"
#include "server/cloudsync/QZVFileResourceManagerDelegate.h"
#include "shell/base/BaseViewController.h"
#include "shell/screens/QZVSleepPatternViewControllerDelegate.h"
#include "shell/sync/PullDownBandFetch.h"
#include "shell/tabbar/MainPageHandBack.h"
#include "store/datacenter/QZVDataCenterCloudSyncTimerDelegate.h"
#include "store/health/HealthKitAssistorDelegate.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <memory>

namespace ui {
class Button;
class Control;
class ImageView;
class NavigationController;
class ScrollView;
class View;
}
class QZVBLEDeviceManager;
class QZVMainPageCalendarView;
class QZVMainPageTableView;
class QZVMainPageTitleView;

// The main page, root of the first tab: one day at a time on a pager of three day pages
// (the day before, the day shown, the day after), moved by swiping or by a pick in the
// month calendar under the title. Its rows open the record editors; the bar leads to the
// sleep screen, the day's share card and the cloud sync. Pulling a page down fetches the
// band's records; the data centre's timer and the cloud button run the cloud sync; the
// health store's step totals are imported here. Every day start is a local midnight.
class QZVMainViewController : public BaseViewController,
                              public MainPageHandBack,
                              public ui::ScrollViewDelegate,
                              public QZVMainPageTitleViewDelegate,
                              public QZVMainPageCalendarViewDelegate,
                              public QZVMainPageTableViewDelegate,
                              public QZVBLEDeviceManagerPedometerDelegate,
                              public QZVBLEDeviceManagerConnectDelegate,
                              public QZVFileResourceManagerDelegate,
                              public LoginCloudSynchronizeCloudTimerDelegate,
                              public LogoutCloudSynchronizeCloudTimerDelegate,
                              public QZVDataCenterCloudSyncTimerDelegate,
                              public QZVSleepPatternViewControllerDelegate,
                              public HealthKitAssistorDelegate
{
    Q_OBJECT
public:
    static constexpr double requestStepCountTimeout = PullDownBandFetch::requestStepCountTimeout;
    static constexpr double maxTimeout = PullDownBandFetch::maxTimeout;
    static constexpr double cloudSyncEndDelay = 2.0;       // before the end notice and unlock
    static constexpr double pickAnimationDuration = 0.45;

    QZVMainViewController();
    ~QZVMainViewController() override;

    // The editors' hand-back.
    qint64 selectedDateBeginningTimeStamp() const override { return m_selectedDateBeginningTimeStamp; }
    void setSelectedDateBeginningTimeStamp(qint64 timeStamp) override;
    bool isReloadData() const override { return m_isReloadData; }
    void setIsReloadData(bool reload) override { m_isReloadData = reload; }

    // The shown day; setting it re-dates the pages (one page for a neighbour, else three).
    qint64 dateBeginningTimeStamp() const { return m_dateBeginningTimeStamp; }
    void setDateBeginningTimeStamp(qint64 dayStart);
    // Re-dates all three pages to the day, also when it is the day shown.
    void forceDateBeginningTimeStamp(qint64 dayStart);
    qint64 beforeCloudSyncTimeStamp() const { return m_beforeCloudSyncTimeStamp; }

    // The pages in pager order and the parts of the screen a user touches.
    const QList<QZVMainPageTableView *> &tableViews() const { return m_tableViews; }
    ui::ScrollView *scrollView() const { return m_scrollView; }
    QZVMainPageTitleView *titleView() const { return m_titleView; }
    QZVMainPageCalendarView *calendarView();
    bool isCalendarShown() const;
    ui::View *screenCoverView() const { return m_screenCoverView; }
    ui::Control *navigationBarCoverView() const { return m_navigationBarCoverView; }
    ui::ImageView *coverImgV() const { return m_coverImgV; }
    ui::Button *shareButton() const { return m_shareButton; }
    ui::Button *cloudSyncButton() const { return m_cloudSyncButton; }
    ui::Button *sleepPatternButton() const { return m_sleepPatternButton; }
    ui::View *staticCloudSyncImageView() const { return m_staticCloudSyncImageView; }
    ui::ImageView *cloudSyncImagView() const { return m_cloudSyncImagView; }
    qint64 selectedIndex() const { return m_selectedIndex; }

    // The grid index of the first day of the month of `timeStamp` (0 for a Sunday).
    static qint64 firstWeekdayInThisMonth(qint64 timeStamp);
    // Whether a stored track text holds any point.
    static bool isNeedDownloadGPSInfo(const QString &trackText);
    // The stored workout of that key, its track download started when the track is missing;
    // null when no record has the key.
    static ui::ViewController *gpsRecordScreen(const QString &infoKey);
    // The GPS row: the stored workout of the record's key opens at once; its track is
    // fetched when the stored one has no point. A record no longer stored opens nothing.
    static void openGPSRecord(ui::NavigationController *navigation, const QZVMainPageRecordedInfo &record);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Actions.
    void headerRereshing();
    void cloudSyncButtonTap();
    void shareButtonTap();
    void sleepPatternButtonAction();
    void significantTimeChangeNotification();

    // Pager.
    void scrollViewDidEndDecelerating(ui::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView *scrollView, bool decelerate) override;
    // Title and calendar.
    void loadCalendarView() override;
    void hideCalendarView() override;
    void setTitleViewArrow(QZVMainPageCalendarView *calendarView) override;
    void setTitleViewLabelText(QZVMainPageCalendarView *calendarView) override;
    void coverClearImgVScaleWithCenter(const QPointF &center, bool withHiden) override;
    void dateBlockSelectedIndex(qint64 index, double withDate, qint64 withDay) override;
    // Day pages.
    void selectedCell(const QZVMainPageRecordedInfo &record) override;
    // Sleep screen.
    void sleepPatternViewControllerElementChange(ui::ViewController *controller, qint64 dateBeginning) override;
    void sleepPatternViewControllerSynchronizeDeviceInfoComplete(ui::ViewController *controller) override;
    // Band link.
    void deviceManagerRequireStepInfoComplete(bool complete) override;
    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    // Cloud sync.
    void cloudSyncTimerAction() override;
    void cloudSynchronizeCompleteUpdatedMainPage() override;
    void normalCloudSynchronizeEventComplete(bool success) override;
    void loginCloudSynchronizeCloudTimerCreate(bool success) override;
    void logoutCloudSynchronizeCloudTimerInvalidate(bool success) override;
    // Health store (called on its thread).
    void healthKitAssistorAuthorizationComplete(bool success) override;
    void healthKitAssistorObserverUpdate() override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    ui::View *cloudSyncItemLoad();
    void subviewsLoad();
    void scrollViewLoad();
    void tableViewsLoad();
    void navigationBarCoverViewLoad();
    void layoutPages();
    // The shown page gets its day now and the two beside it after the first frame (at the
    // load, and for a re-date to another day before they came); loadSidePages loads them.
    void dateShownPageFirst(qint64 day);
    void loadSidePages();
    void changeScrollViewContentSize();
    void changeTitleViewLabelText(qint64 dayStart);
    void stepToRestingPage(ui::ScrollView *scrollView);
    void reloadCalenderView();
    void pushScreen(ui::ViewController *screen);
    qint64 todayStart() const;

    void headerRefreshEvent();
    void timoutTimerRefresh();
    void cloudSyncAction();
    void synchronizeToCloudLocal();
    void reloadAfterCloudSync();
    void finishCloudSync(bool success);
    void healthStepInfosSave(const QList<QZVMainPageRecordedInfo> &infos, bool noticeWhenLocked);

    qint64 m_dateBeginningTimeStamp = 0;
    bool m_sidePagesPending = false;
    qint64 m_selectedDateBeginningTimeStamp = 0;
    bool m_isReloadData = false;
    qint64 m_beforeCloudSyncTimeStamp = 0;
    bool m_pageStartedCloudSync = false;
    qint64 m_todayWhenShown = 0; // today's start at the last appearance, to catch a missed midnight
    QList<QZVMainPageTableView *> m_tableViews;
    ui::ScrollView *m_scrollView = nullptr;
    QZVMainPageTitleView *m_titleView = nullptr;
    QZVMainPageCalendarView *m_calendarView = nullptr;
    ui::ImageView *m_coverImgV = nullptr;
    QPointer<ui::View> m_screenCoverView; // lives on the window
    QPointer<ui::Control> m_navigationBarCoverView; // lives on the navigation bar
    qint64 m_selectedIndex = 0;
    ui::Button *m_shareButton = nullptr;
    ui::Button *m_cloudSyncButton = nullptr;
    ui::Button *m_sleepPatternButton = nullptr;
    ui::View *m_staticCloudSyncImageView = nullptr;
    ui::ImageView *m_cloudSyncImagView = nullptr;
    QString m_currentUserID;
    QZVBLEDeviceManager *m_deviceManager = nullptr;
    std::unique_ptr<PullDownBandFetch> m_bandFetch;
    bool m_didHeightFixed = false;
    QMetaObject::Connection m_timeChangeConnection;
};
