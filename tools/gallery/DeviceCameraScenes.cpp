// Scenes of the screens a linked Velto band drives: the remote camera it opens (the overlay
// over the camera's picture, and the white flash while a picture is saved) and the Velto
// firmware update (ready, part-way, complete, and refused on a link too narrow).

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "devices/camera/QZVBLECameraController.h"
#include "devices/dfu/QZVVeltoDfuViewController.h"
#include "peers/SimulatedBandLink.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SimulatedCamera.h"
#include "platform/ui/Window.h"

using GalleryStack::showStack;

namespace {

// A Velto 1 in the air, paired as the current band and linked.
SimulatedVeltoBand *linkVeltoBand(GalleryStage &stage)
{
    auto *band = SimulatedRadio::instance().addBand<SimulatedVeltoBand>(QStringLiteral("Velto 1"));
    SimulatedBandLink::linkAsCurrentBand(band);
    // Past the first sync.
    stage.advance(10);
    return band;
}

// The band opens its camera over the paired bands screen.
QZVBLECameraController *openCamera(GalleryStage &stage)
{
    SimulatedVeltoBand *band = linkVeltoBand(stage);
    showStack(stage, {{QStringLiteral("paired-bands"), QString()}});
    band->openCamera();
    stage.advance(1);
    return dynamic_cast<QZVBLECameraController *>(QZVBLEDeviceManager::sharedManager()->camerViewController());
}

// The update pushed over the paired bands screen, past its flip into the ready state.
QZVVeltoDfuViewController *openVeltoUpdate(GalleryStage &stage)
{
    showStack(stage, {{QStringLiteral("paired-bands"), QString()}, {QStringLiteral("velto-dfu"), QString()}});
    stage.advance(2);
    auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
    return navigation ? dynamic_cast<QZVVeltoDfuViewController *>(navigation->topViewController()) : nullptr;
}

const GalleryRegistration cameraOverlay{{
    QStringLiteral("devices_camera_overlay"),
    QStringLiteral("the remote camera a linked Velto band opened: flash, camera switch, shutter and exit over the "
                   "rear camera's picture"),
    [](GalleryStage &stage) { openCamera(stage); },
}};

const GalleryRegistration cameraSaving{{
    QStringLiteral("devices_camera_saving"),
    QStringLiteral("the remote camera the moment a picture was shot: the still under the white flash"),
    [](GalleryStage &stage) {
        if (QZVBLECameraController *camera = openCamera(stage))
            camera->pick(ui::Image(ui::SimulatedCamera::shared().takeShot(camera->cameraDevice())), QUrl());
    },
}};

const GalleryRegistration veltoReady{{
    QStringLiteral("devices_veltoDfu_ready"),
    QStringLiteral("the Velto firmware update with the packaged image read, ready to start"),
    [](GalleryStage &stage) {
        linkVeltoBand(stage);
        openVeltoUpdate(stage);
    },
}};

const GalleryRegistration veltoUpdating{{
    QStringLiteral("devices_veltoDfu_updating"),
    QStringLiteral("the Velto firmware update part-way: the percentage of packets written"),
    [](GalleryStage &stage) {
        linkVeltoBand(stage);
        if (QZVVeltoDfuViewController *screen = openVeltoUpdate(stage)) {
            screen->roundButtonTap();
            stage.advance(0.5);
        }
    },
}};

const GalleryRegistration veltoComplete{{
    QStringLiteral("devices_veltoDfu_complete"),
    QStringLiteral("the Velto firmware update after the band received the last packet"),
    [](GalleryStage &stage) {
        SimulatedVeltoBand *band = linkVeltoBand(stage);
        if (QZVVeltoDfuViewController *screen = openVeltoUpdate(stage)) {
            screen->roundButtonTap();
            for (int step = 0; step < 100 && !band->isFirmwareComplete(); ++step)
                stage.advance(0.1);
            stage.advance(0.5);
        }
    },
}};

const GalleryRegistration veltoRefused{{
    QStringLiteral("devices_veltoDfu_refused"),
    QStringLiteral("the Velto firmware update refused: the band's link carries 20 bytes a write, a packet 155"),
    [](GalleryStage &stage) {
        SimulatedVeltoBand *band = linkVeltoBand(stage);
        band->setMtu(23);
        if (QZVVeltoDfuViewController *screen = openVeltoUpdate(stage)) {
            screen->roundButtonTap();
            stage.advance(1);
        }
    },
}};

} // namespace
