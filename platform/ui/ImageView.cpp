/*
 * Places images by content mode and runs the image view's drawing and frame animation. contentRect
 * computes the target rectangle, and drawRect draws shownImage into it, clipped to the view.
 * Animation is a repeating scheduler task whose id in m_frameTask also serves as the running flag.
 * Each tick advances m_framesShown, and shownImage picks the frame from it by modulo.
 */
#include "ImageView.h"

#include "platform/Scheduler.h"

#include <QPainter>

namespace ui {

namespace {
// The phone plays frames at 30 a second when no duration is given.
constexpr double defaultFrameSeconds = 1.0 / 30;
} // namespace

QRectF contentRect(ContentMode mode, const QSizeF &size, const QRectF &bounds)
{
    // An image with no size fills the whole bounds.
    if (size.isEmpty())
        return bounds;
    const double w = size.width(), h = size.height();
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A 200×100 image in 100×100 bounds gives sx 0.5 and sy 1. Fit takes 0.5 and draws 100×50
        // at y 25; fill takes 1 and draws 200×100 at x -50.
        const double sx = bounds.width() / w, sy = bounds.height() / h;
        const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF scaled(w * s, h * s);
        return QRectF(bounds.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    }
    default:
        break;
    }
    // The remaining modes keep the natural size. They start centered, then top or bottom modes
    // move y and left or right modes move x; corner modes move both, and Center moves neither.
    double x = bounds.left() + (bounds.width() - w) / 2;
    double y = bounds.top() + (bounds.height() - h) / 2;
    switch (mode) {
    case ContentMode::Top:
    case ContentMode::TopLeft:
    case ContentMode::TopRight:
        y = bounds.top();
        break;
    case ContentMode::Bottom:
    case ContentMode::BottomLeft:
    case ContentMode::BottomRight:
        y = bounds.bottom() - h;
        break;
    default:
        break;
    }
    switch (mode) {
    case ContentMode::Left:
    case ContentMode::TopLeft:
    case ContentMode::BottomLeft:
        x = bounds.left();
        break;
    case ContentMode::Right:
    case ContentMode::TopRight:
    case ContentMode::BottomRight:
        x = bounds.right() - w;
        break;
    default:
        break;
    }
    return QRectF(x, y, w, h);
}

ImageView::ImageView(const QRectF &frame)
    : View(frame)
{
    // Image views take no touches by default.
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Image &image, const Image &highlightedImage)
    : View(QRectF(QPointF(0, 0), image.size()))
    , m_image(image)
    , m_highlightedImage(highlightedImage)
{
    setUserInteractionEnabled(false);
}

void ImageView::setImage(const Image &image)
{
    m_image = image;
    update();
}

void ImageView::setHighlightedImage(const Image &image)
{
    m_highlightedImage = image;
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

void ImageView::setAnimationImages(const QList<Image> &images)
{
    // A running animation ends before the frames change; playing the new frames needs
    // startAnimating.
    stopAnimating();
    m_animationImages = images;
}

void ImageView::startAnimating()
{
    // Nothing happens with no frames or while already running.
    if (m_animationImages.isEmpty() || isAnimatingImages())
        return;
    // Zero duration with 10 frames gives a 1/3-second pass at 1/30 second per frame; a 2-second
    // duration with 4 frames gives 0.5 second per frame.
    const double pass = m_animationDuration > 0 ? m_animationDuration
                                                : defaultFrameSeconds * double(m_animationImages.size());
    // The first frame shows at once (index 0), before the first tick.
    m_framesShown = 1;
    m_frameTask = Scheduler::instance().scheduleRepeating(pass / double(m_animationImages.size()),
                                                          [this] { showNextFrame(); }, this);
    update();
}

void ImageView::stopAnimating()
{
    if (!isAnimatingImages())
        return;
    Scheduler::instance().cancel(m_frameTask);
    m_frameTask = 0;
    m_framesShown = 0;
    update();
}

void ImageView::showNextFrame()
{
    // A repeat count of 2 with 3 frames gives 6 frames; the tick after the sixth stops the run. A
    // count of 0 never stops on its own.
    const qint64 lastFrame = m_animationRepeatCount * qint64(m_animationImages.size());
    if (m_animationRepeatCount > 0 && m_framesShown >= lastFrame) {
        stopAnimating();
        return;
    }
    ++m_framesShown;
    update();
}

Image ImageView::shownImage() const
{
    // With 3 frames, m_framesShown 4 maps back to index 0.
    if (isAnimatingImages())
        return m_animationImages.at(int((m_framesShown - 1) % m_animationImages.size()));
    // The highlighted image is used only when one is set; otherwise the still image shows.
    if (m_highlighted && !m_highlightedImage.isNull())
        return m_highlightedImage;
    return m_image;
}

QSizeF ImageView::sizeThatFits(const QSizeF &size) const
{
    Q_UNUSED(size);
    return m_image.size();
}

void ImageView::drawRect(QPainter &painter, const QRectF &rect)
{
    const Image image = shownImage();
    if (image.isNull())
        return;
    // A resizable image always fills the view, by its cap insets.
    const QRectF target = image.isResizable() ? rect : contentRect(m_contentMode, image.size(), rect);
    painter.save();
    // Aspect fill, or an image larger than the view, would otherwise draw outside the rect.
    painter.setClipRect(rect, Qt::IntersectClip);
    image.draw(painter, target);
    painter.restore();
}

} // namespace ui
