/*
 * Builds a round avatar from two layers. The outer view carries the drop shadow and is not
 * clipped; an inner image view of the same bounds is rounded and clipped, and it carries the ring.
 * All picture setters go to the inner view, but only setImage also picks the ring colour, so the
 * other setters keep whatever ring setImage last chose.
 */
#include "BOAvatarView.h"

#include "platform/ui/ImageView.h"
#include "shell/categories/WebCacheAssistor.h"
#include "store/profile/QZVAvatarInfo.h"

namespace {
constexpr double ringWidth = 1.0;
constexpr QPointF avatarShadowOffset(0, 2);
constexpr double avatarShadowOpacity = 1.0;
constexpr double avatarShadowRadius = 1.0;

// The platform's grey: 50 % white.
QColor shadowGrey()
{
    return QColor::fromRgbF(0.5, 0.5, 0.5);
}
} // namespace

BOAvatarView::BOAvatarView(double avatarRadius)
    : ui::View(QRectF(0, 0, 2 * avatarRadius, 2 * avatarRadius))
{
    // Not clipped: the shadow shows around the round picture.
    setBackgroundColor(QColor());
    setShadowColor(shadowGrey());
    setShadowOffset(avatarShadowOffset);
    setShadowOpacity(avatarShadowOpacity);
    setShadowRadius(avatarShadowRadius);

    m_avatarIcon = new ui::ImageView(bounds());
    // A corner radius of half the side makes the picture a circle: radius 20 gives a 40 x 40 view
    // with corners of radius 20.
    m_avatarIcon->setCornerRadius(avatarRadius);
    m_avatarIcon->setBorderColor(QColor::fromRgba(ringColor));
    m_avatarIcon->setBorderWidth(ringWidth);
    m_avatarIcon->setClipsToBounds(true);
    addSubview(m_avatarIcon);

    // Going through setImage sets the ring to match the picture shown; a found default resource
    // gets ringColor.
    setImage(ui::Image::named(QString::fromLatin1(defaultImageName)));
    setShadowEnable(true);
}

ui::Image BOAvatarView::image() const
{
    return m_avatarIcon->image();
}

void BOAvatarView::setImage(const ui::Image &image)
{
    if (image.isNull()) {
        m_avatarIcon->setImage(ui::Image::named(QString::fromLatin1(defaultImageName)));
        m_avatarIcon->setBorderColor(QColor::fromRgba(defaultRingColor));
        return;
    }
    m_avatarIcon->setImage(image);
    m_avatarIcon->setBorderColor(QColor::fromRgba(ringColor));
}

void BOAvatarView::setImageWithURLString(const QString &urlString)
{
    WebCacheAssistor::setImageWithURLString(m_avatarIcon, urlString,
                                            ui::Image::named(QString::fromLatin1(defaultImageName)));
}

void BOAvatarView::setAvatarImageWithAvatarID(const QVariant &avatarID)
{
    const QString name = avatarID.isNull() ? QString::fromLatin1(defaultImageName)
                                           : QZVAvatarInfo::avatarIconNameWithAvatarID(avatarID);
    // An empty name sets a null image straight on the inner view, bypassing setImage. Nothing
    // shows rather than the default picture, and the ring is untouched.
    m_avatarIcon->setImage(name.isEmpty() ? ui::Image() : ui::Image::named(name));
}

void BOAvatarView::setShadowEnable(bool enable)
{
    m_shadowEnable = enable;
    // Disabling only swaps the shadow colour to transparent and keeps the offset, opacity and
    // radius, so re-enabling restores the same shadow.
    setShadowColor(enable ? shadowGrey() : QColor(Qt::transparent));
}

double BOAvatarView::borderWidth() const
{
    return m_avatarIcon->borderWidth();
}

void BOAvatarView::setBorderWidth(double width)
{
    m_avatarIcon->setBorderWidth(width);
}
