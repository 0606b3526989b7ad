#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

class QZVMainPageCalendar;

// Hears a day tap relayed by a month page, in four steps sent in this order.
class QZVMainPageCalendarDelegate
{
public:
    virtual ~QZVMainPageCalendarDelegate() = default;

    // The page's date (a moment inside its month), the grid index and the day of the month.
    virtual void dateBlockSelectedWithDate(double date, qint64 andIndex, qint64 withDay, QZVMainPageCalendar *withCalendar)
    {
        (void)date;
        (void)andIndex;
        (void)withDay;
        (void)withCalendar;
    }
    virtual void setTitleViewLabelText(const QString &text, QZVMainPageCalendar *withCalendar)
    {
        (void)text;
        (void)withCalendar;
    }
    // The mark dot's centre in the page's coordinates; true when the day shows no dot.
    virtual void coverClearImgVScaleWithCenter(const QPointF &center, QZVMainPageCalendar *withCalendar, bool withBool)
    {
        (void)center;
        (void)withCalendar;
        (void)withBool;
    }
    virtual void calendarDateBlockSelected(QZVMainPageCalendar *calendar) { (void)calendar; }
};
