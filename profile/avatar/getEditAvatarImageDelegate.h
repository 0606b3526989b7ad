#pragma once

namespace ui {
class Image;
}

// Who receives the finished own photo from the photo capture screen.
class getEditAvatarImageDelegate
{
public:
    virtual ~getEditAvatarImageDelegate() = default;
    virtual void getEditCustomAvatarImage(const ui::Image &image) = 0;
};
