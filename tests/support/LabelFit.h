#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace ui {
class Label;
class View;
} // namespace ui

// Checks, from a label's frame and the metrics of its fonts, that the whole text shows
// inside the label: each run measured with its own font, lines broken only between words.
namespace LabelFit {

// Empty when the text fits; else what sticks out, for the failure message.
QString overflow(const ui::Label &label);
// The view's frame in window coordinates.
QRectF windowFrame(const ui::View &view);
// Empty when no two of the views come closer than `clearance` points; else the pairs that do.
QString crowding(const QList<const ui::View *> &views, double clearance);

} // namespace LabelFit
