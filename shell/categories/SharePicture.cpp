/*
 * Builds share pictures: a view is rendered at the screen's scale while its options hide subviews
 * and lay an image over one, then flattened onto the colour behind it; pictures can also be shrunk
 * into thumbnails and encoded as JPEG. Every change the screenshot makes to the view tree is
 * undone before it returns.
 */
#include "SharePicture.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/categories/ImageContext.h"
#include "shell/categories/ImageData.h"

#include <QPainter>

#include <algorithm>

namespace SharePicture {

namespace {

constexpr double thumbnailSide = 200;

// What shows through the clear parts of a view on screen: the backgrounds of the views behind
// it, from the first opaque one up (white when none is opaque).
QColor sharePictureBackdrop(const ui::View *view)
{
    QList<QColor> behind;
    // Starts at the superview, since the view's own background is already in the rendered image;
    // prepending puts the outermost colour first, and the walk stops at an opaque one because
    // nothing behind it shows.
    for (const ui::View *under = view->superview(); under; under = under->superview()) {
        const QColor colour = under->backgroundColor();
        if (!colour.isValid() || colour.alpha() == 0)
            continue;
        behind.prepend(colour);
        if (colour.alpha() == 255)
            break;
    }
    QColor backdrop(Qt::white);
    // Blends from outermost to innermost, each colour over the result so far: a half-clear black
    // superview on an opaque white parent gives mid grey.
    for (const QColor &colour : std::as_const(behind)) {
        const double a = colour.alphaF();
        backdrop = QColor::fromRgbF(float(a * colour.redF() + (1 - a) * backdrop.redF()),
                                    float(a * colour.greenF() + (1 - a) * backdrop.greenF()),
                                    float(a * colour.blueF() + (1 - a) * backdrop.blueF()));
    }
    return backdrop;
}

} // namespace

ui::Image screenShotCreateWithView(ui::View *view, const ScreenShotOptions &options)
{
    if (!view)
        return {};
    // States are kept in list order so the restore loop can hand each subview back its own state
    // by index.
    QList<bool> wereHidden;
    for (ui::View *subview : options.hiddenSubviews) {
        wereHidden << subview->hidden();
        subview->setHidden(true);
    }
    ui::ImageView *overlay = nullptr;
    ui::View *overlaid = options.overlaidSubview;
    if (overlaid && overlaid->superview() && !options.overlayImage.isNull()) {
        // Inserted just above the overlaid subview, so siblings above that subview still cover the
        // overlay.
        overlay = new ui::ImageView(QRectF(overlaid->frame().topLeft(), options.overlayImage.size()));
        overlay->setImage(options.overlayImage);
        overlaid->superview()->insertSubviewAboveSubview(overlay, overlaid);
    }
    const double scale = ui::Window::screenScale();
    const QImage drawn = view->renderedImage(scale);
    // The pictures go out as JPEG, which has no transparency (a clear pixel would turn black):
    // the view is laid over what the user sees behind it.
    QImage pixels;
    if (!drawn.isNull()) {
        pixels = QImage(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        pixels.setDevicePixelRatio(drawn.devicePixelRatio());
        pixels.fill(sharePictureBackdrop(view));
        QPainter painter(&pixels);
        painter.drawImage(QPointF(0, 0), drawn);
    }
    if (overlay) {
        overlay->removeFromSuperview();
        delete overlay;
    }
    for (qsizetype i = 0; i < options.hiddenSubviews.size(); ++i)
        options.hiddenSubviews.at(i)->setHidden(wereHidden.at(i));
    return pixels.isNull() ? ui::Image() : ui::Image(pixels, scale);
}

ui::Image thumbImageCreateWithViewImage(const ui::Image &image, double scale)
{
    if (image.isNull())
        return {};
    const QSizeF size = image.size();
    // Example: 400 x 100 gives factors 0.5, 2 and 1, so 200 x 50; 100 x 50 keeps factor 1 and its
    // size.
    const double factor = std::min({thumbnailSide / size.width(), thumbnailSide / size.height(), 1.0});
    const QSizeF thumbnail = size * factor;
    QImage context = makeImageContext(thumbnail, scale);
    if (context.isNull())
        return {};
    QPainter painter(&context);
    image.draw(painter, QRectF(QPointF(0, 0), thumbnail));
    painter.end();
    return ui::Image(context, scale);
}

QByteArray shareImageData(const ui::Image &image)
{
    return ImageData::jpgData(image);
}

quint64 imageDataSizeMeasure(const ui::Image &image)
{
    // The byte count of exactly what a share sends, 0 when no JPEG can be made.
    return quint64(shareImageData(image).size());
}

} // namespace SharePicture
