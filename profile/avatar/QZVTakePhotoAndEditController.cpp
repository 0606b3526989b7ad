/*
 * Runs the photo capture screen. On load it embeds an image picker that fills the view. A picked
 * picture is reduced twice and then handed to a cropper, which replaces the picker in a flip. The
 * cropper's result is reduced again, passed to the delegate, and the screen dismisses itself. Both
 * ending paths set m_ending before dismissing, so later picker or cropper callbacks return at once
 * and the screen is dismissed only once.
 */
#include "QZVTakePhotoAndEditController.h"

#include "getEditAvatarImageDelegate.h"
#include "profile/avatar/QZVHeadPhotoEditViewController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/View.h"
#include "shell/categories/ScaleExt.h"

#include <QDebug>

#include <algorithm>

namespace {

// The crop square starts 44 points below the top of the cropper's view and is as tall as the view
// is wide.
constexpr double cropTop = 44;
// Passed to the cropper as its zoom limit, so a pinch can grow the photo to at most three times
// its starting size.
constexpr qint64 cropLimitRatio = 3;

} // namespace

void QZVTakePhotoAndEditController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    localDataInitialize();
    subviewsLoad();
}

ui::ImagePickerController *QZVTakePhotoAndEditController::imagePickerController() const
{
    return m_imagePickerController;
}

QZVHeadPhotoEditViewController *QZVTakePhotoAndEditController::headPhotoEditor() const
{
    return m_headPhotoEditor;
}

void QZVTakePhotoAndEditController::localDataInitialize()
{
    // The flag reads the source type, so the owner must set the source type before the view loads;
    // it is also read again when the picker is built.
    m_statusBarHidden = m_imageEditSourceType == cameraSource;
}

void QZVTakePhotoAndEditController::subviewsLoad()
{
    auto *picker = new ui::ImagePickerController;
    picker->setDelegate(this);
    picker->setSourceType(m_imageEditSourceType == cameraSource ? ui::ImagePickerControllerSourceType::Camera
                                                                : ui::ImagePickerControllerSourceType::PhotoLibrary);
    m_imagePickerController = picker;
    // Containment order: the picker becomes a child first, then its view joins the hierarchy, and
    // didMoveToParentViewController comes last.
    addChildViewController(picker);
    picker->view()->setFrame(view()->bounds());
    picker->view()->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    view()->addSubview(picker->view());
    picker->didMoveToParentViewController(this);
}

void QZVTakePhotoAndEditController::imagePickerController(ui::ImagePickerController *picker, const QVariantMap &info)
{
    // The cropper pointer is set before the flip starts, so a second delivery during or after the
    // flip cannot create a second cropper.
    if (m_headPhotoEditor || m_ending)
        return;
    ui::Image image = info.value(ui::ImagePickerControllerOriginalImage).value<ui::Image>();
    if (image.isNull()) {
        qWarning("The picker delivered no picture; the photo capture ends without a photo");
        endWithoutPhoto();
        return;
    }
    // Two steps, for example 8192 x 4096: it is first fitted to 4096 x 2048, and since both sides
    // reach 600 it then becomes 600 x 300. A 1200 x 500 picture skips the second step because its
    // height is under 600.
    image = headPhotoImageScaleToMaxSize(imageFittedWithin(image, pictureSizeCap), pickedMaxWidth);
    if (image.isNull()) {
        endWithoutPhoto();
        return;
    }
    const double width = view()->bounds().width();
    auto *cropper = new QZVHeadPhotoEditViewController(image, QRectF(0, cropTop, width, width), cropLimitRatio);
    cropper->setDelegate(this);
    // Recorded before the transition so the guard at the top of this method sees it at once.
    m_headPhotoEditor = cropper;
    addChildViewController(cropper);
    // QPointer becomes null if either controller is destroyed before the flip ends; the completion
    // then skips that controller.
    QPointer<ui::ImagePickerController> leaving(picker);
    QPointer<QZVHeadPhotoEditViewController> arriving(cropper);
    // The completion finishes the hand-over: the cropper is told it arrived, and the picker is
    // detached and removed from this controller's children.
    transitionFromViewController(picker, cropper, flipDuration, ui::AnimationTransition::FlipFromRight, {},
                                 [this, leaving, arriving](bool) {
                                     if (arriving)
                                         arriving->didMoveToParentViewController(this);
                                     if (leaving) {
                                         leaving->willMoveToParentViewController(nullptr);
                                         leaving->removeFromParentViewController();
                                     }
                                 });
}

void QZVTakePhotoAndEditController::imagePickerControllerDidCancel(ui::ImagePickerController *picker)
{
    Q_UNUSED(picker);
    endWithoutPhoto();
}

void QZVTakePhotoAndEditController::editImageDidFinished(const ui::Image &image)
{
    qDebug("%s", Q_FUNC_INFO);
    if (m_ending)
        return;
    if (image.isNull()) {
        qWarning("could not scale image");
        endWithoutPhoto();
        return;
    }
    // A 600 x 600 crop becomes 100 x 100; a crop with either side under 100 passes unchanged.
    const ui::Image finished = headPhotoImageScaleToMaxSize(image, finishedMaxWidth);
    if (finished.isNull()) {
        endWithoutPhoto();
        return;
    }
    // Set before the delegate call, so any callback reaching this screen from inside the delegate
    // returns at once.
    m_ending = true;
    if (m_delegate)
        m_delegate->getEditCustomAvatarImage(finished);
    dismissViewController(true);
}

void QZVTakePhotoAndEditController::imageCropperDidCancel(QZVHeadPhotoEditViewController *cropper)
{
    Q_UNUSED(cropper);
    qDebug("%s", Q_FUNC_INFO);
    endWithoutPhoto();
}

void QZVTakePhotoAndEditController::endWithoutPhoto()
{
    // Repeated calls after the first do nothing, so dismissal happens once.
    if (m_ending)
        return;
    m_ending = true;
    dismissViewController(true);
}

ui::Image QZVTakePhotoAndEditController::headPhotoImageScaleToMaxSize(const ui::Image &image, double originalMaxWidth)
{
    const QSizeF size = image.size();
    // Only pictures with both sides at least the limit are reduced. For example, with a limit of
    // 600, 1200 x 800 is reduced while 1200 x 500 is returned as it is.
    if (size.width() < originalMaxWidth || size.height() < originalMaxWidth)
        return image;
    // The longer side becomes the limit and the other keeps the ratio: 1200 x 800 becomes 600 x
    // 400, and 800 x 1200 becomes 400 x 600.
    const QSizeF target = size.width() >= size.height()
        ? QSizeF(originalMaxWidth, size.height() * (originalMaxWidth / size.width()))
        : QSizeF(size.width() * (originalMaxWidth / size.height()), originalMaxWidth);
    // The target keeps the picture's proportions, so the fill-and-crop step has no overflow to cut
    // and only scales.
    return imageByScalingAndCroppingForSourceImage(image, target);
}

ui::Image QZVTakePhotoAndEditController::imageByScalingAndCroppingForSourceImage(const ui::Image &image,
                                                                                const QSizeF &targetSize)
{
    return ScaleExt::imageByScalingAndCroppingForSize(image, targetSize);
}

ui::Image QZVTakePhotoAndEditController::imageFittedWithin(const ui::Image &image, double maxSide)
{
    const QSizeF size = image.size();
    const double longer = std::max(size.width(), size.height());
    // A picture within the limit is returned as it is; otherwise both sides are multiplied by
    // maxSide / longer.
    if (longer <= maxSide)
        return image;
    return imageByScalingAndCroppingForSourceImage(image, size * (maxSide / longer));
}
