#pragma once

#include "mainpage/calendar/MonthCalendar.h"
#include "platform/ui/Control.h"

class QZVMainPageCalendarDateBlockDelegate;

namespace ui {
class ImageView;
class Label;
}

// One cell of a month page: the day number, a green dot when the day holds records and,
// on today, a round picture behind the number. Built once with its page and re-dated when
// the page changes month. It answers taps only while it shows a day of its page's month and
// is not disabled as a day after today.
class QZVMainPageCalendarDateBlock : public ui::Control
{
    Q_OBJECT
public:
    // `date`: the page's date (a moment inside the page's month); `index`: 0 to 41.
    QZVMainPageCalendarDateBlock(const QRectF &blockFrame, double withDate, qint64 withIndex);
    ~QZVMainPageCalendarDateBlock() override;

    QZVMainPageCalendarDateBlockDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVMainPageCalendarDateBlockDelegate *delegate) { m_delegate = delegate; }
    double date() const { return m_date; }
    ui::Label *dayLabel() const { return m_dayLabel; }
    ui::ImageView *dayMarkIcon() const { return m_dayMarkIcon; }
    ui::ImageView *todayImgV() const { return m_todayImgV; }
    // True while a tap on the block reports its day (a day of the page's month).
    bool respondsToTaps() const { return m_respondsToTaps; }

    // Computes the day the cell shows for the page date and applies its styles.
    void setDateBlockWithDate(double date, qint64 withIndex);
    void setSelected(bool selected) override;
    // Takes the today picture away (the page does this before it re-dates the block).
    void removeTodayImage();

    void setDateStyleBeyondThisMonth(ui::Label *label);
    void setDateStyleThisMonthDays(ui::Label *label);
    void setDateStyleToday(ui::Label *label);
    void setDateStyleBeyondTodayInThisMonth(ui::Label *label);

    void calendarDateBlockTap();

    static qint64 month(double date) { return MonthCalendar::month(date); }
    static qint64 year(double date) { return MonthCalendar::year(date); }
    static qint64 day(double date) { return MonthCalendar::day(date); }
    static qint64 firstWeekdayInThisMonth(double date) { return MonthCalendar::firstWeekdayInThisMonth(date); }
    static qint64 totaldaysInMonth(double date) { return MonthCalendar::totaldaysInMonth(date); }
    static double lastMonth(double date) { return MonthCalendar::lastMonth(date); }
    static double nextMonth(double date) { return MonthCalendar::nextMonth(date); }

private:
    QString titleTextForDay(qint64 day) const;

    QZVMainPageCalendarDateBlockDelegate *m_delegate = nullptr;
    double m_date = 0;
    ui::Label *m_dayLabel = nullptr;
    ui::ImageView *m_dayMarkIcon = nullptr;
    ui::ImageView *m_todayImgV = nullptr;
    bool m_respondsToTaps = false;
};
