/*
 * Builds a button from an image view and a title label placed side by side, with titles, colours,
 * images and background images kept in tables keyed by state. Each setter stores its value and
 * calls refreshContent, as does stateDidChange. refreshContent picks the current state's entries,
 * falling back to the normal state, and pushes them into the subviews. layoutSubviews places both
 * subviews inside the content insets, and drawRect paints the background image.
 */
#include "Button.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPainter>

namespace ui {

namespace {

Image tinted(const Image &image, const QColor &overlay, double opacity)
{
    // The premultiplied format lets SourceAtop paint the overlay only where the image already has
    // coverage, so transparent areas stay transparent and alpha is unchanged.
    QImage pixels = image.bitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&pixels);
    if (overlay.isValid()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(pixels.rect(), overlay);
    }
    painter.end();
    // Drawing at reduced opacity onto a transparent canvas scales every channel, including alpha.
    if (opacity < 1) {
        QImage faded(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        QPainter fade(&faded);
        fade.setOpacity(opacity);
        fade.drawImage(0, 0, pixels);
        fade.end();
        pixels = faded;
    }
    Image result(pixels, image.scale(), image.orientation());
    // Scale, orientation and, for a resizable image, the cap insets and resizing mode carry over,
    // so the tinted image draws like the source.
    return image.isResizable() ? result.resizableImage(image.capInsets(), image.resizingMode()) : result;
}

} // namespace

Button::Button(const QRectF &frame)
    : Control(frame)
{
    m_imageView = new ImageView;
    m_imageView->setContentMode(ContentMode::Center);
    addSubview(m_imageView);
    m_titleLabel = new Label;
    m_titleLabel->setFont(Font::systemFont(15));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_titleLabel);
    // Only the title colour starts with a normal-state value; every other table starts empty.
    m_titleColors.insert(ControlStateNormal, Qt::white);
    refreshContent();
}

template <typename T>
T Button::forState(const QHash<unsigned, T> &values, unsigned state)
{
    auto it = values.constFind(state);
    if (it != values.constEnd())
        return *it;
    // If there is no normal entry either, this yields a default-constructed value: an empty title,
    // an invalid colour or a null image.
    return values.value(ControlStateNormal);
}

void Button::setTitle(const QString &title, unsigned state)
{
    m_titles.insert(state, title);
    refreshContent();
}

QString Button::title(unsigned state) const
{
    return forState(m_titles, state);
}

void Button::setAttributedTitle(const AttributedString &title, unsigned state)
{
    m_attributedTitles.insert(state, title);
    refreshContent();
}

void Button::setTitleColor(const QColor &color, unsigned state)
{
    m_titleColors.insert(state, color);
    refreshContent();
}

QColor Button::titleColor(unsigned state) const
{
    return forState(m_titleColors, state);
}

void Button::setImage(const Image &image, unsigned state)
{
    m_images.insert(state, image);
    refreshContent();
}

Image Button::image(unsigned state) const
{
    return forState(m_images, state);
}

void Button::setBackgroundImage(const Image &image, unsigned state)
{
    m_backgroundImages.insert(state, image);
    refreshContent();
}

Image Button::backgroundImage(unsigned state) const
{
    return forState(m_backgroundImages, state);
}

QString Button::currentTitle() const
{
    return title(state());
}

QColor Button::currentTitleColor() const
{
    return titleColor(state());
}

Image Button::currentImage() const
{
    return image(state());
}

Image Button::currentBackgroundImage() const
{
    return backgroundImage(state());
}

void Button::setContentEdgeInsets(const EdgeInsets &insets)
{
    m_contentEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets &insets)
{
    m_titleEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets &insets)
{
    m_imageEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts)
{
    m_adjustsImageWhenHighlighted = adjusts;
    refreshContent();
}

void Button::setAdjustsImageWhenDisabled(bool adjusts)
{
    m_adjustsImageWhenDisabled = adjusts;
    refreshContent();
}

Image Button::adjusted(const QHash<unsigned, Image> &images) const
{
    const unsigned s = state();
    Image image = forState(images, s);
    // An image set for the state itself is used untouched; only images borrowed from the normal
    // state are tinted. Highlighted is tested first, so a state that is both highlighted and
    // disabled gets darkened, not faded.
    if (image.isNull() || images.contains(s))
        return image;
    if ((s & ControlStateHighlighted) && m_adjustsImageWhenHighlighted)
        return tinted(image, QColor(0, 0, 0, 80), 1.0);
    if ((s & ControlStateDisabled) && m_adjustsImageWhenDisabled)
        return tinted(image, QColor(), 0.45);
    return image;
}

void Button::stateDidChange()
{
    refreshContent();
}

void Button::refreshContent()
{
    const unsigned s = state();
    // An attributed title for the exact state wins. Next comes a plain title for the exact state,
    // which beats the normal attributed title. So a highlighted plain title replaces an attributed
    // normal title while the button is highlighted.
    auto attributed = m_attributedTitles.constFind(s);
    if (attributed == m_attributedTitles.constEnd() && !m_titles.contains(s))
        attributed = m_attributedTitles.constFind(ControlStateNormal);
    if (attributed != m_attributedTitles.constEnd())
        m_titleLabel->setAttributedText(*attributed);
    else
        m_titleLabel->setText(currentTitle());
    m_titleLabel->setTextColor(currentTitleColor());
    m_imageView->setImage(adjusted(m_images));
    setNeedsLayout();
    update();
}

QSizeF Button::sizeThatFits(const QSizeF &size) const
{
    // The proposed size is ignored. The width is the image and title widths plus the horizontal
    // content insets, and the height is the taller of the two plus the vertical insets. The result
    // grows to the background image's size where that is larger, and the title and image edge
    // insets are not counted.
    Q_UNUSED(size);
    const QSizeF image = currentImage().size();
    const QSizeF title = m_titleLabel->text().isEmpty() ? QSizeF(0, 0) : m_titleLabel->sizeThatFits(QSizeF());
    QSizeF content(image.width() + title.width() + m_contentEdgeInsets.left + m_contentEdgeInsets.right,
                   std::max(image.height(), title.height()) + m_contentEdgeInsets.top + m_contentEdgeInsets.bottom);
    const QSizeF background = currentBackgroundImage().size();
    return content.expandedTo(background);
}

void Button::layoutSubviews()
{
    const QRectF area = m_contentEdgeInsets.inset(bounds());
    const QSizeF imageSize = m_imageView->image().size();
    QSizeF titleSize = m_titleLabel->text().isEmpty() ? QSizeF(0, 0) : m_titleLabel->sizeThatFits(QSizeF());
    // The title is cut to the width the image leaves inside the content area, never below zero; an
    // area 100 wide with a 30-wide image caps the title at 70.
    titleSize.setWidth(std::min(titleSize.width(), std::max(area.width() - imageSize.width(), 0.0)));
    const double total = imageSize.width() + titleSize.width();

    double x = area.left();
    bool centred = false;
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Center:
    // Fill is laid out like Center, and neither subview is stretched.
    case ContentHorizontalAlignment::Fill:
        x = area.left() + (area.width() - total) / 2;
        centred = true;
        break;
    case ContentHorizontalAlignment::Left:
        break;
    case ContentHorizontalAlignment::Right:
        x = area.right() - total;
        break;
    }
    auto yFor = [&](double height) {
        switch (contentVerticalAlignment()) {
        case ContentVerticalAlignment::Top:
            return area.top();
        case ContentVerticalAlignment::Bottom:
            return area.bottom() - height;
        default:
            return area.top() + (area.height() - height) / 2;
        }
    };
    // Edge insets move a part; in a centred layout each moves half as far (the other half
    // is taken by the centring), as on the phone. Against a top or bottom edge the whole inset
    // counts.
    const bool centredVertically = contentVerticalAlignment() == ContentVerticalAlignment::Center
        || contentVerticalAlignment() == ContentVerticalAlignment::Fill;
    // In a horizontally centred layout, a left image inset of 10 with a right inset of 0 moves the
    // image 5 to the right; with left alignment it moves the full 10.
    auto shift = [centred, centredVertically](const EdgeInsets &insets) {
        const double factor = centred ? 0.5 : 1.0;
        const double verticalFactor = centredVertically ? 0.5 : 1.0;
        return QPointF((insets.left - insets.right) * factor, (insets.top - insets.bottom) * verticalFactor);
    };
    m_imageView->setFrame(QRectF(QPointF(x, yFor(imageSize.height())) + shift(m_imageEdgeInsets), imageSize));
    m_titleLabel->setFrame(
        QRectF(QPointF(x + imageSize.width(), yFor(titleSize.height())) + shift(m_titleEdgeInsets), titleSize));
}

void Button::drawRect(QPainter &painter, const QRectF &rect)
{
    // The background gets the same per-state darkening or fading as the image.
    const Image background = adjusted(m_backgroundImages);
    if (!background.isNull())
        background.draw(painter, rect);
}

} // namespace ui
