#pragma once

#include <QPointF>
#include <QtGlobal>

class QZVMainPageCalendarView;

// The owner of the month calendar panel: it hears the today button and what a day tap
// chose, and decides when the panel closes.
class QZVMainPageCalendarViewDelegate
{
public:
    virtual ~QZVMainPageCalendarViewDelegate() = default;

    // The today button or the today strip was tapped.
    virtual void setTitleViewArrow(QZVMainPageCalendarView *calendarView) { (void)calendarView; }
    // The panel's titleText was just set: by a day tap or by the today button.
    virtual void setTitleViewLabelText(QZVMainPageCalendarView *calendarView) { (void)calendarView; }
    // A day was tapped: the centre of its mark dot in the panel's coordinates; true when the
    // day shows no dot.
    virtual void coverClearImgVScaleWithCenter(const QPointF &center, bool withHiden)
    {
        (void)center;
        (void)withHiden;
    }
    // A day was tapped: its grid index, a moment inside its month and its day of the month.
    virtual void dateBlockSelectedIndex(qint64 index, double withDate, qint64 withDay)
    {
        (void)index;
        (void)withDate;
        (void)withDay;
    }
};
