#pragma once

class QZVBLEDeviceManagerCameraDelegate;

// How the device manager reaches the remote camera screen (QZVBLECameraController, one of
// the device screens): whether the phone has a camera at all, and making a new camera
// screen and presenting it modally, animated, over the screen in front. The device screens
// register their implementation with QZVBLEDeviceManager::setCameraPresenter.
class QZVBLECameraPresenter
{
public:
    virtual ~QZVBLECameraPresenter() = default;
    // The image picker's camera source is available.
    virtual bool isCameraSourceTypeAvailable() const = 0;
    // Creates a camera screen, presents it over the front screen and returns it.
    virtual QZVBLEDeviceManagerCameraDelegate *presentCameraController() = 0;
};
