#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QList>

namespace ui {

// How a view's content fills its bounds (the phone's numbers).
enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

// Where an image of `size` is drawn inside `bounds` for a content mode.
QRectF contentRect(ContentMode mode, const QSizeF &size, const QRectF &bounds);

// The phone's image view: shows its image (or, while highlighted, its highlighted image),
// stretched to its bounds by default; it takes no touches unless told to. It also plays a
// sequence of images on the scheduler (so virtual time steps it); while it plays, the
// current frame shows, and once stopped the still image shows again.
class ImageView : public View
{
    Q_OBJECT
public:
    explicit ImageView(const QRectF &frame = QRectF());
    // A view the size of the image, at (0, 0).
    explicit ImageView(const Image &image, const Image &highlightedImage = Image());

    Image image() const { return m_image; }
    void setImage(const Image &image);
    Image highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const Image &image);
    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

    // Frame animation: the frames, the time for one pass (0: a thirtieth of a second per
    // frame) and the number of passes (0: until stopped). Changing the frames stops a run.
    QList<Image> animationImages() const { return m_animationImages; }
    void setAnimationImages(const QList<Image> &images);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    qint64 animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(qint64 count) { m_animationRepeatCount = count; }
    void startAnimating();
    void stopAnimating();
    // Named apart from View::isAnimating, which reports geometry and look animations.
    bool isAnimatingImages() const { return m_frameTask != 0; }

    // The image that shows now.
    Image shownImage() const;
    QSizeF sizeThatFits(const QSizeF &size) const override;

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    void showNextFrame();

    Image m_image;
    Image m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    QList<Image> m_animationImages;
    double m_animationDuration = 0;
    qint64 m_animationRepeatCount = 0;
    quint64 m_frameTask = 0;
    qint64 m_framesShown = 0; // frames since the start, the first one included
};

} // namespace ui
