/*
 * Exercises the Orsk firmware update screen against the firmware file peer. The tests check, for
 * each DFU state, the label text, the static icon and the arrow animations. They also cover what
 * the round button does in each state, how the init packet and image downloads succeed or fail,
 * how progress is shown, and what shared application state the screen changes while it is visible.
 * Each test opens the screen through the world fixture and then drives it by setting states
 * directly or by tapping buttons. Downloads are awaited in real time with QTest::qWaitFor, while
 * spins and navigation transitions run in virtual time through advance and settle.
 */
#include "OrskDfuScreenWorld.h"

#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/app/Application.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/views/QZVSpinIconView.h"
#include "support/LogCapture.h"

#include <QPointer>
#include <QTest>

namespace {

// Maps the icon's current bitmap back to one of four asset names, so a test can compare names in a
// single EXPECT_EQ. It returns an empty string when the icon is hidden or holds no image, and "?"
// when the bitmap matches none of the four.
QString imageName(ui::ImageView *icon)
{
    if (icon->isHidden() || icon->image().isNull())
        return QString();
    // Bitmaps are compared rather than Image objects, so a match does not depend on the icon
    // holding the same Image instance that named() returns.
    for (const char *name : {"me_dfuDownArrow", "me_dfuCheck", "me_dfuRefresh", "me_dfuUpArrow1"})
        if (icon->image().bitmap() == ui::Image::named(QString::fromLatin1(name)).bitmap())
            return QString::fromLatin1(name);
    return QStringLiteral("?");
}

} // namespace

class OrskDfuScreenTest : public OrskDfuScreenWorld
{
};

// Table-driven test. Each case sets one state and checks the label's text key, which static icon
// shows (an empty name means hidden or no image), and whether each arrow view is both visible and
// animating.
TEST_F(OrskDfuScreenTest, EachStateShowsItsTextIconAndAnimation)
{
    openScreen(sampleUrl(FirmwareFilePeer::sampleHexPath), QString());
    struct Case {
        qint64 state;
        const char *textKey;
        QString icon;
        bool downloadArrows;
        bool upgradeArrows;
    };
    const Case cases[] = {
        {BLEDfuStateNone, "me_dfu_pressToDownloadFirmware", "me_dfuDownArrow", false, false},
        {BLEDfuStateDownloading, "me_dfu_downloadingStart", "", true, false},
        {BLEDfuStateDownloadComplete, "me_dfu_downloadComplete", "", false, false}, // the spin view shows
        {BLEDfuStateDownloadFailed, "me_dfu_downloadFailed", "me_dfuRefresh", false, false},
        {BLEDfuStateUpgradeReady, "me_dfu_downloadComplete", "me_dfuUpArrow1", false, false},
        {BLEDfuStateUpgradePreparing, "me_dfu_upgradePreparing", "", false, true},
        {BLEDfuStateUpgradePrepareComplete, "me_dfu_upgradePrepareComplete", "me_dfuUpArrow1", false, false},
        {BLEDfuStateUpgrading, "me_dfu_upgradingStart", "", false, true},
        {BLEDfuStateUpgradeComplete, "me_dfu_upgradeComplete", "me_dfuCheck", false, false},
        {BLEDfuStateUpgradeFailed, "me_dfu_upgradeFailed", "me_dfuRefresh", false, false},
    };
    // The state None is checked before any setDfuState call, so the screen must draw its first
    // state as soon as it opens.
    EXPECT_EQ(screen->infoLabel()->text(), text("me_dfu_pressToDownloadFirmware")) << "the first state shows at once";
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(QZVOrskDfuViewController::dfuStateStringWithState(c.state)));
        screen->setDfuState(c.state);
        EXPECT_EQ(screen->infoLabel()->text(), text(c.textKey));
        EXPECT_EQ(imageName(screen->normalIcon()), c.icon);
        EXPECT_EQ(!screen->downloadAnimateIcon()->isHidden(), c.downloadArrows);
        EXPECT_EQ(screen->downloadAnimateIcon()->isAnimatingImages(), c.downloadArrows);
        EXPECT_EQ(!screen->upgradeAnimateIcon()->isHidden(), c.upgradeArrows);
        EXPECT_EQ(screen->upgradeAnimateIcon()->isAnimatingImages(), c.upgradeArrows);
        // DownloadComplete has no static icon; the spin view must be showing in its place.
        if (c.state == BLEDfuStateDownloadComplete) {
            EXPECT_FALSE(screen->spinView()->isHidden());
        }
    }
    // 42 is not one of the listed states. The label is emptied, the normal icon is hidden, and the
    // state name falls back to the literal that dfuStateStringWithState returns for unknown
    // values.
    screen->setDfuState(42);
    EXPECT_EQ(screen->infoLabel()->text(), QString());
    EXPECT_TRUE(screen->normalIcon()->isHidden());
    EXPECT_EQ(QZVOrskDfuViewController::dfuStateStringWithState(42), QStringLiteral("BLEDfuStateUnkown"));
}

// A scribble written into the label between two identical setDfuState calls survives, which proves
// the second call redrew nothing. The log holds exactly one transition line.
TEST_F(OrskDfuScreenTest, TheSameStateTwiceNeitherLogsNorRedraws)
{
    openScreen(sampleUrl(FirmwareFilePeer::sampleHexPath), QString());
    LogCapture log;
    screen->setDfuState(BLEDfuStateUpgradeFailed);
    screen->infoLabel()->setText(QStringLiteral("scribble"));
    screen->setDfuState(BLEDfuStateUpgradeFailed);
    EXPECT_EQ(log.count(QStringLiteral("setDfuState:")), 1);
    // The logged transition names the old state and the new one; the old state is None because the
    // screen starts there.
    EXPECT_TRUE(log.contains(QStringLiteral("setDfuState: BLEDfuStateNone -> BLEDfuStateUpgradeFailed")));
    EXPECT_EQ(screen->infoLabel()->text(), QStringLiteral("scribble"));
}

TEST_F(OrskDfuScreenTest, TheRoundButtonActsByState)
{
    openScreen(sampleUrl(FirmwareFilePeer::sampleHexPath), QString());
    // Busy states ignore the button: nothing is requested and the state stays.
    for (qint64 busy : {BLEDfuStateDownloadComplete, BLEDfuStateUpgradePreparing, BLEDfuStateUpgrading}) {
        SCOPED_TRACE(busy);
        screen->setDfuState(busy);
        tapView(screen->roundButton());
        settle();
        EXPECT_EQ(screen->dfuState(), busy);
    }
    EXPECT_TRUE(files->requests().isEmpty());

    // Ready to link the loader, but Bluetooth is off: only the notice.
    SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
    startBluetooth();
    // The notice is cleared so that lastNotice reflects only this tap.
    clearNotice();
    screen->setDfuState(BLEDfuStateUpgradePrepareComplete);
    tapView(screen->roundButton());
    EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradePrepareComplete);
    EXPECT_EQ(lastNotice(), text("bluetooth_can't_use"));

    // From nothing and from a failed download, a tap downloads.
    for (qint64 start : {BLEDfuStateNone, BLEDfuStateDownloadFailed}) {
        screen->setDfuState(start);
        ASSERT_TRUE(downloadWith(screen));
        EXPECT_EQ(screen->dfuState(), BLEDfuStateDownloadComplete);
    }
    EXPECT_EQ(files->requests().size(), 2);

    // Complete: the button leaves the screen.
    screen->setDfuState(BLEDfuStateUpgradeComplete);
    tapView(screen->roundButton());
    // advance(1) lets the pop animation finish before the top screen is checked.
    advance(1);
    settle();
    EXPECT_EQ(topScreen(), root);
}

// A ".HeX" name is treated as HEX regardless of case and is converted to the binary sample image.
// A ".bin" file whose content is HEX text is kept byte for byte. When an init packet URL is given,
// it is requested before the image.
TEST_F(OrskDfuScreenTest, DownloadsTakeTheInitPacketFirstAndConvertHexImages)
{
    files->setFile(QStringLiteral("/firmware/mixed.HeX"), FirmwareFilePeer::sampleHex());
    files->setFile(QStringLiteral("/firmware/hex-text.bin"), FirmwareFilePeer::sampleHex());
    // The expected init packet is the one derived from the sample image, which is the content
    // served at sampleInitPacketPath.
    const QByteArray init = FirmwareFilePeer::initPacketFor(FirmwareFilePeer::sampleImage());
    struct Case {
        const char *name;
        QString image;
        QString init;
        QByteArray expectedImage;
        QByteArray expectedInit;
        QList<QByteArray> requests;
    };
    const Case cases[] = {
        {"init packet, then a HEX image in mixed case", files->url(QStringLiteral("/firmware/mixed.HeX")),
         sampleUrl(FirmwareFilePeer::sampleInitPacketPath), FirmwareFilePeer::sampleImage(), init,
         {FirmwareFilePeer::sampleInitPacketPath, "/firmware/mixed.HeX"}},
        {"no init packet, a binary image", sampleUrl(FirmwareFilePeer::sampleBinPath), QString(),
         FirmwareFilePeer::sampleImage(), QByteArray(), {FirmwareFilePeer::sampleBinPath}},
        {"a bin file is taken as it is", files->url(QStringLiteral("/firmware/hex-text.bin")), QString(),
         FirmwareFilePeer::sampleHex(), QByteArray(), {"/firmware/hex-text.bin"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The request count is recorded before the case, so that mid(before) isolates this case's
        // requests in the order they were made.
        const qsizetype before = files->requests().size();
        openScreen(c.image, c.init);
        ASSERT_TRUE(downloadWith(screen));
        EXPECT_EQ(screen->dfuState(), BLEDfuStateDownloadComplete);
        EXPECT_EQ(screen->dfuData(), c.expectedImage);
        EXPECT_EQ(screen->dfuMetaData(), c.expectedInit);
        EXPECT_EQ(files->requests().mid(before), c.requests);
        EXPECT_EQ(screen->infoLabel()->text(), text("me_dfu_downloadComplete"));
        // The spin turns the check into the up arrow: ready to update.
        EXPECT_FALSE(screen->spinView()->isHidden());
        EXPECT_TRUE(screen->normalIcon()->isHidden());
        // 1.7 s of virtual time covers the spin, after which the screen moves on to UpgradeReady.
        advance(0.5 + 1.0 + 0.2);
        settle();
        EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradeReady);
        EXPECT_TRUE(screen->spinView()->isHidden());
        EXPECT_EQ(imageName(screen->normalIcon()), QStringLiteral("me_dfuUpArrow1"));
        // The screen is popped without animation so that the next case opens a fresh screen.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(OrskDfuScreenTest, AFailedDownloadOffersToTryAgain)
{
    QByteArray badHex = FirmwareFilePeer::sampleHex();
    // One byte near the end of the HEX text is overwritten with 'X', so the HEX content no longer
    // parses and the download must fail as "HEX file refused".
    badHex[badHex.size() - 5] = 'X';
    // This file is served in 4 pieces and the connection drops after 2 of them, so the body
    // arrives truncated.
    FirmwareFilePeer::Serving hangUp;
    hangUp.pieces = 4;
    hangUp.hangUpAfterPieces = 2;
    FirmwareFilePeer::Serving notFound;
    notFound.status = 404;
    FirmwareFilePeer::Serving serverError;
    serverError.status = 500;
    files->setFile(QStringLiteral("/bad.hex"), badHex);
    files->setFile(QStringLiteral("/empty.bin"), QByteArray());
    files->setFile(QStringLiteral("/cut.bin"), FirmwareFilePeer::sampleImage(), hangUp);
    files->setFile(QStringLiteral("/gone.bin"), FirmwareFilePeer::sampleImage(), notFound);
    files->setFile(QStringLiteral("/broken.dat"), QByteArray("init"), serverError);
    struct Case {
        const char *name;
        const char *image;
        const char *init;
        int requests;
    };
    // Every case expects exactly one request. When the init packet fails, the image is never
    // fetched; in the image-only cases, only the image is requested.
    const Case cases[] = {
        {"image not found", "/gone.bin", "", 1},
        {"init packet with an error status", "/firmware/K-Loop_V13.bin", "/broken.dat", 1},
        {"init packet missing", "/firmware/K-Loop_V13.bin", "/nothing.dat", 1},
        {"empty image", "/empty.bin", "", 1},
        {"hang-up mid-body", "/cut.bin", "", 1},
        {"HEX file refused", "/bad.hex", "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = files->requests().size();
        openScreen(files->url(QString::fromLatin1(c.image)),
                   *c.init ? files->url(QString::fromLatin1(c.init)) : QString());
        ASSERT_TRUE(downloadWith(screen));
        EXPECT_EQ(screen->dfuState(), BLEDfuStateDownloadFailed);
        EXPECT_EQ(screen->infoLabel()->text(), text("me_dfu_downloadFailed"));
        EXPECT_EQ(imageName(screen->normalIcon()), QStringLiteral("me_dfuRefresh"));
        // A failed download leaves no image data behind.
        EXPECT_TRUE(screen->dfuData().isEmpty());
        EXPECT_EQ(files->requests().size() - before, c.requests);
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(OrskDfuScreenTest, DownloadProgressShowsInTextAndRing)
{
    const QByteArray image = FirmwareFilePeer::sampleImage();
    struct Case {
        bool announceLength;
    };
    // The same slow file is served both with and without an announced length. Without a length, no
    // fraction can be computed, so the text must read 0% and the ring must show 0.
    for (const Case &c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.announceLength);
        FirmwareFilePeer::Serving slow;
        slow.pieces = 4;
        slow.pauseMs = 150;
        slow.announceLength = c.announceLength;
        files->setFile(QStringLiteral("/slow.bin"), image, slow);
        openScreen(files->url(QStringLiteral("/slow.bin")), QString());
        tapView(screen->roundButton());
        // Waits in real time until at least one piece has been counted.
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->fileCurrentLength() > 0; }, 5000));
        ASSERT_EQ(screen->dfuState(), BLEDfuStateDownloading);
        const double fraction =
            c.announceLength ? double(screen->fileCurrentLength()) / double(image.size()) : 0.0;
        // Confirms that the observation was made mid-download and not after the whole image had
        // arrived.
        EXPECT_LT(screen->fileCurrentLength(), quint64(image.size()));
        EXPECT_EQ(screen->infoLabel()->text(),
                  QStringLiteral("%1...%2%").arg(text("me_dfu_downloading")).arg(int(fraction * 100)));
        EXPECT_NEAR(screen->percentCircleView()->value(), fraction, 1e-9);
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->dfuState() != BLEDfuStateDownloading; }, 5000));
        EXPECT_EQ(screen->dfuState(), BLEDfuStateDownloadComplete);
        EXPECT_EQ(screen->dfuData(), image);
        navigation->popViewController(false);
        settle();
    }
}

// While visible, the screen puts the retrieve manager into DFU status, disables the idle timer and
// hides the navigation bar. Covering the screen undoes the first two, and uncovering it resets the
// state to None and shows the tips alert again.
TEST_F(OrskDfuScreenTest, WhileShownTheScreenAloneHearsTheBandAndThePhoneStaysAwake)
{
    openScreen(sampleUrl(FirmwareFilePeer::sampleHexPath), QString());
    auto *retrieve = QZVBLERetrieveConnectManager::sharedManager();
    EXPECT_TRUE(retrieve->isInDFUStatus());
    EXPECT_TRUE(Application::sharedApplication()->isIdleTimerDisabled());
    EXPECT_TRUE(navigation->navigationBarHidden());

    // Every appearance starts afresh and shows the tips again.
    screen->setDfuState(BLEDfuStateUpgradeFailed);
    // Pushing another screen on top triggers the DFU screen's disappearance.
    navigation->pushViewController(new BaseViewController, false);
    settle();
    EXPECT_FALSE(retrieve->isInDFUStatus());
    EXPECT_FALSE(Application::sharedApplication()->isIdleTimerDisabled());
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(screen->dfuState(), BLEDfuStateNone);
    EXPECT_EQ(alertMessage(), text("me_dfu_upgradeTips"));
    dismissAlerts();

    // The exit button pops back to the root screen and restores all three settings.
    tapView(screen->exitButton());
    advance(1);
    settle();
    EXPECT_EQ(topScreen(), root);
    EXPECT_FALSE(retrieve->isInDFUStatus());
    EXPECT_FALSE(Application::sharedApplication()->isIdleTimerDisabled());
    EXPECT_FALSE(navigation->navigationBarHidden());
}

TEST_F(OrskDfuScreenTest, LeavingMidDownloadEndsItAndNothingReachesTheGoneScreen)
{
    FirmwareFilePeer::Serving slow;
    slow.pieces = 5;
    slow.pauseMs = 200;
    files->setFile(QStringLiteral("/slow.bin"), FirmwareFilePeer::sampleImage(), slow);
    openScreen(files->url(QStringLiteral("/slow.bin")), QString());
    // A QPointer becomes null if the screen is deleted, so the state is only checked while the
    // screen still exists.
    QPointer<QZVOrskDfuViewController> watched = screen;
    tapView(screen->roundButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen->fileCurrentLength() > 0; }, 5000));
    tapView(screen->exitButton());
    advance(1);
    settle();
    EXPECT_EQ(topScreen(), root);
    if (watched) {
        EXPECT_EQ(watched->dfuState(), BLEDfuStateDownloadFailed);
    }
    // The rest of the body would have come by now.
    QTest::qWait(1200);
    advance(1);
}
