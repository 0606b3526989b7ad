#pragma once

#include "shell/charts/QZVWeightPlot.h"

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QPointF>
#include <QStringList>

// A small line chart: three dashed guide lines and, over them, each series as a polyline
// with a marker on every point. The owner sets the scale (min, interval, the distance of
// the guide lines and of the points), replaces the series and asks for a redraw.
class QZVWeightLineChartView : public ui::View
{
    Q_OBJECT
public:
    explicit QZVWeightLineChartView(const QRectF &frame = QRectF());

    // Ignores a plot without values; does not redraw.
    void addPlot(const QZVWeightPlot &plot);
    void clearPlot();
    const QList<QZVWeightPlot> &plots() const { return m_plots; }

    // The weight record row's chart: the weights (oldest first) as one red line, with the
    // scale running from the smallest weight - 10 to the largest + 10; then a redraw.
    void showWeights(const QVariantList &weights);

    // Where the value at position k stands, in coordinates that grow upward from the
    // bottom edge.
    QPointF pointForValue(float value, qsizetype k) const;
    // The height of guide line i above the bottom edge.
    double guideLineY(int i) const;

    float min() const { return m_min; }
    void setMin(float min) { m_min = min; }
    float max() const { return m_max; }
    void setMax(float max) { m_max = max; }
    float interval() const { return m_interval; }
    void setInterval(float interval) { m_interval = interval; }
    float horizontalLineInterval() const { return m_horizontalLineInterval; }
    void setHorizontalLineInterval(float interval) { m_horizontalLineInterval = interval; }
    float pointerInterval() const { return m_pointerInterval; }
    void setPointerInterval(float interval) { m_pointerInterval = interval; }
    float horizontalLineWidth() const { return m_horizontalLineWidth; }
    void setHorizontalLineWidth(float width) { m_horizontalLineWidth = width; }
    QColor horizontalLinesColor() const { return m_horizontalLinesColor; }
    void setHorizontalLinesColor(const QColor &color) { m_horizontalLinesColor = color; }
    ui::Image pointImage() const { return m_pointImage; }
    void setPointImage(const ui::Image &image) { m_pointImage = image; }

    // Kept for owners that set them; the drawing does not use them.
    qint64 numberOfVerticalElements() const { return m_numberOfVerticalElements; }
    void setNumberOfVerticalElements(qint64 count) { m_numberOfVerticalElements = count; }
    QColor xAxisFontColor() const { return m_xAxisFontColor; }
    void setXAxisFontColor(const QColor &color) { m_xAxisFontColor = color; }
    float axisBottomLinetHeight() const { return m_axisBottomLinetHeight; }
    void setAxisBottomLinetHeight(float height) { m_axisBottomLinetHeight = height; }
    float axisLineWidth() const { return m_axisLineWidth; }
    void setAxisLineWidth(float width) { m_axisLineWidth = width; }

    // Sets the defaults, the guide-line distance from the current height.
    void commonInit();

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    void drawLineWith(const QVariantList &values, QPainterPath &path) const;
    void drawPoint(QPainter &painter, const QVariantList &values) const;

    QList<QZVWeightPlot> m_plots;
    float m_min = 0;
    float m_max = 0;
    float m_interval = 0;
    float m_horizontalLineInterval = 0;
    float m_pointerInterval = 0;
    float m_horizontalLineWidth = 0.2f;
    QColor m_horizontalLinesColor = Qt::black;
    ui::Image m_pointImage;
    qint64 m_numberOfVerticalElements = 2;
    QColor m_xAxisFontColor = Qt::gray;
    float m_axisBottomLinetHeight = 30;
    float m_axisLineWidth = 1;
};
