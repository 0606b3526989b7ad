/*
 * Drives the avatar chooser screen through the shared profile-screen world. Each test opens a
 * QZVAvatarChooseController over the root with a ChoiceRecorder as its delegate, taps tiles or the
 * own-photo action sheet, then taps back and inspects what the delegate received. Layout checks
 * recompute tile side and gap from the screen width, and selection checks compare the check mark's
 * top-right corner with a tile's. AvatarLoadTest adds a loopback HTTP server that serves the
 * stored own photo and the social picture. Login style, screen size and the recorder's list carry
 * over between the cases of one test, so loops either clear the root or read only the latest
 * result.
 */
#include "ProfileScreensWorld.h"
#include "support/LogCapture.h"
#include "support/TestPictures.h"

#include "peers/LoopbackHttpServer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SimulatedCamera.h"
#include "profile/avatar/QZVAvatarChooseController.h"
#include "profile/avatar/QZVAvatarChooseControllerDelegate.h"
#include "profile/avatar/QZVTakePhotoAndEditController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/views/QZVAvatarBlock.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"

#include <QBuffer>
#include <QPointer>
#include <QTest>

namespace {

// The three arguments of one avatarInfoModified call, kept so a test can check exactly what the
// chooser handed back.
struct ChoiceHandedBack {
    QVariant avatarID;
    ui::Image image;
    bool changed = false;
};

// Appends every delegate call instead of keeping only the last, so a test can assert the chooser
// reported exactly once when it was left.
class ChoiceRecorder : public QZVAvatarChooseControllerDelegate
{
public:
    void avatarInfoModified(const QVariant &avatarID, const ui::Image &avatarImage, bool customAvatarIsChanged) override
    {
        results << ChoiceHandedBack{avatarID, avatarImage, customAvatarIsChanged};
    }
    QList<ChoiceHandedBack> results;
};

// Encodes a picture as PNG into memory, giving the loopback server a real image body to send.
QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Wraps the shared test picture at the given size as a ui::Image, used as the own photo already in
// hand.
ui::Image photoOfSize(int width, int height)
{
    return ui::Image(redBlueHalves(width, height));
}

class AvatarChooserTest : public ProfileScreensWorld
{
protected:
    // Every test starts with login style 1, which the layout cases show as the visible social tile
    // labelled "QQ".
    void SetUp() override
    {
        ProfileScreensWorld::SetUp();
        profile()->setUserLogStyle(1);
    }
    // Cancels any action sheet still open and restores both simulated cameras, because that camera
    // object is shared and one test removes every camera.
    void TearDown() override
    {
        for (ui::ActionSheet *sheet : ui::ActionSheet::visibleActionSheets())
            sheet->clickButtonAtIndex(sheet->cancelButtonIndex());
        ui::SimulatedCamera::shared().setCameras(ui::SimulatedCamera::Cameras::RearAndFront);
        ProfileScreensWorld::TearDown();
    }

    static QZVUserInfo *profile() { return QZVUserInfo::sharedUserInfo(); }

    // Delegate, opening id, photo and changed flag are all set before showOverRoot, so the
    // chooser's first display already reflects them and the mark can be checked right after
    // opening.
    QZVAvatarChooseController *openChooser(const QVariant &avatarID, const ui::Image &photo = {}, bool changed = false)
    {
        auto *chooser = new QZVAvatarChooseController;
        chooser->setDelegate(&recorder);
        chooser->setSelectAvatarID(avatarID);
        chooser->setCustomAvatarImage(photo);
        chooser->setCustomAvatarIsChanged(changed);
        showOverRoot(chooser);
        return chooser;
    }

    // Returns the newest visible sheet, or null when the tap opened none, so callers can assert on
    // it before use.
    ui::ActionSheet *tapOwnPhotoTile(QZVAvatarChooseController *chooser)
    {
        tapView(chooser->customAvatarBlock());
        settle();
        const QList<ui::ActionSheet *> sheets = ui::ActionSheet::visibleActionSheets();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }
    // Titles in button order with the cancel button left out, which lets cases compare only the
    // real choices.
    static QStringList options(ui::ActionSheet *sheet)
    {
        QStringList titles;
        for (qint64 i = 0; i < sheet->numberOfButtons(); ++i)
            if (i != sheet->cancelButtonIndex())
                titles << sheet->buttonTitleAtIndex(i);
        return titles;
    }
    // Matches against the localized text of the key; when no button matches, a non-fatal failure
    // is recorded and nothing is clicked.
    static void choose(ui::ActionSheet *sheet, const char *key)
    {
        for (qint64 i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitleAtIndex(i) == text(key)) {
                sheet->clickButtonAtIndex(i);
                return;
            }
        ADD_FAILURE() << "no option " << key;
    }
    // The photo-taking screen presented over the navigation, or null when nothing, or something
    // else, is presented.
    QZVTakePhotoAndEditController *capture() const
    {
        return dynamic_cast<QZVTakePhotoAndEditController *>(navigation->presentedViewController());
    }
    // Linear search of the grid by id string; null when no built-in tile has that id.
    static QZVAvatarBlock *gridTile(QZVAvatarChooseController *chooser, const QString &avatarID)
    {
        for (QZVAvatarBlock *block : chooser->gridAvatarBlocks())
            if (block->avatarInfo().avatarIDString() == avatarID)
                return block;
        return nullptr;
    }
    // The check mark is placed by its top-right corner, so marks and tiles are compared at that
    // point.
    static QPointF topRight(ui::View *view) { return view->frame().topRight(); }

    ChoiceRecorder recorder;
};

TEST_F(AvatarChooserTest, TilesFollowTheScreenWidthAndTheLoginStyle)
{
    struct LayoutCase {
        QSizeF screen;
        qint64 logStyle;
        QString socialLabel; // empty: the social tile is hidden
    };
    const QList<LayoutCase> cases{
        {{320, 568}, 1, QStringLiteral("QQ")},
        {{320, 568}, 2, QStringLiteral("Sina")},
        {{320, 568}, 3, QString()},
        {{375, 667}, 1, QStringLiteral("QQ")},
    };
    // Example at 320 wide: side = 320/4 - 24 = 56 and gap = (320 - 224)/5 = 19.2. Because 4 × side
    // is always width - 96, the gap stays 19.2 at any width; at 375 the side becomes 69.75.
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " wide, login style " << c.logStyle);
        useScreenSize(c.screen);
        profile()->setUserLogStyle(c.logStyle);
        QZVAvatarChooseController *chooser = openChooser(205);
        const double side = c.screen.width() / 4 - 24;
        const double gap = (c.screen.width() - 4 * side) / 5;
        EXPECT_DOUBLE_EQ(chooser->avatarBlockRadius() * 2, side);
        EXPECT_EQ(chooser->titleText(), text("choose_head"));

        EXPECT_EQ(chooser->defaultAvatarBlock()->frame(), QRectF(gap, 12, side, side));
        QZVAvatarBlock *social = chooser->qqOrWeiboAvatarBlock();
        // With the social tile hidden it collapses to a zero-size frame at x = gap + side, and the
        // own-photo tile moves up into the second column at 2 × gap + side.
        if (c.socialLabel.isEmpty()) {
            EXPECT_TRUE(social->isHidden());
            EXPECT_EQ(social->frame(), QRectF(gap + side, 12, 0, 0));
            EXPECT_EQ(chooser->customAvatarBlock()->frame(), QRectF(2 * gap + side, 12, side, side));
        } else {
            EXPECT_FALSE(social->isHidden());
            EXPECT_EQ(social->frame(), QRectF(2 * gap + side, 12, side, side));
            EXPECT_EQ(chooser->customAvatarBlock()->frame(), QRectF(3 * gap + 2 * side, 12, side, side));
        }
        // There are always three labels; the social one is hidden rather than removed, so its slot
        // is skipped in the loop. Every visible label sits 6 below the tiles, at 74 when the side
        // is 56.
        const QList<ui::Label *> labels = chooser->headLabels();
        ASSERT_EQ(labels.size(), 3);
        const QList<QPair<QString, QZVAvatarBlock *>> expected{{text("edit_head"), chooser->defaultAvatarBlock()},
                                                              {c.socialLabel, social},
                                                              {text("custom"), chooser->customAvatarBlock()}};
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && c.socialLabel.isEmpty()) {
                EXPECT_TRUE(labels.at(i)->isHidden());
                continue;
            }
            EXPECT_EQ(labels.at(i)->text(), expected.at(i).first);
            EXPECT_NEAR(labels.at(i)->frame().center().x(), expected.at(i).second->frame().center().x(), 0.01);
            EXPECT_DOUBLE_EQ(labels.at(i)->frame().top(), 12 + side + 6);
        }

        // The grid: the 40 built-ins in id order, four a row.
        const QList<QZVAvatarInfo> builtIns = QZVAvatarInfo::allLocalAvatarInfos(false);
        const QList<QZVAvatarBlock *> &grid = chooser->gridAvatarBlocks();
        ASSERT_EQ(grid.size(), 40);
        const double firstTop = chooser->gridTitleLabel()->frame().bottom() + 16;
        for (int i = 0; i < grid.size(); ++i) {
            EXPECT_EQ(grid.at(i)->avatarInfo().avatarIDString(), builtIns.at(i).avatarIDString());
            EXPECT_EQ(grid.at(i)->frame(),
                      QRectF(gap + (i % 4) * (side + gap), firstTop + (i / 4) * (side + 16), side, side))
                << "tile " << i;
        }
        EXPECT_EQ(chooser->gridTitleLabel()->text(), text("head_title"));
        // Forty tiles at four a row give ten rows of side + 16 each, plus 20 below the grid's
        // first top.
        EXPECT_DOUBLE_EQ(chooser->baseViewBaseHeight(), (side + 16) * 10 + 20 + firstTop);
        // Clearing the root closes this chooser before the next case changes the screen size.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(AvatarChooserTest, TheCheckMarkStandsOnTheTileOfTheOpeningId)
{
    struct SelectionCase {
        const char *what;
        QVariant avatarID;
        bool photoInHand;
        qint64 logStyle;
        std::function<QZVAvatarBlock *(QZVAvatarChooseController *)> tile; // null: nothing marked
    };
    // Id 10000 marks the own photo only when a photo is in hand, 1000 the social tile even while
    // it is hidden, 6 the default tile, and any other id its grid tile.
    const QList<SelectionCase> cases{
        {"own photo in hand", 10000, true, 1, [](QZVAvatarChooseController *c) { return c->customAvatarBlock(); }},
        {"own photo still to load", 10000, false, 1, nullptr},
        {"social picture, hidden tile", 1000, false, 3, [](QZVAvatarChooseController *c) { return c->qqOrWeiboAvatarBlock(); }},
        {"default", 6, false, 1, [](QZVAvatarChooseController *c) { return c->defaultAvatarBlock(); }},
        {"a built-in", 205, false, 1, [](QZVAvatarChooseController *c) { return gridTile(c, QStringLiteral("205")); }},
    };
    for (const SelectionCase &c : cases) {
        SCOPED_TRACE(c.what);
        profile()->setUserLogStyle(c.logStyle);
        QZVAvatarChooseController *chooser = openChooser(c.avatarID, c.photoInHand ? photoOfSize(80, 80) : ui::Image());
        if (!c.tile) {
            EXPECT_EQ(chooser->selectedAvatarBlock(), nullptr);
            EXPECT_TRUE(chooser->checkIcon()->isHidden());
        } else {
            QZVAvatarBlock *tile = c.tile(chooser);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(chooser->selectedAvatarBlock(), tile);
            EXPECT_FALSE(chooser->checkIcon()->isHidden());
            EXPECT_EQ(topRight(chooser->checkIcon()), topRight(tile));
        }
        // Leaving without a tap must hand back the opening id unchanged; last() is read because
        // the recorder keeps the results of earlier cases.
        tapBack();
        ASSERT_FALSE(recorder.results.isEmpty());
        EXPECT_EQ(recorder.results.last().avatarID.toString(), c.avatarID.toString()) << "handed back unchanged";
    }
    // The hidden social tile's mark sits on the default tile's top-right corner.
    profile()->setUserLogStyle(3);
    QZVAvatarChooseController *chooser = openChooser(1000);
    EXPECT_EQ(topRight(chooser->checkIcon()), topRight(chooser->defaultAvatarBlock()));
}

TEST_F(AvatarChooserTest, TappingATileMovesTheMarkAndLeavingHandsTheChoiceBack)
{
    // Opens on the default tile, then moves the mark to a grid tile and then to the social tile;
    // only the last choice is handed back, as id 1000 with no image and the flag off.
    QZVAvatarChooseController *chooser = openChooser(6);
    tapView(gridTile(chooser, QStringLiteral("103")));
    EXPECT_EQ(topRight(chooser->checkIcon()), topRight(gridTile(chooser, QStringLiteral("103"))));
    tapView(chooser->qqOrWeiboAvatarBlock());
    EXPECT_EQ(chooser->selectedAvatarBlock(), chooser->qqOrWeiboAvatarBlock());
    tapBack();
    ASSERT_EQ(recorder.results.size(), 1);
    EXPECT_EQ(recorder.results.first().avatarID.toLongLong(), 1000);
    EXPECT_TRUE(recorder.results.first().image.isNull());
    EXPECT_FALSE(recorder.results.first().changed);
    EXPECT_EQ(topScreen(), root);
}

TEST_F(AvatarChooserTest, LeavingUntouchedHandsBackTheOpeningValues)
{
    const ui::Image photo = photoOfSize(90, 90);
    // The photo and the changed flag given at opening pass back untouched, together with the
    // opening id, when nothing is tapped.
    openChooser(104, photo, true);
    tapBack();
    ASSERT_EQ(recorder.results.size(), 1);
    EXPECT_EQ(recorder.results.first().avatarID.toLongLong(), 104);
    EXPECT_TRUE(recorder.results.first().image.isSameImage(photo));
    EXPECT_TRUE(recorder.results.first().changed);
}

TEST_F(AvatarChooserTest, ThePhotoSheetOffersWhatTheStateAllows)
{
    const QStringList withoutPhoto{text("take_photo"), text("chose_from_camera")};
    const QStringList withPhoto{text("use_head"), text("take_photo"), text("chose_from_camera")};
    struct SheetCase {
        const char *what;
        QVariant avatarID;
        bool photoInHand;
        QStringList expected;
    };
    // "use_head" is offered only when a photo is in hand and some other tile is marked; with no
    // photo, or with the photo already marked, only taking and picking a photo remain.
    const QList<SheetCase> cases{
        {"no photo", 6, false, withoutPhoto},
        {"the photo marked", 10000, true, withoutPhoto},
        {"a photo in hand, another tile marked", 201, true, withPhoto},
    };
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.what);
        QZVAvatarChooseController *chooser = openChooser(c.avatarID, c.photoInHand ? photoOfSize(80, 80) : ui::Image());
        QZVAvatarBlock *marked = chooser->selectedAvatarBlock();
        ui::ActionSheet *sheet = tapOwnPhotoTile(chooser);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(options(sheet), c.expected);
        EXPECT_TRUE(sheet->title().isEmpty());
        // The cancel button's text comes from the "alert_btn_no_install" key.
        EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), text("alert_btn_no_install"));
        EXPECT_EQ(chooser->selectedAvatarBlock(), marked) << "the tap alone selects nothing";
        // Cancelling must present no photo-taking screen; letTransitionsEnd lets any presentation
        // finish before capture() is read.
        sheet->clickButtonAtIndex(sheet->cancelButtonIndex());
        letTransitionsEnd();
        EXPECT_EQ(capture(), nullptr);
    }
    // "use_head" marks the photo in hand.
    QZVAvatarChooseController *chooser = openChooser(201, photoOfSize(80, 80));
    choose(tapOwnPhotoTile(chooser), "use_head");
    EXPECT_EQ(chooser->selectedAvatarBlock(), chooser->customAvatarBlock());
    EXPECT_EQ(chooser->selectAvatarID().toLongLong(), 10000);
}

TEST_F(AvatarChooserTest, WithoutACameraTakingAPhotoShowsTheAlert)
{
    // With no camera, asking to take a photo shows a one-button alert, presents no photo-taking
    // screen, and leaves the default tile marked.
    ui::SimulatedCamera::shared().setCameras(ui::SimulatedCamera::Cameras::None);
    QZVAvatarChooseController *chooser = openChooser(6);
    choose(tapOwnPhotoTile(chooser), "take_photo");
    settle();
    ui::AlertView *alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), text("gps_notify"));
    EXPECT_EQ(alert->message(), text("nonsupport_camera"));
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), text("ok"));
    EXPECT_EQ(capture(), nullptr);
    EXPECT_EQ(chooser->selectedAvatarBlock(), chooser->defaultAvatarBlock());
}

// The own photo and the social picture come over loopback.
class AvatarLoadTest : public AvatarChooserTest
{
protected:
    void SetUp() override
    {
        AvatarChooserTest::SetUp();
        // Counts every request; any path ending in /missing.png gets a 404, and everything else
        // gets the current reply member, which a test may replace before the chooser starts
        // loading.
        server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request &request) {
            ++requests;
            if (request.path.endsWith("/missing.png"))
                return LoopbackHttpServer::Reply::answer(404, "text/plain", "no such picture");
            return reply;
        });
        ASSERT_TRUE(server->listen());
    }
    void TearDown() override
    {
        // The server is destroyed before the base teardown runs.
        server.reset();
        AvatarChooserTest::TearDown();
    }
    QString address(const char *name) const { return server->baseUrl() + QStringLiteral("/avatar/") + QLatin1String(name); }
    // Polls for up to 5000 ms until the server has seen at least count requests, returning false
    // on timeout.
    bool waitForRequests(int count) { return QTest::qWaitFor([&] { return requests >= count; }, 5000); }

    // By default every load receives a 300 × 200 PNG.
    LoopbackHttpServer::Reply reply = LoopbackHttpServer::Reply::answer(200, "image/png", pngBytes(redBlueHalves(300, 200)));
    int requests = 0;
    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_F(AvatarLoadTest, TheStoredOwnPhotoLoadsIntoTheTileAndGoesBackAtMostAHundredSquare)
{
    profile()->setAvatarPath(address("own.png"));
    QZVAvatarChooseController *chooser = openChooser(10000);
    // The stored photo is scaled down to fit within 100 on each side: 300 × 200 becomes 100 × 67,
    // since 200 × 100 / 300 = 66.7. The tile itself still shows the full 300 × 200 picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser->customAvatarImage().isNull(); }, 5000));
    EXPECT_EQ(chooser->customAvatarImage().size().toSize(), QSize(100, 67));
    EXPECT_EQ(chooser->selectedAvatarBlock(), nullptr) << "a load that ends after the header marks nothing";
    EXPECT_EQ(chooser->customAvatarBlock()->avatarView()->image().size(), QSizeF(300, 200));
    tapBack();
    ASSERT_EQ(recorder.results.size(), 1);
    EXPECT_EQ(recorder.results.first().avatarID.toLongLong(), 10000);
    EXPECT_FALSE(recorder.results.first().image.isNull());
    EXPECT_FALSE(recorder.results.first().changed);
}

TEST_F(AvatarLoadTest, AFailedLoadKeepsThePlaceholderAndNoPhoto)
{
    profile()->setAvatarPath(address("missing.png"));
    profile()->setQQOrWeiboAvatarUrl(address("missing.png"));
    QZVAvatarChooseController *chooser = openChooser(10000);
    // Two requests are expected, one for the own photo and one for the social picture; the extra
    // 200 ms lets both 404 replies be processed before the tiles are checked.
    ASSERT_TRUE(waitForRequests(2));
    QTest::qWait(200);
    const ui::Image placeholder = ui::Image::named(QStringLiteral("me_avatar_unLogIn"));
    EXPECT_TRUE(chooser->customAvatarImage().isNull());
    // Both tiles must still show the unlogged-in placeholder, compared as upright bitmaps.
    for (QZVAvatarBlock *tile : {chooser->customAvatarBlock(), chooser->qqOrWeiboAvatarBlock()})
        EXPECT_EQ(tile->avatarView()->image().uprightBitmap(), placeholder.uprightBitmap());
    tapBack();
    ASSERT_EQ(recorder.results.size(), 1);
    EXPECT_TRUE(recorder.results.first().image.isNull());
}

TEST_F(AvatarLoadTest, ALoadThatOutlivesTheScreenOrANewerPhotoChangesNothing)
{
    // The server never answers, so the own-photo load is still pending when the screen is left.
    reply = LoopbackHttpServer::Reply::silence();
    profile()->setAvatarPath(address("slow.png"));
    QPointer<QZVAvatarChooseController> chooser = openChooser(10000);
    ASSERT_TRUE(waitForRequests(1));
    tapBack();
    // Flushing deferred deletes destroys the chooser now, which the QPointer then confirms is
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chooser.isNull());
    // Destroying the server ends the pending load only after its screen is gone; the wait gives
    // any late callback time to run.
    server.reset(); // the hanging load ends now, after its screen
    QTest::qWait(200);

    // A slow answer after a new photo: the photo stays.
    server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request &) {
        ++requests;
        return LoopbackHttpServer::Reply::inPieces(200, "image/png", {pngBytes(redBlueHalves(300, 200)).left(40),
                                                                      pngBytes(redBlueHalves(300, 200)).mid(40)},
                                                   300);
    });
    ASSERT_TRUE(server->listen());
    requests = 0;
    profile()->setAvatarPath(address("late.png"));
    chooser = openChooser(10000);
    ASSERT_TRUE(waitForRequests(1));
    const ui::Image fresh = photoOfSize(100, 100);
    // A new photo set while the load is still in flight must survive that load finishing; the 700
    // ms wait covers the delayed second piece.
    chooser->getEditCustomAvatarImage(fresh);
    QTest::qWait(700);
    EXPECT_TRUE(chooser->customAvatarImage().isSameImage(fresh));
    EXPECT_TRUE(chooser->customAvatarBlock()->avatarView()->image().isSameImage(fresh));
}

TEST_F(AvatarChooserTest, ANewPhotoThenABuiltInGoesBackWithTheBuiltInTheFlagAndThePhoto)
{
    QZVAvatarChooseController *chooser = openChooser(6);
    const ui::Image fresh = photoOfSize(100, 100);
    LogCapture log;
    // A freshly edited photo is logged and marks the own-photo tile; picking a built-in afterwards
    // still hands the photo back, along with the changed flag and the built-in's id.
    chooser->getEditCustomAvatarImage(fresh);
    EXPECT_TRUE(log.contains(QStringLiteral("getEditCustomAvatarImage:")));
    EXPECT_EQ(chooser->selectedAvatarBlock(), chooser->customAvatarBlock());
    tapView(gridTile(chooser, QStringLiteral("3")));
    tapBack();
    ASSERT_EQ(recorder.results.size(), 1);
    EXPECT_EQ(recorder.results.first().avatarID.toLongLong(), 3);
    EXPECT_TRUE(recorder.results.first().image.isSameImage(fresh));
    EXPECT_TRUE(recorder.results.first().changed);
}

} // namespace
