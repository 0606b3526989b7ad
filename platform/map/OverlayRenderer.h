#pragma once

#include "MapGeometry.h"

#include <QPointF>

#include <functional>
#include <memory>

class Overlay;
class QPainter;

// Draws one overlay on the map. The map hands the painter of its own view and the way from
// map points to the view's points.
class OverlayRenderer
{
public:
    using PointInView = std::function<QPointF(const MapPoint &)>;

    explicit OverlayRenderer(std::shared_ptr<Overlay> overlay) : m_overlay(std::move(overlay)) {}
    virtual ~OverlayRenderer() = default;

    const std::shared_ptr<Overlay> &overlay() const { return m_overlay; }
    virtual void draw(QPainter &painter, const PointInView &pointInView) const = 0;

private:
    std::shared_ptr<Overlay> m_overlay;
};
