#pragma once

#include <QPointF>
#include <QTransform>

namespace ui {

// How a view is drawn changed about its centre: first scaled (negative factors flip), then
// rotated, then moved. Kept as parts rather than a matrix so that an animation between two
// transforms turns and grows smoothly, as the phone does.
struct Transform
{
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0; // radians, clockwise on screen
    double translateX = 0;
    double translateY = 0;

    static Transform identity() { return {}; }
    static Transform makeRotation(double angle) { return identity().rotated(angle); }
    static Transform makeScale(double sx, double sy) { return identity().scaled(sx, sy); }
    static Transform makeTranslation(double tx, double ty) { return identity().translated(tx, ty); }

    Transform rotated(double angle) const
    {
        Transform t = *this;
        t.rotation += angle;
        return t;
    }
    Transform scaled(double sx, double sy) const
    {
        Transform t = *this;
        t.scaleX *= sx;
        t.scaleY *= sy;
        return t;
    }
    Transform translated(double tx, double ty) const
    {
        Transform t = *this;
        t.translateX += tx;
        t.translateY += ty;
        return t;
    }

    bool isIdentity() const { return *this == identity(); }

    // The matrix that maps a point given relative to the view's centre.
    QTransform matrix() const
    {
        QTransform m;
        m.translate(translateX, translateY);
        m.rotateRadians(rotation);
        m.scale(scaleX, scaleY);
        return m;
    }

    QPointF map(const QPointF &relativeToCentre) const { return matrix().map(relativeToCentre); }

    static Transform interpolate(const Transform &a, const Transform &b, double t)
    {
        auto mix = [t](double x, double y) { return x + (y - x) * t; };
        return {mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), mix(a.rotation, b.rotation),
                mix(a.translateX, b.translateX), mix(a.translateY, b.translateY)};
    }

    bool operator==(const Transform &) const = default;
};

} // namespace ui

Q_DECLARE_METATYPE(ui::Transform)
