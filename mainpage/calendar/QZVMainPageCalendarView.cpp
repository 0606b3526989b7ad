/*
 * The month calendar view stacks a title bar with month arrows, a weekday bar, a horizontally
 * paged strip of three month pages and a today strip. The three pages hold the previous, current
 * and next month. Dating recycles them so that the middle page is always the shown month and the
 * scroll offset rests on it. A swipe that settles on a side page, an arrow, or a tap on either
 * half of the top bars steps the month along the same path. Day taps relayed by a page update the
 * kept selection on every page and go on to the view's own delegate.
 */
#include "QZVMainPageCalendarView.h"

#include "QZVMainPageCalendar.h"
#include "QZVMainPageCalendarDateBlock.h"
#include "QZVMainPageCalendarViewDelegate.h"
#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QDateTime>
#include <QDebug>
#include <QStringList>

namespace {

constexpr qint64 barColor = 0xF4F4F4;
constexpr qint64 barTextColor = 0x545B61;
constexpr qint64 pagingAreaColor = 0xFCFCFC;
constexpr double titleBarHeight = 21;
constexpr double titleLabelWidth = 100;
constexpr double titleFontSize = 14;
constexpr double arrowWidth = 42;
constexpr double weekDayBarTop = 21;
constexpr double weekDayBarHeight = 22;
constexpr double weekDayFontSize = 13;
constexpr double tapZoneHeight = 43; // both top bars
constexpr double pagingAreaTop = 43;
constexpr double pageHeight = 288;
constexpr double blockHeight = 48;
constexpr double todayStripTop = 331;
constexpr double todayStripHeight = 32;
constexpr double todayButtonWidth = 51;
constexpr double todayButtonHeight = 22;
constexpr double todayButtonRightInset = 9;
constexpr int mainPageCalendarViewPageCount = 3;

// The application frame of the phone: the screen below the status bar.
QSizeF applicationFrameSize()
{
    const QRectF screen = ui::Window::screenBounds();
    return QSizeF(screen.width(), screen.height() - ui::NavigationBar::statusBarHeight);
}

QString dateText(double date)
{
    // Debug text only: the moment in UTC, to the whole second.
    return QDateTime::fromSecsSinceEpoch(qint64(date), Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
}

} // namespace

QZVMainPageCalendarView::QZVMainPageCalendarView()
    : ui::View(QRectF(QPointF(0, 0), applicationFrameSize()))
{
    setBackgroundColor(QColor());
    // The bars are added before the scroll view; the tap zones are raised over both bars.
    weekDayTitleBarLoad();
    TitleYearAndMonthLabelLoad();
    loadTodayButtonBelow();

    const double width = bounds().width();
    // The scroll view is one page wide and pages one month at a time; its content grows to three
    // pages once they are built.
    m_scrollView = new ui::ScrollView(QRectF(0, pagingAreaTop, width, pageHeight));
    m_scrollView->setContentSize(QSizeF(width, pageHeight));
    m_scrollView->setBackgroundColor(Hex::colorWithHex(pagingAreaColor));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setScrollEnabled(true);
    // With bouncing off, the offset stays within the three pages.
    m_scrollView->setBounces(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    addSubview(m_scrollView);

    // No pages exist yet, so this only stores the moment through setDate's early return;
    // createMyCalendarWithDate then builds the pages.
    setDate(BOTimeStampAssistor::getCurrentTime());
    createMyCalendarWithDate(m_date);
}

QZVMainPageCalendarView::~QZVMainPageCalendarView()
{
    // Detaching as the scroll view's delegate keeps later scroll callbacks from reaching this view
    // while it is destroyed.
    m_scrollView->setDelegate(nullptr);
}

void QZVMainPageCalendarView::weekDayTitleBarLoad()
{
    const double width = bounds().width();
    auto *bar = new ui::View(QRectF(0, weekDayBarTop, width, weekDayBarHeight));
    bar->setBackgroundColor(Hex::colorWithHex(barColor));
    // Keys run Sunday first to match the grid's columns.
    const QStringList keys{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                           QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                           QStringLiteral("Saturday")};
    // Each weekday label is a seventh of the width, the same as a block's width on the pages.
    const double labelWidth = width / keys.size();
    for (int i = 0; i < keys.size(); ++i) {
        auto *label = new ui::Label(QRectF(i * labelWidth, 0, labelWidth, weekDayBarHeight));
        label->setText(LocalizedString(keys.at(i)));
        label->setFont(ui::Font::fontWithName(QString::fromLatin1(AppFonts::arialFamily), weekDayFontSize));
        label->setTextColor(Hex::colorWithHex(barTextColor));
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setBackgroundColor(QColor());
        bar->addSubview(label);
    }
    addSubview(bar);
}

void QZVMainPageCalendarView::TitleYearAndMonthLabelLoad()
{
    const double width = bounds().width();
    auto *bar = new ui::View(QRectF(0, 0, width, titleBarHeight));
    bar->setBackgroundColor(Hex::colorWithHex(barColor));
    addSubview(bar);

    // The title label is centred; the arrows sit right against its left and right edges.
    m_titleDateLabel = new ui::Label(QRectF((width - titleLabelWidth) / 2, 0, titleLabelWidth, titleBarHeight));
    m_titleDateLabel->setFont(ui::Font::systemFont(titleFontSize));
    m_titleDateLabel->setTextColor(Hex::colorWithHex(barTextColor));
    m_titleDateLabel->setTextAlignment(ui::TextAlignment::Center);
    m_titleDateLabel->setBackgroundColor(QColor());
    bar->addSubview(m_titleDateLabel);

    const QRectF label = m_titleDateLabel->frame();
    auto *left = new ui::Button(QRectF(label.left() - arrowWidth, 0, arrowWidth, titleBarHeight));
    left->setImage(ui::Image::named(QStringLiteral("calendar_grayArrowLeft")));
    left->addTarget(ui::TouchUpInside, [this] { setLastMonthDate(); });
    bar->addSubview(left);
    auto *right = new ui::Button(QRectF(label.right(), 0, arrowWidth, titleBarHeight));
    right->setImage(ui::Image::named(QStringLiteral("calendar_grayArrowRight")));
    right->addTarget(ui::TouchUpInside, [this] { setNextMonthDate(); });
    bar->addSubview(right);

    // Each half of both top bars steps the month; the zones lie over the arrows too.
    auto *leftZone = new ui::Control(QRectF(0, 0, width / 2, tapZoneHeight));
    leftZone->addTarget(ui::TouchUpInside, [this] { setLastMonthDate(); });
    addSubview(leftZone);
    bringSubviewToFront(leftZone);
    auto *rightZone = new ui::Control(QRectF(width / 2, 0, width / 2, tapZoneHeight));
    rightZone->addTarget(ui::TouchUpInside, [this] { setNextMonthDate(); });
    addSubview(rightZone);
    bringSubviewToFront(rightZone);
}

void QZVMainPageCalendarView::loadTodayButtonBelow()
{
    const double width = bounds().width();
    auto *strip = new ui::View(QRectF(0, todayStripTop, width, todayStripHeight));
    strip->setBackgroundColor(Hex::colorWithHex(barColor));
    // A tap anywhere on the strip acts like the today button.
    strip->addGestureRecognizer(new ui::TapGestureRecognizer([this] { todayButtonAction(); }));
    addSubview(strip);

    m_todayButton = new ui::Button(QRectF(width - todayButtonRightInset - todayButtonWidth,
                                          (todayStripHeight - todayButtonHeight) / 2, todayButtonWidth,
                                          todayButtonHeight));
    m_todayButton->setBackgroundImage(ui::Image::named(QStringLiteral("Calendar_belowTodayButton")));
    m_todayButton->setTitle(LocalizedString(QStringLiteral("today")));
    m_todayButton->addTarget(ui::TouchUpInside, [this] { todayButtonAction(); });
    strip->addSubview(m_todayButton);
}

void QZVMainPageCalendarView::createMyCalendarWithDate(double date)
{
    showTitleOfDate(date);
    const double width = bounds().width();
    // Blocks are a seventh of the view's width and 48 points high, so six rows exactly fill the
    // 288-point page.
    const QSizeF blockSize(width / 7, blockHeight);
    // Pages are laid out left to right as the previous, current and next month.
    const double pageDates[mainPageCalendarViewPageCount] = {lastMonth(date), date, nextMonth(date)};
    for (int i = 0; i < mainPageCalendarViewPageCount; ++i) {
        auto *page = new QZVMainPageCalendar(pageDates[i], QRectF(i * width, 0, width, pageHeight), blockSize);
        page->setDelegate(this);
        // The selection is handed over after this first dating, so it first shows at the next one.
        page->setDate(pageDates[i]);
        page->setSelectedDate(m_selectedDate);
        page->setSelectedIndex(m_selectedIndex);
        m_calendarViewsArr.append(page);
        m_scrollView->addSubview(page);
    }
    m_scrollView->setContentSize(QSizeF(mainPageCalendarViewPageCount * width, pageHeight));
    // An offset of one page width shows the middle page.
    m_scrollView->setContentOffset(QPointF(width, 0));
}

void QZVMainPageCalendarView::setDate(double date)
{
    m_date = date;
    // Before the pages exist, only the moment is stored.
    if (m_calendarViewsArr.isEmpty())
        return;
    const double previous = lastMonth(date);
    const double next = nextMonth(date);
    QZVMainPageCalendar *first = m_calendarViewsArr.at(0);
    QZVMainPageCalendar *second = m_calendarViewsArr.at(1);
    QZVMainPageCalendar *third = m_calendarViewsArr.at(2);
    qDebug("%s/n%s", qPrintable(dateText(first->date())), qPrintable(dateText(date)));
    // A step onto a side page moves that page into the middle unchanged, so the content
    // does not jump, and re-dates the page that left the view on the other side.
    if (MonthCalendar::isSameMonth(date, first->date())) {
        // Example: showing June with pages [May, June, July], stepping back to May finds May in
        // the first page; July's page becomes April and the order becomes [April, May, June].
        third->setDate(previous);
        first->setDate(date);
        m_calendarViewsArr = {third, first, second};
    } else if (MonthCalendar::isSameMonth(date, third->date())) {
        // Example: from [May, June, July], stepping on to July re-dates May's page as August and
        // the order becomes [June, July, August].
        first->setDate(next);
        third->setDate(date);
        m_calendarViewsArr = {second, third, first};
    } else {
        qDebug("日历。。更新调用");
        // A jump of more than one month, or a date in the shown month, re-dates all three pages
        // where they stand.
        first->setDate(previous);
        second->setDate(date);
        third->setDate(next);
    }
    // Frames follow the new list order and the offset returns to the middle page.
    layoutPagesAndShowTitle();
    qDebug("日历。。更新调用结束");
}

void QZVMainPageCalendarView::moveToDate(double date)
{
    // Unlike setDate, this pushes the kept selection to every page first, so the re-dating shows
    // it, and it always re-dates all three pages in place.
    m_date = date;
    for (QZVMainPageCalendar *page : std::as_const(m_calendarViewsArr)) {
        page->setSelectedDate(m_selectedDate);
        page->setSelectedIndex(m_selectedIndex);
    }
    m_calendarViewsArr.at(0)->setDate(lastMonth(date));
    m_calendarViewsArr.at(1)->setDate(date);
    m_calendarViewsArr.at(2)->setDate(nextMonth(date));
    layoutPagesAndShowTitle();
}

void QZVMainPageCalendarView::layoutPagesAndShowTitle()
{
    double left = 0;
    for (QZVMainPageCalendar *page : std::as_const(m_calendarViewsArr)) {
        // Frames are reset in list order, so a rotated list becomes the new left-to-right
        // positions.
        page->setFrame(QRectF(left, 0, page->frame().width(), page->frame().height()));
        left = page->frame().right();
    }
    const double middleWidth = m_calendarViewsArr.at(1)->frame().width();
    // Putting the offset back on the middle page right after the rotation keeps the page that was
    // scrolled to in view without a jump.
    m_scrollView->setContentOffset(QPointF(middleWidth, 0));
    m_scrollView->setContentSize(QSizeF(middleWidth * mainPageCalendarViewPageCount, pageHeight));
    showTitleOfDate(m_date);
}

void QZVMainPageCalendarView::showTitleOfDate(double date)
{
    // The title joins the year number, the localized "year" word, the month number and the
    // localized "mouth" word, with no spaces.
    m_titleDateLabel->setText(QStringLiteral("%1%2%3%4")
                                  .arg(year(date))
                                  .arg(LocalizedString(QStringLiteral("year")))
                                  .arg(month(date))
                                  .arg(LocalizedString(QStringLiteral("mouth"))));
}

void QZVMainPageCalendarView::calendarCurrentMonthChanged(bool next)
{
    // Both directions go through setDate, which rotates the pages when the new month already sits
    // on a side page.
    setDate(next ? nextMonth(m_date) : lastMonth(m_date));
}

void QZVMainPageCalendarView::setLastMonthDate()
{
    calendarCurrentMonthChanged(false);
}

void QZVMainPageCalendarView::setNextMonthDate()
{
    calendarCurrentMonthChanged(true);
}

void QZVMainPageCalendarView::todayButtonAction()
{
    // The delegate hears the arrow step first, then the title step, with the today text stored
    // before it.
    if (m_delegate)
        m_delegate->setTitleViewArrow(this);
    m_titleText = LocalizedString(QStringLiteral("today"));
    if (m_delegate)
        m_delegate->setTitleViewLabelText(this);
}

void QZVMainPageCalendarView::stepToRestingPage()
{
    // The resting page is the offset in whole page widths: an offset of 375 on a 375-point view is
    // page 1, the middle, and changes nothing.
    const qint64 page = qint64(m_scrollView->contentOffset().x() / m_scrollView->frame().width());
    qDebug("offsetRadio:%lld", page);
    if (page == 0)
        calendarCurrentMonthChanged(false);
    else if (page == 2)
        calendarCurrentMonthChanged(true);
}

void QZVMainPageCalendarView::scrollViewDidEndDecelerating(ui::ScrollView *scrollView)
{
    Q_UNUSED(scrollView);
    stepToRestingPage();
}

void QZVMainPageCalendarView::scrollViewDidEndDragging(ui::ScrollView *scrollView, bool decelerate)
{
    Q_UNUSED(scrollView);
    // A drag that stops exactly on a side page (one longer than a page, held at the edge
    // with bouncing off) never decelerates; it steps the month all the same.
    if (!decelerate)
        stepToRestingPage();
}

void QZVMainPageCalendarView::dateBlockSelectedWithDate(double date, qint64 andIndex, qint64 withDay,
                                                         QZVMainPageCalendar *withCalendar)
{
    Q_UNUSED(withCalendar);
    // Every page keeps the date and index, not just the tapped one, so the selection shows on
    // whichever page holds that month after re-dating.
    for (QZVMainPageCalendar *page : std::as_const(m_calendarViewsArr)) {
        page->setSelectedDate(date);
        page->setSelectedIndex(andIndex);
    }
    // The view keeps its own copy for pages handed it by moveToDate and for pages built later.
    m_selectedDate = date;
    m_selectedIndex = andIndex;
    if (m_delegate)
        m_delegate->dateBlockSelectedIndex(andIndex, date, withDay);
}

void QZVMainPageCalendarView::setTitleViewLabelText(const QString &text, QZVMainPageCalendar *withCalendar)
{
    Q_UNUSED(withCalendar);
    // The text is stored on the view; the delegate call carries only the view.
    m_titleText = text;
    if (m_delegate)
        m_delegate->setTitleViewLabelText(this);
}

void QZVMainPageCalendarView::coverClearImgVScaleWithCenter(const QPointF &center, QZVMainPageCalendar *withCalendar,
                                                            bool withBool)
{
    // The dot's centre is converted from page to view coordinates.
    if (m_delegate)
        m_delegate->coverClearImgVScaleWithCenter(withCalendar->convertPointToView(center, this), withBool);
}

void QZVMainPageCalendarView::calendarDateBlockSelected(QZVMainPageCalendar *calendar)
{
    // The selected look is cleared on all three pages, since a block on a neighbouring page may
    // still wear it, then set again on the tapped page's block.
    for (QZVMainPageCalendar *page : std::as_const(m_calendarViewsArr)) {
        if (page->selectedBlock())
            page->selectedBlock()->setSelected(false);
    }
    if (calendar->selectedBlock())
        calendar->selectedBlock()->setSelected(true);
}
