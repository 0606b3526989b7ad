#pragma once

#include <QColor>

#include <optional>

class QZVBarChartView;

// What a bar chart asks for its bars. The count is required; an empty answer from the
// optional methods means "not answered" and the chart uses its default.
class QZVBarChartViewDataSource
{
public:
    virtual ~QZVBarChartViewDataSource() = default;

    virtual qint64 numberOfBarsInBarChartView(QZVBarChartView *barChartView) = 0;
    // The gap between neighbouring bars; by default 50 divided by the number of bars.
    virtual std::optional<double> barPaddingForBarChartView(QZVBarChartView *barChartView)
    {
        Q_UNUSED(barChartView);
        return std::nullopt;
    }
    // A bar's colour; by default black.
    virtual std::optional<QColor> barColorForBarChartView(QZVBarChartView *barChartView, qint64 atIndex)
    {
        Q_UNUSED(barChartView);
        Q_UNUSED(atIndex);
        return std::nullopt;
    }
    // The highlight's colour; by default white.
    virtual std::optional<QColor> selectionBarColorForBarChartView(QZVBarChartView *barChartView)
    {
        Q_UNUSED(barChartView);
        return std::nullopt;
    }
};
