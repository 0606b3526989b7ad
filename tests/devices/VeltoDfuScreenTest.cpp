/*
 * Tests the Velto firmware update screen QZVVeltoDfuViewController with its DfuScreenViews. It
 * covers the states from download through ready, preparing, upgrading and complete or failed, the
 * text, icon and arrows of each state, and the packet transfer to a SimulatedVeltoBand. On each
 * appearance the screen reads its firmware image from imageResourcePath, shows DownloadComplete,
 * and flips to UpgradeReady after spinDelay plus spinDuration, which openReady waits for. A tap on
 * the round button moves the state on. While upgrading, the screen writes one packet per progress
 * report, paced by writeFileDelay through writeFileTimer. Link drops, Bluetooth switched off,
 * narrow writes and missing or unsuitable bands fail the update.
 */
#include "DevicesScreensWorld.h"
#include "support/LogCapture.h"

#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/dfu/DfuScreenViews.h"
#include "devices/dfu/QZVVeltoDfuViewController.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/app/Application.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/net/URLConnectionError.h"
#include "platform/net/URLResponse.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/views/QZVSpinIconView.h"
#include "store/helpers/BOOnceTimer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Texts compared verbatim: the ready state's info text and the notice shown when the band
// disconnects.
const QString readyText = QStringLiteral("固件下载完成，点击开始更新");
const QString disconnectedNotice = QStringLiteral("设备断连");

// Info text while upgrading; the caller passes a percent already cut to a whole number.
QString upgradingText(int percent)
{
    return QStringLiteral("正在更新固件...%1%").arg(percent);
}

class VeltoDfuScreenTest : public DevicesScreensWorld
{
protected:
    // Clears the image path that useImageOfSize may have set, so later tests read the packaged
    // image.
    void TearDown() override
    {
        QZVVeltoDfuViewController::setImageResourcePath(QString());
        DevicesScreensWorld::TearDown();
    }

    // A current Velto band, linked when asked.
    SimulatedVeltoBand *pairVelto(bool linked, const char *name = "Velto 1")
    {
        // The cast relies on addBand creating a SimulatedVeltoBand for a Velto name. With linked
        // false only Bluetooth is started, leaving the paired band unlinked.
        auto *band = static_cast<SimulatedVeltoBand *>(addBand(QString::fromLatin1(name)));
        pairBand(band, true);
        if (linked)
            EXPECT_TRUE(linkCurrentBand());
        else
            startBluetooth();
        return band;
    }

    // The screen pushed, past its flip into the ready state.
    QZVVeltoDfuViewController *openReady()
    {
        auto *screen = show(new QZVVeltoDfuViewController);
        // Waits 0.1 s beyond the spin delay plus spin duration, so the flip to UpgradeReady has
        // finished.
        advance(QZVVeltoDfuViewController::spinDelay + DfuScreenViews::spinDuration + 0.1);
        EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeReady);
        return screen;
    }

    void tapRound(QZVVeltoDfuViewController *screen)
    {
        tapView(screen->views()->roundButton());
        settle();
    }

    static QString info(QZVVeltoDfuViewController *screen) { return screen->views()->infoLabel()->text(); }

    // The bytes at the current image path, which the screen's dfuData must equal after it reads
    // the image.
    static QByteArray packagedImage()
    {
        QFile file(QZVVeltoDfuViewController::imageResourcePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Ceiling division: a part-filled last packet counts as a whole one. With a packetSize of 100,
    // 250 bytes give (250 + 99) / 100 = 3 packets.
    static qint64 packetsIn(const QByteArray &image)
    {
        return (image.size() + qint64(QZVVeltoDfuViewController::packetSize) - 1) /
               qint64(QZVVeltoDfuViewController::packetSize);
    }

    // Runs the pacing until the band holds the whole image (or the time is up).
    bool finishTransfer(SimulatedVeltoBand *band)
    {
        return advanceUntil([band] { return band->isFirmwareComplete(); }, 30, 0.05);
    }

    // Points the screen at an image of `size` bytes (none at all for -1).
    void useImageOfSize(qint64 size)
    {
        const QString path = m_images.filePath(QStringLiteral("image.bin"));
        // Removing the old file first means -1 leaves no file at all, not a stale one.
        QFile::remove(path);
        if (size >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The filler byte is arbitrary; only the size matters to these cases.
            file.write(QByteArray(size, '\x5A'));
        }
        QZVVeltoDfuViewController::setImageResourcePath(path);
    }

private:
    // Holds the written image; it lives as long as the fixture object.
    QTemporaryDir m_images;
};

TEST_F(VeltoDfuScreenTest, EachStateShowsItsTextIconAndArrows)
{
    using Arrows = DfuScreenViews::Arrows;
    struct Case {
        qint64 state;
        const char *text;
        const char *icon; // "" none
        Arrows arrows;
    };
    const Case cases[] = {
        {VeltoDfuStateNone, "点击下载最新固件", "me_dfuDownArrow", Arrows::None},
        {VeltoDfuStateDownloading, "正在下载最新固件...0%", "", Arrows::Download},
        {VeltoDfuStateDownloadFailed, "固件下载失败，请重试", "me_dfuRefresh", Arrows::None},
        {VeltoDfuStateUpgradeReady, "固件下载完成，点击开始更新", "me_dfuUpArrow1", Arrows::None},
        {VeltoDfuStateUpgradePreparing, "固件更新准备中...", "", Arrows::Upgrade},
        {VeltoDfuStateUpgrading, "正在更新固件...0%", "", Arrows::Upgrade},
        {VeltoDfuStateUpgradeComplete, "更新固件完成", "me_dfuCheck", Arrows::None},
        {VeltoDfuStateUpgradeFailed, "更新失败，请点击重试", "me_dfuRefresh", Arrows::None},
        // The tick shows under the flip: the icon itself hides.
        {VeltoDfuStateDownloadComplete, "固件下载完成，点击开始更新", "", Arrows::None},
    };
    // The screen is first brought to Ready, then each state is set directly and checked in turn.
    pairVelto(true);
    QZVVeltoDfuViewController *screen = openReady();
    DfuScreenViews *views = screen->views();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        screen->setDfuState(c.state);
        EXPECT_EQ(screen->dfuState(), c.state);
        EXPECT_EQ(info(screen), QString::fromUtf8(c.text));
        const QString icon = QString::fromLatin1(c.icon);
        EXPECT_EQ(views->normalIcon()->hidden(), icon.isEmpty());
        if (!icon.isEmpty()) {
            EXPECT_TRUE(views->normalIcon()->image().isSameImage(ui::Image::named(icon)));
        }
        EXPECT_EQ(views->downloadAnimateIcon()->hidden(), c.arrows != Arrows::Download);
        EXPECT_EQ(views->downloadAnimateIcon()->isAnimatingImages(), c.arrows == Arrows::Download);
        EXPECT_EQ(views->upgradeAnimateIcon()->hidden(), c.arrows != Arrows::Upgrade);
        EXPECT_EQ(views->upgradeAnimateIcon()->isAnimatingImages(), c.arrows == Arrows::Upgrade);
        // Only DownloadComplete shows the spin view; every other state hides it.
        EXPECT_EQ(views->spinView()->hidden(), c.state != VeltoDfuStateDownloadComplete);
    }
    // The same state again changes nothing, not even a text written since.
    views->infoLabel()->setText(QStringLiteral("kept"));
    screen->setDfuState(VeltoDfuStateDownloadComplete);
    EXPECT_EQ(info(screen), QStringLiteral("kept"));
}

// A state set before the view is shown, or a download response and data received then, still reach
// the labels and ring. Five of ten announced bytes fill the ring to 0.5. The unique_ptrs own the
// screens because they are never pushed.
TEST_F(VeltoDfuScreenTest, AStateOrADownloadPieceBeforeTheScreenShowsLoadsItsViews)
{
    pairVelto(false);
    std::unique_ptr<QZVVeltoDfuViewController> screen(new QZVVeltoDfuViewController);
    screen->setDfuState(VeltoDfuStateUpgradeComplete);
    EXPECT_EQ(info(screen.get()), QStringLiteral("更新固件完成"));
    std::unique_ptr<QZVVeltoDfuViewController> downloading(new QZVVeltoDfuViewController);
    URLResponse response;
    response.expectedContentLength = 10;
    downloading->connectionDidReceiveResponse(nullptr, response);
    downloading->connectionDidReceiveData(nullptr, QByteArray(5, 'x'));
    EXPECT_DOUBLE_EQ(downloading->views()->percentCircleView()->value(), 0.5);
}

// Taps change nothing in the running states and in DownloadComplete. From None or DownloadFailed a
// tap reads the image again and reaches DownloadComplete. From Ready or UpgradeFailed it starts
// the transfer. From UpgradeComplete it leaves the screen.
TEST_F(VeltoDfuScreenTest, TheRoundButtonMovesEachStateOn)
{
    struct Case {
        qint64 before;
        qint64 after; // -1: the screen left
    };
    // With a linked band a start goes straight on to the transfer.
    const Case cases[] = {
        {VeltoDfuStateNone, VeltoDfuStateDownloadComplete},
        {VeltoDfuStateDownloading, VeltoDfuStateDownloading},
        {VeltoDfuStateDownloadComplete, VeltoDfuStateDownloadComplete},
        {VeltoDfuStateDownloadFailed, VeltoDfuStateDownloadComplete},
        {VeltoDfuStateUpgradeReady, VeltoDfuStateUpgrading},
        {VeltoDfuStateUpgradePreparing, VeltoDfuStateUpgradePreparing},
        {VeltoDfuStateUpgrading, VeltoDfuStateUpgrading},
        {VeltoDfuStateUpgradeFailed, VeltoDfuStateUpgrading},
        {VeltoDfuStateUpgradeComplete, -1},
    };
    pairVelto(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        QPointer<QZVVeltoDfuViewController> screen = openReady();
        screen->setDfuState(c.before);
        tapRound(screen);
        if (c.after < 0) {
            advance(0.6);
            EXPECT_NE(topScreen(), screen.data());
            continue;
        }
        EXPECT_EQ(screen->dfuState(), c.after);
        // Leaves the screen between cases so that each case opens a fresh one.
        screen->exitButtonTap();
        advance(0.6);
    }
}

TEST_F(VeltoDfuScreenTest, TheFirstAppearanceReadsTheImageAndFlipsToReady)
{
    pairVelto(false);
    auto *screen = new QZVVeltoDfuViewController;
    // Loads the view without showing it, which gives the placeholder text, no icon and state None.
    screen->view();
    EXPECT_EQ(info(screen), QStringLiteral("正在下载.."));
    EXPECT_TRUE(screen->views()->normalIcon()->image().isNull());
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateNone);
    // The layout: exit at the top right, the round button at 4/7 of the height in its ring,
    // the text 20 below the ring.
    DfuScreenViews *views = screen->views();
    EXPECT_EQ(views->exitButton()->frame().right(), 320 - 16);
    EXPECT_EQ(views->exitButton()->frame().top(), 34);
    EXPECT_EQ(views->exitButton()->currentTitle(), QStringLiteral("  退出  "));
    EXPECT_EQ(views->titleLabel()->text(), QStringLiteral("固件升级"));
    EXPECT_EQ(views->titleLabel()->frame().top(), 76);
    EXPECT_EQ(views->noteLabel()->frame().top(), views->titleLabel()->frame().bottom() + 12);
    EXPECT_EQ(views->roundButton()->frame().size(), QSizeF(166, 166));
    // Laid out for a 320x568 screen: the round button is centred at 4/7 of 568 (about 324.6), and
    // the ring around it is 2 × (83 + 7) = 180 wide.
    EXPECT_EQ(views->roundButton()->center(), QPointF(160, 568 * 4.0 / 7.0));
    EXPECT_EQ(views->percentCircleView()->center(), views->roundButton()->center());
    EXPECT_EQ(views->percentCircleView()->frame().width(), 2 * (83 + 7));
    EXPECT_EQ(views->infoLabel()->frame().top(), views->percentCircleView()->frame().bottom() + 20);
    EXPECT_EQ(views->infoLabel()->frame().width(), 300);
    EXPECT_EQ(screen->view()->backgroundColor(), QColor(244, 116, 39));

    // Showing reads the image, sets DownloadComplete and shows the spin view; taps do nothing
    // until the flip ends.
    show(screen);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateDownloadComplete);
    EXPECT_EQ(screen->dfuData(), packagedImage());
    EXPECT_FALSE(screen->views()->spinView()->hidden());
    // A tap during the wait and the flip does nothing.
    advance(QZVVeltoDfuViewController::spinDelay - 0.1);
    tapRound(screen);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateDownloadComplete);
    EXPECT_FALSE(screen->views()->spinView()->isSpinning());
    advance(0.2);
    EXPECT_TRUE(screen->views()->spinView()->isSpinning());
    EXPECT_TRUE(screen->views()->normalIcon()->image().isSameImage(ui::Image::named(QStringLiteral("me_dfuUpArrow1"))));
    tapRound(screen);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateDownloadComplete);

    // Once the spin ends, the state is Ready, the spinner hides and the icon and ready text show.
    advance(DfuScreenViews::spinDuration);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeReady);
    EXPECT_TRUE(screen->views()->spinView()->hidden());
    EXPECT_FALSE(screen->views()->normalIcon()->hidden());
    EXPECT_EQ(info(screen), readyText);
}

// Pushing another screen on top leaves DFU status, since the screen is covered, not shown. Popping
// back reads the image again, turns UpgradeFailed into DownloadComplete, and flips to Ready as on
// first appearance.
TEST_F(VeltoDfuScreenTest, EveryAppearanceReadsTheImageAgain)
{
    pairVelto(false);
    QZVVeltoDfuViewController *screen = openReady();
    screen->setDfuState(VeltoDfuStateUpgradeFailed);
    navigation->pushViewController(new BaseViewController, false);
    settle();
    EXPECT_FALSE(QZVBLERetrieveConnectManager::sharedManager()->isInDFUStatus()) << "covered, not shown";
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateDownloadComplete);
    EXPECT_EQ(screen->dfuData(), packagedImage());
    EXPECT_TRUE(QZVBLERetrieveConnectManager::sharedManager()->isInDFUStatus());
    advance(QZVVeltoDfuViewController::spinDelay + DfuScreenViews::spinDuration + 0.1);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeReady);
}

TEST_F(VeltoDfuScreenTest, APacketFollowsEachProgressReportAfterThePacingDelay)
{
    SimulatedVeltoBand *band = pairVelto(true);
    const QByteArray image = packagedImage();
    const qint64 packets = packetsIn(image);
    ASSERT_GT(packets, 10);
    QZVVeltoDfuViewController *screen = openReady();

    tapRound(screen);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgrading);
    // Waits in 1 ms steps, up to 1 s, for the first packet after the tap.
    ASSERT_TRUE(advanceUntil([band] { return band->firmwarePacketsReceived() == 1; }, 1, 0.001));
    const double step = QZVVeltoDfuViewController::writeFileDelay;
    for (int received = 1; received < 6; ++received) {
        // The text reads the packetiser's fraction: (packets written + 1) of all.
        EXPECT_EQ(info(screen), upgradingText(int(double(received + 1) / double(packets) * 100)));
        // The next packet arrives one pacing delay after this one, on the millisecond.
        double waited = 0;
        // Counts the simulated time between two packets in 1 ms steps, up to one second.
        while (band->firmwarePacketsReceived() == received && waited < 1) {
            advance(0.001);
            waited += 0.001;
        }
        EXPECT_NEAR(waited, step, 0.0015) << "packet " << received + 1;
        EXPECT_EQ(band->firmwarePacketsReceived(), received + 1);
    }
    // Once every packet is in, the state is UpgradeComplete and the band holds exactly the image,
    // in packetsIn(image) packets.
    ASSERT_TRUE(finishTransfer(band));
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeComplete);
    EXPECT_EQ(info(screen), QStringLiteral("更新固件完成"));
    EXPECT_EQ(band->firmwareImage(), image);
    EXPECT_EQ(band->firmwarePacketsReceived(), packets);

    // Done: a tap leaves the screen.
    tapRound(screen);
    advance(0.6);
    EXPECT_EQ(topScreen(), root);
}

// Progress is cut, not rounded: 0.456 gives 45, 0.999 gives 99, and only 1.0 gives 100.
TEST_F(VeltoDfuScreenTest, ProgressTextsCutTheFractionToWholePercents)
{
    pairVelto(true);
    QZVVeltoDfuViewController *screen = openReady();
    screen->setDfuState(VeltoDfuStateUpgrading);
    const struct {
        double fraction;
        int percent;
    } cases[] = {{0.456, 45}, {0.0, 0}, {0.999, 99}, {1.0, 100}};
    for (const auto &c : cases) {
        screen->dfuFileOperationTransferPercentage(c.fraction);
        EXPECT_EQ(info(screen), upgradingText(c.percent)) << c.fraction;
    }
    // Stops the pacing timer that the reports started, so no packet is sent after the test.
    screen->writeFileTimer()->onceTimerCancel();
}

// A link dropped before the tap leaves the manager idle, with the disconnect notice and the screen
// still Ready. Nothing relinks in 40 s. The tap then moves to Preparing and starts a link, and the
// first packet may only arrive once the link is Connected.
TEST_F(VeltoDfuScreenTest, AnIdleLinkIsMadeBeforeTheFirstPacket)
{
    SimulatedVeltoBand *band = pairVelto(true);
    QZVVeltoDfuViewController *screen = openReady();
    clearNotice();
    band->dropLink();
    advance(1);
    EXPECT_EQ(linkState(), BLEDeviceManagerStateIdle);
    EXPECT_EQ(lastNotice(), disconnectedNotice);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeReady);
    // The reconnection rules rest: nobody links the band again by itself.
    advance(40);
    EXPECT_EQ(linkState(), BLEDeviceManagerStateIdle);

    tapRound(screen);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradePreparing);
    EXPECT_NE(linkState(), BLEDeviceManagerStateIdle);
    // No packet while the link is being made.
    bool packetBeforeLink = false;
    // Each poll records whether a packet was seen while the link was not yet Connected; polling
    // allows up to 60 s in 0.05 s steps.
    ASSERT_TRUE(advanceUntil(
        [&] {
            if (band->firmwarePacketsReceived() > 0 && linkState() != BLEDeviceManagerStateConnected)
                packetBeforeLink = true;
            return band->firmwarePacketsReceived() > 0;
        },
        60, 0.05));
    EXPECT_FALSE(packetBeforeLink);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgrading);
    ASSERT_TRUE(finishTransfer(band));
    EXPECT_EQ(band->firmwareImage(), packagedImage());
}

// A link drop after three packets fails the transfer with the retry text and the disconnect
// notice. It stops the pacing timer, and no packet follows. A retry links again and sends the
// whole image from packet 1, which shows in the log.
TEST_F(VeltoDfuScreenTest, ADisconnectFailsTheTransferAndARetryStartsAgainAtPacketOne)
{
    SimulatedVeltoBand *band = pairVelto(true);
    QZVVeltoDfuViewController *screen = openReady();
    tapRound(screen);
    ASSERT_TRUE(advanceUntil([band] { return band->firmwarePacketsReceived() >= 3; }, 5, 0.01));
    clearNotice();
    band->dropLink();
    advance(0.2);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeFailed);
    EXPECT_EQ(info(screen), QStringLiteral("更新失败，请点击重试"));
    EXPECT_EQ(lastNotice(), disconnectedNotice);
    EXPECT_FALSE(screen->writeFileTimer()->didTimerStart());
    const int received = band->firmwarePacketsReceived();
    advance(2);
    EXPECT_EQ(band->firmwarePacketsReceived(), received) << "no packet after the disconnect";

    // The retry links again and sends the whole image from the first packet.
    LogCapture log;
    tapRound(screen);
    ASSERT_TRUE(finishTransfer(band));
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeComplete);
    EXPECT_EQ(band->firmwareImage(), packagedImage());
    EXPECT_TRUE(log.contains(QStringLiteral("writingPacketNumber:1")));
}

// Switching Bluetooth off shows bluetooth_can't_use both when Ready and during a transfer, but it
// fails the state only during a transfer. No packet arrives afterwards.
TEST_F(VeltoDfuScreenTest, BluetoothSwitchedOffShowsANoticeAndFailsOnlyATransfer)
{
    for (const bool transferring : {false, true}) {
        SCOPED_TRACE(transferring ? "transferring" : "ready");
        SimulatedVeltoBand *band = pairVelto(true);
        QZVVeltoDfuViewController *screen = openReady();
        if (transferring) {
            tapRound(screen);
            ASSERT_TRUE(advanceUntil([band] { return band->firmwarePacketsReceived() >= 2; }, 5, 0.01));
        }
        clearNotice();
        SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
        advance(0.5);
        EXPECT_EQ(lastNotice(), text("bluetooth_can't_use"));
        EXPECT_EQ(screen->dfuState(), transferring ? VeltoDfuStateUpgradeFailed : VeltoDfuStateUpgradeReady);
        const int received = band->firmwarePacketsReceived();
        advance(1);
        EXPECT_EQ(band->firmwarePacketsReceived(), received);

        // Bluetooth is turned back on and the screen and band removed, so the second pass pairs a
        // fresh band.
        SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOn);
        screen->exitButtonTap();
        advance(1);
        SimulatedRadio::instance().removeBand(band);
    }
}

// With the link dropped and the band out of range, a tap stays in Preparing until the link attempt
// fails, within 120 s. No packet is sent.
TEST_F(VeltoDfuScreenTest, AFailedLinkFailsTheUpdate)
{
    SimulatedVeltoBand *band = pairVelto(true);
    QZVVeltoDfuViewController *screen = openReady();
    band->dropLink();
    advance(1);
    band->setInRange(false);
    tapRound(screen);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradePreparing);
    ASSERT_TRUE(advanceUntil([screen] { return screen->dfuState() == VeltoDfuStateUpgradeFailed; }, 120));
    EXPECT_EQ(band->firmwarePacketsReceived(), 0);
}

// The image is checked when it is read. A missing or zero-byte image fails, as does one needing
// more than mostPackets packets. One byte and exactly mostPackets × packetSize bytes pass. A
// refused image leaves dfuData empty, logs a "Velto firmware:" line, and stays failed.
TEST_F(VeltoDfuScreenTest, AnImageThatCannotBeSentIsRefusedBeforeTheUpdate)
{
    const qint64 packet = qint64(QZVVeltoDfuViewController::packetSize);
    const qint64 most = qint64(QZVVeltoDfuViewController::mostPackets);
    struct Case {
        const char *name;
        qint64 size; // -1: no image at all
        qint64 state;
    };
    const Case cases[] = {
        {"missing", -1, VeltoDfuStateDownloadFailed},
        {"empty", 0, VeltoDfuStateDownloadFailed},
        {"one byte", 1, VeltoDfuStateDownloadComplete},
        {"the most packets", most * packet, VeltoDfuStateDownloadComplete},
        {"one packet too many", most * packet + 1, VeltoDfuStateDownloadFailed},
    };
    pairVelto(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useImageOfSize(c.size);
        LogCapture log;
        auto *screen = show(new QZVVeltoDfuViewController);
        EXPECT_EQ(screen->dfuState(), c.state);
        if (c.state == VeltoDfuStateDownloadFailed) {
            EXPECT_EQ(info(screen), QStringLiteral("固件下载失败，请重试"));
            EXPECT_TRUE(screen->dfuData().isEmpty());
            EXPECT_TRUE(log.contains(QStringLiteral("Velto firmware:")));
            // Nothing happens later either.
            advance(3);
            EXPECT_EQ(screen->dfuState(), VeltoDfuStateDownloadFailed);
        }
        // Leaves the screen before the next size is written, so each case reads its own image on
        // appearance.
        screen->exitButtonTap();
        advance(0.6);
    }
}

// A packet frame is 155 bytes, and a write without response carries MTU − 3. So an MTU of 23 (20
// bytes) or 157 (154 bytes) is refused, and an Orsk band is refused even at MTU 185. The refusal
// comes before any packet is cut, and it logs a "Velto firmware:" line.
TEST_F(VeltoDfuScreenTest, ABandThatCannotTakeThePacketsIsRefused)
{
    struct Case {
        const char *name;
        const char *band;
        int mtu;
    };
    // A write without response carries MTU - 3 bytes; a packet frame is 155.
    const Case cases[] = {
        {"writes of 20 bytes", "Velto 1", 23},
        {"writes of 154 bytes", "Velto 1", 157},
        {"an Orsk band", "K-Loop", 185},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedBand *band = addBand(QString::fromLatin1(c.band));
        pairBand(band, true);
        ASSERT_TRUE(linkCurrentBand());
        // The link narrows after the band was set up (the set-up frames are longer than 20).
        band->setMtu(c.mtu);
        QZVVeltoDfuViewController *screen = openReady();
        LogCapture log;
        tapRound(screen);
        advance(3);
        EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeFailed);
        EXPECT_EQ(info(screen), QStringLiteral("更新失败，请点击重试"));
        EXPECT_TRUE(log.contains(QStringLiteral("Velto firmware:")));
        EXPECT_FALSE(log.contains(QStringLiteral("writingPacketNumber"))) << "no packet was cut";
        screen->exitButtonTap();
        advance(0.6);
        // Disconnects and removes the band so the next case pairs its own.
        QZVBLEDeviceManager::sharedManager()->disconnectActiveDevice();
        advance(1);
        SimulatedRadio::instance().removeBand(band);
    }
}

// Bluetooth sees a band, but none is paired, so currentDeviceInfo is null. A tap fails at once
// with the "no band" log, and nothing is sent in 20 s.
TEST_F(VeltoDfuScreenTest, WithoutABandToUpdateAStartFails)
{
    // A band in the air, but none paired.
    auto *band = static_cast<SimulatedVeltoBand *>(addBand(QStringLiteral("Velto 1")));
    startBluetooth();
    QZVVeltoDfuViewController *screen = openReady();
    ASSERT_EQ(screen->currentDeviceInfo(), nullptr);
    LogCapture log;
    tapRound(screen);
    EXPECT_EQ(screen->dfuState(), VeltoDfuStateUpgradeFailed);
    EXPECT_TRUE(log.contains(QStringLiteral("Velto firmware: no band")));
    advance(20);
    EXPECT_EQ(band->firmwarePacketsReceived(), 0);
}

// While shown, the reconnection manager is in DFU status, the idle timer is off, the screen is the
// connect delegate and the navigation bar is hidden. Leaving by the exit button mid-transfer
// undoes the first three, and at most one more packet arrives.
TEST_F(VeltoDfuScreenTest, WhileShownTheReconnectionRestsAndThePhoneStaysAwake)
{
    SimulatedVeltoBand *band = pairVelto(true);
    QZVBLERetrieveConnectManager *reconnection = QZVBLERetrieveConnectManager::sharedManager();
    Application *application = Application::sharedApplication();
    ASSERT_FALSE(reconnection->isInDFUStatus());
    ASSERT_FALSE(application->isIdleTimerDisabled());

    QZVVeltoDfuViewController *screen = openReady();
    EXPECT_TRUE(reconnection->isInDFUStatus());
    EXPECT_TRUE(application->isIdleTimerDisabled());
    EXPECT_EQ(QZVBLEDeviceManager::sharedManager()->connectDelegate(), screen);
    EXPECT_TRUE(navigation->navigationBarHidden());

    // Leaving during the transfer stops the packets.
    tapRound(screen);
    ASSERT_TRUE(advanceUntil([band] { return band->firmwarePacketsReceived() >= 2; }, 5, 0.01));
    tapView(screen->views()->exitButton());
    // At most the packet already in the air arrives while the screen slides away.
    const int received = band->firmwarePacketsReceived();
    advance(0.6);
    EXPECT_EQ(topScreen(), root);
    EXPECT_FALSE(reconnection->isInDFUStatus());
    EXPECT_FALSE(application->isIdleTimerDisabled());
    EXPECT_EQ(QZVBLEDeviceManager::sharedManager()->connectDelegate(), nullptr);
    advance(2);
    EXPECT_LE(band->firmwarePacketsReceived(), received + 1);
}

// Pieces fill the ring with received over announced bytes: 50 of 200 gives 0.25. More than
// announced caps at 1.0 (150 of 100), and an unknown length (−1) leaves 0. A failure clears the
// data and both lengths and marks DownloadFailed; a finish keeps all bytes and marks
// DownloadComplete.
TEST_F(VeltoDfuScreenTest, ADownloadHandedToTheScreenFillsTheRingAndTheImage)
{
    pairVelto(false);
    QZVVeltoDfuViewController *screen = openReady();
    BOCircleGaugeView *ring = screen->views()->percentCircleView();
    const struct {
        qint64 announced;
        QList<QByteArray> pieces;
        bool fails;
        QList<double> ring; // after each piece
        qint64 state;
    } cases[] = {
        {200, {QByteArray(50, 'a'), QByteArray(150, 'b')}, false, {0.25, 1.0}, VeltoDfuStateDownloadComplete},
        {100, {QByteArray(150, 'c')}, false, {1.0}, VeltoDfuStateDownloadComplete},
        {-1, {QByteArray(10, 'd')}, false, {0.0}, VeltoDfuStateDownloadComplete},
        {200, {QByteArray(20, 'e')}, true, {0.1}, VeltoDfuStateDownloadFailed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.announced);
        screen->setDfuState(VeltoDfuStateDownloading);
        URLResponse response;
        response.expectedContentLength = c.announced;
        screen->connectionDidReceiveResponse(nullptr, response);
        // A new response starts with empty data, even after an earlier case's bytes.
        EXPECT_TRUE(screen->dfuData().isEmpty());
        QByteArray all;
        for (qsizetype i = 0; i < c.pieces.size(); ++i) {
            screen->connectionDidReceiveData(nullptr, c.pieces.at(i));
            all += c.pieces.at(i);
            EXPECT_EQ(screen->fileCurrentLength(), quint64(all.size()));
            EXPECT_DOUBLE_EQ(ring->value(), c.ring.at(i));
        }
        if (c.fails) {
            screen->connectionDidFailWithError(nullptr, URLConnectionError{-1001, QStringLiteral("timed out"), {}});
            EXPECT_TRUE(screen->dfuData().isEmpty());
            EXPECT_EQ(screen->fileCurrentLength(), 0u);
            EXPECT_EQ(screen->fileSumLength(), 0u);
        } else {
            screen->connectionDidFinishLoading(nullptr);
            EXPECT_EQ(screen->dfuData(), all);
        }
        EXPECT_EQ(screen->dfuState(), c.state);
        advance(2);
        // The ring and the received count are reset by hand before the next case, so its ring
        // values start from zero.
        ring->setValue(0);
        // Reset the marks the way a new download does.
        screen->setFileCurrentLength(0);
    }
}

} // namespace
