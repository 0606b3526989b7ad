/*
 * Exercises the remote camera that a linked Velto band opens on the phone, through
 * QZVBLECameraController and the shared QZVBLEDeviceManager. A SimulatedVeltoBand sends open,
 * shutter and close reports, and bandDoes lets each report cross and the presentation settle. The
 * band's recorded camera results and request codes show what the phone answered. Each case links a
 * band, opens the camera and acts, then closes or disconnects and advances time, so the next case
 * starts with no active device. The simulated camera, photo album and application state are set
 * per case to reach the success and failure paths.
 */
#include "DevicesScreensWorld.h"
#include "support/EventLoopWait.h"
#include "support/TestPictures.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "devices/camera/QZVBLECameraController.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/app/Application.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SimulatedCamera.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/views/BOLoopButton.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using Device = ui::ImagePickerControllerCameraDevice;
using FlashMode = ui::ImagePickerControllerCameraFlashMode;
// A camera result as the band heard it: request code and value.
using Result = QPair<int, int>;

// Codes as the band records them: the phone's answers to a photo and to an open, and the request
// sent when the camera closes.
constexpr quint8 photoResult = 0x51;
constexpr quint8 openResult = 0x53;
constexpr quint8 closedRequest = 0x54;

// Flattens the band's camera results into (code, value) pairs in the order heard, so a whole
// sequence compares in one EXPECT.
QList<Result> resultsOf(const SimulatedVeltoBand *band)
{
    QList<Result> results;
    for (const SimulatedVeltoBand::CameraResult &r : band->cameraResults())
        results << Result(r.code, r.result);
    return results;
}

class RemoteCameraTest : public DevicesScreensWorld
{
protected:
    // Puts back the default screen size that the overlay layout test changes, before the base
    // teardown, so later tests lay out on the default screen.
    void TearDown() override
    {
        ui::Window::setScreenSize(ui::Window::defaultScreenSize());
        DevicesScreensWorld::TearDown();
    }

    // A linked camera-capable Velto band under an ordinary screen; its writes so far cleared.
    SimulatedVeltoBand *linkBand(const char *name = "Velto 1")
    {
        // The cast relies on addBand creating a SimulatedVeltoBand for the Velto names used here.
        auto *band = static_cast<SimulatedVeltoBand *>(addBand(QString::fromLatin1(name)));
        pairBand(band, true);
        EXPECT_TRUE(linkCurrentBand());
        show(new BaseViewController);
        // Clearing the writes made while linking means requestsOf later counts only what the
        // camera itself sent.
        band->clearReceivedWrites();
        return band;
    }

    // The band's report reaches the phone and the camera slides up.
    void bandDoes(const std::function<void()> &action)
    {
        action();
        // 0.6 s of simulated time lets the report reach the phone and the camera finish sliding up
        // before settle.
        advance(0.6);
        settle();
    }

    // The camera the manager currently holds. This is null when there is none, and also when the
    // held controller is some other kind.
    static QZVBLECameraController *openCamera()
    {
        return dynamic_cast<QZVBLECameraController *>(QZVBLEDeviceManager::sharedManager()->camerViewController());
    }

    // Saves the picture as shot1.png in the simulated camera's folder, which the front camera test
    // expects to come back as the shot.
    static void putCameraPicture(const QImage &picture)
    {
        QDir().mkpath(ui::SimulatedCamera::folder());
        ASSERT_TRUE(picture.save(QDir(ui::SimulatedCamera::folder()).filePath(QStringLiteral("shot1.png"))));
    }

    // File names in the album folder, sorted by name; the tests compare counts before and after a
    // shot.
    static QStringList albumFiles()
    {
        return QDir(PhotoAlbum::shared().folder()).entryList(QDir::Files, QDir::Name);
    }

    static int requestsOf(SimulatedVeltoBand *band, quint8 code)
    {
        return int(band->requestCodes().count(code));
    }

    // Waits (real time) until the band has heard `count` camera results.
    void waitForResults(SimulatedVeltoBand *band, qsizetype count)
    {
        EXPECT_TRUE(waitUntil([&] {
            advance(0.05);
            return band->cameraResults().size() >= count;
        })) << "camera results heard: " << band->cameraResults().size();
        settle();
    }
};

// ---- the band side

TEST_F(RemoteCameraTest, AnOpeningReportPresentsOneCameraOverTheFrontScreen)
{
    SimulatedVeltoBand *band = linkBand();
    // Something is already presented over the tabs: the camera goes over it.
    auto *sheet = new BaseViewController;
    navigation->presentViewController(sheet, false);
    settle();

    bandDoes([&] { band->openCamera(); });
    QZVBLECameraController *camera = openCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(sheet->presentedViewController(), camera);
    EXPECT_EQ(camera->view()->frame(), window->bounds());
    QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
    EXPECT_EQ(manager->cameraDelegate(), camera);
    EXPECT_EQ(manager->connectDelegate(), camera);
    EXPECT_EQ(camera->delegate(), camera);
    EXPECT_EQ(resultsOf(band), (QList<Result>{{openResult, 0xFF}}));
    EXPECT_TRUE(band->isCameraOpen());

    // A second report while it is open: nothing new on screen, the band still hears 255.
    bandDoes([&] { band->openCamera(); });
    EXPECT_EQ(openCamera(), camera);
    EXPECT_EQ(sheet->presentedViewController(), camera);
    EXPECT_EQ(camera->presentedViewController(), nullptr);
    EXPECT_EQ(resultsOf(band), (QList<Result>{{openResult, 0xFF}, {openResult, 0xFF}}));
}

// Becoming active and then resigning leaves the application inactive. An open report then presents
// nothing, and the band hears openResult with 0x01.
TEST_F(RemoteCameraTest, AReportWhileTheApplicationIsInactiveIsRefused)
{
    SimulatedVeltoBand *band = linkBand();
    Application::sharedApplication()->becomeActive();
    Application::sharedApplication()->resignActive();
    bandDoes([&] { band->openCamera(); });
    EXPECT_EQ(openCamera(), nullptr);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(resultsOf(band), (QList<Result>{{openResult, 0x01}}));
}

// Two refusals. A Velto 3 band gets nonsupport_remote_camera even though the phone has both
// cameras, and a Velto 1 with a phone that has no camera gets the_device_does_not_support_camera.
// In both cases nothing is presented and the band hears no camera result at all.
TEST_F(RemoteCameraTest, ABandOrPhoneWithoutCameraGetsANoticeAndTheBandNothing)
{
    struct Case {
        const char *band;
        ui::SimulatedCamera::Cameras cameras;
        const char *notice;
    };
    const Case cases[] = {
        {"Velto 3", ui::SimulatedCamera::Cameras::RearAndFront, "nonsupport_remote_camera"},
        {"Velto 1", ui::SimulatedCamera::Cameras::None, "the_device_does_not_support_camera"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.band);
        ui::SimulatedCamera::shared().setCameras(c.cameras);
        SimulatedVeltoBand *band = linkBand(c.band);
        clearNotice();
        bandDoes([&] { band->openCamera(); });
        EXPECT_EQ(lastNotice(), text(c.notice));
        EXPECT_EQ(openCamera(), nullptr);
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        EXPECT_TRUE(band->cameraResults().isEmpty());
        // Disconnecting and advancing 1 s leaves no active device, so the next case links its own
        // band.
        QZVBLEDeviceManager::sharedManager()->disconnectActiveDevice();
        advance(1);
    }
}

// ---- pictures

TEST_F(RemoteCameraTest, EachPictureIsSavedAndTheBandToldTheResult)
{
    struct Case {
        const char *name;
        bool fromBand; // else the overlay's shutter
        bool albumFails;
        bool deliversImage;
        quint8 result;
        int saved;
    };
    const Case cases[] = {
        {"band shutter", true, false, true, 0xFF, 1},
        {"phone shutter", false, false, true, 0xFF, 1},
        {"album refuses the write", true, true, true, 0x01, 0},
        {"camera delivers no image", false, false, false, 0x01, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedVeltoBand *band = linkBand();
        bandDoes([&] { band->openCamera(); });
        QZVBLECameraController *camera = openCamera();
        ASSERT_NE(camera, nullptr);
        PhotoAlbum::shared().setWritesFail(c.albumFails);
        ui::SimulatedCamera::shared().setDeliversImages(c.deliversImage);
        const QStringList before = albumFiles();
        clearNotice();

        if (c.fromBand)
            band->pressShutter();
        else
            tapView(camera->photoButton());
        advance(0.5);
        // Two results are expected: the open answer first, then the photo answer, which is why
        // only mid(1) is compared.
        waitForResults(band, 2);
        EXPECT_EQ(resultsOf(band).mid(1), (QList<Result>{{photoResult, c.result}}));
        EXPECT_EQ(albumFiles().size() - before.size(), c.saved);
        EXPECT_EQ(lastNotice(), c.result == 0xFF ? QString() : text("save_fail"));
        // The overlay is ready for the next picture.
        EXPECT_TRUE(camera->baseView()->userInteractionEnabled());
        EXPECT_TRUE(camera->staticImageView()->image().isNull());
        EXPECT_EQ(camera->baseView()->backgroundColor().alpha(), 0);
        EXPECT_EQ(openCamera(), camera) << "the camera stays open";

        // Working album and camera are restored before closing, so the next case starts from a
        // normal state.
        PhotoAlbum::shared().setWritesFail(false);
        ui::SimulatedCamera::shared().setDeliversImages(true);
        bandDoes([&] { band->closeCamera(); });
        QZVBLEDeviceManager::sharedManager()->disconnectActiveDevice();
        advance(1);
    }
}

// A front-camera shot of a red-left, blue-right picture shows mirrored as the still, blue on the
// left. The saved file keeps the shot's own orientation. Until the save ends the overlay takes no
// input and turns black. The white cover starts opaque and is transparent after flashDelay plus
// flashDuration.
TEST_F(RemoteCameraTest, AFrontCameraPictureShowsMirroredAndIsSavedAsShot)
{
    putCameraPicture(redBlueHalves(300, 400));
    SimulatedVeltoBand *band = linkBand();
    bandDoes([&] { band->openCamera(); });
    QZVBLECameraController *camera = openCamera();
    ASSERT_NE(camera, nullptr);
    tapView(camera->switchButton());
    ASSERT_EQ(camera->cameraDevice(), Device::Front);

    // The picker hands over the shot; the still shows at once, while the album writes.
    camera->pick(ui::Image(ui::SimulatedCamera::shared().takeShot(Device::Front)), QUrl());
    const QImage still = camera->staticImageView()->image().uprightBitmap();
    ASSERT_EQ(still.size(), QSize(300, 400));
    EXPECT_EQ(still.pixelColor(10, 200), QColor(Qt::blue));
    EXPECT_EQ(still.pixelColor(290, 200), QColor(Qt::red));
    EXPECT_FALSE(camera->baseView()->userInteractionEnabled());
    EXPECT_EQ(camera->baseView()->backgroundColor(), QColor(Qt::black));
    // The white flash shows at once and fades after its delay.
    EXPECT_EQ(camera->coverView()->presentationAlpha(), 1.0);

    waitForResults(band, 2);
    EXPECT_EQ(resultsOf(band).last(), Result(photoResult, 0xFF));
    const QStringList files = albumFiles();
    ASSERT_EQ(files.size(), 1);
    const QImage saved(QDir(PhotoAlbum::shared().folder()).filePath(files.first()));
    // nearColour lets the saved pixels differ slightly from the pure colours of the source
    // picture.
    EXPECT_TRUE(nearColour(saved.pixelColor(10, 200), Qt::red));
    EXPECT_TRUE(nearColour(saved.pixelColor(290, 200), Qt::blue));
    advance(QZVBLECameraController::flashDelay + QZVBLECameraController::flashDuration + 0.1);
    EXPECT_EQ(camera->coverView()->presentationAlpha(), 0.0);
}

// ---- controls

TEST_F(RemoteCameraTest, TheFlashButtonCyclesOnOffAuto)
{
    SimulatedVeltoBand *band = linkBand();
    bandDoes([&] { band->openCamera(); });
    QZVBLECameraController *camera = openCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->flashLoopButton()->currentIndex(), 0u);
    EXPECT_EQ(camera->cameraFlashMode(), FlashMode::Auto);
    const struct {
        quint64 index;
        FlashMode mode;
    } steps[] = {{1, FlashMode::On}, {2, FlashMode::Off}, {0, FlashMode::Auto}, {1, FlashMode::On}};
    for (const auto &step : steps) {
        tapView(camera->flashLoopButton());
        settle();
        EXPECT_EQ(camera->flashLoopButton()->currentIndex(), step.index);
        EXPECT_EQ(camera->cameraFlashMode(), step.mode);
        EXPECT_TRUE(camera->flashLoopButton()->currentImage().isSameImage(
            camera->flashLoopButton()->buttomImages().at(qsizetype(step.index))));
    }
}

// The camera always opens on Rear. With a front camera the switch button shows and toggles Rear to
// Front and back; with only a rear camera it is hidden.
TEST_F(RemoteCameraTest, TheSwitchTurnsBetweenCamerasAndHidesWithoutAFrontOne)
{
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front ? "rear and front" : "rear only");
        ui::SimulatedCamera::shared().setCameras(front ? ui::SimulatedCamera::Cameras::RearAndFront
                                                       : ui::SimulatedCamera::Cameras::Rear);
        SimulatedVeltoBand *band = linkBand();
        bandDoes([&] { band->openCamera(); });
        QZVBLECameraController *camera = openCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->switchButton()->hidden(), !front);
        EXPECT_EQ(camera->cameraDevice(), Device::Rear);
        if (front) {
            tapView(camera->switchButton());
            EXPECT_EQ(camera->cameraDevice(), Device::Front);
            tapView(camera->switchButton());
            EXPECT_EQ(camera->cameraDevice(), Device::Rear);
        }
        bandDoes([&] { band->closeCamera(); });
        QZVBLEDeviceManager::sharedManager()->disconnectActiveDevice();
        advance(1);
    }
}

// ---- closing

TEST_F(RemoteCameraTest, EveryWayOfClosingDismissesAndTellsTheBandOnce)
{
    struct Case {
        const char *name;
        std::function<void(SimulatedVeltoBand *, QZVBLECameraController *)> close;
        bool bandStillLinked;
    };
    const QList<Case> cases = {
        {"the band's report", [](auto *band, auto *) { band->closeCamera(); }, true},
        {"the band disconnects", [](auto *band, auto *) { band->dropLink(); }, false},
        {"the background", [](auto *, auto *) { Application::sharedApplication()->enterBackground(); }, true},
        {"the exit button", [this](auto *, auto *camera) { tapView(camera->exitButton()); }, true},
        {"the picker's cancel", [](auto *, auto *camera) { camera->cancel(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedVeltoBand *band = linkBand();
        bandDoes([&] { band->openCamera(); });
        // QPointer turns null once the controller is deleted, which is how release is checked
        // after the deferred deletes are flushed.
        QPointer<QZVBLECameraController> camera = openCamera();
        ASSERT_TRUE(camera);

        c.close(band, camera);
        advance(1);
        settle();
        // Runs pending deleteLater calls now, so the QPointer below reflects the deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(camera.isNull()) << "dismissed and released";
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        EXPECT_EQ(openCamera(), nullptr);
        QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
        EXPECT_EQ(manager->cameraDelegate(), nullptr);
        EXPECT_EQ(manager->connectDelegate(), nullptr);
        // A dropped link carries nothing; otherwise the band hears 10 exactly once.
        EXPECT_EQ(requestsOf(band, closedRequest), c.bandStillLinked ? 1 : 0);
        if (c.bandStillLinked) {
            EXPECT_FALSE(band->isCameraOpen());
        }

        // The application comes back for the next case, and the band goes.
        Application::sharedApplication()->becomeActive();
        manager->disconnectActiveDevice();
        advance(1);
    }
}

TEST_F(RemoteCameraTest, APictureOnItsWayWhenTheCameraClosesEndsQuietly)
{
    SimulatedVeltoBand *band = linkBand();
    bandDoes([&] { band->openCamera(); });
    QPointer<QZVBLECameraController> camera = openCamera();
    ASSERT_TRUE(camera);
    // The shutter and the close reach the phone together; the shot arrives while the
    // camera slides away.
    band->pressShutter();
    band->closeCamera();
    advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The camera is dismissed and released even though a shot was still on its way.
    EXPECT_TRUE(camera.isNull());
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    // The screen under the camera has fully appeared again.
    EXPECT_EQ(topScreen()->appearance(), ui::ViewController::Appearance::Appeared);
    EXPECT_EQ(requestsOf(band, closedRequest), 1);
    // No file is saved: the shot that arrives after the close is dropped.
    EXPECT_TRUE(albumFiles().isEmpty());
}

// ---- layout

TEST_F(RemoteCameraTest, TheOverlayFitsTallAndShortScreens)
{
    struct Case {
        double height;
        double previewShift;
        QRectF still;
        QRectF cover;
    };
    const Case cases[] = {
        {568, 44, QRectF(0, 44, 320, 424), QRectF(0, 44, 320, 424)},
        {480, 0, QRectF(0, 0, 320, 480), QRectF(0, 44, 320, 336)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        ui::Window::setScreenSize(QSizeF(320, c.height));
        // A new window is made after the size change so it takes the size just set.
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        show(new BaseViewController);
        // The camera is presented directly, without a band, since only its layout is checked.
        auto *camera = new QZVBLECameraController;
        navigation->presentViewController(camera, false);
        settle();

        EXPECT_EQ(camera->cameraViewTransform().translateY, c.previewShift);
        EXPECT_EQ(camera->staticImageView()->frame(), c.still);
        EXPECT_EQ(camera->coverView()->frame(), c.cover);
        EXPECT_EQ(camera->baseView()->frame(), QRectF(0, 0, 320, c.height));
        EXPECT_EQ(camera->topBar()->frame(), QRectF(0, 0, 320, 44));
        EXPECT_EQ(camera->bottomBar()->frame(), QRectF(0, c.height - 100, 320, 100));
        // Bars and buttons in place, the still below both bars, the flash above everything.
        EXPECT_EQ(camera->flashLoopButton()->frame().left(), 16);
        EXPECT_EQ(camera->switchButton()->frame().right(), 304);
        EXPECT_EQ(camera->flashLoopButton()->frame().center().y(), 22);
        EXPECT_EQ(camera->switchButton()->frame().center().y(), 22);
        EXPECT_EQ(camera->photoButton()->frame().bottom(), 96);
        EXPECT_EQ(camera->photoButton()->frame().center().x(), 160);
        EXPECT_EQ(camera->exitButton()->frame().left(), 16);
        EXPECT_EQ(camera->exitButton()->frame().center().y(), camera->photoButton()->frame().center().y());
        EXPECT_EQ(camera->exitButton()->currentTitle(), QStringLiteral("Exit")) << "reads as a way out";
        // The still is the bottom layer and the cover the top one, so the flash covers everything.
        const QList<ui::View *> layers = camera->baseView()->subviews();
        EXPECT_EQ(layers.constFirst(), camera->staticImageView());
        EXPECT_EQ(layers.constLast(), camera->coverView());
        // The overlay lies over the camera's preview.
        EXPECT_TRUE(camera->baseView()->isDescendantOfView(camera->topViewController()->view()));

        navigation->dismissViewController(false);
        settle();
    }
}

} // namespace
