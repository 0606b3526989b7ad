#pragma once

#include "MapGeometry.h"
#include "Overlay.h"

#include <QList>

#include <memory>

// A line through coordinates in order (a walked track).
class Polyline : public Overlay
{
public:
    // The first `count` coordinates (all of them when fewer) make the line; those that are
    // not on the earth are left out with a log line.
    static std::shared_ptr<Polyline> polylineWithCoordinates(const QList<LocationCoordinate2D> &coordinates,
                                                             qint64 count);

    const QList<LocationCoordinate2D> &coordinates() const { return m_coordinates; }
    const QList<MapPoint> &points() const { return m_points; }
    QRectF boundingMapRect() const override;

private:
    QList<LocationCoordinate2D> m_coordinates;
    QList<MapPoint> m_points;
};
