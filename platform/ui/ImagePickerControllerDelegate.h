#pragma once

#include "platform/ui/NavigationControllerDelegate.h"

#include <QVariantMap>

namespace ui {

class ImagePickerController;

// What the image picker tells its delegate (also its navigation delegate, as on the phone).
// Without an answer of the delegate's own, the platform's default dismisses the picker.
class ImagePickerControllerDelegate : public NavigationControllerDelegate
{
public:
    // A picture was picked or shot: under ImagePickerControllerOriginalImage the picture as
    // it looks (a ui::Image; missing when the camera delivered none), and for a library pick
    // its album address under ImagePickerControllerReferenceURL (a QUrl).
    virtual void imagePickerController(ImagePickerController *picker, const QVariantMap &info);
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker);
};

} // namespace ui
