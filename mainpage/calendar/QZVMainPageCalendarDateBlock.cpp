/*
 * A day cell draws its number, a mark dot and, for today, a picture behind the number, and styles
 * itself from the page date and its grid index. Dating computes the shown day from the month grid
 * and greys other months' days, then reads the clock to mark today and to grey and disable later
 * days of this month or of any later month. A tap on a day of the page's month reports to the
 * delegate in four steps: date with grid index and day, title text, dot centre, then selection.
 */
#include "QZVMainPageCalendarDateBlock.h"

#include "QZVMainPageCalendarDateBlockDelegate.h"
#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QDebug>

namespace {

constexpr qint64 blockColor = 0xFCFCFC;
constexpr qint64 selectedBlockColor = 0xD9ECD1;
constexpr qint64 blockBorderColor = 0xE8E8E8;
constexpr double blockBorderWidth = 0.25;
constexpr qint64 dayTextColor = 0x545B61;
constexpr qint64 greyTextColor = 0xB9BCBE;
constexpr qint64 todayTextColor = 0xFFFFFF;
constexpr double dayLabelHeight = 32;
constexpr double dayFontSize = 15;
constexpr double markCentreY = 37;
// The today picture is a square inset 9 points from both sides of a narrow block; a block
// wider than 50 points gets a 31-point square on the number instead.
constexpr double todayInset = 9;
constexpr double todayReferenceHeight = 50;
constexpr double wideTodaySide = 31;

} // namespace

QZVMainPageCalendarDateBlock::QZVMainPageCalendarDateBlock(const QRectF &blockFrame, double withDate, qint64 withIndex)
    : ui::Control(blockFrame)
    , m_date(withDate)
{
    setBackgroundColor(Hex::colorWithHex(blockColor));
    const double width = blockFrame.width();

    // The dot is centred across the block at a fixed height below the number; the page decides
    // whether it shows.
    m_dayMarkIcon = new ui::ImageView(ui::Image::named(QStringLiteral("calendar_greenDot")));
    addSubview(m_dayMarkIcon);
    m_dayMarkIcon->setCenter(QPointF(width / 2, markCentreY));

    m_dayLabel = new ui::Label(QRectF(0, 0, width, dayLabelHeight));
    m_dayLabel->setBackgroundColor(QColor());
    m_dayLabel->setFont(ui::Font::systemFont(dayFontSize));
    m_dayLabel->setTextAlignment(ui::TextAlignment::Center);
    m_dayLabel->setTextColor(Hex::colorWithHex(dayTextColor));
    addSubview(m_dayLabel);

    // The today picture is made once but added as a subview only while the block shows today, so
    // the destructor deletes it itself when it is detached.
    m_todayImgV = new ui::ImageView(ui::Image::named(QStringLiteral("Calendar_DateTodayButton")));

    setBorderWidth(blockBorderWidth);
    setBorderColor(Hex::colorWithHex(blockBorderColor));
    addTarget(ui::TouchUpInside, [this] {
        // Cells of neighbouring months stay enabled yet ignore taps through this flag.
        if (m_respondsToTaps)
            calendarDateBlockTap();
    });
    setDateBlockWithDate(withDate, withIndex);
}

QZVMainPageCalendarDateBlock::~QZVMainPageCalendarDateBlock()
{
    // While it shows, the block owns the picture as a subview.
    if (!m_todayImgV->superview())
        delete m_todayImgV;
}

void QZVMainPageCalendarDateBlock::setDateBlockWithDate(double date, qint64 withIndex)
{
    m_date = date;
    const MonthCalendar::GridDay shown = MonthCalendar::gridDay(date, withIndex);
    // Only cells of the page's own month answer taps; the label then shows a day of that month.
    m_respondsToTaps = shown.monthOffset == 0;
    if (m_respondsToTaps)
        setDateStyleThisMonthDays(m_dayLabel);
    else
        setDateStyleBeyondThisMonth(m_dayLabel);
    m_dayLabel->setText(QString::number(shown.day));

    // Today is read afresh at every dating; the later styles win the text colour.
    const double now = BOTimeStampAssistor::getCurrentTime();
    if (MonthCalendar::isSameMonth(date, now)) {
        // Today's grid index: in a month starting on a Tuesday (column 2), the 15th sits at 15 + 2
        // − 1 = 16.
        const qint64 todayIndex = MonthCalendar::day(now) + MonthCalendar::firstWeekdayInThisMonth(date) - 1;
        if (withIndex == todayIndex)
            setDateStyleToday(m_dayLabel);
        else if (withIndex > todayIndex)
            setDateStyleBeyondTodayInThisMonth(m_dayLabel);
    }
    // On a page for a month after the current one, every cell is greyed and disabled,
    // neighbouring-month cells included.
    if (MonthCalendar::isLaterMonth(date, now))
        setDateStyleBeyondTodayInThisMonth(m_dayLabel);
}

void QZVMainPageCalendarDateBlock::setSelected(bool selected)
{
    ui::Control::setSelected(selected);
    setBackgroundColor(Hex::colorWithHex(selected ? selectedBlockColor : blockColor));
}

void QZVMainPageCalendarDateBlock::removeTodayImage()
{
    m_todayImgV->removeFromSuperview();
}

void QZVMainPageCalendarDateBlock::setDateStyleBeyondThisMonth(ui::Label *label)
{
    label->setTextColor(Hex::colorWithHex(greyTextColor));
    m_dayMarkIcon->setHidden(true);
}

void QZVMainPageCalendarDateBlock::setDateStyleThisMonthDays(ui::Label *label)
{
    label->setTextColor(Hex::colorWithHex(dayTextColor));
}

void QZVMainPageCalendarDateBlock::setDateStyleToday(ui::Label *label)
{
    const double width = bounds().width();
    const double top = (todayReferenceHeight - width) / 2;
    // A block wider than 50 points gives a negative top: width 60 gives −5, so the fixed 31-point
    // square is centred on the number. Width 46 gives top 2 and a 28-point square.
    if (top < 0) {
        m_todayImgV->setFrame(QRectF(0, 0, wideTodaySide, wideTodaySide));
        m_todayImgV->setCenter(m_dayLabel->center());
    } else {
        m_todayImgV->setFrame(QRectF(todayInset, top, width - 2 * todayInset, width - 2 * todayInset));
    }
    qDebug("setDateStyleToday---imgV.top:%f", width);
    addSubview(m_todayImgV);
    // The label is raised after the picture is added so the number stays on top of it.
    bringSubviewToFront(m_dayLabel);
    label->setTextColor(Hex::colorWithHex(todayTextColor));
    label->setBackgroundColor(QColor());
}

void QZVMainPageCalendarDateBlock::setDateStyleBeyondTodayInThisMonth(ui::Label *label)
{
    label->setTextColor(Hex::colorWithHex(greyTextColor));
    m_dayMarkIcon->setHidden(true);
    // Disabling stops taps; the page enables every block again before it re-dates them.
    setEnabled(false);
}

QString QZVMainPageCalendarDateBlock::titleTextForDay(qint64 day) const
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    // Names the day "today" only when the page's month is the current month and the shown day is
    // today's.
    if (MonthCalendar::isSameMonth(m_date, now) && MonthCalendar::day(now) == day)
        return LocalizedString(QStringLiteral("today"));
    return QStringLiteral("%1-%2").arg(MonthCalendar::month(m_date)).arg(day);
}

void QZVMainPageCalendarDateBlock::calendarDateBlockTap()
{
    // The day is read back from the label's text; taps run only on this month's cells, so it is a
    // day of the page's month.
    const qint64 day = m_dayLabel->text().toLongLong();
    const QString title = titleTextForDay(day);
    // The grid index is rebuilt from the day: day 1 in a month starting on Wednesday (column 3)
    // gives index 3.
    const qint64 index = MonthCalendar::firstWeekdayInThisMonth(m_date) + day - 1;
    // The title is worked out before this check; without a delegate the tap reports nothing.
    if (!m_delegate)
        return;
    m_delegate->dateBlockSelectedWithDate(m_date, index, day);
    m_delegate->setTitleViewText(title, this);
    m_delegate->coverClearImgVScaleWithCenter(m_dayMarkIcon->center(), this, m_dayMarkIcon->hidden());
    m_delegate->calendarDateBlockSelected(this);
}
