#pragma once

#include "band/device/QZVBLECameraPresenter.h"

// How the band link opens the remote camera in this application: a new
// QZVBLECameraController presented modally, animated, over the front screen of the key
// window. The presenting screen owns the camera; the device manager keeps only a weak
// reference to it.
class QZVBLECameraScreenPresenter : public QZVBLECameraPresenter
{
public:
    bool isCameraSourceTypeAvailable() const override;
    QZVBLEDeviceManagerCameraDelegate *presentCameraController() override;
};
