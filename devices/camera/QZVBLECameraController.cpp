/*
 * Runs a full-screen camera picker with its own overlay, where the bars hold flash and
 * camera-switch buttons above and shutter and exit buttons below, and lets a linked band drive it
 * through the device manager's camera and connect callbacks. A shot from the shutter or the band
 * goes through takePicture to the picker delegate. The picture is then saved to the photo album, a
 * white flash plays over a still of it, and the result is sent to the band. Delegates are set in
 * viewWillAppear and cleared in viewWillDisappear, which also tells the band the camera closed.
 */
#include "QZVBLECameraController.h"

#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/app/Application.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/views/BOLoopButton.h"
#include "store/helpers/BOAssistor.h"

#include <QDebug>
#include <QPointer>

namespace {

using Device = ui::ImagePickerControllerCameraDevice;
using FlashMode = ui::ImagePickerControllerCameraFlashMode;

constexpr double buttonGrowthWidth = 8;
constexpr double buttonGrowthHeight = 6;
constexpr double sideMargin = 16;
constexpr double shutterBottomGap = 4;
constexpr double exitFontSize = 16;
constexpr double coverAlpha = 0.4;
// Result values sent to the band with the photo-result and camera-open commands.
constexpr qint64 photoSaved = 255;
constexpr qint64 photoFailed = 1;
constexpr qint64 cameraOpened = 255;

// The same picture shown as a mirror shows it, so that the still matches the front camera's
// mirrored preview. Turning a mirrored picture sideways swaps left and right, so the mirror
// of a sideways orientation is the opposite turn, mirrored (the phone's usual shot, turned
// right, becomes left-mirrored).
ui::ImageOrientation mirroredOrientation(ui::ImageOrientation orientation)
{
    using O = ui::ImageOrientation;
    switch (orientation) {
    case O::Up: return O::UpMirrored;
    case O::Down: return O::DownMirrored;
    case O::Left: return O::RightMirrored;
    case O::Right: return O::LeftMirrored;
    case O::UpMirrored: return O::Up;
    case O::DownMirrored: return O::Down;
    case O::LeftMirrored: return O::Right;
    case O::RightMirrored: return O::Left;
    }
    // This return is reached only for a value outside the eight listed.
    return O::UpMirrored;
}

void growBy(ui::View *view, double width, double height)
{
    // Adds the growth to the view's current size; the callers position the view afterwards.
    ViewGeometry::setSize(view, ViewGeometry::size(view) + QSizeF(width, height));
}

} // namespace

QZVBLECameraController::QZVBLECameraController() = default;

void QZVBLECameraController::viewDidLoad()
{
    ui::ImagePickerController::viewDidLoad();
    localDataInitialize();
    subviewsLoad();
}

void QZVBLECameraController::localDataInitialize()
{
    // Starts on the rear camera with automatic flash, which matches the flash button's first
    // image.
    setSourceType(ui::ImagePickerControllerSourceType::Camera);
    setCameraFlashMode(FlashMode::Auto);
    setCameraDevice(Device::Rear);
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
}

void QZVBLECameraController::subviewsLoad()
{
    customCameraOverlayViewLoad();
}

void QZVBLECameraController::customCameraOverlayViewLoad()
{
    // The picker's own controls are hidden, so the overlay's buttons are the only ones shown.
    setShowsCameraControls(false);
    const QRectF bounds = view()->bounds();
    m_baseView = new ui::View(bounds);
    m_baseView->setBackgroundColor(Qt::transparent);
    m_baseView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    // m_baseView must exist before the bars are added to it, and both bars must exist before the
    // area between them is measured.
    loadTopBar(bounds.width());
    loadBottomBar(bounds.width(), bounds.height());
    setCameraOverlayView(m_baseView);

    // On screens taller than shortScreenHeight, the preview is moved down by the top bar and the
    // still fits between the bars; on shorter screens the still covers the whole view.
    const bool tallScreen = ui::Window::screenBounds().height() > shortScreenHeight;
    if (tallScreen)
        setCameraViewTransform(ui::Transform::makeTranslation(0, ViewGeometry::bottom(m_topBar)));

    const QRectF betweenBars(0, topBarHeight, bounds.width(), ViewGeometry::top(m_bottomBar) - topBarHeight);
    m_staticImageView = new ui::ImageView(tallScreen ? betweenBars : bounds);
    m_staticImageView->setBackgroundColor(Qt::transparent);
    m_staticImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_staticImageView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    // Index 0 keeps the still behind both bars.
    m_baseView->insertSubviewAtIndex(m_staticImageView, 0);

    m_coverView = new ui::View(betweenBars);
    // A white cover at 40% (alpha 102 of 255) stays hidden by a view alpha of 0 until a shot is
    // taken, and it ignores touches.
    m_coverView->setBackgroundColor(QColor(255, 255, 255, int(coverAlpha * 255)));
    m_coverView->setAlpha(0);
    m_coverView->setUserInteractionEnabled(false);
    m_baseView->addSubview(m_coverView);
}

void QZVBLECameraController::loadTopBar(double width)
{
    m_topBar = new ui::View(QRectF(0, 0, width, topBarHeight));
    m_topBar->setBackgroundColor(Qt::black);
    m_topBar->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_baseView->addSubview(m_topBar);
    const double barMiddle = ViewGeometry::innerCenter(m_topBar).y();

    const QList<ui::Image> flashImages{ui::Image::named(QStringLiteral("me_camera_flashAuto")),
                                       ui::Image::named(QStringLiteral("me_camera_flashOn")),
                                       ui::Image::named(QStringLiteral("me_camera_flashOff"))};
    // The button is sized to the first image. The order of these three images is what
    // flashButtonTap maps to auto, on and off.
    m_flashButton = new BOLoopButton(QRectF(QPointF(0, 0), flashImages.constFirst().size()));
    m_flashButton->setLoopImages(flashImages);
    growBy(m_flashButton, buttonGrowthWidth, buttonGrowthHeight);
    ViewGeometry::setLeft(m_flashButton, sideMargin);
    ViewGeometry::setYCenter(m_flashButton, barMiddle);
    m_flashButton->addTarget(ui::TouchUpInside, [this] { flashButtonTap(m_flashButton); }, this);
    m_topBar->addSubview(m_flashButton);

    m_switchButton = ImageCreation::initWithImageName(QStringLiteral("me_camera_switchBtn"));
    growBy(m_switchButton, buttonGrowthWidth, buttonGrowthHeight);
    ViewGeometry::setRight(m_switchButton, ViewGeometry::width(m_topBar) - sideMargin);
    ViewGeometry::setYCenter(m_switchButton, barMiddle);
    m_switchButton->setAutoresizingMask(ui::FlexibleLeftMargin);
    m_switchButton->addTarget(ui::TouchUpInside, [this] { cameraSwitchButtonTap(); }, this);
    // The button is hidden when no front camera is available, since there is nothing to switch to.
    m_switchButton->setHidden(!isCameraDeviceAvailable(Device::Front));
    m_topBar->addSubview(m_switchButton);
}

void QZVBLECameraController::loadBottomBar(double width, double height)
{
    m_bottomBar = new ui::View(QRectF(0, 0, width, bottomBarHeight));
    ViewGeometry::setBottom(m_bottomBar, height);
    m_bottomBar->setBackgroundColor(Qt::black);
    m_bottomBar->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    m_baseView->addSubview(m_bottomBar);

    m_photoButton = ImageCreation::initWithImageName(QStringLiteral("me_camera_takePicBtn"),
                                                     QStringLiteral("me_camera_takePicBtnH"));
    m_photoButton->setCenter(ViewGeometry::innerCenter(m_bottomBar));
    // The shutter is centred in the bar, then its bottom is lifted to 4 above the bar's bottom.
    ViewGeometry::setBottom(m_photoButton, bottomBarHeight - shutterBottomGap);
    m_photoButton->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleRightMargin | ui::FlexibleTopMargin |
                                       ui::FlexibleWidth);
    m_photoButton->addTarget(ui::TouchUpInside, [this] { photoButtonTap(); }, this);
    m_bottomBar->addSubview(m_photoButton);

    m_exitButton = new ui::Button;
    m_exitButton->setTitle(LocalizedString(QStringLiteral("gps_exit")));
    m_exitButton->setTitleColor(Qt::white);
    m_exitButton->setTitleColor(Qt::gray, ui::ControlStateHighlighted);
    // If no font comes back, the button keeps its default font.
    if (const std::optional<QFont> font = BOAssistor::defaultTextStringFontWithSize(exitFontSize))
        m_exitButton->titleLabel()->setFont(*font);
    m_exitButton->sizeToFit();
    growBy(m_exitButton, buttonGrowthWidth, buttonGrowthHeight);
    // The exit button is lined up vertically with the shutter and sits 16 from the left, like the
    // flash button.
    ViewGeometry::setYCenter(m_exitButton, ViewGeometry::yCenter(m_photoButton));
    ViewGeometry::setLeft(m_exitButton, sideMargin);
    m_exitButton->setAutoresizingMask(ui::FlexibleTopMargin);
    m_exitButton->addTarget(ui::TouchUpInside, [this] { exitButtonTap(); }, this);
    m_bottomBar->addSubview(m_exitButton);
}

void QZVBLECameraController::viewWillAppear(bool animated)
{
    ui::ImagePickerController::viewWillAppear(animated);
    m_deviceManager->setCameraDelegate(this);
    m_deviceManager->setConnectDelegate(this);
    setDelegate(this);
    // UniqueConnection stops a second appearance from adding another connection, so a move to the
    // background dismisses this screen through one call.
    connect(Application::sharedApplication(), &Application::didEnterBackground, this,
            &QZVBLECameraController::didEnterBackgroundNotification, Qt::UniqueConnection);
}

void QZVBLECameraController::viewWillDisappear(bool animated)
{
    ui::ImagePickerController::viewWillDisappear(animated);
    m_deviceManager->setCameraDelegate(nullptr);
    m_deviceManager->setConnectDelegate(nullptr);
    setDelegate(nullptr);
    // Clears the manager's reference to this screen, then tells the band the camera is closed.
    QZVBLEDeviceManager::sharedManager()->setCamerViewController(nullptr);
    m_deviceManager->sendDeviceCommand(BLECommandCameraClosed);
}

void QZVBLECameraController::deviceManagerCameraDeviceOpen()
{
    // Answers the band's open request with the opened value, 255.
    m_deviceManager->sendDeviceCommand(BLECommandCameraOpenResult, cameraOpened);
}

void QZVBLECameraController::deviceManagerCameraDeviceTakePhoto()
{
    // A shot from the band takes the same path as a tap on the shutter.
    takePicture();
}

void QZVBLECameraController::deviceManagerCameraDeviceClose()
{
    cameraControllerDismiss();
}

void QZVBLECameraController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    cameraControllerDismiss();
}

void QZVBLECameraController::flashButtonTap(BOLoopButton *button)
{
    qDebug("flashButtonTap");
    // The button has already moved on to the mode it now shows.
    FlashMode mode = FlashMode::Off;
    // Follows the image order set in loadTopBar: 0 is auto, 1 is on and anything else is off; the
    // mode is set only when it differs.
    if (button->currentIndex() == 0)
        mode = FlashMode::Auto;
    else if (button->currentIndex() == 1)
        mode = FlashMode::On;
    if (cameraFlashMode() != mode)
        setCameraFlashMode(mode);
}

void QZVBLECameraController::cameraSwitchButtonTap()
{
    qDebug("cameraSwitchButtonTap");
    setCameraDevice(cameraDevice() == Device::Rear ? Device::Front : Device::Rear);
}

void QZVBLECameraController::photoButtonTap()
{
    qDebug("photoButtonTap");
    takePicture();
}

void QZVBLECameraController::exitButtonTap()
{
    qDebug("exitButtonTap");
    cameraControllerDismiss();
}

void QZVBLECameraController::imagePickerController(ui::ImagePickerController *, const QVariantMap &info)
{
    qDebug("imagePickerController didFinishPickingMediaWithInfo");
    // A missing original image gives a default-constructed Image, and saveImageToPhotosAlbum
    // reports it as a failure if it is null.
    saveImageToPhotosAlbum(info.value(ui::ImagePickerControllerOriginalImage).value<ui::Image>());
}

void QZVBLECameraController::imagePickerControllerDidCancel(ui::ImagePickerController *picker)
{
    qDebug("imagePickerControllerDidCancel");
    // Dismisses the picker that reported the cancel.
    picker->dismissViewController(true);
}

void QZVBLECameraController::cameraControllerDismiss()
{
    dismissViewController(true);
}

void QZVBLECameraController::didEnterBackgroundNotification()
{
    cameraControllerDismiss();
}

void QZVBLECameraController::saveImageToPhotosAlbum(const ui::Image &image)
{
    // A null image is reported to the band as failed and shown as a notice, with no flash played.
    if (image.isNull()) {
        m_deviceManager->sendDeviceCommand(BLECommandPhotoResult, photoFailed);
        saveImageFailedTextShow();
        return;
    }
    saveAnimationStartWithImage(image);
    // The save finishes later, and the screen may be dismissed and destroyed before then; in that
    // case no result is sent to the band.
    QPointer<QZVBLECameraController> screen(this);
    AssetsLibrary::saveImageToPhotosAlbum(image, [screen](const std::optional<AssetsLibraryError> &error) {
        // Logs "(null)" when the save returns no error.
        const QString description = error ? error->description() : QStringLiteral("(null)");
        qDebug("imageSavedToPhotosAlbum:%s", qPrintable(description));
        if (!screen) {
            qInfo("The camera closed before its picture was saved; the band is not told");
            return;
        }
        screen->saveAnimationComplete(!error.has_value());
    });
}

void QZVBLECameraController::saveAnimationStartWithImage(const ui::Image &image)
{
    // The front camera's preview is mirrored, so its still is rebuilt at scale 1 with the mirrored
    // orientation; a rear-camera picture is shown unchanged.
    const ui::Image still = cameraDevice() == Device::Front
                                ? ui::Image(image.bitmap(), 1.0, mirroredOrientation(image.orientation()))
                                : image;
    // Touches stay off until saveAnimationComplete, so no button works while a save is running.
    m_baseView->setUserInteractionEnabled(false);
    m_baseView->setBackgroundColor(Qt::black);
    m_staticImageView->setImage(still);
    m_coverView->setAlpha(1);
    // The cover shows at full strength at once, then fades out over flashDuration after
    // flashDelay.
    ui::Animation::animate(flashDuration, flashDelay, ui::AnimationCurve::EaseInOut,
                           [this] { m_coverView->setAlpha(0); });
}

void QZVBLECameraController::saveAnimationComplete(bool success)
{
    // A successful save sends 255; a failed one sends 1 and shows the save-failure notice. Either
    // way the still is cleared and the overlay takes touches again.
    if (success) {
        m_deviceManager->sendDeviceCommand(BLECommandPhotoResult, photoSaved);
    } else {
        m_deviceManager->sendDeviceCommand(BLECommandPhotoResult, photoFailed);
        saveImageFailedTextShow();
    }
    m_staticImageView->setImage(ui::Image());
    m_baseView->setUserInteractionEnabled(true);
    m_baseView->setBackgroundColor(Qt::transparent);
}

void QZVBLECameraController::saveImageFailedTextShow()
{
    BONoticeBar::defaultBar()->setNoticeText(LocalizedString(QStringLiteral("save_fail")));
}
