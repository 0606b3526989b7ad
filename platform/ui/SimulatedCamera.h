#pragma once

#include "platform/ui/ImagePickerControllerTypes.h"

#include <QImage>
#include <QString>

namespace ui {

// The cameras of this machine, simulated: which exist (none, the rear one, or rear and
// front; QZV_CAMERA=none|rear|both, both by default) and what they see. A camera sees the
// next picture of "Camera" in the data folder (in name order, round and round), or, when
// that folder holds none, a generated photo-sized picture naming the camera and the time.
// A shot takes what the camera sees and moves on to the next picture; tests can ask for
// shots that deliver no image.
class SimulatedCamera
{
public:
    enum class Cameras { None, Rear, RearAndFront };

    // Pixels of a generated picture.
    static constexpr int generatedWidth = 1536;
    static constexpr int generatedHeight = 2048;

    static SimulatedCamera &shared();

    SimulatedCamera();

    Cameras cameras() const { return m_cameras; }
    void setCameras(Cameras cameras) { m_cameras = cameras; }
    bool hasCamera(ImagePickerControllerCameraDevice device) const;

    // What the camera sees now (the picture as shot, never mirrored).
    QImage currentFrame(ImagePickerControllerCameraDevice device);
    // Takes the current frame and moves on; a null image when shots deliver none.
    QImage takeShot(ImagePickerControllerCameraDevice device);

    bool deliversImages() const { return m_deliversImages; }
    void setDeliversImages(bool delivers) { m_deliversImages = delivers; }

    static QString folder();

private:
    QImage nextPicture(ImagePickerControllerCameraDevice device);
    static QImage generatedPicture(ImagePickerControllerCameraDevice device);

    Cameras m_cameras = Cameras::RearAndFront;
    bool m_deliversImages = true;
    int m_nextIndex = 0;
    QImage m_current;
    bool m_currentGenerated = false;
    ImagePickerControllerCameraDevice m_currentDevice = ImagePickerControllerCameraDevice::Rear;
};

} // namespace ui
