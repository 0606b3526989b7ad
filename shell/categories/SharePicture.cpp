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
} // namespace

ui::Image screenShotCreateWithView(ui::View *view, const ScreenShotOptions &options)
{
    if (!view)
        return {};
    QList<bool> wereHidden;
    for (ui::View *subview : options.hiddenSubviews) {
        wereHidden << subview->hidden();
        subview->setHidden(true);
    }
    ui::ImageView *overlay = nullptr;
    ui::View *overlaid = options.overlaidSubview;
    if (overlaid && overlaid->superview() && !options.overlayImage.isNull()) {
        overlay = new ui::ImageView(QRectF(overlaid->frame().topLeft(), options.overlayImage.size()));
        overlay->setImage(options.overlayImage);
        overlaid->superview()->insertSubviewAboveSubview(overlay, overlaid);
    }
    const double scale = ui::Window::screenScale();
    const QImage pixels = view->renderedImage(scale);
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
    return quint64(shareImageData(image).size());
}

} // namespace SharePicture
