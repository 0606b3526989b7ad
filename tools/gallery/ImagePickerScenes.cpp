// Scenes of the platform's image picker: the photo library's grid and the camera.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "platform/photos/AssetsLibrary.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/SimulatedCamera.h"
#include "shell/base/BaseNavigationController.h"

#include <QDir>
#include <QPainter>

namespace {

// Eleven small landscapes of different colours, written once into the album.
void fillAlbum()
{
    // The album is filled only while it has no saved photos, so running a scene again on the same
    // data folder does not add a second set of eleven.
    if (!AssetsLibrary().savedPhotos().isEmpty())
        return;
    for (int i = 0; i < 11; ++i) {
        QImage picture(640, 480, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The hue steps by 33 degrees and wraps at 360 (i = 0 gives 0, i = 10 gives 330), so no
        // two skies share a hue; the sun below takes the opposite hue, 180 degrees further on.
        const QColor sky = QColor::fromHsv((i * 33) % 360, 90, 235);
        painter.fillRect(picture.rect(), sky);
        // The lower 180 rows, from y = 300 down, are the same hue darkened into ground.
        painter.fillRect(QRectF(0, 300, 640, 180), sky.darker(160));
        painter.setBrush(QColor::fromHsv((i * 33 + 180) % 360, 160, 250));
        painter.setPen(Qt::NoPen);
        // Each picture moves the sun 30 pixels to the right, from x = 160 in the first to x = 460
        // in the eleventh.
        painter.drawEllipse(QPointF(160 + i * 30, 180), 70, 70);
        painter.end();
        AssetsLibraryError error;
        PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error);
    }
}

// A screen that has just presented the picker.
ui::ImagePickerController *presentPicker(GalleryStage &stage, ui::ImagePickerControllerSourceType source)
{
    // A screen with no setup of its own, so the picker is the only content in the capture.
    auto *screen = new SampleScreen(QStringLiteral("Mood"), {});
    stage.show(new BaseNavigationController(screen));
    auto *picker = new ui::ImagePickerController;
    picker->setSourceType(source);
    // The picker is presented without animation; the half second of virtual time afterwards runs
    // the timers and animations that fall due before the scene is captured.
    screen->presentViewController(picker, false);
    stage.advance(0.5);
    return picker;
}

const GalleryRegistration library{{
    QStringLiteral("layer_image_picker_library"),
    QStringLiteral("the image picker's photo library: eleven album pictures as a grid, with Cancel and Add"),
    [](GalleryStage &stage) {
        // The album is filled before the picker is presented, so the grid has pictures to load.
        fillAlbum();
        presentPicker(stage, ui::ImagePickerControllerSourceType::PhotoLibrary);
    },
}};

const GalleryRegistration camera{{
    QStringLiteral("layer_image_picker_camera"),
    QStringLiteral("the image picker's rear camera with the default controls, seeing a generated picture"),
    [](GalleryStage &stage) { presentPicker(stage, ui::ImagePickerControllerSourceType::Camera); },
}};

const GalleryRegistration frontCamera{{
    QStringLiteral("layer_image_picker_front_camera"),
    QStringLiteral("the image picker's front camera: the preview mirrored, flash hidden"),
    [](GalleryStage &stage) {
        // The front camera is chosen only after presenting, so a further tenth of a second runs
        // whatever that switch starts.
        ui::ImagePickerController *picker = presentPicker(stage, ui::ImagePickerControllerSourceType::Camera);
        picker->setCameraDevice(ui::ImagePickerControllerCameraDevice::Front);
        stage.advance(0.1);
    },
}};

} // namespace
