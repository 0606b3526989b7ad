#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

#include <optional>

namespace ui {
class Button;
}

// Plain buttons made from an image pair (normal and highlighted), with the frame
// (0, 0, size). Without a title the images are the button's foreground images; with one
// they are its background images (stretched by their cap insets when given) under the
// title. The size is the given one, or the larger of the two images' sizes (a missing
// highlighted image counts as 0 x 0). A missing font or colour leaves the button's own.
// Each returns a new button that the caller owns.
namespace ImageCreation {

ui::Button *initWithImage(const ui::Image &image);
ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage);
ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const QSizeF &givenButtonSize);
ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const QString &title);
ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const QString &title,
                          std::optional<QFont> titleFont, const QColor &titleColor);
ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const ui::EdgeInsets &capInsets,
                          const QSizeF &givenButtonSize, const QString &title, std::optional<QFont> titleFont,
                          const QColor &titleColor);

ui::Button *initWithImageName(const QString &imageName);
ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName);
ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName,
                              const QSizeF &givenButtonSize);
ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName, const QString &title);
ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName, const QString &title,
                              std::optional<QFont> titleFont, const QColor &titleColor);
ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName,
                              const ui::EdgeInsets &capInsets, const QSizeF &givenButtonSize, const QString &title,
                              std::optional<QFont> titleFont, const QColor &titleColor);

} // namespace ImageCreation
