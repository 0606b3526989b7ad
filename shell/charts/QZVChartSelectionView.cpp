/*
 * Draws the highlight as a vertical gradient over the rectangle being drawn. At the bottom is the
 * set colour with its own alpha, and at the top the same colour fully opaque. An unset colour
 * draws as white.
 */
#include "QZVChartSelectionView.h"

#include <QLinearGradient>
#include <QPainter>

QZVChartSelectionView::QZVChartSelectionView(const QRectF &frame)
    : ui::View(frame)
{
    setBackgroundColor(QColor());
}

void QZVChartSelectionView::setBgColor(const QColor &color)
{
    if (color != m_bgColor)
        m_bgColor = color;
    // Asks for a redraw even when the colour is unchanged.
    setNeedsDisplay();
}

void QZVChartSelectionView::drawRect(QPainter &painter, const QRectF &rect)
{
    const QColor bottom = m_bgColor.isValid() ? m_bgColor : QColor(Qt::white);
    QColor top = bottom;
    top.setAlphaF(1.0);
    // The gradient runs across the rectangle being drawn, not across the view's bounds.
    QLinearGradient gradient(QPointF(rect.center().x(), rect.bottom()), QPointF(rect.center().x(), rect.top()));
    gradient.setColorAt(0.0, bottom);
    gradient.setColorAt(1.0, top);
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, gradient);
    painter.restore();
}
