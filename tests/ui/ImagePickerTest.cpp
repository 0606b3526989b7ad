/*
 * Tests ImagePickerController against a simulated camera and a photo album. The camera's pictures
 * come from its folder of files, or are generated when that folder is empty. Each test presents a
 * picker from a root view controller and drives it by tapping views and advancing the clock. It
 * then checks what the delegate, PickerAnswers, received: one info map per pick and one count per
 * cancel. The camera part covers which cameras exist, the mirrored front preview, the delay before
 * a shot, flash modes and overlays. The library part covers album items, refused access, adding a
 * file through the file chooser, pickers without a delegate, and a picker embedded as a child view
 * controller.
 */
#include "UiTestSupport.h"
#include "support/TestPictures.h"

#include "platform/Singletons.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImagePickerControllerDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SimulatedCamera.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using ui::ImagePickerController;
using Device = ui::ImagePickerControllerCameraDevice;
using Source = ui::ImagePickerControllerSourceType;

// Records each info map in order and counts cancels, so a test can check how many answers came and
// what they held.
class PickerAnswers : public ui::ImagePickerControllerDelegate
{
public:
    void imagePickerController(ImagePickerController *, const QVariantMap &info) override { picked << info; }
    void imagePickerControllerDidCancel(ImagePickerController *) override { ++cancels; }
    QList<QVariantMap> picked;
    int cancels = 0;
};

class ImagePickerTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        root = new ui::ViewController;
        window->setRootViewController(root);
        settle();
    }

    void TearDown() override
    {
        // The chooser set by a test captures that test's local list by reference, so it is cleared
        // before the next test.
        ImagePickerController::setFileChooser({});
        UiTestWorld::TearDown();
    }

    ImagePickerController *present(Source source, bool withDelegate = true)
    {
        auto *picker = new ImagePickerController;
        picker->setSourceType(source);
        // Without a delegate, the picker is left to handle pick and cancel on its own (see the
        // test on that below).
        if (withDelegate)
            picker->setDelegate(&answers);
        root->presentViewController(picker, false);
        settle();
        return picker;
    }

    void putCameraPicture(const QImage &picture)
    {
        // The folder may not exist yet. A failed save ends only this helper, but it still marks
        // the test as failed.
        QDir().mkpath(ui::SimulatedCamera::folder());
        ASSERT_TRUE(picture.save(QDir(ui::SimulatedCamera::folder()).filePath(QStringLiteral("shot1.png"))));
    }

    QUrl putAlbumPicture(const QImage &picture)
    {
        AssetsLibraryError error;
        // Stores the picture as a new album asset and returns its address, or an empty URL if the
        // write failed.
        const std::optional<Asset> asset = PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error);
        EXPECT_TRUE(asset.has_value());
        return asset ? asset->url() : QUrl();
    }

    void tapBarItem(ImagePickerController *picker, bool left)
    {
        ui::NavigationItem *item = picker->topViewController()->navigationItem();
        // Left is the library's add button and right is its cancel button, on whichever screen is
        // on top.
        tapView((left ? item->leftBarButtonItem() : item->rightBarButtonItem())->view());
        settle();
    }

    static ui::Image pickedImage(const QVariantMap &info)
    {
        // An info map without an image gives a null Image.
        return info.value(ui::ImagePickerControllerOriginalImage).value<ui::Image>();
    }

    ui::ViewController *root = nullptr;
    PickerAnswers answers;
};

TEST_F(ImagePickerTest, TheCamerasOfTheMachineDecideWhatThePickerOffersAndShows)
{
    using Cameras = ui::SimulatedCamera::Cameras;
    struct Case {
        const char *name;
        Cameras cameras;
        Device device;
        bool cameraAvailable, frontAvailable, flashAvailable;
    };
    // Each row gives the camera setup, the device to choose, and the expected availability of
    // camera, front camera and rear flash. The front camera never has a flash.
    const Case cases[] = {
        {"no camera", Cameras::None, Device::Rear, false, false, false},
        {"rear only", Cameras::Rear, Device::Rear, true, false, true},
        {"both, rear in use", Cameras::RearAndFront, Device::Rear, true, true, true},
        {"both, front in use", Cameras::RearAndFront, Device::Front, true, true, true},
    };
    // The folder picture is red on its left half and blue on its right, so a mirrored preview can
    // be told from an unmirrored one.
    putCameraPicture(redBlueHalves(300, 400));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::SimulatedCamera::shared().setCameras(c.cameras);
        // The photo library stays available whatever cameras exist.
        EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
        EXPECT_EQ(ImagePickerController::isSourceTypeAvailable(Source::Camera), c.cameraAvailable);
        EXPECT_EQ(ImagePickerController::isCameraDeviceAvailable(Device::Front), c.frontAvailable);
        EXPECT_EQ(ImagePickerController::isFlashAvailableForCameraDevice(Device::Rear), c.flashAvailable);
        EXPECT_FALSE(ImagePickerController::isFlashAvailableForCameraDevice(Device::Front));

        answers.picked.clear();
        ImagePickerController *picker = present(Source::Camera);
        picker->setCameraDevice(c.device);
        settle();
        EXPECT_EQ(picker->cameraDevice(), c.device);
        EXPECT_EQ(picker->cameraSwitchButton()->hidden(), !c.frontAvailable);
        // The flash button shows only when the rear camera is in use and has a flash.
        EXPECT_EQ(picker->flashButton()->hidden(), !(c.flashAvailable && c.device == Device::Rear));

        // The preview shows the front camera's picture as a mirror does.
        const QImage screen = window->snapshot();
        const QRectF preview = picker->cameraPreviewView()->convertRectToView(picker->cameraPreviewView()->bounds(), nullptr);
        // Samples 20 points inside the preview's left edge: red for the rear camera, blue for the
        // mirrored front one, and black with no camera at all.
        const QColor left = screen.pixelColor(int(preview.left() + 20), int(preview.center().y()));
        if (c.cameraAvailable)
            EXPECT_EQ(left, c.device == Device::Front ? QColor(Qt::blue) : QColor(Qt::red));
        else
            EXPECT_EQ(left, QColor(Qt::black));

        tapView(picker->shutterButton());
        // Halfway through the shot delay nothing has been delivered yet. After a further full
        // delay (1.5 delays in total), a camera that exists has delivered exactly one shot.
        advance(ImagePickerController::shotDelay / 2);
        EXPECT_TRUE(answers.picked.isEmpty());
        advance(ImagePickerController::shotDelay);
        if (!c.cameraAvailable) {
            EXPECT_TRUE(answers.picked.isEmpty());
        } else {
            ASSERT_EQ(answers.picked.size(), 1);
            // The shot itself is never mirrored.
            const QImage shot = pickedImage(answers.picked.first()).bitmap();
            EXPECT_EQ(shot.size(), QSize(300, 400));
            EXPECT_EQ(shot.pixelColor(10, 200), QColor(Qt::red));
            EXPECT_EQ(shot.pixelColor(290, 200), QColor(Qt::blue));
            // A camera shot has no album address, unlike a library pick.
            EXPECT_FALSE(answers.picked.first().contains(ui::ImagePickerControllerReferenceURL));
        }
        root->dismissViewController(false);
        settle();
    }
}

TEST_F(ImagePickerTest, TheCamerasOfARunComeFromTheEnvironment)
{
    // The environment variable is saved so that it can be restored after the loop.
    const QByteArray saved = qgetenv("QZV_CAMERA");
    const std::pair<const char *, ui::SimulatedCamera::Cameras> cases[] = {
        {"none", ui::SimulatedCamera::Cameras::None},
        {"rear", ui::SimulatedCamera::Cameras::Rear},
        {"both", ui::SimulatedCamera::Cameras::RearAndFront},
        {"three", ui::SimulatedCamera::Cameras::RearAndFront},
    };
    // In this table, a value outside none, rear and both, such as "three", gives both cameras.
    for (const auto &[value, cameras] : cases) {
        qputenv("QZV_CAMERA", value);
        // Resetting the singletons makes shared() build a new camera, which reads the variable
        // again.
        Singletons::resetAll();
        EXPECT_EQ(ui::SimulatedCamera::shared().cameras(), cameras) << value;
    }
    qputenv("QZV_CAMERA", saved);
}

TEST_F(ImagePickerTest, AFolderPictureStaysInSightUntilShotWhileAGeneratedOneNamesItsCamera)
{
    ui::SimulatedCamera &camera = ui::SimulatedCamera::shared();
    // With no folder picture, each device gets a generated frame of its own, and a shot returns
    // the frame in sight.
    const QImage rear = camera.currentFrame(Device::Rear);
    const QImage front = camera.currentFrame(Device::Front);
    EXPECT_NE(front, rear);
    EXPECT_EQ(camera.takeShot(Device::Front), front);

    putCameraPicture(redBlueHalves(30, 40));
    QDir().mkpath(ui::SimulatedCamera::folder());
    ASSERT_TRUE(QImage(30, 40, QImage::Format_RGB32).save(QDir(ui::SimulatedCamera::folder()).filePath(QStringLiteral("shot2.png"))));
    // With two folder pictures, both devices show the same picture. Each shot moves on to the next
    // picture, and after the last one it comes round to the first again.
    const QImage first = camera.currentFrame(Device::Rear);
    EXPECT_EQ(camera.currentFrame(Device::Front), first);
    EXPECT_EQ(camera.takeShot(Device::Front), first);
    EXPECT_NE(camera.currentFrame(Device::Rear), first);
    camera.takeShot(Device::Rear);
    EXPECT_EQ(camera.currentFrame(Device::Rear), first); // round again
}

TEST_F(ImagePickerTest, AShotCanDeliverNoImageOrElseAPhotoSizedPicture)
{
    ImagePickerController *picker = present(Source::Camera);
    ui::SimulatedCamera::shared().setDeliversImages(false);
    // The second call is ignored while the first shot is pending, so only one answer comes.
    picker->takePicture();
    picker->takePicture(); // one shot at a time
    advance(1);
    ASSERT_EQ(answers.picked.size(), 1);
    // With images turned off, the answer has no original image. The delegate does not dismiss, so
    // the picker stays presented.
    EXPECT_FALSE(answers.picked.first().contains(ui::ImagePickerControllerOriginalImage));
    EXPECT_NE(root->presentedViewController(), nullptr);

    ui::SimulatedCamera::shared().setDeliversImages(true);
    tapView(picker->shutterButton());
    advance(1);
    ASSERT_EQ(answers.picked.size(), 2);
    // With no folder picture, the shot is a generated one of the camera's own size.
    EXPECT_EQ(pickedImage(answers.picked.last()).size(),
              QSizeF(ui::SimulatedCamera::generatedWidth, ui::SimulatedCamera::generatedHeight));

    tapView(picker->cameraCancelButton());
    EXPECT_EQ(answers.cancels, 1);
}

TEST_F(ImagePickerTest, ALibraryPickHandsOverThePictureAndItsAlbumAddress)
{
    QList<QUrl> urls;
    urls << putAlbumPicture(redBlueHalves(40, 30)) << putAlbumPicture(redBlueHalves(60, 80)) << putAlbumPicture(redBlueHalves(20, 20));
    ImagePickerController *picker = present(Source::PhotoLibrary);
    ASSERT_EQ(picker->libraryItemCount(), 3);

    // Item 1 is the second picture written, so the answer carries urls.at(1) and its 60 by 80
    // size.
    tapView(picker->libraryItemView(1));
    ASSERT_EQ(answers.picked.size(), 1);
    const QVariantMap info = answers.picked.first();
    EXPECT_EQ(info.value(ui::ImagePickerControllerReferenceURL).toUrl(), urls.at(1));
    EXPECT_EQ(pickedImage(info).size(), QSizeF(60, 80));
    // A near match is used for the colour rather than an exact one.
    EXPECT_TRUE(nearColour(pickedImage(info).bitmap().pixelColor(5, 40), Qt::red));

    tapBarItem(picker, false);
    EXPECT_EQ(answers.cancels, 1);
}

TEST_F(ImagePickerTest, WithAccessRefusedTheLibrarySaysSoAndShowsNoPictures)
{
    putAlbumPicture(redBlueHalves(40, 30));
    PhotoAlbum::shared().setAccessRefused(true);
    ImagePickerController *picker = present(Source::PhotoLibrary);
    // Refused access hides the album item written above and shows a visible message instead.
    EXPECT_EQ(picker->libraryItemCount(), 0);
    QStringList shownTexts;
    for (ui::Label *label : picker->view()->findChildren<ui::Label *>())
        if (label->isVisible())
            shownTexts << label->text();
    EXPECT_TRUE(shownTexts.contains(QStringLiteral("This app does not have access to your photos.")));
}

TEST_F(ImagePickerTest, TheAddButtonCopiesAPictureFileIntoTheAlbum)
{
    QTemporaryDir elsewhere;
    const QString file = QDir(elsewhere.path()).filePath(QStringLiteral("holiday.png"));
    ASSERT_TRUE(redBlueHalves(50, 50).save(file));
    QStringList answersOfTheDialog{QString(), file};
    // Each chooser call takes the next answer: first an empty string, which counts as a cancelled
    // dialog, then the file's path.
    ImagePickerController::setFileChooser([&] { return answersOfTheDialog.takeFirst(); });

    ImagePickerController *picker = present(Source::PhotoLibrary);
    EXPECT_EQ(picker->libraryItemCount(), 0);
    tapBarItem(picker, true); // the dialog is cancelled
    EXPECT_EQ(picker->libraryItemCount(), 0);
    tapBarItem(picker, true);
    ASSERT_EQ(picker->libraryItemCount(), 1);
    // The file is copied into the album, so the original stays where it was.
    EXPECT_TRUE(QFile::exists(file));
    const QList<Asset> album = AssetsLibrary().savedPhotos();
    ASSERT_EQ(album.size(), 1);
    // The album address names the stored file's base name and its format, which here is PNG.
    EXPECT_EQ(album.first().url().query(), QStringLiteral("id=%1&ext=PNG").arg(QFileInfo(album.first().filePath()).completeBaseName()));
    EXPECT_EQ(album.first().originalImage().size(), QSizeF(50, 50));
}

TEST_F(ImagePickerTest, WithoutADelegateCancelAndPickDismissThePicker)
{
    putAlbumPicture(redBlueHalves(40, 30));
    ImagePickerController *picker = present(Source::PhotoLibrary, false);
    // The right bar item cancels. With no delegate, the picker dismisses itself, which needs time
    // to pass.
    tapBarItem(picker, false);
    advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    picker = present(Source::PhotoLibrary, false);
    tapView(picker->libraryItemView(0));
    advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, AnOverlayReplacesTheControlsAndTheViewTransformMovesThePreview)
{
    putCameraPicture(redBlueHalves(300, 400));
    ImagePickerController *picker = present(Source::Camera);
    // A 320 by 568 overlay with a green bar along its bottom 100 points and a shutter button of
    // its own. The transform moves the preview 44 points down.
    auto *overlay = new ui::View(QRectF(0, 0, 320, 568));
    auto *bar = new ui::View(QRectF(0, 468, 320, 100));
    bar->setBackgroundColor(Qt::green);
    overlay->addSubview(bar);
    auto *shutter = new ui::Button(QRectF(130, 488, 60, 60));
    shutter->addTarget(ui::TouchUpInside, [picker] { picker->takePicture(); });
    overlay->addSubview(shutter);
    picker->setShowsCameraControls(false);
    picker->setCameraOverlayView(overlay);
    picker->setCameraViewTransform(ui::Transform::makeTranslation(0, 44));
    settle();

    EXPECT_FALSE(picker->shutterButton()->isVisible());
    const QImage screen = window->snapshot();
    // Above the moved preview the screen is black. Below that line, the left half of the picture
    // shows red, and the overlay's green bar is at the bottom.
    EXPECT_EQ(screen.pixelColor(10, 20), QColor(Qt::black)); // above the moved preview
    EXPECT_EQ(screen.pixelColor(10, 60), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(10, 500), QColor(Qt::green));

    tapView(shutter);
    advance(1);
    ASSERT_EQ(answers.picked.size(), 1);
    // The transform moves only the preview: the shot keeps the picture's own 300 by 400 size.
    EXPECT_EQ(pickedImage(answers.picked.first()).size(), QSizeF(300, 400));
}

TEST_F(ImagePickerTest, TheDefaultControlsCycleTheFlashAndSwitchTheCamera)
{
    using Flash = ui::ImagePickerControllerCameraFlashMode;
    ImagePickerController *picker = present(Source::Camera);
    EXPECT_EQ(picker->cameraFlashMode(), Flash::Auto);
    QList<Flash> modes;
    for (int i = 0; i < 3; ++i) {
        tapView(picker->flashButton());
        modes << picker->cameraFlashMode();
    }
    // From Auto, each tap of the flash button steps to On, then Off, then back to Auto.
    EXPECT_EQ(modes, (QList<Flash>{Flash::On, Flash::Off, Flash::Auto}));

    tapView(picker->cameraSwitchButton());
    settle();
    EXPECT_EQ(picker->cameraDevice(), Device::Front);
    EXPECT_FALSE(picker->flashButton()->isVisible()); // the front camera has no flash
    tapView(picker->cameraSwitchButton());
    EXPECT_EQ(picker->cameraDevice(), Device::Rear);
}

TEST_F(ImagePickerTest, AnEmbeddedPickerWorksInsideItsParentScreen)
{
    const QUrl url = putAlbumPicture(redBlueHalves(40, 30));
    auto *parent = new ui::ViewController;
    root->presentViewController(parent, false);
    auto *picker = new ImagePickerController;
    picker->setDelegate(&answers);
    // The child view controller steps: add the child, add its view, then tell it that it has
    // moved.
    parent->addChildViewController(picker);
    parent->view()->addSubview(picker->view());
    picker->didMoveToParentViewController(parent);
    settle();

    // With no source type set, the picker shows the library, which holds the one picture written
    // above.
    ASSERT_EQ(picker->libraryItemCount(), 1);
    tapView(picker->libraryItemView(0));
    ASSERT_EQ(answers.picked.size(), 1);
    EXPECT_EQ(answers.picked.first().value(ui::ImagePickerControllerReferenceURL).toUrl(), url);

    // Switched to the camera, the bar gives way to the camera's own controls.
    picker->setSourceType(Source::Camera);
    settle();
    // The shutter and the delay work as they do in a presented picker, so a second answer arrives.
    tapView(picker->shutterButton());
    advance(1);
    EXPECT_EQ(answers.picked.size(), 2);
}

} // namespace
