#pragma once

#include "mainpage/calendar/MonthCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarDateBlockDelegate.h"
#include "platform/ui/View.h"

#include <QList>
#include <QSizeF>

#include <optional>

class QZVMainPageCalendarDateBlock;
class QZVMainPageCalendarDelegate;

// One month of the month calendar: 42 day blocks in six weeks of seven days, Sunday first,
// with the end of the previous month before the month and the start of the next after it.
// Dating the page reads the month's record marks from the data centre and restyles every
// block; the blocks are built once with the page and never again.
class QZVMainPageCalendar : public ui::View, public QZVMainPageCalendarDateBlockDelegate
{
    Q_OBJECT
public:
    QZVMainPageCalendar(double withDate, const QRectF &frame, const QSizeF &withBlockSize);

    QZVMainPageCalendarDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVMainPageCalendarDelegate *delegate) { m_delegate = delegate; }
    double date() const { return m_date; }
    // Marks, selection and styles of every block for the month of `date`.
    void setDate(double date);
    const QList<QZVMainPageCalendarDateBlock *> &dateBlocks() const { return m_dateBlocks; }

    // The selection takes effect at the next dating: a moment inside the selected day's
    // month (none: no selection) and the day's grid index.
    std::optional<double> selectedDate() const { return m_selectedDate; }
    void setSelectedDate(std::optional<double> date) { m_selectedDate = date; }
    qint64 selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qint64 index) { m_selectedIndex = index; }
    QZVMainPageCalendarDateBlock *selectedBlock() const { return m_selectedBlock; }
    // Moves the selected look to the block.
    void setSelectedBlock(QZVMainPageCalendarDateBlock *block);

    // The block's report of a tap, relayed to the delegate with the page.
    void dateBlockSelectedWithDate(double date, qint64 andIndex, qint64 withDay) override;
    void setTitleViewText(const QString &text, QZVMainPageCalendarDateBlock *dateBlock) override;
    void coverClearImgVScaleWithCenter(const QPointF &center, QZVMainPageCalendarDateBlock *dateBlock,
                                       bool withBoolSelected) override;
    void calendarDateBlockSelected(QZVMainPageCalendarDateBlock *dateBlock) override;

    static qint64 month(double date) { return MonthCalendar::month(date); }
    static qint64 year(double date) { return MonthCalendar::year(date); }
    static qint64 firstWeekdayInThisMonth(double date) { return MonthCalendar::firstWeekdayInThisMonth(date); }
    static qint64 totaldaysInMonth(double date) { return MonthCalendar::totaldaysInMonth(date); }

private:
    QZVMainPageCalendarDelegate *m_delegate = nullptr;
    double m_date = 0;
    QList<QZVMainPageCalendarDateBlock *> m_dateBlocks;
    std::optional<double> m_selectedDate;
    qint64 m_selectedIndex = 0;
    QZVMainPageCalendarDateBlock *m_selectedBlock = nullptr;
};
