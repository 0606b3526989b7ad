/*
 * Default answers: both dismiss the picker with animation, and the picked info goes unused.
 */
#include "ImagePickerControllerDelegate.h"

#include "platform/ui/ImagePickerController.h"

namespace ui {

void ImagePickerControllerDelegate::imagePickerController(ImagePickerController *picker, const QVariantMap &info)
{
    Q_UNUSED(info);
    picker->dismissViewController(true);
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

} // namespace ui
