#include "QZVSleepPatternViewController.h"

#include "QZVMainSleepTableView.h"
#include "SleepNightParser.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLECommand.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/ble/BleCentral.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/categories/Hex.h"
#include "shell/screens/QZVSleepPatternViewControllerDelegate.h"
#include "sleep/monitor/QZVSleepMonitorViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "shell/views/DayPagerDating.h"
#include "store/helpers/LocalCalendar.h"

#include <QDebug>

namespace {

constexpr qint64 sleepAccent = 0x41366F;
constexpr qint64 pageBackground = 0xF4F3F3;
constexpr double tabBarHeight = 49;
constexpr double navigationBarHeight = 64;
constexpr int pageCount = 3;
constexpr qint64 monthDayStyle = 2; // "M-d"

QString localized(const char *key)
{
    return LocalizedString(QLatin1String(key));
}

} // namespace

QZVSleepPatternViewController::QZVSleepPatternViewController(QZVSleepPatternViewControllerDelegate *delegate,
                                                             qint64 dateBeginningMainPage)
    : m_delegate(delegate)
    , m_delegateObject(dynamic_cast<QObject *>(delegate))
    , m_delegateTracked(!m_delegateObject.isNull())
    , m_dateBeginningMainPage(dateBeginningMainPage)
{
}

QZVSleepPatternViewController::~QZVSleepPatternViewController()
{
    cancelTimers();
    if (m_deviceManager && m_deviceManager->pedometerDelegate() == this)
        m_deviceManager->setPedometerDelegate(nullptr);
    if (m_deviceManager && m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
}

QZVSleepPatternViewControllerDelegate *QZVSleepPatternViewController::delegate() const
{
    return m_delegateTracked && m_delegateObject.isNull() ? nullptr : m_delegate;
}

void QZVSleepPatternViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVSleepPatternViewController::localDataInitialize()
{
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
}

void QZVSleepPatternViewController::navigationBarItemsLoad()
{
    setNavigationBarTintColor(Hex::colorWithHex(sleepAccent));
    const ui::Image icon = ui::Image::named(QStringLiteral("sleepPattern_sleepIcon"));
    m_sleepPatternBackButton = new ui::Button(QRectF(QPointF(0, 0), icon.size()));
    m_sleepPatternBackButton->setImage(icon);
    m_sleepPatternBackButton->setImage(ui::Image::named(QStringLiteral("sleepPattern_sportIcon")), ui::ControlStateSelected);
    m_sleepPatternBackButton->addTarget(ui::TouchUpInside, [this] { sleepPatternBackButtonAction(); }, this);
    navigationItem()->setLeftBarButtonItem(new ui::BarButtonItem(m_sleepPatternBackButton));
}

void QZVSleepPatternViewController::subviewsLoad()
{
    scrollViewLoad();
    tableViewsLoad();
}

void QZVSleepPatternViewController::scrollViewLoad()
{
    const QRectF screen = ui::Window::screenBounds();
    const double width = screen.width();
    const double height = screen.height() - tabBarHeight - navigationBarHeight;
    m_scrollView = new ui::ScrollView(QRectF(0, 0, width, height));
    m_scrollView->setContentSize(QSizeF(pageCount * width, height));
    m_scrollView->setContentOffset(QPointF(width, 0));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    view()->addSubview(m_scrollView);
}

void QZVSleepPatternViewController::tableViewsLoad()
{
    const QSizeF page = m_scrollView->bounds().size();
    for (int i = 0; i < pageCount; ++i) {
        auto *dayPage = new QZVMainSleepTableView(QRectF(QPointF(i * page.width(), 0), page));
        dayPage->setDelegate(this);
        dayPage->setBackgroundColor(Hex::colorWithHex(pageBackground));
        auto *refresh = new ui::RefreshControl();
        refresh->setTitle(localized("xlistview_header_hint_normal"), ui::RefreshControl::Idle);
        refresh->setTitle(localized("xlistview_header_hint_ready"), ui::RefreshControl::Pulling);
        refresh->setTitle(localized("xlistview_header_hint_loading"), ui::RefreshControl::Refreshing);
        refresh->addTarget(ui::ValueChanged, [this] { tableviewHeaderRereshing(); }, this);
        dayPage->tableView()->setRefreshControl(refresh);
        m_scrollView->addSubview(dayPage);
        m_tableViews.append(dayPage);
    }
    setDateBeginningTimeStamp(m_dateBeginningMainPage);
}

void QZVSleepPatternViewController::setDateBeginningTimeStamp(qint64 dateBeginning)
{
    const qint64 day = LocalCalendar::dayStartAddingDays(dateBeginning, 0);
    DayPagerDating::redate(m_tableViews, m_dateBeginningTimeStamp, day);
    m_dateBeginningTimeStamp = day;
    const bool isToday = day == qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    setTitleText(isToday ? localized("today") : BOTimeStampAssistor::getTimeStringWithTimeStamp(double(day), monthDayStyle, 0));
    if (m_scrollView)
        layoutPages(isToday);
}

void QZVSleepPatternViewController::layoutPages(bool isToday)
{
    const QSizeF page = m_scrollView->bounds().size();
    for (int i = 0; i < m_tableViews.size(); ++i)
        m_tableViews[i]->setFrame(QRectF(QPointF(i * page.width(), 0), page));
    // On today's page the next day lies beyond the content, out of a swipe's reach.
    m_scrollView->setContentSize(QSizeF((isToday ? pageCount - 1 : pageCount) * page.width(), page.height()));
    m_scrollView->setContentOffset(QPointF(page.width(), 0));
}

void QZVSleepPatternViewController::scrollViewDidEndDecelerating(ui::ScrollView *scrollView)
{
    const double width = scrollView->bounds().width();
    if (width <= 0)
        return;
    const int page = int(scrollView->contentOffset().x() / width);
    qDebug("offsetRadio:%d", page);
    if (page == 0)
        setDateBeginningTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, -1));
    else if (page == 2)
        setDateBeginningTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, 1));
}

void QZVSleepPatternViewController::headerViewArrowAction(bool previousDay)
{
    if (previousDay)
        setDateBeginningTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, -1));
    else if (titleText() != localized("today"))
        setDateBeginningTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, 1));
}

void QZVSleepPatternViewController::tableViewCellDidSelectRowAtIndexPath(const ui::IndexPath &,
                                                                         const QZVMainPageRecordedInfo &recordInfo,
                                                                         const QStringList &barChartViewInfoArr)
{
    auto *monitor = new QZVSleepMonitorViewController;
    monitor->setRecordInfo(&recordInfo);
    monitor->setBarChartViewArr(barChartViewInfoArr);
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(monitor, true);
    else
        delete monitor;
}

void QZVSleepPatternViewController::sleepPatternBackButtonAction()
{
    if (QZVSleepPatternViewControllerDelegate *listener = delegate())
        listener->sleepPatternViewControllerElementChange(this, m_dateBeginningTimeStamp);
    if (ui::NavigationController *navigation = navigationController())
        navigation->popViewController(false);
}

void QZVSleepPatternViewController::popBackEventWillHappen()
{
    sleepPatternBackButtonAction();
}

void QZVSleepPatternViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setNavigationBarTintColor(Hex::colorWithHex(sleepAccent));
    m_deviceManager->setPedometerDelegate(this);
    m_deviceManager->setConnectDelegate(this);
    timoutTimerRefresh();
}

void QZVSleepPatternViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_deviceManager->pedometerDelegate() == this)
        m_deviceManager->setPedometerDelegate(nullptr);
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    // A wait ends with the screen: no time-out of it fires over another screen.
    cancelTimers();
    if (m_waitingForBand)
        progressHUDHideImmediately();
    m_waitingForBand = false;
}

void QZVSleepPatternViewController::tableviewHeaderRereshing()
{
    endRereshing();
    headerRereshEvent();
}

void QZVSleepPatternViewController::endRereshing()
{
    for (QZVMainSleepTableView *page : std::as_const(m_tableViews))
        if (ui::RefreshControl *refresh = page->tableView()->refreshControl())
            refresh->endRefreshing();
}

void QZVSleepPatternViewController::headerRereshEvent()
{
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        setNoticeText(localized("ps_cloud_sync_wait"));
        return;
    }
    switch (m_deviceManager->deviceManagerState()) {
    case BLEDeviceManagerStateConnected:
        progressHUDShowWithText(QString());
        m_waitingForBand = true;
        if (m_requestStepCountTimeoutTimer)
            m_requestStepCountTimeoutTimer->onceTimerStart();
        if (m_maxTimeoutTimer)
            m_maxTimeoutTimer->onceTimerStart();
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

void QZVSleepPatternViewController::cancelTimers()
{
    if (m_requestStepCountTimeoutTimer)
        m_requestStepCountTimeoutTimer->onceTimerCancel();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
}

void QZVSleepPatternViewController::timoutTimerRefresh()
{
    cancelTimers();
    m_requestStepCountTimeoutTimer.reset();
    m_maxTimeoutTimer.reset();
    const QZVBLEDeviceInfoPtr &band = m_deviceManager->activeDevice();
    const qint64 controlType = QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(band ? band->deviceName() : QString());
    if (controlType == BLEDeviceControlTypeOrsk)
        return;
    m_requestStepCountTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("requestStepCountTimeoutTimer"), [this](const QVariant &) { requestStepCountTimeoutTimerEvent(); },
        QVariant(), requestStepCountTimeout);
    m_maxTimeoutTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("mainMaxTimeoutTimer"), [this](const QVariant &) { maxTimeoutTimerEvent(); }, QVariant(), maxTimeout);
}

void QZVSleepPatternViewController::requestStepCountTimeoutTimerEvent()
{
    m_waitingForBand = false;
    progressHUDHideImmediately();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    setNoticeText(localized("failed_to_get"));
}

void QZVSleepPatternViewController::maxTimeoutTimerEvent()
{
    m_waitingForBand = false;
    progressHUDHideImmediately();
    setNoticeText(localized("failed_to_get"));
}

void QZVSleepPatternViewController::deviceManagerRequireStepInfoComplete(bool complete)
{
    qDebug("deviceManagerRequireStepInfoComplete");
    if (m_requestStepCountTimeoutTimer)
        m_requestStepCountTimeoutTimer->onceTimerCancel();
    if (!complete)
        return;
    m_waitingForBand = false;
    progressHUDHideImmediately();
    if (m_maxTimeoutTimer)
        m_maxTimeoutTimer->onceTimerCancel();
    setNoticeText(localized("get_complete"));
    // The same day again is no one-day move, so all three pages reload from the store.
    setDateBeginningTimeStamp(m_dateBeginningTimeStamp);
    if (QZVSleepPatternViewControllerDelegate *listener = delegate())
        listener->sleepPatternViewControllerSynchronizeDeviceInfoComplete(this);
}

void QZVSleepPatternViewController::deviceManagerStateDidUpdate(BleCentral *central)
{
    if (central && central->state() == BleManagerState::PoweredOn)
        return;
    setNoticeText(localized("tip_bt_not_open"));
    m_waitingForBand = false;
    progressHUDHideImmediately();
}

void QZVSleepPatternViewController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &)
{
    setNoticeText(localized("connected"));
    timoutTimerRefresh();
}

void QZVSleepPatternViewController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    setNoticeText(localized("xlistview_header_hint_connect_fail"));
}

void QZVSleepPatternViewController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    setNoticeText(localized("disconnect_the_equipment"));
    m_waitingForBand = false;
    progressHUDHideImmediately();
}
