/*
 * Picks an avatar source for each kind of screen, then applies it to an image view. Each rule
 * returns an AvatarChoice built by one of three helpers, and each helper sets only the fields its
 * source reads. show switches on the source to load a named resource, a held photo, the saved
 * photo or a cached address. Every rule first tries the id's built-in picture name, so an id that
 * has one never reaches the address or photo steps.
 */
#include "AvatarRules.h"

#include "platform/CheckedNumber.h"
#include "platform/ui/ImageView.h"
#include "shell/categories/WebCacheAssistor.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"

namespace AvatarRules {

namespace {

AvatarChoice picture(const QString &name)
{
    AvatarChoice choice;
    choice.imageName = name;
    return choice;
}

AvatarChoice address(const QString &url, const char *placeholderName)
{
    AvatarChoice choice;
    choice.source = AvatarChoice::Source::Address;
    choice.address = url;
    choice.placeholderName = QString::fromLatin1(placeholderName);
    return choice;
}

AvatarChoice photo(AvatarChoice::Source source, const ui::Image &image = {})
{
    AvatarChoice choice;
    choice.source = source;
    choice.photo = image;
    return choice;
}

bool isAvatarID(const QVariant &avatarID, QZVAvatarID id)
{
    // Null or blank ids answer false here, so only a non-blank value reaches
    // CheckedNumber::toInteger.
    if (avatarID.isNull() || avatarID.toString().trimmed().isEmpty())
        return false;
    return CheckedNumber::toInteger(avatarID, "avatar id") == qint64(id);
}

} // namespace

AvatarChoice shareCardAvatar(const QVariant &avatarID, const QString &avatarPath)
{
    const QString name = QZVAvatarInfo::avatarIconNameWithAvatarID(avatarID);
    if (!name.isEmpty())
        return picture(name);
    // This placeholder is the default picture, whereas the other rules use the logged-out picture
    // while an address loads.
    return address(avatarPath, defaultImageName);
}

AvatarChoice profileAvatar(const QVariant &avatarID, const QString &avatarPath, bool loggedIn)
{
    const QString name = QZVAvatarInfo::avatarIconNameWithAvatarID(avatarID);
    if (!name.isEmpty())
        return picture(name);
    // Example: logged out with the custom id gives SavedPhoto whatever the address. Logged in with
    // the same id, an empty address gives the default picture and a non-empty one gives the
    // address.
    if (!loggedIn && isAvatarID(avatarID, QZVAvatarIDCustom))
        return photo(AvatarChoice::Source::SavedPhoto);
    if (avatarPath.isEmpty())
        return picture(QString::fromLatin1(defaultImageName));
    return address(avatarPath, loggedOutImageName);
}

AvatarChoice rankingAvatar(const QVariant &avatarID, const QString &avatarPath)
{
    const QString name = QZVAvatarInfo::avatarIconNameWithAvatarID(avatarID);
    if (!name.isEmpty())
        return picture(name);
    if (!avatarPath.isEmpty())
        return address(avatarPath, loggedOutImageName);
    return picture(QString::fromLatin1(defaultImageName));
}

AvatarChoice personCentreAvatar(const QVariant &avatarID, const QString &avatarPath, const QString &socialAvatarUrl,
                                bool loggedIn, const ui::Image &photoInHand)
{
    const QString name = QZVAvatarInfo::avatarIconNameWithAvatarID(avatarID);
    if (!name.isEmpty())
        return picture(name);
    // A photo in hand outranks the logged-in check, so a freshly picked photo shows even when
    // logged out, ahead of the saved one.
    if (isAvatarID(avatarID, QZVAvatarIDCustom)) {
        if (!photoInHand.isNull())
            return photo(AvatarChoice::Source::PhotoInHand, photoInHand);
        if (!loggedIn)
            return photo(AvatarChoice::Source::SavedPhoto);
        // Unlike profileAvatar, the address is used here without checking whether it is empty.
        return address(avatarPath, loggedOutImageName);
    }
    if (isAvatarID(avatarID, QZVAvatarIDSocial))
        return address(socialAvatarUrl, loggedOutImageName);
    return picture(QString::fromLatin1(defaultImageName));
}

void show(const AvatarChoice &choice, ui::ImageView *view)
{
    if (!view)
        return;
    switch (choice.source) {
    case AvatarChoice::Source::Picture:
        view->setImage(ui::Image::named(choice.imageName));
        return;
    case AvatarChoice::Source::PhotoInHand:
        view->setImage(choice.photo);
        return;
    case AvatarChoice::Source::SavedPhoto:
        view->setImage(ui::Image(QZVUserInfo::sharedUserInfo()->readAvatarImage()));
        return;
    case AvatarChoice::Source::Address:
        WebCacheAssistor::setImageWithURLString(view, choice.address, ui::Image::named(choice.placeholderName));
        return;
    }
}

} // namespace AvatarRules
