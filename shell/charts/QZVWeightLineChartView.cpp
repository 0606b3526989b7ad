/*
 * Draws a weight chart with y growing upward: three dashed guide lines, and for each plot a
 * polyline with a point image at every value. showWeights replaces the plots with one red line. It
 * sets the range from 10 below the smallest weight to 10 above the largest, in two equal steps
 * that map onto the guide-line spacing. Values sit at eighths of the width, so the eighth value
 * falls on the right edge. The guide spacing comes from the height at construction.
 */
#include "QZVWeightLineChartView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

float valueOf(const QVariant &value)
{
    // A value that cannot convert to a number reads as 0.
    return value.toFloat();
}

} // namespace

QZVWeightLineChartView::QZVWeightLineChartView(const QRectF &frame)
    : ui::View(frame)
{
    commonInit();
}

void QZVWeightLineChartView::commonInit()
{
    m_numberOfVerticalElements = 2;
    m_xAxisFontColor = Qt::gray;
    m_horizontalLinesColor = Qt::black;
    // Half the height at construction; a later resize does not change it.
    m_horizontalLineInterval = float(frame().height() / 2.0);
    m_horizontalLineWidth = 0.2f;
    m_axisBottomLinetHeight = 30;
    m_axisLineWidth = 1;
    m_pointImage = ui::Image::named(QStringLiteral("mainPage_weightPinkCircle"));
}

void QZVWeightLineChartView::addPlot(const QZVWeightPlot &plot)
{
    if (plot.plottingValues.isEmpty())
        return;
    m_plots << plot;
    // Plots with no values are dropped.
    layoutIfNeeded();
}

void QZVWeightLineChartView::clearPlot()
{
    // This does not schedule a redraw; showWeights asks for one after adding the new plot.
    m_plots.clear();
}

void QZVWeightLineChartView::showWeights(const QVariantList &weights)
{
    m_pointerInterval = float(frame().width()) / 8.0f;
    QZVWeightPlot plot;
    plot.plottingValues = weights;
    plot.lineColor = Qt::red;
    plot.lineWidth = 1;
    // An empty list starts at 0, so the range becomes -10 to 10.
    float largest = weights.isEmpty() ? 0 : valueOf(weights.first());
    float smallest = largest;
    for (const QVariant &weight : weights) {
        largest = std::max(largest, valueOf(weight));
        smallest = std::min(smallest, valueOf(weight));
    }
    // Weights from 60 to 70 give a minimum of 50, a maximum of 80 and an interval of 15, so the
    // guide lines stand at 50, 65 and 80.
    m_max = largest + 10;
    m_min = smallest - 10;
    m_interval = (m_max - m_min) / 2;
    clearPlot();
    addPlot(plot);
    setNeedsDisplay();
}

QPointF QZVWeightLineChartView::pointForValue(float value, qsizetype k) const
{
    const float x = m_pointerInterval * float(k + 1);
    // A value of 65 with minimum 50, interval 15 and a line spacing of 40 gives y 40, on the
    // middle guide line.
    const float y = (value - m_min) / m_interval * m_horizontalLineInterval;
    return QPointF(x, y);
}

double QZVWeightLineChartView::guideLineY(int i) const
{
    // Guide lines are placed on whole points.
    return std::trunc(m_horizontalLineInterval * float(i));
}

void QZVWeightLineChartView::drawLineWith(const QVariantList &values, QPainterPath &path) const
{
    for (qsizetype k = 0; k < values.size(); ++k) {
        const QPointF point = pointForValue(valueOf(values.at(k)), k);
        if (k == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
}

void QZVWeightLineChartView::drawPoint(QPainter &painter, const QVariantList &values) const
{
    if (m_pointImage.isNull())
        return;
    // The image is offset by half its width on both axes, so a square image is centred on the
    // point.
    const double w = m_pointImage.size().width();
    for (qsizetype k = 0; k < values.size(); ++k) {
        const QPointF point = pointForValue(valueOf(values.at(k)), k);
        // Drawn upright: the painter is flipped, so flip the image's own rectangle back.
        painter.save();
        painter.translate(point);
        painter.scale(1, -1);
        m_pointImage.draw(painter, QRectF(-w / 2, -w / 2, w, m_pointImage.size().height()));
        painter.restore();
    }
}

void QZVWeightLineChartView::drawRect(QPainter &painter, const QRectF &rect)
{
    Q_UNUSED(rect);
    const QRectF b = bounds();
    painter.save();
    // y grows upward from the bottom edge.
    painter.translate(b.left(), b.top() + b.height());
    painter.scale(1, -1);

    QPen guide(m_horizontalLinesColor, m_horizontalLineWidth);
    // 4 points on, 1 off. Qt counts dashes in line widths, and in whole points for lines
    // thinner than one.
    const double dashUnit = std::max(double(m_horizontalLineWidth), 1.0);
    // At width 0.2 the unit is 1, so the dashes are 4 and 1 points. At width 2 the entries are 2
    // and 0.5 widths, which is again 4 and 1 points.
    guide.setDashPattern({4.0 / dashUnit, 1.0 / dashUnit});
    guide.setCapStyle(Qt::FlatCap);
    painter.setPen(guide);
    // The lines sit at 0, 1 and 2 spacings: the bottom, middle and top when the spacing is half
    // the height.
    for (int i = 0; i < 3; ++i) {
        const double y = guideLineY(i);
        painter.drawLine(QPointF(0, y), QPointF(b.width(), y));
    }

    // Without a positive value step there is no scale to place points on.
    if (m_interval > 0) {
        for (const QZVWeightPlot &plot : std::as_const(m_plots)) {
            QVariantList values = plot.plottingValues;
            // A single value is repeated so that the path draws a flat segment from the first slot
            // to the second.
            if (values.size() == 1)
                values << values.first();
            QPen line(plot.lineColor, plot.lineWidth);
            line.setStyle(Qt::SolidLine);
            painter.setPen(line);
            // The path is open, so it is stroked and not filled.
            painter.setBrush(Qt::NoBrush);
            QPainterPath path;
            drawLineWith(values, path);
            painter.drawPath(path);
            drawPoint(painter, values);
        }
    }
    painter.restore();
}
