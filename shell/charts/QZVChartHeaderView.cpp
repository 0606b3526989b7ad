/*
 * Gives a plain view the header's fixed purple background.
 */
#include "QZVChartHeaderView.h"

#include "shell/categories/Hex.h"

QZVChartHeaderView::QZVChartHeaderView(const QRectF &frame)
    : ui::View(frame)
{
    setBackgroundColor(Hex::colorWithHex(0x41366F));
}
