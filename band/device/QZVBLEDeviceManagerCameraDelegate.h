#pragma once

// The remote camera screen's view of the band's shutter. Optional; main thread only.
class QZVBLEDeviceManagerCameraDelegate
{
public:
    virtual ~QZVBLEDeviceManagerCameraDelegate() = default;
    // Sent straight to a camera screen the manager has just opened; the screen answers the
    // band with command 9 and 255.
    virtual void deviceManagerCameraDeviceOpen() {}
    virtual void deviceManagerCameraDeviceTakePhoto() {}
    virtual void deviceManagerCameraDeviceClose() {}
};
