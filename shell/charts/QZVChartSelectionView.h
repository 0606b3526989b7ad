#pragma once

#include "platform/ui/View.h"

// The highlight over a touched bar: a vertical gradient from the colour as given at the
// bottom to the same colour, opaque, at the top.
class QZVChartSelectionView : public ui::View
{
    Q_OBJECT
public:
    explicit QZVChartSelectionView(const QRectF &frame = QRectF());

    // Invalid means the default, white.
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    QColor m_bgColor;
};
