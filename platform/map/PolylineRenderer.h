/*
 * Sets how a polyline is stroked. The setters only store values, and draw reads them each time it
 * runs, so a change shows at the next redraw. By default the line is one point wide, with round
 * joins and caps, in a colour of alpha 178 of 255 (about 70% opaque).
 */
#pragma once

#include "OverlayRenderer.h"

#include <QColor>

class Polyline;

// Strokes a polyline: colour (with its alpha), width in points, joins and caps.
class PolylineRenderer : public OverlayRenderer
{
public:
    explicit PolylineRenderer(const std::shared_ptr<Polyline> &polyline);

    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color) { m_strokeColor = color; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    Qt::PenJoinStyle lineJoin() const { return m_lineJoin; }
    void setLineJoin(Qt::PenJoinStyle join) { m_lineJoin = join; }
    Qt::PenCapStyle lineCap() const { return m_lineCap; }
    void setLineCap(Qt::PenCapStyle cap) { m_lineCap = cap; }

    void draw(QPainter &painter, const PointInView &pointInView) const override;

private:
    QColor m_strokeColor = QColor(0, 0, 255, 178);
    double m_lineWidth = 1.0;
    Qt::PenJoinStyle m_lineJoin = Qt::RoundJoin;
    Qt::PenCapStyle m_lineCap = Qt::RoundCap;
};
