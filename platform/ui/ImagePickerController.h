#pragma once

#include "platform/ui/ImagePickerControllerTypes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transform.h"

#include <QPointer>
#include <QUrl>

#include <functional>

namespace ui {

class Button;
class Image;
class ImagePickerCameraScreen;
class ImagePickerControllerDelegate;
class ImagePickerLibraryScreen;
class View;

// The phone's image picker: a screen, presented modally or embedded as a child, that hands
// its delegate one picture, unedited and upright, or the cancel.
//
// Photo library: the album's photos as a grid of thumbnails under a bar with a cancel
// button and an add button that copies a picture file into the album (a file dialog).
// Camera (SimulatedCamera): what the chosen camera sees fills the preview (the front
// camera's mirrored, as a mirror shows it), with the default controls (flash, camera switch,
// shutter, cancel) or, controls hidden, only the owner's overlay. A shot goes to the
// delegate unmirrored, a short moment after takePicture.
class ImagePickerController : public NavigationController
{
    Q_OBJECT
public:
    // From takePicture to the delegate's answer.
    static constexpr double shotDelay = 0.2;

    ImagePickerController();
    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(ImagePickerControllerSourceType sourceType);
    static bool isCameraDeviceAvailable(ImagePickerControllerCameraDevice cameraDevice);
    static bool isFlashAvailableForCameraDevice(ImagePickerControllerCameraDevice cameraDevice);

    ImagePickerControllerDelegate *delegate() const { return m_delegate; }
    // Non-owning; also the navigation delegate.
    void setDelegate(ImagePickerControllerDelegate *delegate);

    ImagePickerControllerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(ImagePickerControllerSourceType sourceType);

    bool showsCameraControls() const { return m_showsCameraControls; }
    void setShowsCameraControls(bool shows);
    // Laid over the camera's preview; the picker owns it from now on.
    View *cameraOverlayView() const;
    void setCameraOverlayView(View *overlay);
    Transform cameraViewTransform() const { return m_cameraViewTransform; }
    void setCameraViewTransform(const Transform &transform);
    ImagePickerControllerCameraFlashMode cameraFlashMode() const { return m_flashMode; }
    void setCameraFlashMode(ImagePickerControllerCameraFlashMode mode);
    // Switching to a camera the machine lacks is refused with a log line.
    ImagePickerControllerCameraDevice cameraDevice() const { return m_cameraDevice; }
    void setCameraDevice(ImagePickerControllerCameraDevice device);

    // Shoots with the camera; ignored while a shot is on its way or without a camera.
    void takePicture();

    // What the picker shows (for tests and the gallery): the library's thumbnails, in album
    // order; the camera's preview and default controls (null for the other source).
    int libraryItemCount() const;
    View *libraryItemView(int index) const;
    View *cameraPreviewView() const;
    Button *shutterButton() const;
    Button *cameraCancelButton() const;
    Button *flashButton() const;
    Button *cameraSwitchButton() const;

    // How the library's add button chooses a picture file: a file dialog unless replaced
    // (tests answer with a path, or an empty text for a cancelled dialog).
    static void setFileChooser(std::function<QString()> chooser);
    static QString chooseFile();

    // The screens' actions.
    void pick(const Image &image, const QUrl &referenceURL);
    void cancel();

private:
    void showSource();
    ImagePickerCameraScreen *cameraScreen() const;
    ImagePickerLibraryScreen *libraryScreen() const;

    ImagePickerControllerDelegate *m_delegate = nullptr;
    ImagePickerControllerSourceType m_sourceType = ImagePickerControllerSourceType::PhotoLibrary;
    bool m_showsCameraControls = true;
    QPointer<View> m_overlay;
    Transform m_cameraViewTransform;
    ImagePickerControllerCameraFlashMode m_flashMode = ImagePickerControllerCameraFlashMode::Auto;
    ImagePickerControllerCameraDevice m_cameraDevice = ImagePickerControllerCameraDevice::Rear;
    bool m_shotPending = false;
};

} // namespace ui
