#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QString>
#include <QVariant>

namespace ui {
class ImageView;
}

// A round avatar picture of a given radius with a thin ring and a soft drop shadow. Its
// caller hands it a picture, a picture address or an avatar id; the view only supplies the
// default picture and the ring colour that goes with what it shows.
class BOAvatarView : public ui::View
{
    Q_OBJECT
public:
    // A view 2r x 2r showing the default picture with a white ring and the shadow on.
    explicit BOAvatarView(double avatarRadius);

    ui::ImageView *avatarIcon() const { return m_avatarIcon; }

    // A null picture (or a missing resource) shows the default picture with a pink ring;
    // any other picture gets a white ring.
    ui::Image image() const;
    void setImage(const ui::Image &image);
    // Loads the picture at the address through the image cache; the default picture shows
    // while it loads and stays when the load fails. The ring stays as it is.
    void setImageWithURLString(const QString &urlString);
    // The built-in picture of an avatar id; a null id shows the default picture and an id
    // without a picture (social, own photo, unknown) shows nothing. The ring stays as it is.
    void setAvatarImageWithAvatarID(const QVariant &avatarID);

    bool shadowEnable() const { return m_shadowEnable; }
    void setShadowEnable(bool enable);
    // The ring's width (not the view's own border, which stays 0).
    double borderWidth() const;
    void setBorderWidth(double width);

    static constexpr const char *defaultImageName = "me_avatar_default";
    static constexpr QRgb ringColor = 0xFFFFFFFF;
    static constexpr QRgb defaultRingColor = 0xFFF098B8;

private:
    ui::ImageView *m_avatarIcon = nullptr;
    bool m_shadowEnable = false;
};
