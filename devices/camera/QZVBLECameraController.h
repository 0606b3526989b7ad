#pragma once

#include "band/device/QZVBLEDeviceManagerCameraDelegate.h"
#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImagePickerControllerDelegate.h"

class BOLoopButton;
class QZVBLEDeviceManager;
namespace ui {
class Button;
class Image;
class ImageView;
class View;
}

// The remote camera: the phone's camera with an overlay of its own (flash mode, camera
// switch, shutter, exit), opened, fired and closed by a Velto band. Each picture goes to the
// photo album and the band hears whether it was saved. While in sight it is the device
// manager's camera delegate and its only connect delegate; every disappearance tells the
// band that the camera closed.
//
// The band link presents it modally over the front screen (QZVBLECameraScreenPresenter);
// the presenting screen owns it, the device manager only observes it.
class QZVBLECameraController : public ui::ImagePickerController,
                               public ui::ImagePickerControllerDelegate,
                               public QZVBLEDeviceManagerCameraDelegate,
                               public QZVBLEDeviceManagerConnectDelegate
{
    Q_OBJECT
public:
    static constexpr double topBarHeight = 44;
    static constexpr double bottomBarHeight = 100;
    // Taller screens show the live picture under the top bar.
    static constexpr double shortScreenHeight = 480;
    static constexpr double flashDelay = 0.1;
    static constexpr double flashDuration = 0.25;

    QZVBLECameraController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // QZVBLEDeviceManagerCameraDelegate.
    void deviceManagerCameraDeviceOpen() override;
    void deviceManagerCameraDeviceTakePhoto() override;
    void deviceManagerCameraDeviceClose() override;
    // QZVBLEDeviceManagerConnectDelegate.
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    // ui::ImagePickerControllerDelegate.
    void imagePickerController(ui::ImagePickerController *picker, const QVariantMap &info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController *picker) override;

    // The overlay's actions.
    void flashButtonTap(BOLoopButton *button);
    void cameraSwitchButtonTap();
    void photoButtonTap();
    void exitButtonTap();

    ui::View *baseView() const { return m_baseView; }
    ui::ImageView *staticImageView() const { return m_staticImageView; }
    ui::View *coverView() const { return m_coverView; }
    ui::View *topBar() const { return m_topBar; }
    ui::View *bottomBar() const { return m_bottomBar; }
    BOLoopButton *flashLoopButton() const { return m_flashButton; }
    ui::Button *switchButton() const { return m_switchButton; }
    ui::Button *photoButton() const { return m_photoButton; }
    ui::Button *exitButton() const { return m_exitButton; }

private:
    void localDataInitialize();
    void subviewsLoad();
    void customCameraOverlayViewLoad();
    void loadTopBar(double width);
    void loadBottomBar(double width, double height);
    void cameraControllerDismiss();
    void didEnterBackgroundNotification();
    void saveImageToPhotosAlbum(const ui::Image &image);
    void saveAnimationStartWithImage(const ui::Image &image);
    void saveAnimationComplete(bool success);
    void saveImageFailedTextShow();

    QZVBLEDeviceManager *m_deviceManager = nullptr;
    ui::View *m_baseView = nullptr;
    ui::ImageView *m_staticImageView = nullptr;
    ui::View *m_coverView = nullptr;
    ui::View *m_topBar = nullptr;
    ui::View *m_bottomBar = nullptr;
    BOLoopButton *m_flashButton = nullptr;
    ui::Button *m_switchButton = nullptr;
    ui::Button *m_photoButton = nullptr;
    ui::Button *m_exitButton = nullptr;
};
