#include "ProfileScreens.h"

#include "platform/ui/Image.h"
#include "profile/avatar/QZVAvatarChooseController.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"

namespace {

// The chooser on the profile as it is stored: its avatar id, and for a logged-out own
// photo the local file.
ui::ViewController *avatarChooserOnProfile()
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    auto *chooser = new QZVAvatarChooseController;
    chooser->setSelectAvatarID(profile->avatarID());
    if (!profile->isUserAccountEnable() && profile->avatarID().toString() == QString::number(QZVAvatarIDCustom))
        chooser->setCustomAvatarImage(ui::Image(profile->readAvatarImage()));
    chooser->setCustomAvatarIsChanged(false);
    return chooser;
}

} // namespace

namespace ProfileScreens {

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("avatar-chooser"), QString(),
                  QStringLiteral("the avatar chooser on the stored profile: built-in avatars, the social picture, an own photo"),
                  [](const QString &) { return avatarChooserOnProfile(); });
}

} // namespace ProfileScreens
