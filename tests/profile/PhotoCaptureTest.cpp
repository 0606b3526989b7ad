/*
 * Tests the custom-avatar capture flow. Two static scaling helpers of the capture controller are
 * checked on plain images. A fixture then drives the avatar chooser, its photo sheet, the capture
 * screen with a simulated camera and album, and the head-photo cropper. A picture is put in the
 * camera folder or the album before the chooser opens. startCapture picks a sheet option and
 * returns the presented capture screen, and shoot or pickFromAlbum lead from there to the cropper.
 * Confirming with control button 3 must leave a 100 x 100 custom avatar selected, while every
 * cancel or failed path must leave the chooser as it was opened.
 */
#include "ProfileScreensWorld.h"
#include "support/LogCapture.h"
#include "support/TestPictures.h"

#include "platform/photos/AssetsLibrary.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SimulatedCamera.h"
#include "profile/avatar/QZVAvatarChooseController.h"
#include "profile/avatar/QZVHeadPhotoEditViewController.h"
#include "profile/avatar/QZVTakePhotoAndEditController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/views/QZVAvatarBlock.h"

#include <QDir>
#include <QPointer>
#include <QWheelEvent>

namespace {

using Capture = QZVTakePhotoAndEditController;

TEST(PhotoScalingRule, OnlyPhotosWithBothSidesAtTheLimitAreReduced)
{
    struct ScaleCase {
        QSize photo;
        double limit;
        QSize expected;
    };
    // Both sides at or above the limit shrink the longer side to it, keeping the aspect: 3000 x
    // 4000 scales by 600/4000 to 450 x 600. 500 x 2000 stays because one side is below 600, 80 x
    // 80 is under 100, and 600 x 600 already equals its limit.
    const QList<ScaleCase> cases{
        {{3000, 4000}, 600, {450, 600}}, {{500, 2000}, 600, {500, 2000}}, {{4000, 3000}, 600, {600, 450}},
        {{80, 80}, 100, {80, 80}},       {{300, 300}, 100, {100, 100}},   {{600, 600}, 600, {600, 600}},
    };
    for (const ScaleCase &c : cases) {
        const ui::Image photo(QImage(c.photo, QImage::Format_RGB32));
        const ui::Image scaled = Capture::headPhotoImageScaleToMaxSize(photo, c.limit);
        EXPECT_EQ(scaled.size().toSize(), c.expected) << c.photo.width() << "x" << c.photo.height();
        // Checks the bitmap as well as the reported size, so a changed size alone would not pass.
        EXPECT_EQ(scaled.bitmap().size(), c.expected);
    }
}

TEST(PhotoScalingRule, FillingATargetCutsTheOverflowEvenly)
{
    // Three stripes of 10: filling 10 x 10 keeps only the middle one.
    for (const bool across : {true, false}) {
        QImage stripes(across ? QSize(30, 10) : QSize(10, 30), QImage::Format_RGB32);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int y = 0; y < stripes.height(); ++y)
            for (int x = 0; x < stripes.width(); ++x)
                stripes.setPixelColor(x, y, colours[(across ? x : y) / 10]);
        // For 30 x 10 into 10 x 10 the fill scale is 1, so 20 pixels overflow and 10 are cut from
        // each end, leaving columns 10–19, the green stripe.
        const QImage filled = Capture::imageByScalingAndCroppingForSourceImage(ui::Image(stripes), QSizeF(10, 10)).bitmap();
        ASSERT_EQ(filled.size(), QSize(10, 10));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_TRUE(nearColour(filled.pixelColor(x, y), Qt::green)) << x << "," << y << (across ? " across" : " down");
    }
}

// The chooser, its photo sheet and the capture screen with the simulated camera and album.
class PhotoCaptureTest : public ProfileScreensWorld
{
protected:
    void TearDown() override
    {
        // The camera is shared and outlives the test; some cases switch delivery off, so it is
        // switched back on here.
        ui::SimulatedCamera::shared().setDeliversImages(true);
        ProfileScreensWorld::TearDown();
    }

    QZVAvatarChooseController *openChooser()
    {
        chooser = new QZVAvatarChooseController;
        // 205 is the starting selection that expectChooserAsOpened checks; a confirmed own photo
        // changes it to 10000.
        chooser->setSelectAvatarID(205);
        showOverRoot(chooser);
        return chooser;
    }
    // Opens the capture screen through the photo sheet's option.
    Capture *startCapture(const char *option)
    {
        tapView(chooser->customAvatarBlock());
        settle();
        // Takes the first visible sheet; with none, null is returned and the caller's assertion
        // fails.
        ui::ActionSheet *sheet = ui::ActionSheet::visibleActionSheets().value(0);
        if (!sheet)
            return nullptr;
        for (qint64 i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitleAtIndex(i) == text(option))
                sheet->clickButtonAtIndex(i);
        // Time for the capture screen's presentation before it is looked up.
        advance(0.6);
        settle();
        return capture();
    }
    // Null when nothing is presented or the presented screen is of another type, which is how
    // expectChooserAsOpened tells that the capture screen has left.
    Capture *capture() const { return dynamic_cast<Capture *>(navigation->presentedViewController()); }
    // The shutter, the shot, the flip to the cropper.
    QZVHeadPhotoEditViewController *shoot(Capture *screen)
    {
        tapView(screen->imagePickerController()->shutterButton());
        // The shot delay, then the flip to the cropper, plus 0.2 s of margin; pickFromAlbum has no
        // shot delay to wait for.
        advance(ui::ImagePickerController::shotDelay + Capture::flipDuration + 0.2);
        settle();
        return screen->headPhotoEditor();
    }
    QZVHeadPhotoEditViewController *pickFromAlbum(Capture *screen)
    {
        tapView(screen->imagePickerController()->libraryItemView(0));
        advance(Capture::flipDuration + 0.2);
        settle();
        return screen->headPhotoEditor();
    }
    void putCameraPicture(const QImage &picture)
    {
        QDir().mkpath(ui::SimulatedCamera::folder());
        // The simulated camera reads its picture from this folder as shot1.png; the folder is
        // created first in case it does not exist.
        ASSERT_TRUE(picture.save(QDir(ui::SimulatedCamera::folder()).filePath(QStringLiteral("shot1.png"))));
    }
    void putAlbumPicture(const QImage &picture)
    {
        AssetsLibraryError error;
        // An empty result means the album write failed, which fails the test at once.
        ASSERT_TRUE(PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error).has_value());
    }
    void tapAndDismiss(ui::View *button)
    {
        tapView(button);
        advance(0.6);
        settle();
    }
    void expectChooserAsOpened()
    {
        EXPECT_EQ(capture(), nullptr);
        EXPECT_EQ(topScreen(), chooser);
        EXPECT_TRUE(chooser->customAvatarImage().isNull());
        EXPECT_FALSE(chooser->customAvatarIsChanged());
        EXPECT_EQ(chooser->selectAvatarID().toLongLong(), 205);
    }

    QZVAvatarChooseController *chooser = nullptr;
};

TEST_F(PhotoCaptureTest, AShotCroppedAndConfirmedBecomesTheSelectedOwnPhoto)
{
    // 1200 x 1600 has both sides over 600, so the cropper should get 450 x 600.
    putCameraPicture(redBlueHalves(1200, 1600));
    openChooser();
    Capture *screen = startCapture("take_photo");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->imageEditSourceType(), Capture::cameraSource);
    EXPECT_TRUE(screen->prefersStatusBarHidden());
    QPointer<ui::ImagePickerController> picker = screen->imagePickerController();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->view()->isVisible());

    QZVHeadPhotoEditViewController *cropper = shoot(screen);
    ASSERT_NE(cropper, nullptr);
    EXPECT_EQ(cropper->originalImage().size(), QSizeF(450, 600)) << "reduced to a longer side of 600";
    // The crop square is 320 wide and starts 44 points down.
    EXPECT_EQ(cropper->cropFrame(), QRectF(0, 44, 320, 320));
    EXPECT_TRUE(cropper->view()->isVisible());
    // Runs pending deferred deletions so the QPointer can show whether the picker has been
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull()) << "the picker leaves once the flip is over";

    tapAndDismiss(cropper->controlButton(3));
    EXPECT_EQ(capture(), nullptr);
    const ui::Image photo = chooser->customAvatarImage();
    EXPECT_EQ(photo.size(), QSizeF(100, 100));
    EXPECT_TRUE(chooser->customAvatarIsChanged());
    EXPECT_EQ(chooser->selectedAvatarBlock(), chooser->customAvatarBlock());
    EXPECT_TRUE(chooser->customAvatarBlock()->avatarView()->image().isSameImage(photo));
    // Left red, right blue, as shot.
    EXPECT_TRUE(nearColour(photo.bitmap().pixelColor(10, 50), Qt::red));
    EXPECT_TRUE(nearColour(photo.bitmap().pixelColor(90, 50), Qt::blue));
    EXPECT_EQ(chooser->selectAvatarID().toLongLong(), 10000);
}

TEST_F(PhotoCaptureTest, APhotoFromTheAlbumTakesTheSameRoad)
{
    putAlbumPicture(redBlueHalves(300, 200));
    openChooser();
    Capture *screen = startCapture("chose_from_camera");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->imageEditSourceType(), Capture::librarySource);
    QZVHeadPhotoEditViewController *cropper = pickFromAlbum(screen);
    ASSERT_NE(cropper, nullptr);
    // 300 x 200 has a side below 600, so no reduction; the crop then cuts 200 x 200, which is
    // reduced to 100 x 100.
    EXPECT_EQ(cropper->originalImage().size(), QSizeF(300, 200)) << "a side below 600: not reduced";
    tapAndDismiss(cropper->controlButton(3));
    EXPECT_EQ(chooser->customAvatarImage().size(), QSizeF(100, 100)) << "the cut 200 x 200 reduced";
    EXPECT_EQ(chooser->selectedAvatarBlock(), chooser->customAvatarBlock());
}

TEST_F(PhotoCaptureTest, AHugePictureIsFittedDownBeforeCropping)
{
    putAlbumPicture(redBlueHalves(8000, 400));
    openChooser();
    QZVHeadPhotoEditViewController *cropper = pickFromAlbum(startCapture("chose_from_camera"));
    ASSERT_NE(cropper, nullptr);
    // 400 is below 600, so the 600 rule does not apply, yet the longer side is fitted to 4096:
    // 4096/8000 = 0.512, and 400 x 0.512 = 204.8, which rounds to 205.
    EXPECT_EQ(cropper->originalImage().size(), QSizeF(4096, 205));
}

// A photo without a dark pixel anywhere: what shows black came from outside it.
QImage brightPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(140 + x * 110 / width, 140 + y * 110 / height, 200));
    return picture;
}

bool darkPixel(const QColor &pixel)
{
    // A channel sum below 200 counts as dark.
    return pixel.red() + pixel.green() + pixel.blue() < 200;
}

TEST_F(PhotoCaptureTest, EveryPhotoFillsTheCircleAndGivesASquareAvatarWithoutBlack)
{
    enum Step { TurnLeft, TurnRight, Zoom, ZoomOut, PanUp, PanLeft, PanDown };
    struct CropCase {
        const char *what;
        QSize photo;
        QList<Step> steps;
    };
    const QList<CropCase> cases{
        {"portrait as it comes", {600, 800}, {}},
        {"landscape as it comes", {800, 600}, {}},
        {"landscape pulled up", {800, 600}, {PanUp}},
        {"landscape pulled left and down", {800, 600}, {PanLeft, PanDown}},
        {"wide landscape zoomed out", {1200, 600}, {ZoomOut}},
        {"portrait turned right", {600, 800}, {TurnRight}},
        {"portrait turned left, pulled up", {600, 800}, {TurnLeft, PanUp}},
        {"landscape turned left", {800, 600}, {TurnLeft}},
        {"landscape turned right, pulled left", {800, 600}, {TurnRight, PanLeft}},
        {"portrait zoomed, turned, zoomed out", {600, 800}, {Zoom, TurnRight, ZoomOut}},
        {"square turned twice", {700, 700}, {TurnRight, TurnRight, PanDown}},
    };
    for (const CropCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case so the shot always finds this case's picture.
        QDir(ui::SimulatedCamera::folder()).removeRecursively();
        putCameraPicture(brightPicture(c.photo.width(), c.photo.height()));
        openChooser();
        Capture *screen = startCapture("take_photo");
        ASSERT_NE(screen, nullptr);
        QZVHeadPhotoEditViewController *cropper = shoot(screen);
        ASSERT_NE(cropper, nullptr);
        const QRectF square = cropper->cropFrame();
        // Within the circle the photo shows everywhere: no black from behind it.
        const auto expectCircleFilled = [&](const char *after) {
            const QImage shown = shownOnScreen();
            // Inset 4 from the half width: a 320 square gives a radius of 156, sampled every 8
            // points.
            const double radius = square.width() / 2 - 4;
            for (double dy = -radius; dy <= radius; dy += 8)
                for (double dx = -radius; dx <= radius; dx += 8) {
                    // Grid points outside the circle are skipped; only the circle must be covered.
                    if (dx * dx + dy * dy > radius * radius)
                        continue;
                    const QPoint at = (square.center() + QPointF(dx, dy)).toPoint();
                    ASSERT_FALSE(darkPixel(shown.pixelColor(at)))
                        << "black in the circle at " << at.x() << "," << at.y() << " after " << after;
                }
        };
        expectCircleFilled("the start");
        for (const Step step : c.steps) {
            switch (step) {
            case TurnLeft: tapView(cropper->controlButton(1)); break;
            case TurnRight: tapView(cropper->controlButton(2)); break;
            case Zoom:
            case ZoomOut: {
                // A pinch on the desktop: the wheel with Ctrl held, then the wheel rests.
                const QPointF at = square.center();
                // A vertical wheel delta of 270 zooms in and -460 zooms out, with Ctrl held.
                QWheelEvent wheel(at, cropper->view()->mapToGlobal(at), QPoint(), QPoint(0, step == Zoom ? 270 : -460),
                                  Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(cropper->view(), &wheel);
                break;
            }
            case PanUp: drag(square.center(), square.center() + QPointF(0, -120), 10); break;
            case PanLeft: drag(square.center(), square.center() + QPointF(-150, 0), 10); break;
            case PanDown: drag(square.center(), square.center() + QPointF(0, 150), 10); break;
            }
            advance(0.8);
            settle();
            expectCircleFilled(c.what);
            const QRectF photo = cropper->showImgView()->frame();
            // After each step the shown photo must still contain the whole crop square; the 0.01
            // slack absorbs rounding in the frame.
            EXPECT_TRUE(photo.adjusted(-0.01, -0.01, 0.01, 0.01).contains(square))
                << photo.x() << "," << photo.y() << " " << photo.width() << "x" << photo.height();
        }
        // Button 3 confirms, as buttons 1 and 2 turn and 0 cancels.
        tapAndDismiss(cropper->controlButton(3));
        const QImage avatar = chooser->customAvatarImage().bitmap();
        ASSERT_EQ(avatar.size(), QSize(100, 100));
        // Every avatar pixel is checked, so black brought in by turning or panning fails the case.
        for (int y = 0; y < avatar.height(); ++y)
            for (int x = 0; x < avatar.width(); ++x)
                ASSERT_FALSE(darkPixel(avatar.pixelColor(x, y))) << "black in the avatar at " << x << "," << y;
    }
}

TEST_F(PhotoCaptureTest, EveryWayOutWithoutAPhotoLeavesTheChooserAsItWas)
{
    struct WayOut {
        const char *what;
        const char *option;
        std::function<void(Capture *)> leave;
    };
    const QList<WayOut> ways{
        {"the camera's cancel", "take_photo",
         [this](Capture *s) { tapAndDismiss(s->imagePickerController()->cameraCancelButton()); }},
        {"the album's cancel", "chose_from_camera",
         [this](Capture *s) {
             ui::NavigationItem *item = s->imagePickerController()->topViewController()->navigationItem();
             tapAndDismiss(item->rightBarButtonItem()->view());
         }},
        {"the cropper's cancel", "take_photo",
         [this](Capture *s) { tapAndDismiss(shoot(s)->controlButton(0)); }},
        {"a shot without a picture", "take_photo",
         [this](Capture *s) {
             // With delivery off the shot yields no picture, so no cropper appears.
             ui::SimulatedCamera::shared().setDeliversImages(false);
             EXPECT_EQ(shoot(s), nullptr);
             advance(0.6);
         }},
        {"a crop that yields no picture", "take_photo",
         [this](Capture *s) {
             LogCapture log;
             shoot(s);
             // Finishing the edit with an empty image stands for a crop with no result; the
             // capture screen should log it and close.
             s->editImageDidFinished(ui::Image());
             advance(0.6);
             EXPECT_TRUE(log.contains(QStringLiteral("could not scale image")));
         }},
    };
    // Put in the album once; the album-cancel way needs a picture to list.
    putAlbumPicture(redBlueHalves(300, 200));
    for (const WayOut &way : ways) {
        SCOPED_TRACE(way.what);
        openChooser();
        Capture *screen = startCapture(way.option);
        ASSERT_NE(screen, nullptr);
        way.leave(screen);
        settle();
        expectChooserAsOpened();
        // Switched back on after each way, so the ways that follow can shoot normally.
        ui::SimulatedCamera::shared().setDeliversImages(true);
    }
}

} // namespace
