#pragma once

#include "mainpage/calendar/MonthCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarDelegate.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <QList>
#include <QString>

#include <optional>

class QZVMainPageCalendar;
class QZVMainPageCalendarViewDelegate;

namespace ui {
class Button;
class Label;
class ScrollView;
}

// The month calendar the main page lays over its day pages: a title bar with the year and
// month between two arrows, the week-day names, a paging area of three month pages (the
// previous, the shown and the next month) and a strip with a today button. The user steps
// months by swiping, by the arrows or by a tap on either half of the two top bars, and
// picks a day by tapping it. The panel only reports to its owner; it never closes itself.
class QZVMainPageCalendarView : public ui::View, public ui::ScrollViewDelegate, public QZVMainPageCalendarDelegate
{
    Q_OBJECT
public:
    QZVMainPageCalendarView();
    ~QZVMainPageCalendarView() override;

    QZVMainPageCalendarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVMainPageCalendarViewDelegate *delegate) { m_delegate = delegate; }

    ui::ScrollView *scrollView() const { return m_scrollView; }
    // The month pages in their left-to-right order; the middle one is in view.
    const QList<QZVMainPageCalendar *> &calendarViewsArr() const { return m_calendarViewsArr; }
    ui::Label *titleDateLabel() const { return m_titleDateLabel; }
    ui::Button *todayButton() const { return m_todayButton; }

    // A moment inside the shown month. Setting it re-dates the pages by recycling them.
    double date() const { return m_date; }
    void setDate(double date);
    // Re-dates all three pages around the date, handing them the selection first.
    void moveToDate(double date);

    // The selected day: a moment inside its month (none: no selection) and its grid index.
    std::optional<double> selectedDate() const { return m_selectedDate; }
    void setSelectedDate(std::optional<double> date) { m_selectedDate = date; }
    qint64 selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qint64 index) { m_selectedIndex = index; }
    // The text the owner should show as its title; empty until a day or today is tapped.
    QString titleText() const { return m_titleText; }

    // One month forward (true) or back (false).
    void calendarCurrentMonthChanged(bool next);
    void setLastMonthDate();
    void setNextMonthDate();
    void todayButtonAction();

    void scrollViewDidEndDecelerating(ui::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView *scrollView, bool decelerate) override;

    // A month page's report of a day tap.
    void dateBlockSelectedWithDate(double date, qint64 andIndex, qint64 withDay, QZVMainPageCalendar *withCalendar) override;
    void setTitleViewLabelText(const QString &text, QZVMainPageCalendar *withCalendar) override;
    void coverClearImgVScaleWithCenter(const QPointF &center, QZVMainPageCalendar *withCalendar, bool withBool) override;
    void calendarDateBlockSelected(QZVMainPageCalendar *calendar) override;

    static double lastMonth(double date) { return MonthCalendar::lastMonth(date); }
    static double nextMonth(double date) { return MonthCalendar::nextMonth(date); }
    static qint64 month(double date) { return MonthCalendar::month(date); }
    static qint64 year(double date) { return MonthCalendar::year(date); }

private:
    void weekDayTitleBarLoad();
    void TitleYearAndMonthLabelLoad();
    void loadTodayButtonBelow();
    void createMyCalendarWithDate(double date);
    // Lays the pages out in list order and rests the paging area on the middle one.
    void layoutPagesAndShowTitle();
    void showTitleOfDate(double date);
    void stepToRestingPage();

    QZVMainPageCalendarViewDelegate *m_delegate = nullptr;
    ui::ScrollView *m_scrollView = nullptr;
    QList<QZVMainPageCalendar *> m_calendarViewsArr;
    double m_date = 0;
    std::optional<double> m_selectedDate;
    qint64 m_selectedIndex = 0;
    QString m_titleText;
    ui::Label *m_titleDateLabel = nullptr;
    ui::Button *m_todayButton = nullptr;
};
