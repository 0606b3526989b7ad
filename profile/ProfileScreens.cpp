/*
 * Builds the profile library's screens, each a newly allocated controller filled from the shared
 * stored profile, and makes them reachable by name. registerScreens adds every screen to the
 * shared ScreenRegistry with its argument form, a description and a factory lambda. It also hands
 * ShellScreens the person-centre factory, the first-launch introduction and the Me tab's root. The
 * helpers read QZVUserInfo when a screen is requested, so each screen shows the profile as stored
 * at that moment, not at registration.
 */
#include "ProfileScreens.h"

#include "platform/ui/Image.h"
#include "profile/avatar/QZVAvatarChooseController.h"
#include "profile/help/QZVAppProfileViewController.h"
#include "profile/help/QZVCommonProblemController.h"
#include "profile/help/QZVConnectHealthController.h"
#include "profile/help/QZVHelpViewController.h"
#include "profile/me/QZVMeViewController.h"
#include "profile/person/QZVConsigneeInfoController.h"
#include "profile/person/QZVNicknameEditController.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "profile/person/QZVSignatureEditController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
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
    // Only a logged-out profile whose avatar id, compared as text, is the own-photo id gets the
    // local file. Otherwise the image stays null, and the chooser loads the stored photo from its
    // path itself when the custom id is selected.
    if (!profile->isUserAccountEnable() && profile->avatarID().toString() == QString::number(QZVAvatarIDCustom))
        chooser->setCustomAvatarImage(ui::Image(profile->readAvatarImage()));
    // The photo handed in here is the stored one, so it must not count as new. The chooser reports
    // this flag on leaving, and while it is false a late load of the stored photo may still fill
    // in a null image.
    chooser->setCustomAvatarIsChanged(false);
    return chooser;
}

ui::ViewController *nicknameEditorOnProfile()
{
    auto *editor = new QZVNicknameEditController;
    editor->setOriginalNickname(QZVUserInfo::sharedUserInfo()->username().toString());
    return editor;
}

ui::ViewController *signatureEditorOnProfile()
{
    auto *editor = new QZVSignatureEditController;
    editor->setOriginalSignature(QZVUserInfo::sharedUserInfo()->signature().toString());
    return editor;
}

ui::ViewController *addressEditorOnProfile()
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    auto *editor = new QZVConsigneeInfoController;
    editor->setConsigneeName(profile->consigneeName().toString());
    editor->setConsigneePhoneNumber(profile->consigneePhoneNumber().toString());
    editor->setConsigneeLocation(profile->consigneeLocation().toString());
    return editor;
}

// Shared by the ShellScreens factory and the registry entry; the flag asks the person centre to go
// to the step target.
ui::ViewController *personCentre(bool sportTargetClick)
{
    auto *screen = new QZVPersonCenterViewController;
    screen->setIsSportTargetClick(sportTargetClick);
    return screen;
}

} // namespace

namespace ProfileScreens {

void registerScreens()
{
    ShellScreens::setPersonCentreFactory(personCentre);
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    // Only the exact argument "target" sets the flag; an empty or any other argument opens the
    // person centre without it.
    registry->add(QStringLiteral("person-centre"), QStringLiteral("[=target]"),
                  QStringLiteral("the person centre on the stored profile; with =target scrolled to the step target"),
                  [](const QString &argument) { return personCentre(argument == QLatin1String("target")); });
    // An empty argument form marks an entry that takes none; its lambda ignores whatever text it
    // is given.
    registry->add(QStringLiteral("avatar-chooser"), QString(),
                  QStringLiteral("the avatar chooser on the stored profile: built-in avatars, the social picture, an own photo"),
                  [](const QString &) { return avatarChooserOnProfile(); });
    registry->add(QStringLiteral("nickname"), QString(), QStringLiteral("the nickname editor on the stored nickname"),
                  [](const QString &) { return nicknameEditorOnProfile(); });
    registry->add(QStringLiteral("signature"), QString(), QStringLiteral("the signature editor on the stored signature"),
                  [](const QString &) { return signatureEditorOnProfile(); });
    registry->add(QStringLiteral("consignee-address"), QString(),
                  QStringLiteral("the delivery address editor on the stored address, with the region wheels"),
                  [](const QString &) { return addressEditorOnProfile(); });
    // The help screens need nothing from the profile, so each request just allocates a new
    // controller.
    registry->add(QStringLiteral("help"), QString(),
                  QStringLiteral("help: supported phones, common problems, the introduction, the version"),
                  [](const QString &) { return new QZVHelpViewController; });
    registry->add(QStringLiteral("connect-health"), QString(),
                  QStringLiteral("the prompt that asks to read the step count from the health store"),
                  [](const QString &) { return new QZVConnectHealthController; });
    registry->add(QStringLiteral("app-profile"), QString(), QStringLiteral("the four introduction pages"),
                  [](const QString &) { return new QZVAppProfileViewController; });
    registry->add(QStringLiteral("common-problems"), QString(),
                  QStringLiteral("the common questions, each opening its answer"),
                  [](const QString &) { return new QZVCommonProblemController; });
    // The introduction the tab bar lays over the tabs at the first launch.
    ShellScreens::setAppProfileFactory([] { return new QZVAppProfileViewController; });
    // The registry knows "me" from the start as the fourth tab's root; it makes this page.
    ShellScreens::setFactory(ShellScreens::Slot::Me, [] { return new QZVMeViewController; });
}

} // namespace ProfileScreens
