/*
 * Wraps one day page in a plain screen. The day is fixed at construction, and today's start is
 * used when 0 is passed. viewDidLoad titles the screen with that day's date and fills the view
 * with the page. It gives the page the day only after the page has been added.
 */
#include "DayPageScreen.h"

#include "QZVMainPageTableView.h"

#include "store/helpers/BOTimeStampAssistor.h"

// Resolved once at construction, so a screen made with 0 keeps the day that was current when it
// was made.
DayPageScreen::DayPageScreen(qint64 dayStart)
    : m_dayStart(dayStart != 0 ? dayStart : qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday()))
{
}

void DayPageScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitleText(BOTimeStampAssistor::getDateStringWithTimeStamp(double(m_dayStart)));
    m_page = new QZVMainPageTableView(QRectF(QPointF(0, 0), view()->bounds().size()));
    m_page->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    view()->addSubview(m_page);
    // Loads the day's records and starts the step lookup for that day.
    m_page->setDateTimeStamp(m_dayStart);
}

qint64 DayPageScreen::dayStartWithArgument(const QString &argument)
{
    const double day = argument.isEmpty() ? 0 : BOTimeStampAssistor::getTimeStampWithDateString(argument);
    // A missing, unreadable or non-positive result falls back to the start of today.
    return day > 0 ? qint64(day) : qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
}
