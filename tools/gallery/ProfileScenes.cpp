// Scenes of the profile screens: the person centre, the avatar chooser, the photo capture
// screen over the camera, the head-photo cropper, the nickname and signature editors and
// the delivery address editor.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "profile/avatar/QZVHeadPhotoEditViewController.h"
#include "profile/avatar/QZVTakePhotoAndEditController.h"
#include "profile/person/QZVConsigneeInfoController.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "shell/controls/BOBottomPopupView.h"
#include "store/profile/QZVUserInfo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

using GalleryStack::showStack;

namespace {

// A portrait-like sample photo: a sky, a hill and a sun.
QImage samplePhoto(int width, int height)
{
    // Fills the whole image with a vertical sky gradient from its top to its bottom edge.
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x5DA9E9));
    sky.setColorAt(1, QColor(0xCDE7F7));
    painter.fillRect(photo.rect(), sky);
    // Antialiasing is switched on only after the rectangle fill, for the two ellipses, and the pen
    // is cleared so they have no outline.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xF7C548));
    painter.setPen(Qt::NoPen);
    // Both radii of the sun are taken from the width, so it stays round on a photo that is not
    // square. On 100×100 it sits at (68, 30) with radius 14.
    painter.drawEllipse(QPointF(width * 0.68, height * 0.3), width * 0.14, width * 0.14);
    painter.setBrush(QColor(0x4C956C));
    // The hill's centre lies below the bottom edge, at 1.05 of the height, so only its upper arc
    // shows. On 100×100 the centre is (30, 105) with radii 80 and 40, so the hill starts at y =
    // 65.
    painter.drawEllipse(QPointF(width * 0.3, height * 1.05), width * 0.8, height * 0.4);
    return photo;
}

// Encodes the image as PNG into an in-memory byte array by writing through a QBuffer opened on
// that array.
QByteArray pngData(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A profile not logged in, with the login style given and the avatar id; an own photo on
// disk for id 10000.
void setProfile(qint64 logStyle, qint64 avatarID)
{
    // Sets the shared profile's login style and avatar id; nothing here logs the profile in.
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setUserLogStyle(logStyle);
    profile->setAvatarID(avatarID);
    // Only id 10000 gets a stored photo, the 100×100 sample as PNG. Any other id leaves the stored
    // avatar image as it is.
    if (avatarID == 10000)
        profile->saveAvatarImage(pngData(samplePhoto(100, 100)));
}

// Opens the avatar chooser over the Me screen with login style 3 and avatar 6. It then presents a
// capture screen modally over it, without animation, and returns that screen.
QZVTakePhotoAndEditController *presentCapture(GalleryStage &stage)
{
    setProfile(3, 6);
    showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("avatar-chooser"), QString()}});
    auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
    auto *capture = new QZVTakePhotoAndEditController;
    // The source type is set before presenting, so the capture screen starts on the camera.
    capture->setImageEditSourceType(QZVTakePhotoAndEditController::cameraSource);
    // Presented from the top screen of the key window's navigation controller, which is the avatar
    // chooser that showStack just pushed.
    navigation->topViewController()->presentViewController(capture, false);
    // The half-second advance lets the presentation finish before a caller goes on.
    stage.advance(0.5);
    return capture;
}

// The capture screen after a shot: its cropper holds the photo.
QZVTakePhotoAndEditController *presentCapturedPhoto(GalleryStage &stage)
{
    QZVTakePhotoAndEditController *capture = presentCapture(stage);
    // Takes a shot with the capture screen's own picker. The one-second advance lets the shot
    // reach the cropper before the screen is returned.
    capture->imagePickerController()->takePicture();
    stage.advance(1);
    return capture;
}

const GalleryRegistration chooserOwnPhoto{{
    QStringLiteral("profile_avatarChooser_qqOwnPhoto"),
    QStringLiteral("the avatar chooser after a QQ login with the own photo marked"),
    [](GalleryStage &stage) {
        // Login style 1 with avatar 10000, the one id for which setProfile stores a photo on disk,
        // so the chooser has an own photo to mark.
        setProfile(1, 10000);
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("avatar-chooser"), QString()}});
    },
}};

const GalleryRegistration chooserFresh{{
    QStringLiteral("profile_avatarChooser_default"),
    QStringLiteral("the avatar chooser of a fresh profile: no social tile, the default avatar marked"),
    [](GalleryStage &stage) {
        // The same profile values that presentCapture uses, with no stored photo written.
        setProfile(3, 6);
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("avatar-chooser"), QString()}});
    },
}};

const GalleryRegistration captureCamera{{
    QStringLiteral("profile_photoCapture_camera"),
    QStringLiteral("the photo capture screen over the simulated camera"),
    [](GalleryStage &stage) { presentCapture(stage); },
}};

const GalleryRegistration cropperPhoto{{
    QStringLiteral("profile_photoCropper_photo"),
    QStringLiteral("the head-photo cropper with a shot photo under the veil and its circle"),
    [](GalleryStage &stage) { presentCapturedPhoto(stage); },
}};

const GalleryRegistration cropperTurned{{
    QStringLiteral("profile_photoCropper_turned"),
    QStringLiteral("the head-photo cropper with the shot photo turned a quarter to the right, over the whole circle"),
    [](GalleryStage &stage) {
        QZVTakePhotoAndEditController *capture = presentCapturedPhoto(stage);
        // The cropper may be absent. The turn runs only when it exists, and the following
        // one-second advance lets it finish either way.
        if (QZVHeadPhotoEditViewController *cropper = capture->headPhotoEditor())
            cropper->clockwise();
        stage.advance(1);
    },
}};

const GalleryRegistration nicknameEditor{{
    QStringLiteral("profile_nicknameEditor_text"),
    QStringLiteral("the nickname editor with a nickname, the keyboard's field in focus"),
    [](GalleryStage &stage) {
        // A nickname that mixes Chinese and Latin characters.
        QZVUserInfo::sharedUserInfo()->setUsername(QStringLiteral("小林Lin"));
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("nickname"), QString()}});
    },
}};

const GalleryRegistration signatureEditor{{
    QStringLiteral("profile_signatureEditor_text"),
    QStringLiteral("the signature editor with a signature of two lines"),
    [](GalleryStage &stage) {
        // The embedded newline splits the signature into the two lines that the scene's text
        // names.
        QZVUserInfo::sharedUserInfo()->setSignature(QStringLiteral("每天一万步，\nwalk on!"));
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("signature"), QString()}});
    },
}};

const GalleryRegistration addressEditorEmpty{{
    QStringLiteral("profile_addressEditor_empty"),
    QStringLiteral("the delivery address editor of a fresh profile: placeholders only"),
    [](GalleryStage &stage) {
        // Nothing is written to the profile first, so the editor shows whatever the shared profile
        // already holds for the delivery address.
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("consignee-address"), QString()}});
    },
}};

const GalleryRegistration addressEditorMunicipality{{
    QStringLiteral("profile_addressEditor_municipality"),
    QStringLiteral("the delivery address editor on a Shanghai address, the region wheels open"),
    [](GalleryStage &stage) {
        QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
        profile->setConsigneeName(QStringLiteral("王芳"));
        profile->setConsigneePhoneNumber(QStringLiteral("13812345678"));
        // The location packs the region parts and the street into one colon-separated string. Its
        // first two parts are equal, as for a municipality.
        profile->setConsigneeLocation(QStringLiteral("上海市:上海市:徐汇区:漕溪北路88号"));
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("consignee-address"), QString()}});
        auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
        // The casts guard against a missing navigation controller or a different top screen.
        // Tapping the region row's item opens the region wheels, and the half-second advance lets
        // them show.
        if (auto *editor = dynamic_cast<QZVConsigneeInfoController *>(navigation->topViewController()))
            editor->itemTap(editor->items().at(QZVConsigneeInfoController::RegionRow));
        stage.advance(0.5);
    },
}};

const GalleryRegistration addressEditorLongStreet{{
    QStringLiteral("profile_addressEditor_longStreet"),
    QStringLiteral("the delivery address editor on a street longer than its field: the street's start shows"),
    [](GalleryStage &stage) {
        QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
        profile->setConsigneeName(QStringLiteral("Li Lei"));
        profile->setConsigneePhoneNumber(QStringLiteral("13812345678"));
        // The street part is longer than its field can show.
        profile->setConsigneeLocation(
            QStringLiteral("北京市:北京市:西城区:12 Zhongshan Road, Building 7, Unit 3, Room 1201, by the east gate"));
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("consignee-address"), QString()}});
    },
}};

// A logged-in account with every field filled.
void fillAccountProfile()
{
    // Fills every profile field and then saves them. The later person-centre scenes call this
    // before opening the screen.
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setUserID(QStringLiteral("gallery"));
    profile->setUserLogStyle(3);
    profile->setUsername(QStringLiteral("小林Lin"));
    profile->setAvatarID(104);
    profile->setSex(1);
    profile->setBirthYear(1988);
    profile->setHeight(163);
    profile->setWeight(52);
    profile->setWeightNew(5);
    profile->setSignature(QStringLiteral("每天一万步，walk on!"));
    profile->setFavouriteSports(QStringLiteral("1,9,3"));
    profile->setSportStepTarget(8000);
    // The save comes after all the setters, so what is saved holds every field set above.
    profile->saveUserInfo();
}

QZVPersonCenterViewController *personCentreOnTop()
{
    // Returns null when the root is not a navigation controller or the top screen is not the
    // person centre. Callers act on the screen only when it is found.
    auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
    return navigation ? dynamic_cast<QZVPersonCenterViewController *>(navigation->topViewController()) : nullptr;
}

const GalleryRegistration personCentreAgePicker{{
    QStringLiteral("profile_personCentre_loggedInAgePicker"),
    QStringLiteral("the person centre of a logged-in account, every field filled, the age wheel open"),
    [](GalleryStage &stage) {
        fillAccountProfile();
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("person-centre"), QString()}});
        if (QZVPersonCenterViewController *screen = personCentreOnTop())
            screen->changeAge();
        // The headers the reload replaced go with the event loop's next turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The half-second advance lets the age wheel show.
        stage.advance(0.5);
    },
}};

const GalleryRegistration personCentreTarget{{
    QStringLiteral("profile_personCentre_loggedInTarget"),
    QStringLiteral("the person centre opened from a step-target entry: scrolled to the target and the logout button"),
    [](GalleryStage &stage) {
        fillAccountProfile();
        // The "target" argument opens the person centre scrolled to the step target and the logout
        // button, as the scene's text describes.
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("person-centre"), QStringLiteral("target")}});
    },
}};

const GalleryRegistration personCentreLoggedOut{{
    QStringLiteral("profile_personCentre_loggedOut"),
    QStringLiteral("the person centre of a fresh profile, logged out"),
    [](GalleryStage &stage) {
        // The scenes share a data folder: start from a profile of its defaults.
        QZVUserInfo::sharedUserInfo()->logout();
        // The same "target" argument as the logged-in scene, here on the logged-out profile.
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("person-centre"), QStringLiteral("target")}});
    },
}};

const GalleryRegistration personCentreLimit{{
    QStringLiteral("profile_personCentre_emptyNickname"),
    QStringLiteral("the person centre refusing to save an empty nickname"),
    [](GalleryStage &stage) {
        QZVUserInfo::sharedUserInfo()->logout();
        showStack(stage, {{QStringLiteral("me"), QString()}, {QStringLiteral("person-centre"), QString()}});
        if (QZVPersonCenterViewController *screen = personCentreOnTop()) {
            // A nickname of only spaces is handed to the screen as if typed, then saving is tried.
            // The half-second advance lets the screen's refusal show.
            screen->nicknameEditComplete(QStringLiteral("   "));
            screen->saveInfoButtonTap();
        }
        stage.advance(0.5);
    },
}};

} // namespace
