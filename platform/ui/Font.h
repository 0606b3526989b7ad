#pragma once

#include <QFont>
#include <QString>

namespace ui {

// Fonts sized in points, where a point is one logical pixel (the phone's font sizes).
namespace Font {

QFont systemFont(double size);
QFont boldSystemFont(double size);
// The font of a family by name; Qt falls back to a near family when it is not installed.
QFont fontWithName(const QString &family, double size);
// The same font at another size.
QFont withSize(const QFont &font, double size);
double pointSize(const QFont &font);

} // namespace Font

} // namespace ui
