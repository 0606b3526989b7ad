#pragma once

#include "platform/ui/Image.h"

#include <QString>
#include <QVariant>

namespace ui {
class ImageView;
}

// Which picture a screen shows for an avatar: one function per kind of screen, so every
// screen of a kind picks alike. They take plain values (the avatar id as a number or text,
// the uploaded photo's address, the logged-in flag, a photo in hand), so later screens use
// them with their own records. The first matching step of a rule wins; "the id's picture"
// is the built-in picture of the avatar id, when it has one.
namespace AvatarRules {

// The outcome of a rule.
struct AvatarChoice {
    enum class Source {
        Picture,     // the image resource `imageName`
        PhotoInHand, // `photo`, the own photo the screen holds
        SavedPhoto,  // the own photo saved in the data folder
        Address,     // the picture at `address`, with `placeholderName` while it loads or fails
    };
    Source source = Source::Picture;
    QString imageName;
    QString address;
    QString placeholderName;
    ui::Image photo;
};

inline constexpr const char *defaultImageName = "me_avatar_default";
inline constexpr const char *loggedOutImageName = "me_avatar_unLogIn";

// Share cards on a round avatar view: the id's picture, else the address (the view's own
// default picture meanwhile).
AvatarChoice shareCardAvatar(const QVariant &avatarID, const QString &avatarPath);

// The Me page header and the data centre, on the profile: the id's picture; logged out
// with an own photo, the saved photo; no address, the default picture; else the address.
AvatarChoice profileAvatar(const QVariant &avatarID, const QString &avatarPath, bool loggedIn);

// A ranking row: the id's picture; an address, that picture; else the default picture.
AvatarChoice rankingAvatar(const QVariant &avatarID, const QString &avatarPath);

// The person centre's avatar row, on its working copy: the id's picture; an own photo in
// hand; logged out with an own photo, the saved photo; an own photo, its address; the
// social id, the social picture's address; else the default picture.
AvatarChoice personCentreAvatar(const QVariant &avatarID, const QString &avatarPath, const QString &socialAvatarUrl,
                                bool loggedIn, const ui::Image &photoInHand);

// Shows the choice in an image view (a round avatar view's avatarIcon among them).
void show(const AvatarChoice &choice, ui::ImageView *view);

} // namespace AvatarRules
