/*
 * Strokes the polyline's map points as one connected path, turned into view points by the map's
 * mapping, with the renderer's pen and no fill.
 */
#include "PolylineRenderer.h"

#include "Polyline.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

PolylineRenderer::PolylineRenderer(const std::shared_ptr<Polyline> &polyline)
    : OverlayRenderer(polyline)
{
}

void PolylineRenderer::draw(QPainter &painter, const PointInView &pointInView) const
{
    // The cast holds because the constructor takes only a Polyline.
    const auto polyline = std::static_pointer_cast<Polyline>(overlay());
    const QList<MapPoint> &points = polyline->points();
    // A line with fewer than two points draws nothing.
    if (points.size() < 2)
        return;
    QPainterPath path(pointInView(points.first()));
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(pointInView(points.at(i)));
    // Saving and restoring keeps this pen and brush from carrying over to whatever the painter
    // draws next.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_strokeColor, m_lineWidth, Qt::SolidLine, m_lineCap, m_lineJoin));
    painter.drawPath(path);
    painter.restore();
}
