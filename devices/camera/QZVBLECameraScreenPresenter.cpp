/*
 * Checks whether the phone has a camera and presents the band's remote camera from the key
 * window's root screen. The new controller is handed back to the band link as its camera delegate,
 * or null when no loaded root screen is shown in that window.
 */
#include "QZVBLECameraScreenPresenter.h"

#include "devices/camera/QZVBLECameraController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

bool QZVBLECameraScreenPresenter::isCameraSourceTypeAvailable() const
{
    return ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerControllerSourceType::Camera);
}

QZVBLEDeviceManagerCameraDelegate *QZVBLECameraScreenPresenter::presentCameraController()
{
    ui::Window *window = ui::Window::keyWindow();
    ui::ViewController *root = window ? window->rootViewController() : nullptr;
    // Needs a root screen whose view is loaded and shown in this same window, or nothing is
    // presented.
    if (!root || !root->isViewLoaded() || root->view()->window() != window) {
        qWarning("Remote camera: no screen in the window to present it from");
        return nullptr;
    }
    auto *camera = new QZVBLECameraController;
    // Presented from the root, the camera goes over whatever is presented in front of it.
    root->presentViewController(camera, true);
    return camera;
}
