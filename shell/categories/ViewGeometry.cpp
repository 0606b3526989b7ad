/*
 * Reads and writes parts of a view's frame or centre; every edge and corner setter works out a new
 * origin or size and goes through setOrigin or setSize, so each change reaches the view as one
 * whole new frame or one new centre.
 */
#include "ViewGeometry.h"

#include "platform/ui/View.h"

namespace ViewGeometry {

QPointF origin(const ui::View *view)
{
    return view->frame().topLeft();
}

void setOrigin(ui::View *view, const QPointF &origin)
{
    const QRectF f = view->frame();
    view->setFrame(QRectF(origin, f.size()));
}

QSizeF size(const ui::View *view)
{
    return view->frame().size();
}

void setSize(ui::View *view, const QSizeF &size)
{
    view->setFrame(QRectF(view->frame().topLeft(), size));
}

double top(const ui::View *view)
{
    return view->frame().y();
}

void setTop(ui::View *view, double top)
{
    setOrigin(view, QPointF(view->frame().x(), top));
}

double left(const ui::View *view)
{
    return view->frame().x();
}

void setLeft(ui::View *view, double left)
{
    setOrigin(view, QPointF(left, view->frame().y()));
}

double bottom(const ui::View *view)
{
    return view->frame().y() + view->frame().height();
}

void setBottom(ui::View *view, double bottom)
{
    // Keeps the height and moves the view: height 40 and bottom 100 give top 60.
    setTop(view, bottom - view->frame().height());
}

double right(const ui::View *view)
{
    return view->frame().x() + view->frame().width();
}

void setRight(ui::View *view, double right)
{
    setLeft(view, right - view->frame().width());
}

double width(const ui::View *view)
{
    return view->frame().width();
}

void setWidth(ui::View *view, double width)
{
    setSize(view, QSizeF(width, view->frame().height()));
}

double height(const ui::View *view)
{
    return view->frame().height();
}

void setHeight(ui::View *view, double height)
{
    setSize(view, QSizeF(view->frame().width(), height));
}

double xCenter(const ui::View *view)
{
    return view->center().x();
}

void setXCenter(ui::View *view, double x)
{
    view->setCenter(QPointF(x, view->center().y()));
}

double yCenter(const ui::View *view)
{
    return view->center().y();
}

void setYCenter(ui::View *view, double y)
{
    view->setCenter(QPointF(view->center().x(), y));
}

QPointF topRight(const ui::View *view)
{
    return QPointF(right(view), top(view));
}

void setTopRight(ui::View *view, const QPointF &point)
{
    setOrigin(view, QPointF(point.x() - width(view), point.y()));
}

QPointF bottomLeft(const ui::View *view)
{
    return QPointF(left(view), bottom(view));
}

void setBottomLeft(ui::View *view, const QPointF &point)
{
    setOrigin(view, QPointF(point.x(), point.y() - height(view)));
}

QPointF bottomRight(const ui::View *view)
{
    return QPointF(right(view), bottom(view));
}

void setBottomRight(ui::View *view, const QPointF &point)
{
    // The corner setters subtract the current size, so the view moves to the point rather than
    // stretching to it.
    setOrigin(view, QPointF(point.x() - width(view), point.y() - height(view)));
}

QPointF innerCenter(const ui::View *view)
{
    return QPointF(width(view) / 2, height(view) / 2);
}

void moveBy(ui::View *view, const QPointF &delta)
{
    // Goes through the centre, so the size stays as it is.
    view->setCenter(view->center() + delta);
}

void scaleBy(ui::View *view, double factor)
{
    // setSize keeps the top left, so the view grows or shrinks toward the bottom right, not about
    // its centre.
    setSize(view, size(view) * factor);
}

void fitInSize(ui::View *view, const QSizeF &limit)
{
    // Height is fitted first, then width; a zero side skips its step, which avoids dividing by
    // zero. Example: 200 x 100 into 100 x 100 leaves the height, then the width (200 >= 100) gives
    // ratio 0.5 and 100 x 50.
    double w = width(view), h = height(view);
    if (h != 0 && h > limit.height()) {
        const double ratio = limit.height() / h;
        w *= ratio;
        h *= ratio;
    }
    if (w != 0 && w >= limit.width()) {
        const double ratio = limit.width() / w;
        w *= ratio;
        h *= ratio;
    }
    setSize(view, QSizeF(w, h));
}

} // namespace ViewGeometry
