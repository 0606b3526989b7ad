/*
 * The main page controller keeps three day pages side by side in a paging scroll view, showing the
 * previous, shown and next days with the middle page as the one on screen. A swipe that rests on a
 * side page moves the shown day by one, re-dates the pages and recentres the scroll view without
 * animation, so the middle page always holds the shown day. The scroll content is two pages wide
 * on today, so no page after today can be reached. On the first load only the middle page is
 * filled, and the side pages follow after the first frame. The title names the day and opens a
 * lazily built calendar whose pick forces a new day. Delegates of the band manager, health store
 * and cloud sync are registered while the page is shown, and viewWillAppear decides whether the
 * pages must reload.
 */
#include "QZVMainViewController.h"

#include "QZVMainPageTableView.h"
#include "calendar/QZVMainPageCalendarView.h"
#include "calendar/QZVMainPageTitleView.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/app/Application.h"
#include "platform/ui/AfterFirstFrame.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/JsonParse.h"
#include "shell/views/DayPagerDating.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>

#include <cmath>

namespace {

// Page indices 0, 1 and 2 are the previous, shown and next days; the paging code indexes
// m_tableViews by these.
constexpr int pageCount = 3;
constexpr qint64 pageBackground = 0xF8F8F8;
const QColor accentColor(244, 116, 39);
constexpr double cloudSyncItemSide = 25;
constexpr int cloudArrowFrames = 5;
constexpr double cloudArrowCycle = 1.0;
constexpr double tabBarHeight = 49;
// The dimming cover starts this far down the screen, below the calendar panel.
constexpr double screenCoverTop = 427;
constexpr double screenCoverDim = 0.4;
constexpr double screenCoverAlpha = 0.3;
constexpr double pickedDotAlpha = 0.5;
constexpr qint64 monthDayStyle = 2; // "M-d"

} // namespace

QZVMainViewController::QZVMainViewController() = default;

// Each delegate is cleared only while it still points here, so a registration made by another
// object is left alone. The screen cover lives in the key window rather than this view tree, so it
// is deleted here.
QZVMainViewController::~QZVMainViewController()
{
    if (m_deviceManager && m_deviceManager->pedometerDelegate() == this)
        m_deviceManager->setPedometerDelegate(nullptr);
    if (m_deviceManager && m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    if (HealthKitAssistor::sharedAssistor()->delegate() == this)
        HealthKitAssistor::sharedAssistor()->setDelegate(nullptr);
    delete m_screenCoverView.data();
}

// Zero and negative values pass through unchanged, while positive times are normalised.
void QZVMainViewController::setSelectedDateBeginningTimeStamp(qint64 timeStamp)
{
    // Editors hand a record's time; the pages work with its day's local midnight.
    m_selectedDateBeginningTimeStamp = timeStamp > 0 ? LocalCalendar::dayStartAddingDays(timeStamp, 0) : timeStamp;
}

qint64 QZVMainViewController::todayStart() const
{
    return qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
}

// The order matters: the band manager is set before any page exists, and the title view must exist
// before subviewsLoad, whose first dating sets the title text.
void QZVMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

// m_didHeightFixed makes the first viewWillAppear resize the pages. The recorded user ID lets a
// later appearance notice a different user and reload.
void QZVMainViewController::localDataInitialize()
{
    QZVFileResourceManager::defaultManager()->setDelegate(this);
    m_didHeightFixed = false;
    m_currentUserID = QZVUserInfo::sharedUserInfo()->userID().toString();
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    m_bandFetch = std::make_unique<PullDownBandFetch>(this, m_deviceManager);
    HealthKitAssistor::sharedAssistor()->setDelegate(this);
}

void QZVMainViewController::navigationBarItemsLoad()
{
    m_titleView = new QZVMainPageTitleView();
    m_titleView->setDelegate(this);
    navigationItem()->setTitleView(m_titleView);

    m_shareButton = ImageCreation::initWithImageName(QStringLiteral("common_naviShareBtn"),
                                                      QStringLiteral("common_naviShareBtnH"));
    m_shareButton->addTarget(ui::TouchUpInside, [this] { shareButtonTap(); }, this);
    navigationItem()->setRightBarButtonItems(
        {new ui::BarButtonItem(m_shareButton), new ui::BarButtonItem(cloudSyncItemLoad())});

    m_sleepPatternButton = ImageCreation::initWithImageName(QStringLiteral("sleepPattern_sportIcon"));
    m_sleepPatternButton->setImage(ui::Image::named(QStringLiteral("sleepPattern_sleepIcon")), ui::ControlStateSelected);
    m_sleepPatternButton->addTarget(ui::TouchUpInside, [this] { sleepPatternButtonAction(); }, this);
    navigationItem()->setLeftBarButtonItem(new ui::BarButtonItem(m_sleepPatternButton));
}

// A 25-point item: the sync button with a still arrow image and an animated arrow image stacked
// above it. Both images ignore touches, so every tap reaches the button.
ui::View *QZVMainViewController::cloudSyncItemLoad()
{
    const QRectF bounds(0, 0, cloudSyncItemSide, cloudSyncItemSide);
    auto *container = new ui::View(bounds);
    m_cloudSyncButton = ImageCreation::initWithImageName(QStringLiteral("main_cloudSyncBtn"),
                                                          QStringLiteral("main_cloudSyncBtnH"), bounds.size());
    m_cloudSyncButton->setFrame(bounds);
    m_cloudSyncButton->addTarget(ui::TouchUpInside, [this] { cloudSyncButtonTap(); }, this);
    container->addSubview(m_cloudSyncButton);
    auto *still = new ui::ImageView(bounds);
    still->setImage(ui::Image::named(QStringLiteral("main_cloudSyncArrow1")));
    still->setUserInteractionEnabled(false);
    m_staticCloudSyncImageView = still;
    container->addSubview(still);
    m_cloudSyncImagView = new ui::ImageView(bounds);
    QList<ui::Image> frames;
    for (int i = 1; i <= cloudArrowFrames; ++i)
        frames.append(ui::Image::named(QStringLiteral("main_cloudSyncArrow%1").arg(i)));
    m_cloudSyncImagView->setAnimationImages(frames);
    m_cloudSyncImagView->setAnimationDuration(cloudArrowCycle);
    m_cloudSyncImagView->setAnimationRepeatCount(0);
    m_cloudSyncImagView->setUserInteractionEnabled(false);
    container->addSubview(m_cloudSyncImagView);
    return container;
}

void QZVMainViewController::subviewsLoad()
{
    view()->setBackgroundColor(Hex::colorWithHex(pageBackground));
    scrollViewLoad();
    navigationBarCoverViewLoad();
}

// Starts two pages wide with the offset on the middle page, as on today.
// changeScrollViewContentSize widens it to three pages for past days.
void QZVMainViewController::scrollViewLoad()
{
    const QRectF bounds = view()->bounds();
    m_scrollView = new ui::ScrollView(bounds);
    m_scrollView->setContentSize(QSizeF(2 * bounds.width(), bounds.height()));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setDelegate(this);
    m_scrollView->setContentOffset(QPointF(bounds.width(), 0));
    m_scrollView->setAutoresizingMask(ui::FlexibleHeight);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    view()->addSubview(m_scrollView);
    tableViewsLoad();
}

// Each page sits at x = i × width with its own pull-to-refresh routed to headerRereshing. The
// first shown and selected day is today.
void QZVMainViewController::tableViewsLoad()
{
    const QSizeF page = view()->bounds().size();
    for (int i = 0; i < pageCount; ++i) {
        auto *dayPage = new QZVMainPageTableView(QRectF(QPointF(i * page.width(), 0), page));
        dayPage->setBackgroundColor(Qt::transparent);
        dayPage->setDelegate(this);
        dayPage->setAutoresizingMask(ui::FlexibleHeight);
        auto *refresh = new ui::RefreshControl();
        refresh->setTitle(LocalizedString("xlistview_header_hint_normal"), ui::RefreshControl::Idle);
        refresh->setTitle(LocalizedString("xlistview_header_hint_ready"), ui::RefreshControl::Pulling);
        refresh->setTitle(LocalizedString("xlistview_header_hint_loading"), ui::RefreshControl::Refreshing);
        refresh->addTarget(ui::ValueChanged, [this] { headerRereshing(); }, this);
        dayPage->tableView()->setRefreshControl(refresh);
        m_scrollView->addSubview(dayPage);
        m_tableViews.append(dayPage);
    }
    m_selectedDateBeginningTimeStamp = todayStart();
    dateShownPageFirst(m_selectedDateBeginningTimeStamp);
}

// Disabled until the calendar opens. While enabled, a tap on the bar outside its items closes the
// calendar.
void QZVMainViewController::navigationBarCoverViewLoad()
{
    ui::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    ui::NavigationBar *bar = navigation->navigationBar();
    m_navigationBarCoverView = new ui::Control(bar->bounds());
    m_navigationBarCoverView->setBackgroundColor(Qt::transparent);
    m_navigationBarCoverView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_navigationBarCoverView->setEnabled(false);
    m_navigationBarCoverView->addTarget(ui::TouchUpInside, [this] { hideCalendarView(); }, this);
    // Beneath the bar's items, which the bar adds above it whenever it shows them: the
    // cover takes only the taps on the bar around them.
    bar->insertSubviewAtIndex(m_navigationBarCoverView, 0);
}

// If the side pages are still unloaded, a jump of more than one day only refills the middle page,
// while a one-day move loads them first so the redating can reuse the page moved onto. The stored
// day is updated after redating because DayPagerDating::redate receives the old day and the new
// one.
void QZVMainViewController::setDateBeginningTimeStamp(qint64 dayStart)
{
    const qint64 day = LocalCalendar::dayStartAddingDays(dayStart, 0);
    if (m_sidePagesPending) {
        const bool oneDayMove = day == LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, 1) ||
                                day == LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, -1);
        if (!oneDayMove) {
            dateShownPageFirst(day);
            return;
        }
        loadSidePages(); // a move of one day keeps the side page it moves onto
    }
    DayPagerDating::redate(m_tableViews, m_dateBeginningTimeStamp, day);
    layoutPages();
    m_dateBeginningTimeStamp = day;
    // Whoever moves the day, the title names the day on screen.
    changeTitleViewLabelText(day);
}

// Fills only the middle page and schedules the side pages once after the first frame. The pending
// flag keeps repeated calls from scheduling again. It does nothing unless all three pages exist.
void QZVMainViewController::dateShownPageFirst(qint64 day)
{
    if (m_tableViews.size() != pageCount)
        return;
    m_tableViews[1]->setDateTimeStamp(day);
    layoutPages();
    m_dateBeginningTimeStamp = day;
    changeTitleViewLabelText(day);
    if (m_sidePagesPending)
        return;
    m_sidePagesPending = true;
    ui::AfterFirstFrame::run(this, [this] { loadSidePages(); });
}

// The side days are taken from the shown day when this runs, so a move made before the first frame
// is honoured. Clearing the flag makes a second call, from setDateBeginningTimeStamp or the
// scheduled run, do nothing.
void QZVMainViewController::loadSidePages()
{
    if (!m_sidePagesPending)
        return;
    m_sidePagesPending = false;
    m_tableViews[0]->setDateTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, -1));
    m_tableViews[2]->setDateTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, 1));
}

// Zeroing the stored day makes the move count as a change even onto the same day. With a pending
// side load, a day of 0 is never one day away, so only the middle page is refilled.
void QZVMainViewController::forceDateBeginningTimeStamp(qint64 dayStart)
{
    m_dateBeginningTimeStamp = 0;
    setDateBeginningTimeStamp(dayStart);
}

// Puts page i back at i × width and snaps to the middle page without animation, so after a swipe
// the middle page, now re-dated, is on screen.
void QZVMainViewController::layoutPages()
{
    if (!m_scrollView)
        return;
    const double width = m_scrollView->bounds().width();
    for (int i = 0; i < m_tableViews.size(); ++i) {
        QRectF frame = m_tableViews[i]->frame();
        frame.moveTopLeft(QPointF(i * width, 0));
        m_tableViews[i]->setFrame(frame);
    }
    m_scrollView->setContentOffset(QPointF(width, 0), false);
}

// With a width of 375, today gives 750 points of content and a past day 1125.
void QZVMainViewController::changeScrollViewContentSize()
{
    const double width = m_scrollView->bounds().width();
    const int pages = m_dateBeginningTimeStamp == todayStart() ? pageCount - 1 : pageCount;
    m_scrollView->setContentSize(QSizeF(pages * width, view()->bounds().height()));
}

// Today shows the localized "today"; any other day shows its date in the month-day style.
void QZVMainViewController::changeTitleViewLabelText(qint64 dayStart)
{
    if (!m_titleView)
        return;
    m_titleView->setTitleText(
        dayStart == todayStart() ? LocalizedString("today")
                                 : BOTimeStampAssistor::getTimeStringWithTimeStamp(double(dayStart), monthDayStyle, 0));
}

void QZVMainViewController::scrollViewDidEndDecelerating(ui::ScrollView *scrollView)
{
    if (scrollView == m_scrollView)
        stepToRestingPage(scrollView);
}

void QZVMainViewController::scrollViewDidEndDragging(ui::ScrollView *scrollView, bool decelerate)
{
    // A drag longer than a page stops on the side page without decelerating.
    if (scrollView == m_scrollView && !decelerate)
        stepToRestingPage(scrollView);
}

// The resting page is floor((x − w/2) / w) + 1. With w = 375, x = 0 gives 0 and moves back a day,
// x = 375 gives 1 and stays, and x = 750 gives 2 and moves forward. Any index other than 0 and 1
// also moves forward.
void QZVMainViewController::stepToRestingPage(ui::ScrollView *scrollView)
{
    const double width = scrollView->frame().width();
    if (width <= 0)
        return;
    const qint64 index = qint64(std::floor((scrollView->contentOffset().x() - width / 2) / width)) + 1;
    if (index == 1)
        return;
    setDateBeginningTimeStamp(LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, index == 0 ? -1 : 1));
    changeScrollViewContentSize();
}

// Built on first use: the hidden panel, the green dot for the pick animation, and once, the
// dimming cover in the key window at cover level, which closes the calendar when tapped.
QZVMainPageCalendarView *QZVMainViewController::calendarView()
{
    if (m_calendarView)
        return m_calendarView;
    const QSizeF screen = ui::Window::screenBounds().size();
    m_calendarView = new QZVMainPageCalendarView();
    m_calendarView->setBackgroundColor(Qt::transparent);
    m_calendarView->setDelegate(this);
    m_calendarView->setHidden(true);
    view()->addSubview(m_calendarView);
    m_coverImgV = new ui::ImageView(QRectF());
    m_coverImgV->setImage(ui::Image::named(QStringLiteral("calendar_greenDot")));
    m_coverImgV->setFrame(QRectF(QPointF(0, 0), m_coverImgV->image().size()));
    m_coverImgV->setHidden(true);
    view()->addSubview(m_coverImgV);
    if (!m_screenCoverView) {
        m_screenCoverView = new ui::View(QRectF(0, screenCoverTop, screen.width(), screen.height()));
        QColor dim(Qt::black);
        dim.setAlphaF(screenCoverDim);
        m_screenCoverView->setBackgroundColor(dim);
        m_screenCoverView->setAlpha(screenCoverAlpha);
        m_screenCoverView->setHidden(true);
        m_screenCoverView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { hideCalendarView(); }));
        if (ui::Window *window = ui::Window::keyWindow())
            window->addSubview(m_screenCoverView, ui::Window::Level::Cover);
    }
    return m_calendarView;
}

bool QZVMainViewController::isCalendarShown() const
{
    return m_calendarView && !m_calendarView->hidden();
}

// The weekday of the month's first day minus one, so a first day with weekday 4 gives 3. It falls
// back to 0 if either date conversion fails.
qint64 QZVMainViewController::firstWeekdayInThisMonth(qint64 timeStamp)
{
    const std::optional<LocalDateTime> day = LocalCalendar::fields(timeStamp);
    if (!day)
        return 0;
    const std::optional<LocalDateTime> first = LocalCalendar::fields(LocalCalendar::midnight(day->year, day->month, 1));
    return first ? first->weekday - 1 : 0;
}

// The selected grid index is the day of the month plus the first day's offset minus one: day 10 in
// a month whose offset is 3 gives 12.
void QZVMainViewController::loadCalendarView()
{
    QZVMainPageCalendarView *panel = calendarView();
    if (m_navigationBarCoverView) {
        m_navigationBarCoverView->setFrame(m_navigationBarCoverView->superview()->bounds()); // the bar's size is known now
        m_navigationBarCoverView->setEnabled(true);
    }
    if (m_screenCoverView)
        m_screenCoverView->setHidden(false);
    panel->setHidden(false);
    view()->bringSubviewToFront(panel);
    const std::optional<LocalDateTime> shown = LocalCalendar::fields(m_dateBeginningTimeStamp);
    m_selectedIndex = (shown ? shown->day : 1) + firstWeekdayInThisMonth(m_dateBeginningTimeStamp) - 1;
    panel->setSelectedDate(double(m_dateBeginningTimeStamp));
    panel->setSelectedIndex(m_selectedIndex);
    panel->moveToDate(double(m_dateBeginningTimeStamp));
}

// Each part is guarded, so this is safe to call before the calendar, cover or title exist and may
// be called repeatedly.
void QZVMainViewController::hideCalendarView()
{
    if (m_navigationBarCoverView)
        m_navigationBarCoverView->setEnabled(false);
    if (m_calendarView)
        m_calendarView->setHidden(true);
    if (m_titleView)
        m_titleView->setIsArrowDownToward(true);
    if (m_screenCoverView)
        m_screenCoverView->setHidden(true);
}

// Sets the calendar to the shown month at today's day of the month, then closes it.
void QZVMainViewController::reloadCalenderView()
{
    // Today's day of the month in the shown month; a short month carries it into the next.
    const std::optional<LocalDateTime> shown = LocalCalendar::fields(m_dateBeginningTimeStamp);
    const std::optional<LocalDateTime> today = LocalCalendar::fields(todayStart());
    if (shown && today) {
        LocalDateTime selected = *shown;
        selected.day = today->day;
        selected.hour = selected.minute = selected.second = 0;
        calendarView()->setDate(double(LocalCalendar::timeStamp(selected)));
    }
    hideCalendarView();
}

// The calendar's way back to today: the page is forced to today, which also becomes the selected
// day used by later forced reloads.
void QZVMainViewController::setTitleViewArrow(QZVMainPageCalendarView *)
{
    hideCalendarView();
    forceDateBeginningTimeStamp(todayStart());
    changeScrollViewContentSize();
    m_selectedDateBeginningTimeStamp = m_dateBeginningTimeStamp;
}

void QZVMainViewController::setTitleViewLabelText(QZVMainPageCalendarView *)
{
    changeTitleViewLabelText(m_dateBeginningTimeStamp);
    changeScrollViewContentSize();
}

// The dot starts at the tapped point, converted from calendar to page coordinates, and grows until
// its width is twice the page height, so a 10-point dot on a 600-point page scales by 120. The
// completion closes the calendar only if the dot still exists.
void QZVMainViewController::coverClearImgVScaleWithCenter(const QPointF &center, bool withHiden)
{
    if (withHiden || !m_coverImgV) {
        hideCalendarView();
        return;
    }
    const QPointF inView = m_calendarView->convertPointToView(center, view());
    m_coverImgV->setTransform(ui::Transform::identity());
    m_coverImgV->setAlpha(1);
    m_coverImgV->setHidden(false);
    m_coverImgV->setCenter(inView);
    const double dotWidth = m_coverImgV->bounds().width();
    const double scale = dotWidth > 0 ? view()->bounds().height() / dotWidth * 2 : 1;
    view()->bringSubviewToFront(m_coverImgV);
    QPointer<ui::ImageView> dot = m_coverImgV;
    ui::Animation::animate(
        pickAnimationDuration,
        [dot, scale] {
            dot->setTransform(ui::Transform::makeScale(scale, scale));
            dot->setAlpha(pickedDotAlpha);
        },
        [this, dot](bool) {
            if (!dot)
                return;
            dot->setHidden(true);
            hideCalendarView();
        });
}

// picked is the first of withDate's month plus withDay − 1 days, which is day withDay of that
// month. The page is forced only for a different day, while the title is always refreshed.
void QZVMainViewController::dateBlockSelectedIndex(qint64 index, double withDate, qint64 withDay)
{
    m_selectedIndex = index;
    const std::optional<LocalDateTime> month = LocalCalendar::fields(qint64(withDate));
    if (!month)
        return;
    const qint64 picked = LocalCalendar::midnight(month->year, month->month, 1, int(withDay - 1));
    if (picked != m_dateBeginningTimeStamp) {
        forceDateBeginningTimeStamp(picked);
        changeScrollViewContentSize();
    }
    changeTitleViewLabelText(picked);
}

// Registers again the band delegates that viewWillDisappear dropped, and reloads every page if
// another user has logged in.
void QZVMainViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    timoutTimerRefresh();
    setNavigationBarTintColor(accentColor);
    m_deviceManager->setPedometerDelegate(this);
    m_deviceManager->setConnectDelegate(this);
    QZVFileResourceManager::defaultManager()->setLogoutTimerDelegate(this);
    QZVFileResourceManager::defaultManager()->setLoginTimerDelegate(this);
    QZVDataCenter::defaultCenter()->setCloudSyncTimerDelegate(this);

    const QString userID = QZVUserInfo::sharedUserInfo()->userID().toString();
    if (m_currentUserID != userID) {
        m_currentUserID = userID;
        for (QZVMainPageTableView *page : std::as_const(m_tableViews))
            page->reloadData();
    }
    // Done once: the pages are made taller than the view by the tab bar height, 49 points.
    if (!m_didHeightFixed) {
        m_didHeightFixed = true;
        const double height = view()->bounds().height();
        m_scrollView->setFrame(QRectF(m_scrollView->frame().topLeft(), QSizeF(m_scrollView->frame().width(), height)));
        for (QZVMainPageTableView *page : std::as_const(m_tableViews))
            page->setFrame(QRectF(page->frame().topLeft(), QSizeF(page->frame().width(), height + tabBarHeight)));
        m_scrollView->setContentSize(QSizeF(2 * m_scrollView->bounds().width(), height));
    }
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    const bool loggedOut = QZVUserInfo::sharedUserInfo()->userLogStyle() == QZVUserLogStyleLoggedOut;
    // A sync from the sleep pattern screen, a logged-out user or the data center's flag forces the
    // pages back to the selected day and clears both flags.
    if (m_isReloadData || loggedOut || center->isMainViewNeedRefresh()) {
        forceDateBeginningTimeStamp(m_selectedDateBeginningTimeStamp);
        m_isReloadData = false;
        center->setIsMainViewNeedRefresh(false);
    } else if (m_todayWhenShown != 0 && m_todayWhenShown != todayStart()) {
        // Midnight passed while another screen was on top.
        significantTimeChangeNotification();
    }
    // Runs on every appearance and sets the scroll width from the possibly new day. It then
    // records today and connects the time-change signal once per showing.
    changeTitleViewLabelText(m_dateBeginningTimeStamp);
    changeScrollViewContentSize();
    m_todayWhenShown = todayStart();
    if (!m_timeChangeConnection)
        m_timeChangeConnection = connect(Application::sharedApplication(), &Application::significantTimeChange, this,
                                         &QZVMainViewController::significantTimeChangeNotification);
}

// The calendar is rebuilt now only if it already exists; otherwise its build is deferred as the
// comment below says.
void QZVMainViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    m_shareButton->setEnabled(true);
    m_cloudSyncButton->setEnabled(true);
    if (m_calendarView) {
        reloadCalenderView();
    } else {
        // The calendar is hidden until the title is tapped: it is built after the page's
        // first frame (unless a tap has built it by then).
        ui::AfterFirstFrame::run(this, [this] {
            if (!m_calendarView)
                reloadCalenderView();
        });
    }
    HealthKitAssistor *health = HealthKitAssistor::sharedAssistor();
    if (!health->isAuthorizationStatusNotDetermined())
        health->requestAuthorization();
}

// Drops the band delegates only if they still point here, and disconnects the time-change signal
// so no day change is handled while hidden.
void QZVMainViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    m_shareButton->setEnabled(false);
    m_cloudSyncButton->setEnabled(false);
    if (m_deviceManager->pedometerDelegate() == this)
        m_deviceManager->setPedometerDelegate(nullptr);
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    disconnect(m_timeChangeConnection);
    m_timeChangeConnection = {};
}

// A page left on Monday when the day turns to Tuesday satisfies Monday + 1 = today and is forced
// to the selected day. A page on any earlier day stays where it is.
void QZVMainViewController::significantTimeChangeNotification()
{
    m_todayWhenShown = todayStart();
    // Only a page left on the day that has just ended moves on.
    if (LocalCalendar::dayStartAddingDays(m_dateBeginningTimeStamp, 1) != m_todayWhenShown)
        return;
    forceDateBeginningTimeStamp(m_selectedDateBeginningTimeStamp);
    changeScrollViewContentSize();
}

// If there is no navigation controller, the new screen is deleted rather than left without an
// owner.
void QZVMainViewController::pushScreen(ui::ViewController *screen)
{
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

// Record types 1, 2, 3 and 5 open the weight, sport, feeling and GPS screens; any other type does
// nothing.
void QZVMainViewController::selectedCell(const QZVMainPageRecordedInfo &record)
{
    switch (record.infoType) {
    case 1: pushScreen(ShellScreens::createRecordEditor(ShellScreens::Slot::WeightEditor, &record)); break;
    case 2:
        if (record.sportType != 0) // a band step segment opens nothing
            pushScreen(ShellScreens::createRecordEditor(ShellScreens::Slot::SportEditor, &record));
        break;
    case 3: pushScreen(ShellScreens::createRecordEditor(ShellScreens::Slot::FeelingEditor, &record)); break;
    case 5: openGPSRecord(navigationController(), record); break;
    default: break;
    }
}

// True only for JSON whose top-level object holds a non-empty "points" list. Unparsable text gives
// false.
bool QZVMainViewController::isNeedDownloadGPSInfo(const QString &trackText)
{
    const QVariant track = JsonParse::objectFromJsonString(trackText);
    return !track.toMap().value(QStringLiteral("points")).toList().isEmpty();
}

// The record is reloaded by its key, and nothing opens if it is gone. When its imgCloud text has
// no points, a download is started with its feeling and infoKey before the display screen is made
// from the stored record.
ui::ViewController *QZVMainViewController::gpsRecordScreen(const QString &infoKey)
{
    const std::optional<QZVMainPageRecordedInfo> stored = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey);
    if (!stored) {
        qWarning("GPS record %s is no longer stored; nothing opens", qPrintable(infoKey));
        return nullptr;
    }
    if (!isNeedDownloadGPSInfo(stored->imgCloud))
        QZVFileResourceManager::defaultManager()->downloadGPSInfo(stored->feeling, stored->infoKey);
    return ShellScreens::createGPSSportDisplay(*stored);
}

void QZVMainViewController::openGPSRecord(ui::NavigationController *navigation, const QZVMainPageRecordedInfo &record)
{
    ui::ViewController *screen = gpsRecordScreen(record.infoKey);
    if (!screen)
        return;
    if (navigation)
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void QZVMainViewController::shareButtonTap()
{
    hideCalendarView();
    pushScreen(ShellScreens::createDayShareCard(m_dateBeginningTimeStamp));
}

// Each tap toggles the button, and only the tap that selects it opens the sleep pattern screen,
// with the bottom bar when the navigation controller supports that.
void QZVMainViewController::sleepPatternButtonAction()
{
    m_sleepPatternButton->setSelected(!m_sleepPatternButton->selected());
    if (!m_sleepPatternButton->selected())
        return;
    if (m_screenCoverView)
        m_screenCoverView->setHidden(true);
    ui::ViewController *sleep = ShellScreens::createSleepPattern(this, m_dateBeginningTimeStamp);
    if (auto *navigation = qobject_cast<BaseNavigationController *>(navigationController()))
        navigation->pushViewControllerWithBottomBar(sleep, false);
    else
        pushScreen(sleep);
}

// Returning from the sleep pattern screen unselects the button and moves the page to the day that
// screen last showed, if it differs.
void QZVMainViewController::sleepPatternViewControllerElementChange(ui::ViewController *, qint64 dateBeginning)
{
    m_sleepPatternButton->setSelected(false);
    const qint64 day = LocalCalendar::dayStartAddingDays(dateBeginning, 0);
    if (day != m_dateBeginningTimeStamp) {
        setDateBeginningTimeStamp(day);
        changeScrollViewContentSize();
    }
}

// Only sets a flag; the next viewWillAppear forces the pages to reload.
void QZVMainViewController::sleepPatternViewControllerSynchronizeDeviceInfoComplete(ui::ViewController *)
{
    m_isReloadData = true;
}
