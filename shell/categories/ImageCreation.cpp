/*
 * Builds buttons at the origin from images or image names, and every overload ends in one of two
 * builders. The plain builder sets the images as the button's foreground images. The title builder
 * sets them as background images, stretchable if insets are given, under a title. When no size is
 * given, the button takes the larger width and the larger height of the two images. Each button is
 * created with new and returned to the caller.
 */
#include "ImageCreation.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace ImageCreation {

namespace {

QSizeF sizeMaxOfSizes(const QSizeF &a, const QSizeF &b)
{
    // Example: 30 x 20 and 24 x 28 give 30 x 28.
    return QSizeF(std::max(a.width(), b.width()), std::max(a.height(), b.height()));
}

} // namespace

ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const QSizeF &givenButtonSize)
{
    auto *button = new ui::Button(QRectF(QPointF(0, 0), givenButtonSize));
    button->setImage(image, ui::ControlStateNormal);
    button->setImage(highlightedImage, ui::ControlStateHighlighted);
    return button;
}

ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const ui::EdgeInsets &capInsets,
                          const QSizeF &givenButtonSize, const QString &title, std::optional<QFont> titleFont,
                          const QColor &titleColor)
{
    auto *button = new ui::Button(QRectF(QPointF(0, 0), givenButtonSize));
    ui::Image normal = image, highlighted = highlightedImage;
    // Zero insets keep both images as given; otherwise both are stretched with the same insets.
    if (!capInsets.isZero()) {
        normal = normal.resizableImage(capInsets, ui::ImageResizingMode::Stretch);
        highlighted = highlighted.resizableImage(capInsets, ui::ImageResizingMode::Stretch);
    }
    button->setBackgroundImage(normal, ui::ControlStateNormal);
    button->setBackgroundImage(highlighted, ui::ControlStateHighlighted);
    // The title, and the colour when given, are set for the normal state only.
    button->setTitle(title, ui::ControlStateNormal);
    // Without a font the label keeps its own; an invalid colour, such as a default QColor, leaves
    // the title colour untouched.
    if (titleFont)
        button->titleLabel()->setFont(*titleFont);
    if (titleColor.isValid())
        button->setTitleColor(titleColor, ui::ControlStateNormal);
    return button;
}

ui::Button *initWithImage(const ui::Image &image)
{
    // A lone image gets an empty highlighted image, and the button takes the image's size.
    return initWithImage(image, ui::Image(), image.size());
}

ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage)
{
    // Unlike the title forms, these images go in the foreground.
    return initWithImage(image, highlightedImage, sizeMaxOfSizes(image.size(), highlightedImage.size()));
}

ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const QString &title)
{
    // No insets, font or colour, so the images serve as backgrounds as given.
    return initWithImage(image, highlightedImage, ui::EdgeInsets(), sizeMaxOfSizes(image.size(), highlightedImage.size()),
                         title, std::nullopt, QColor());
}

ui::Button *initWithImage(const ui::Image &image, const ui::Image &highlightedImage, const QString &title,
                          std::optional<QFont> titleFont, const QColor &titleColor)
{
    return initWithImage(image, highlightedImage, ui::EdgeInsets(), sizeMaxOfSizes(image.size(), highlightedImage.size()),
                         title, std::move(titleFont), titleColor);
}

ui::Button *initWithImageName(const QString &imageName)
{
    // Each name overload looks up the images by name and passes them on with the other arguments
    // unchanged.
    return initWithImage(ui::Image::named(imageName));
}

ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName)
{
    return initWithImage(ui::Image::named(imageName), ui::Image::named(highlightedImageName));
}

ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName,
                              const QSizeF &givenButtonSize)
{
    return initWithImage(ui::Image::named(imageName), ui::Image::named(highlightedImageName), givenButtonSize);
}

ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName, const QString &title)
{
    return initWithImage(ui::Image::named(imageName), ui::Image::named(highlightedImageName), title);
}

ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName, const QString &title,
                              std::optional<QFont> titleFont, const QColor &titleColor)
{
    return initWithImage(ui::Image::named(imageName), ui::Image::named(highlightedImageName), title,
                         std::move(titleFont), titleColor);
}

ui::Button *initWithImageName(const QString &imageName, const QString &highlightedImageName,
                              const ui::EdgeInsets &capInsets, const QSizeF &givenButtonSize, const QString &title,
                              std::optional<QFont> titleFont, const QColor &titleColor)
{
    return initWithImage(ui::Image::named(imageName), ui::Image::named(highlightedImageName), capInsets,
                         givenButtonSize, title, std::move(titleFont), titleColor);
}

} // namespace ImageCreation
