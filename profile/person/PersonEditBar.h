#pragma once

#include <QString>

namespace ui {
class ImageView;
class View;
}

// What the one-field profile editors share: the white bar their field lies on, and the
// alert that refuses a text over the length limit.
namespace PersonEditBar {

constexpr double barTop = 16;
constexpr double fieldInset = 12;
constexpr qint64 textColour = 0x282828;
constexpr double fontSize = 16;

// The bar across the view's full width, `height` high, on the view.
ui::ImageView *addBar(ui::View *view, double height);
// "gps_notify" with the message of the limit's key and the one button "know".
void showLengthAlert(const QString &limitKey);

} // namespace PersonEditBar
