#pragma once

namespace ui {
class Image;
}
class QZVHeadPhotoEditViewController;

// What the head-photo cropper tells its owner; both methods are optional.
class QZVHeadPhotoEditDelegate
{
public:
    virtual ~QZVHeadPhotoEditDelegate() = default;
    // The square under the circle, cut out of the photo as it is shown.
    virtual void editImageDidFinished(const ui::Image &image) { (void)image; }
    virtual void imageCropperDidCancel(QZVHeadPhotoEditViewController *cropper) { (void)cropper; }
};
