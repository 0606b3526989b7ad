#pragma once

#include "profile/avatar/QZVHeadPhotoEditDelegate.h"
#include "platform/ui/ImagePickerControllerDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QSizeF>

namespace ui {
class Image;
class ImagePickerController;
}
class QZVHeadPhotoEditViewController;
class getEditAvatarImageDelegate;

// The photo capture screen, presented modally by the avatar chooser: the embedded image
// picker (camera or photo library), then, after a flip, the head-photo cropper; the cropped
// photo goes to the delegate at most 100 x 100 and the screen dismisses itself. The picker's
// cancel, a pick without a picture and a cancelled or failed crop end it without a photo.
class QZVTakePhotoAndEditController : public ui::ViewController,
                                      public ui::ImagePickerControllerDelegate,
                                      public QZVHeadPhotoEditDelegate
{
    Q_OBJECT
public:
    // The picker's source: 1 the camera, 0 the photo library.
    static constexpr qint64 cameraSource = 1;
    static constexpr qint64 librarySource = 0;
    // The longer side a picked photo is reduced to before cropping, and the finished photo's.
    static constexpr double pickedMaxWidth = 600;
    static constexpr double finishedMaxWidth = 100;
    // Larger pictures are fitted down first, whatever their other side.
    static constexpr double pictureSizeCap = 4096;
    static constexpr double flipDuration = 0.3;

    QZVTakePhotoAndEditController() = default;

    qint64 imageEditSourceType() const { return m_imageEditSourceType; }
    void setImageEditSourceType(qint64 source) { m_imageEditSourceType = source; }
    // Not owned.
    getEditAvatarImageDelegate *delegate() const { return m_delegate; }
    void setDelegate(getEditAvatarImageDelegate *delegate) { m_delegate = delegate; }
    // The embedded picker until the cropper replaces it, then the cropper.
    ui::ImagePickerController *imagePickerController() const;
    QZVHeadPhotoEditViewController *headPhotoEditor() const;
    bool statusBarHidden() const { return m_statusBarHidden; }
    bool prefersStatusBarHidden() const { return m_statusBarHidden; }

    void viewDidLoad() override;

    void imagePickerController(ui::ImagePickerController *picker, const QVariantMap &info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController *picker) override;
    void editImageDidFinished(const ui::Image &image) override;
    void imageCropperDidCancel(QZVHeadPhotoEditViewController *cropper) override;

    // Only a picture with both sides at least `originalMaxWidth` is reduced, to a longer side
    // of `originalMaxWidth`, keeping its proportions; a null image when it cannot be drawn.
    static ui::Image headPhotoImageScaleToMaxSize(const ui::Image &image, double originalMaxWidth);
    // The picture drawn to fill the size, the overflow cut evenly from both sides.
    static ui::Image imageByScalingAndCroppingForSourceImage(const ui::Image &image, const QSizeF &targetSize);
    // The picture fitted within a square of `maxSide`, proportions kept; smaller ones as they are.
    static ui::Image imageFittedWithin(const ui::Image &image, double maxSide);

private:
    void localDataInitialize();
    void subviewsLoad();
    void endWithoutPhoto();

    qint64 m_imageEditSourceType = librarySource;
    getEditAvatarImageDelegate *m_delegate = nullptr;
    QPointer<ui::ImagePickerController> m_imagePickerController;
    QPointer<QZVHeadPhotoEditViewController> m_headPhotoEditor;
    bool m_statusBarHidden = false;
    bool m_ending = false;
};
