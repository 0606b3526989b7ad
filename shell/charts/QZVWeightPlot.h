#pragma once

#include <QColor>
#include <QVariantList>

// One series of the weight chart: values in drawing order (numbers or numeric texts, read
// in single precision), the line width and the line colour.
struct QZVWeightPlot
{
    QVariantList plottingValues;
    float lineWidth = 0;
    QColor lineColor;
};
