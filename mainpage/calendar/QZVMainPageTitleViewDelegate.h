#pragma once

class QZVMainPageTitleView;

// The screen that owns a title view: it opens and closes the month calendar on a tap and
// may follow the triangle's turns.
class QZVMainPageTitleViewDelegate
{
public:
    virtual ~QZVMainPageTitleViewDelegate() = default;

    // A tap while the triangle points down: open the calendar.
    virtual void loadCalendarView() {}
    // A tap while the triangle points up: close the calendar.
    virtual void hideCalendarView() {}
    virtual void mainPageTitleViewArrowAnimationWillBegin(QZVMainPageTitleView *titleView) { (void)titleView; }
    virtual void mainPageTitleViewArrowAnimationComplete(QZVMainPageTitleView *titleView) { (void)titleView; }
};
