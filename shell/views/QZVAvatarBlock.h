#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "store/profile/QZVAvatarInfo.h"

namespace ui {
class ImageView;
}

// One tappable round tile showing one avatar. Its owner adds a touch-up-inside target and
// knows the tile it was added to.
class QZVAvatarBlock : public ui::Control
{
    Q_OBJECT
public:
    // A tile 2r x 2r with a clear background and a round picture, showing nothing yet.
    explicit QZVAvatarBlock(double radius);

    ui::ImageView *avatarView() const { return m_avatarView; }

    const QZVAvatarInfo &avatarInfo() const { return m_avatarInfo; }
    // Keeps the avatar and shows its picture; an avatar without a picture name leaves the
    // picture as it was.
    void setAvatarInfo(const QZVAvatarInfo &avatarInfo);
    void setImage(const ui::Image &image);

private:
    QZVAvatarInfo m_avatarInfo;
    ui::ImageView *m_avatarView = nullptr;
};
