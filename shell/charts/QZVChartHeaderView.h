#pragma once

#include "platform/ui/View.h"

// A ready-made chart header: a plain view in the night chart's purple.
class QZVChartHeaderView : public ui::View
{
    Q_OBJECT
public:
    explicit QZVChartHeaderView(const QRectF &frame = QRectF());
};
