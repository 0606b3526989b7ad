#pragma once

#include <QPointF>
#include <QSizeF>

namespace ui {
class View;
}

// Frame accessors on every view, in points in the superview's coordinates (innerCenter is
// in the view's own). Each setter keeps the parts of the frame it does not name; none
// rounds to whole points.
namespace ViewGeometry {

QPointF origin(const ui::View *view);
void setOrigin(ui::View *view, const QPointF &origin);
QSizeF size(const ui::View *view);
void setSize(ui::View *view, const QSizeF &size);
double top(const ui::View *view);
void setTop(ui::View *view, double top);
double left(const ui::View *view);
void setLeft(ui::View *view, double left);
double bottom(const ui::View *view);
void setBottom(ui::View *view, double bottom);
double right(const ui::View *view);
void setRight(ui::View *view, double right);
double width(const ui::View *view);
void setWidth(ui::View *view, double width);
double height(const ui::View *view);
void setHeight(ui::View *view, double height);
double xCenter(const ui::View *view);
void setXCenter(ui::View *view, double x);
double yCenter(const ui::View *view);
void setYCenter(ui::View *view, double y);
QPointF topRight(const ui::View *view);
void setTopRight(ui::View *view, const QPointF &point);
QPointF bottomLeft(const ui::View *view);
void setBottomLeft(ui::View *view, const QPointF &point);
QPointF bottomRight(const ui::View *view);
void setBottomRight(ui::View *view, const QPointF &point);
QPointF innerCenter(const ui::View *view);
void moveBy(ui::View *view, const QPointF &delta);
void scaleBy(ui::View *view, double factor);
// Shrinks the frame in proportion until it fits the limit; the origin stays.
void fitInSize(ui::View *view, const QSizeF &limit);

} // namespace ViewGeometry
