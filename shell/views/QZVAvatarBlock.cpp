/*
 * Builds a square control filled by a clipped, corner-rounded image view; the image comes from an
 * avatar info's icon name or is set directly.
 */
#include "QZVAvatarBlock.h"

#include "platform/ui/ImageView.h"

QZVAvatarBlock::QZVAvatarBlock(double radius)
    : ui::Control(QRectF(0, 0, 2 * radius, 2 * radius))
{
    setBackgroundColor(QColor());
    m_avatarView = new ui::ImageView(bounds());
    // A corner radius of half the side turns the square into a circle.
    m_avatarView->setCornerRadius(radius);
    m_avatarView->setClipsToBounds(true);
    addSubview(m_avatarView);
}

void QZVAvatarBlock::setAvatarInfo(const QZVAvatarInfo &avatarInfo)
{
    m_avatarInfo = avatarInfo;
    if (!avatarInfo.avatarIconName().isEmpty())
        m_avatarView->setImage(ui::Image::named(avatarInfo.avatarIconName()));
}

void QZVAvatarBlock::setImage(const ui::Image &image)
{
    m_avatarView->setImage(image);
}
