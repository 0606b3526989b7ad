#pragma once

#include <QtGlobal>

class QZVBarChartView;

// (Methods that share their first keyword carry the next one in their name.)
// The bar chart's sizes (required, raw values of 0 or more in any unit) and what it tells
// of touches (optional).
class QZVBarChartViewDelegate
{
public:
    virtual ~QZVBarChartViewDelegate() = default;

    virtual double barChartViewHeightForBarViewAtIndex(QZVBarChartView *barChartView, qint64 index) = 0;
    virtual double barChartViewWidthForBarViewAtIndex(QZVBarChartView *barChartView, qint64 index) = 0;
    // A touch began or moved onto a bar.
    virtual void barChartViewDidSelectBarAtIndex(QZVBarChartView *barChartView, qint64 index)
    {
        Q_UNUSED(barChartView);
        Q_UNUSED(index);
    }
    // A touch ended, over the bar at the index or (-1) over none.
    virtual void barCHartView(QZVBarChartView *barChartView, qint64 didUnSelectBarAtIndex)
    {
        Q_UNUSED(barChartView);
        Q_UNUSED(didUnSelectBarAtIndex);
    }
};
