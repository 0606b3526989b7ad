#pragma once

#include "shell/charts/QZVChartView.h"

// A chart with the base behaviour only (kept for screens that want an empty chart frame).
class QZVLineChartView : public QZVChartView
{
    Q_OBJECT
public:
    using QZVChartView::QZVChartView;
};
