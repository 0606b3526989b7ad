/*
 * Builds a polyline from a prefix of coordinates, keeping each valid coordinate together with its
 * map point, and measures the box its map points span.
 */
#include "Polyline.h"

#include <QDebug>

#include <algorithm>

std::shared_ptr<Polyline> Polyline::polylineWithCoordinates(const QList<LocationCoordinate2D> &coordinates,
                                                            qint64 count)
{
    auto polyline = std::make_shared<Polyline>();
    // The count is clamped to the list's size: with 5 coordinates, −2 uses none and 9 uses all 5.
    const qsizetype used = std::clamp<qint64>(count, 0, coordinates.size());
    for (const LocationCoordinate2D &coordinate : coordinates.first(used)) {
        if (!coordinate.isValid())
            continue;
        polyline->m_coordinates << coordinate;
        polyline->m_points << mapPointForCoordinate(coordinate);
    }
    // The warning appears only when some coordinates in the prefix were skipped.
    if (polyline->m_coordinates.size() < used)
        qWarning("Polyline: %lld coordinates not on the earth left out", qint64(used - polyline->m_coordinates.size()));
    return polyline;
}

QRectF Polyline::boundingMapRect() const
{
    // A line with no points gives an empty rectangle.
    if (m_points.isEmpty())
        return {};
    double left = m_points.first().x, right = left, top = m_points.first().y, bottom = top;
    for (const MapPoint &point : m_points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    // A single point gives a rectangle of zero size at that point.
    return QRectF(left, top, right - left, bottom - top);
}
