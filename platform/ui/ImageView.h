#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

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
// stretched to its bounds by default; it takes no touches unless told to.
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

    // The image that shows now.
    Image shownImage() const;
    QSizeF sizeThatFits(const QSizeF &size) const override;

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    Image m_image;
    Image m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
};

} // namespace ui
