/*
 * Runs the sleep screen's day pager. viewDidLoad takes the shared device manager, builds the fetch
 * helper, the back button, a paging scroll view and three QZVMainSleepTableView pages, then dates
 * them from the main page's day. setDateBeginningTimeStamp is the path every move takes, whether
 * from a swipe, a header arrow or a finished fetch: it redates the pages, retitles the screen and
 * recentres on the middle page. The device manager's pedometer and connect delegates point here
 * only between viewWillAppear and viewWillDisappear, and their events go to PullDownBandFetch.
 * viewWillAppear needs the manager and helper that viewDidLoad sets.
 */
#include "QZVSleepPatternViewController.h"

#include "QZVMainSleepTableView.h"
#include "SleepNightParser.h"

#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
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
#include "store/helpers/BOTimeStampAssistor.h"
#include "shell/views/DayPagerDating.h"
#include "store/helpers/LocalCalendar.h"

#include <QDebug>

namespace {

constexpr qint64 sleepAccent = 0x41366F;
constexpr qint64 sleepPatternPageBackground = 0xF4F3F3;
// Both bar heights are subtracted from the screen height to size the pager.
constexpr double tabBarHeight = 49;
constexpr double navigationBarHeight = 64;
// The three pages are the day before, the day shown and the day after; the middle one, at an
// offset of one page width, is the one in view.
constexpr int pageCount = 3;
constexpr qint64 monthDayStyle = 2; // "M-d"

} // namespace

// A delegate that is also a QObject is watched through a QPointer so delegate() can notice its
// destruction; any other delegate is kept as a plain pointer.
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
    // These are the same checks as in viewWillDisappear; the null test covers a controller whose
    // view never loaded, so no manager was taken.
    if (m_deviceManager && m_deviceManager->pedometerDelegate() == this)
        m_deviceManager->setPedometerDelegate(nullptr);
    if (m_deviceManager && m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
}

QZVSleepPatternViewControllerDelegate *QZVSleepPatternViewController::delegate() const
{
    // This is null once a watched QObject delegate is destroyed; an untracked delegate is returned
    // as stored.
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
    m_bandFetch = std::make_unique<PullDownBandFetch>(this, m_deviceManager);
}

void QZVSleepPatternViewController::navigationBarItemsLoad()
{
    setNavigationBarTintColor(Hex::colorWithHex(sleepAccent));
    const ui::Image icon = ui::Image::named(QStringLiteral("sleepPattern_sleepIcon"));
    // The button is sized to the sleep icon, and the sport icon shows in its selected state.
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
    // For example, on a 375-point-wide screen the content is 1125 points wide, and the offset of
    // 375 shows the middle page.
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
        // Page i sits at i page widths, so pages 0, 1 and 2 hold the previous, shown and next day.
        auto *dayPage = new QZVMainSleepTableView(QRectF(QPointF(i * page.width(), 0), page));
        dayPage->setDelegate(this);
        dayPage->setBackgroundColor(Hex::colorWithHex(sleepPatternPageBackground));
        auto *refresh = new ui::RefreshControl();
        refresh->setTitle(LocalizedString("xlistview_header_hint_normal"), ui::RefreshControl::Idle);
        refresh->setTitle(LocalizedString("xlistview_header_hint_ready"), ui::RefreshControl::Pulling);
        refresh->setTitle(LocalizedString("xlistview_header_hint_loading"), ui::RefreshControl::Refreshing);
        // Every page's refresh control triggers the same fetch.
        refresh->addTarget(ui::ValueChanged, [this] { tableviewHeaderRereshing(); }, this);
        dayPage->tableView()->setRefreshControl(refresh);
        m_scrollView->addSubview(dayPage);
        m_tableViews.append(dayPage);
    }
    // This dates all three pages once they exist; m_scrollView is set by now, so the pages are
    // laid out too.
    setDateBeginningTimeStamp(m_dateBeginningMainPage);
}

void QZVSleepPatternViewController::setDateBeginningTimeStamp(qint64 dateBeginning)
{
    // Adding zero days normalises any time stamp to the start of its local day, so callers may
    // pass any moment of a day.
    const qint64 day = LocalCalendar::dayStartAddingDays(dateBeginning, 0);
    // The pages get both the old and the new day; m_dateBeginningTimeStamp is updated only
    // afterwards.
    DayPagerDating::redate(m_tableViews, m_dateBeginningTimeStamp, day);
    m_dateBeginningTimeStamp = day;
    const bool isToday = day == qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    setTitleText(isToday ? LocalizedString("today")
                         : BOTimeStampAssistor::getTimeStringWithTimeStamp(double(day), monthDayStyle, 0));
    // Before viewDidLoad there is no scroll view, so the day is only stored, and tableViewsLoad
    // applies it later.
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
    // Recentring after every redate brings the middle page, now showing the new day, back into
    // view, so the user can again swipe one page either way.
    m_scrollView->setContentOffset(QPointF(page.width(), 0));
}

void QZVSleepPatternViewController::scrollViewDidEndDecelerating(ui::ScrollView *scrollView)
{
    const double width = scrollView->bounds().width();
    // A zero width would divide by zero below.
    if (width <= 0)
        return;
    // The page index is truncated: with a 375-point width, an offset of 0 gives 0 (previous day),
    // 375 gives 1 (no move) and 750 gives 2 (next day).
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
    else if (titleText() != LocalizedString("today"))
        setDateBeginningTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, 1));
}

void QZVSleepPatternViewController::tableViewCellDidSelectRowAtIndexPath(const ui::IndexPath &,
                                                                         const QZVMainPageRecordedInfo &recordInfo,
                                                                         const QStringList &barChartViewInfoArr)
{
    auto *monitor = new QZVSleepMonitorViewController;
    monitor->setRecordInfo(&recordInfo);
    monitor->setBarChartViewArr(barChartViewInfoArr);
    // Without a navigation controller nothing takes the new monitor, so it is deleted here.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(monitor, true);
    else
        delete monitor;
}

void QZVSleepPatternViewController::sleepPatternBackButtonAction()
{
    // The delegate learns the day shown before the pop, which runs without animation.
    if (QZVSleepPatternViewControllerDelegate *listener = delegate())
        listener->sleepPatternViewControllerElementChange(this, m_dateBeginningTimeStamp);
    if (ui::NavigationController *navigation = navigationController())
        navigation->popViewController(false);
}

void QZVSleepPatternViewController::popBackEventWillHappen()
{
    // A back gesture takes the same path, so the main page is told the day either way.
    sleepPatternBackButtonAction();
}

void QZVSleepPatternViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setNavigationBarTintColor(Hex::colorWithHex(sleepAccent));
    // Both delegates are registered on each appearance because viewWillDisappear clears them.
    m_deviceManager->setPedometerDelegate(this);
    m_deviceManager->setConnectDelegate(this);
    m_bandFetch->timoutTimerRefresh();
}

void QZVSleepPatternViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Each delegate is cleared only while it still points here, so a screen that registered itself
    // since keeps its hooks.
    if (m_deviceManager->pedometerDelegate() == this)
        m_deviceManager->setPedometerDelegate(nullptr);
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    // A wait ends with the screen: no time-out of it fires over another screen.
    m_bandFetch->cancelWait();
}

void QZVSleepPatternViewController::tableviewHeaderRereshing()
{
    // The animation ends on every page, not only the pulled one, before the request goes out.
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
    // This asks the band for its step records through the fetch helper, which also receives the
    // connection events forwarded below.
    m_bandFetch->headerRefreshEvent({BLECommandFetchSteps});
}

void QZVSleepPatternViewController::deviceManagerRequireStepInfoComplete(bool complete)
{
    // The helper decides whether this completion ends a fetch; if it does not, nothing reloads and
    // the delegate is not told.
    if (!m_bandFetch->deviceManagerRequireStepInfoComplete(complete))
        return;
    // The same day again is no one-day move, so all three pages reload from the store.
    setDateBeginningTimeStamp(m_dateBeginningTimeStamp);
    // The delegate is told only after the pages have reloaded.
    if (QZVSleepPatternViewControllerDelegate *listener = delegate())
        listener->sleepPatternViewControllerSynchronizeDeviceInfoComplete(this);
}

void QZVSleepPatternViewController::deviceManagerStateDidUpdate(BleCentral *central)
{
    m_bandFetch->deviceManagerStateDidUpdate(central);
}

// Connection events go to the fetch helper, and the device info is dropped.
void QZVSleepPatternViewController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &)
{
    m_bandFetch->deviceManagerConnectDeviceSucceed();
}

void QZVSleepPatternViewController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    m_bandFetch->deviceManagerConnectDeviceFailed();
}

void QZVSleepPatternViewController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    m_bandFetch->deviceManagerDidDisconnectDevice();
}
