#pragma once

#include <QVariant>

namespace ui {
class Image;
}

// What the avatar chooser hands back when the user leaves it; the method is optional.
class QZVAvatarChooseControllerDelegate
{
public:
    virtual ~QZVAvatarChooseControllerDelegate() = default;
    // The chosen avatar id, the own photo in hand (null when none) and whether a new photo
    // was made on the chooser.
    virtual void avatarInfoModified(const QVariant &avatarID, const ui::Image &avatarImage, bool customAvatarIsChanged)
    {
        (void)avatarID;
        (void)avatarImage;
        (void)customAvatarIsChanged;
    }
};
