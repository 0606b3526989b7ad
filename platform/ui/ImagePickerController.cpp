/*
 * Implements the picker as a navigation controller with a single root screen, rebuilt whenever the
 * source changes: the camera screen or the library screen. Camera settings live on the controller
 * and reach the camera screen through refresh. That screen is found by casting the top view
 * controller, so while the library shows, the setters only store their value. Picks and cancels
 * from both screens go through pick and cancel, which ask the delegate or else dismiss the picker.
 * Availability questions go to the shared SimulatedCamera, and the library's file chooser is one
 * function for the whole process.
 */
#include "ImagePickerController.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerCameraScreen.h"
#include "platform/ui/ImagePickerControllerDelegate.h"
#include "platform/ui/ImagePickerLibraryScreen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SimulatedCamera.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFileDialog>
#include <QVariant>

namespace ui {

namespace {

// A function-local static, built on first use and shared by every picker; while it is empty,
// chooseFile falls back to the file dialog.
std::function<QString()> &fileChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}

} // namespace

ImagePickerController::ImagePickerController()
{
    // The system's own look, whatever the application's bars look like.
    navigationBar()->setBarTintColor(QColor(0xF7, 0xF7, 0xF7));
    navigationBar()->setTranslucent(false);
    navigationBar()->setTitleTextAttributes(std::nullopt, QColor(Qt::black));
    // m_sourceType starts as PhotoLibrary, so a new picker begins with the library screen as its
    // root.
    showSource();
}

// m_overlay is a QPointer, so an overlay already destroyed elsewhere reads as null and is skipped
// here.
ImagePickerController::~ImagePickerController()
{
    // An overlay never laid over a preview has no superview to free it.
    if (m_overlay && !m_overlay->superview())
        delete m_overlay.data();
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType sourceType)
{
    // The camera source counts as available only with a rear camera; the photo library and the
    // saved photos album always report available.
    if (sourceType == ImagePickerControllerSourceType::Camera)
        return SimulatedCamera::shared().hasCamera(ImagePickerControllerCameraDevice::Rear);
    return true;
}

bool ImagePickerController::isCameraDeviceAvailable(ImagePickerControllerCameraDevice cameraDevice)
{
    return SimulatedCamera::shared().hasCamera(cameraDevice);
}

bool ImagePickerController::isFlashAvailableForCameraDevice(ImagePickerControllerCameraDevice cameraDevice)
{
    // Like the phone, only the rear camera has a flash.
    return cameraDevice == ImagePickerControllerCameraDevice::Rear && isCameraDeviceAvailable(cameraDevice);
}

void ImagePickerController::setDelegate(ImagePickerControllerDelegate *delegate)
{
    m_delegate = delegate;
    // Kept in two places, so one object receives both the picker's callbacks and the navigation
    // callbacks.
    NavigationController::setDelegate(delegate);
}

void ImagePickerController::setSourceType(ImagePickerControllerSourceType sourceType)
{
    // An unchanged source returns early, so the current screen and its state are not replaced.
    if (sourceType == m_sourceType)
        return;
    m_sourceType = sourceType;
    showSource();
}

void ImagePickerController::showSource()
{
    const bool camera = m_sourceType == ImagePickerControllerSourceType::Camera;
    // A fresh screen each time; setViewControllers with a single entry replaces the whole stack
    // without animation.
    ViewController *screen = camera ? static_cast<ViewController *>(new ImagePickerCameraScreen(this))
                                    : static_cast<ViewController *>(new ImagePickerLibraryScreen(this));
    // The camera preview takes the whole screen, so the bar is hidden; the library keeps it for
    // its Cancel and Add items.
    setNavigationBarHidden(camera);
    setViewControllers({screen}, false);
}

void ImagePickerController::setShowsCameraControls(bool shows)
{
    m_showsCameraControls = shows;
    // cameraScreen is null unless the camera screen is on top, so with the library showing the
    // value is only stored.
    if (ImagePickerCameraScreen *screen = cameraScreen())
        screen->refresh();
}

View *ImagePickerController::cameraOverlayView() const
{
    return m_overlay.data();
}

void ImagePickerController::setCameraOverlayView(View *overlay)
{
    // Setting the current overlay again returns early, which keeps it from being deleted.
    if (m_overlay == overlay)
        return;
    // The picker owns the overlay, so the old one is detached and deleted; passing null removes
    // the overlay without a replacement.
    if (m_overlay) {
        m_overlay->removeFromSuperview();
        delete m_overlay.data();
    }
    m_overlay = overlay;
    if (ImagePickerCameraScreen *screen = cameraScreen())
        screen->refresh();
}

void ImagePickerController::setCameraViewTransform(const Transform &transform)
{
    m_cameraViewTransform = transform;
    if (ImagePickerCameraScreen *screen = cameraScreen())
        screen->refresh();
}

void ImagePickerController::setCameraFlashMode(ImagePickerControllerCameraFlashMode mode)
{
    m_flashMode = mode;
    if (ImagePickerCameraScreen *screen = cameraScreen())
        screen->refresh();
}

void ImagePickerController::setCameraDevice(ImagePickerControllerCameraDevice device)
{
    // An unavailable device leaves m_cameraDevice unchanged and skips the refresh.
    if (!isCameraDeviceAvailable(device)) {
        qWarning("Image picker: this machine has no %s camera", device == ImagePickerControllerCameraDevice::Front ? "front" : "rear");
        return;
    }
    m_cameraDevice = device;
    if (ImagePickerCameraScreen *screen = cameraScreen())
        screen->refresh();
}

void ImagePickerController::takePicture()
{
    if (m_sourceType != ImagePickerControllerSourceType::Camera || !isCameraDeviceAvailable(m_cameraDevice)) {
        qWarning("Image picker: takePicture without a camera");
        return;
    }
    // A call while a shot is scheduled is ignored, so each delay delivers at most one shot.
    if (m_shotPending)
        return;
    m_shotPending = true;
    // The shot is delivered shotDelay seconds later through the scheduler, with the picker as the
    // task's context.
    Scheduler::instance().scheduleOnce(shotDelay, [this] {
        // Cleared before delivery, so the delegate may call takePicture again from its callback.
        m_shotPending = false;
        // Uses the device selected when the task fires, not the one selected when takePicture was
        // called.
        const QImage shot = SimulatedCamera::shared().takeShot(m_cameraDevice);
        if (ImagePickerCameraScreen *screen = cameraScreen())
            screen->refresh();
        // A null shot becomes a null Image, which pick leaves out of the info; the empty QUrl adds
        // no reference URL.
        pick(shot.isNull() ? Image() : Image(shot), QUrl());
    }, this);
}

int ImagePickerController::libraryItemCount() const
{
    ImagePickerLibraryScreen *screen = libraryScreen();
    // The library accessors answer 0 or null while the camera screen is on top, and the camera
    // accessors answer null while the library is on top.
    return screen ? screen->itemCount() : 0;
}

View *ImagePickerController::libraryItemView(int index) const
{
    ImagePickerLibraryScreen *screen = libraryScreen();
    return screen ? screen->itemView(index) : nullptr;
}

View *ImagePickerController::cameraPreviewView() const
{
    ImagePickerCameraScreen *screen = cameraScreen();
    return screen ? screen->previewView() : nullptr;
}

Button *ImagePickerController::shutterButton() const
{
    ImagePickerCameraScreen *screen = cameraScreen();
    return screen ? screen->shutterButton() : nullptr;
}

Button *ImagePickerController::cameraCancelButton() const
{
    ImagePickerCameraScreen *screen = cameraScreen();
    return screen ? screen->cancelButton() : nullptr;
}

Button *ImagePickerController::flashButton() const
{
    ImagePickerCameraScreen *screen = cameraScreen();
    return screen ? screen->flashButton() : nullptr;
}

Button *ImagePickerController::cameraSwitchButton() const
{
    ImagePickerCameraScreen *screen = cameraScreen();
    return screen ? screen->switchButton() : nullptr;
}

void ImagePickerController::setFileChooser(std::function<QString()> chooser)
{
    fileChooser() = std::move(chooser);
}

QString ImagePickerController::chooseFile()
{
    // A chooser that has been set replaces the dialog entirely; its empty answer is treated as a
    // cancel by the library's add button.
    if (fileChooser())
        return fileChooser()();
    // A modal dialog that starts in the home folder and lists picture files; it returns an empty
    // path when cancelled.
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Add a picture to the album"), QDir::homePath(),
                                        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif)"));
}

void ImagePickerController::pick(const Image &image, const QUrl &referenceURL)
{
    // The media type is always present; the image is added only when it is non-null, and the URL
    // only when it is valid, so camera shots never carry a reference URL.
    QVariantMap info{{ImagePickerControllerMediaType, QStringLiteral("public.image")}};
    if (!image.isNull())
        info.insert(ImagePickerControllerOriginalImage, QVariant::fromValue(image));
    if (referenceURL.isValid())
        info.insert(ImagePickerControllerReferenceURL, referenceURL);
    // Without a delegate the picker dismisses itself, as the delegate's default does.
    if (m_delegate)
        m_delegate->imagePickerController(this, info);
    else
        dismissViewController(true);
}

void ImagePickerController::cancel()
{
    if (m_delegate)
        m_delegate->imagePickerControllerDidCancel(this);
    else
        dismissViewController(true);
}

ImagePickerCameraScreen *ImagePickerController::cameraScreen() const
{
    // qobject_cast yields null when there is no top controller or when it is another screen type.
    return qobject_cast<ImagePickerCameraScreen *>(topViewController());
}

ImagePickerLibraryScreen *ImagePickerController::libraryScreen() const
{
    return qobject_cast<ImagePickerLibraryScreen *>(topViewController());
}

} // namespace ui
