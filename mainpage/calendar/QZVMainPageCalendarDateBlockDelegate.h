#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

class QZVMainPageCalendarDateBlock;

// Hears a tap on a day block, in four steps sent in this order.
class QZVMainPageCalendarDateBlockDelegate
{
public:
    virtual ~QZVMainPageCalendarDateBlockDelegate() = default;

    // The block's page date (a moment inside the page's month), its grid index and the day.
    virtual void dateBlockSelectedWithDate(double date, qint64 andIndex, qint64 withDay)
    {
        (void)date;
        (void)andIndex;
        (void)withDay;
    }
    // The text the title should show for the tapped day.
    virtual void setTitleViewText(const QString &text, QZVMainPageCalendarDateBlock *dateBlock)
    {
        (void)text;
        (void)dateBlock;
    }
    // The centre of the block's mark dot in the block's coordinates; true when no dot shows.
    virtual void coverClearImgVScaleWithCenter(const QPointF &center, QZVMainPageCalendarDateBlock *dateBlock,
                                               bool withBoolSelected)
    {
        (void)center;
        (void)dateBlock;
        (void)withBoolSelected;
    }
    virtual void calendarDateBlockSelected(QZVMainPageCalendarDateBlock *dateBlock) { (void)dateBlock; }
};
