#pragma once

#include "platform/ui/ViewController.h"

namespace ui {

class Button;
class ImagePickerController;
class ImageView;
class Label;

// The image picker's camera: the preview of what the camera sees (mirrored for the front
// camera), under the default controls or the owner's overlay.
class ImagePickerCameraScreen : public ViewController
{
    Q_OBJECT
public:
    static constexpr double topBarHeight = 44;
    static constexpr double bottomBarHeight = 96;

    explicit ImagePickerCameraScreen(ImagePickerController *picker);

    // Shows the picker's camera, controls and overlay as they are now.
    void refresh();

    ImageView *previewView() const { return m_preview; }
    Button *shutterButton() const { return m_shutter; }
    Button *cancelButton() const { return m_cancel; }
    Button *flashButton() const { return m_flash; }
    Button *switchButton() const { return m_switch; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void buildControls();
    void layoutControls();
    void cycleFlashMode();
    void switchCamera();

    ImagePickerController *m_picker;
    ImageView *m_preview = nullptr;
    Label *m_noCamera = nullptr;
    View *m_topBar = nullptr;
    View *m_bottomBar = nullptr;
    Button *m_flash = nullptr;
    Button *m_switch = nullptr;
    Button *m_shutter = nullptr;
    Button *m_cancel = nullptr;
};

} // namespace ui
