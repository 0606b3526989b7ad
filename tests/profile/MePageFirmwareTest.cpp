// The firmware widget: the band's firmware revision, the data server's answer for it and the
// update screen opened with the server's two addresses; refusals, time-outs, late answers and
// broken links on the way; one check at a time.

#include "MePageWorld.h"

#include "band/device/BLEDeviceManagerState.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Button.h"
#include "profile/me/QZVMeViewController.h"
#include "server/QZVMessageCode.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "store/helpers/BOOnceTimer.h"
#include "support/LogCapture.h"

#include <QTest>

namespace {

// The catalogue's image address used by most cases. Its ".hex" ending is one the page accepts, so
// an offer carrying it opens the update screen. `initUrl` goes into every entry built by `offer`
// and appears second in the opened screen's name.
constexpr const char *imageUrl = "http://127.0.0.1:9/firmware/ORSK_BAND_13.hex";
constexpr const char *initUrl = "http://127.0.0.1:9/firmware/ORSK_BAND_13.dat";

class MePageFirmwareTest : public MePageWorld
{
protected:
    void SetUp() override
    {
        MePageWorld::SetUp();
        // Screens opened from here on are recorded, so that `topScreenName` can report the update
        // screen each test expects or its absence.
        recordOpenedScreens();
    }

    // A linked band of that model ("ORSK_BAND_12" for an Orsk band) under the page.
    SimulatedBand *linkBandAndShowPage(const QString &name = QStringLiteral("K-Loop"))
    {
        SimulatedBand *band = addBand(name);
        pairBand(band);
        EXPECT_TRUE(linkCurrentBand());
        showMePage();
        // The notice is cleared after linking and showing, so a later `lastNotice` check sees only
        // what the firmware tap produced.
        clearNotice();
        return band;
    }
    // Builds one catalogue entry whose `batFileURL` is always `initUrl`. `versionCode` may be a
    // number or text, because the page is expected to read both.
    static QVariantMap offer(const QVariant &versionCode, const QString &fileUrl)
    {
        QVariantMap entry{{QStringLiteral("packageName"), QStringLiteral("orsk.band")},
                          {QStringLiteral("fileUrl"), fileUrl},
                          {QStringLiteral("batFileURL"), QString::fromLatin1(initUrl)}};
        // An invalid QVariant, as in the "no version" case, leaves the key out of the entry
        // altogether rather than storing an empty value.
        if (versionCode.isValid())
            entry.insert(QStringLiteral("versionCode"), versionCode);
        return entry;
    }
    ui::Button *firmwareWidget() const
    {
        // The widget is found by its tag rather than its position, since the grid's order depends
        // on whether the health store is there. With no matching tag this returns nullptr.
        for (ui::Button *button : page->widgetButtons())
            if (button->tag() == QZVMeWidgetTagFirmwareUpdate)
                return button;
        return nullptr;
    }
    void tapFirmware() { tapView(firmwareWidget()); }
    // Lets the band answer (virtual time) until the server has the request, then the server
    // reply (real time on loopback: seconds on a busy machine).
    bool waitForCheckEnd()
    {
        // Phase one counts the firmware messages already sent. It then steps virtual time in 0.05
        // s slices, with 5 ms of real waiting each, until the check ends or one more message
        // reaches the server. At most 300 steps are taken, which is 15 s of band time.
        const qsizetype asked = messages(QZVMessageCodeFirmwareState).size();
        for (int step = 0; step < 300 && page->isFirmwareCheckPending()
                           && messages(QZVMessageCodeFirmwareState).size() == asked;
             ++step) {
            advance(0.05);
            QTest::qWait(5);
        }
        // The server answers over real loopback, so the rest of the wait is in real time, up to 10
        // s.
        if (!QTest::qWaitFor([this] { return !page->isFirmwareCheckPending(); }, 10000))
            return false;
        // A further 0.6 s of virtual time lets the page act on the reply. Pending is checked again
        // afterwards, so a check that restarts in that time counts as not ended.
        advance(0.6);
        return !page->isFirmwareCheckPending();
    }
    bool serverAsked() const { return !messages(QZVMessageCodeFirmwareState).isEmpty(); }
};

TEST_F(MePageFirmwareTest, RefusedForEachLinkStateAndFamily)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString notice;
    };
    const QList<Case> cases{
        {"no band linked", [this] { startBluetooth(); }, text("not_connected")},
        {"band sought",
         [this] { seekUnreachableBand(); },
         text("connecting_device_notice")},
        {"Velto band", [this] { linkBandAndShowPage(QStringLiteral("Velto 1")); }, text("me_dfu_notSupport")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh world. Without this, the Bluetooth started or the band
        // sought in one case would carry over into the next.
        TearDown();
        SetUp();
        c.arrange();
        // The page is shown for every case, because only the Velto case's arrange step shows it
        // itself.
        showMePage();
        clearNotice();
        // Capture starts just before the tap. A "firmware answer" line would mean the band was
        // read despite the refusal.
        LogCapture log;
        tapFirmware();
        EXPECT_EQ(lastNotice(), c.notice);
        EXPECT_FALSE(hudShown());
        EXPECT_FALSE(page->isFirmwareCheckPending());
        EXPECT_FALSE(page->requestDeviceInfoTimeoutTimer()->didTimerStart());
        // Four seconds runs past the 3 s time-out, giving any request that slipped out time to
        // reach the server.
        advance(4);
        EXPECT_FALSE(serverAsked());
        EXPECT_FALSE(log.contains(QStringLiteral("firmware answer"))) << "the band was not asked";
    }
}

TEST_F(MePageFirmwareTest, TheServerIsAskedWithTheBandsFirmwareAndItsAnswerDecides)
{
    struct Case {
        const char *name;
        QVariantMap entry; // the catalogue's entry for "ORSK_BAND"; empty: none
        QString notice;
        bool opened;
    };
    const QString hex = QString::fromLatin1(imageUrl);
    // The band reports version 12. Any offered version other than 12 opens the screen, lower ones
    // included, and so does a missing one. The image address must end in ".bin" or ".hex" in any
    // letter case. A query after the suffix, another suffix, an empty address or no entry all end
    // as "latest".
    const QList<Case> cases{
        {"same version", offer(12, hex), text("FirmwareIsLatest"), false},
        {"same version as text", offer(QStringLiteral("12"), hex), text("FirmwareIsLatest"), false},
        {"higher version", offer(13, hex), QString(), true},
        {"higher version as text", offer(QStringLiteral("13"), hex), QString(), true},
        {"lower version", offer(11, hex), QString(), true},
        {"no version", offer(QVariant(), hex), QString(), true},
        {"lower-case bin", offer(13, QStringLiteral("http://127.0.0.1:9/f/image.bin")), QString(), true},
        {"mixed-case Hex", offer(13, QStringLiteral("http://127.0.0.1:9/f/image.Hex")), QString(), true},
        {"query after the suffix", offer(13, hex + QStringLiteral("?v=13")), text("FirmwareIsLatest"), false},
        {"another suffix", offer(13, QStringLiteral("http://127.0.0.1:9/f/image.zip")), text("FirmwareIsLatest"), false},
        {"no image address", offer(13, QString()), text("FirmwareIsLatest"), false},
        {"not in the catalogue", {}, text("FirmwareIsLatest"), false},
    };
    // The band is linked once for all cases. The catalogue is swapped before each tap, and
    // `popToMePage` at the end of each case brings the page back for the next one.
    linkBandAndShowPage();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QVariantMap> catalogue;
        if (!c.entry.isEmpty())
            catalogue.insert(QStringLiteral("ORSK_BAND"), c.entry);
        dataServer.setFirmwareCatalogue(catalogue);
        clearNotice();
        // This baseline lets the test require exactly one new server message per tap.
        const qsizetype asked = messages(QZVMessageCodeFirmwareState).size();
        tapFirmware();
        EXPECT_TRUE(hudShown());
        ASSERT_TRUE(waitForCheckEnd());
        EXPECT_FALSE(hudShown());
        EXPECT_EQ(lastNotice(), c.notice);
        const QList<DataServerPeer::Message> sent = messages(QZVMessageCodeFirmwareState);
        ASSERT_EQ(sent.size(), asked + 1);
        const QVariantMap body = sent.constLast().body;
        EXPECT_EQ(body.value(QStringLiteral("dev")).toString(), QStringLiteral("ORSK_BAND"));
        // The version must go out as a JSON number, not text, and must equal the band's 12.
        EXPECT_EQ(body.value(QStringLiteral("ver")).typeId() == QMetaType::QString, false) << "a JSON number";
        EXPECT_EQ(body.value(QStringLiteral("ver")).toLongLong(), 12);
        EXPECT_EQ(page->fwVersionValue(), 12);
        const QString url = c.entry.value(QStringLiteral("fileUrl")).toString();
        // An opened screen is named "orsk-dfu=" followed by the image address, a space and the
        // init address. When nothing is opened, the name is empty.
        EXPECT_EQ(topScreenName(), c.opened ? QStringLiteral("orsk-dfu=%1 %2").arg(url, QLatin1String(initUrl)) : QString());
        // The addresses are kept whenever the server offered another version.
        if (c.opened || c.name == QLatin1String("query after the suffix")) {
            // In the query case the image address is stored even though the suffix test then keeps
            // the screen closed.
            EXPECT_EQ(page->dfuFileUrlString(), url);
        }
        popToMePage();
    }
}

TEST_F(MePageFirmwareTest, AFailedOrUnreadableReplyIsAFailedCheck)
{
    linkBandAndShowPage();
    // The catalogue alone would open the screen. Each case's script overrides the reply to show
    // which replies count as failures.
    dataServer.setFirmwareCatalogue({{QStringLiteral("ORSK_BAND"), offer(13, QString::fromLatin1(imageUrl))}});
    struct Case {
        const char *name;
        std::function<void()> script;
        QString notice;
        bool opened;
    };
    const QList<Case> cases{
        {"error result without firmware",
         [this] { dataServer.setReplyBody(QZVMessageCodeFirmwareState, {{QStringLiteral("result"), 1}}); },
         text("fw_request_failed"), false},
        {"error result with firmware",
         [this] {
             dataServer.setReplyBody(QZVMessageCodeFirmwareState,
                                     {{QStringLiteral("result"), 2},
                                      {QStringLiteral("bluetooth"), offer(13, QString::fromLatin1(imageUrl))}});
         },
         text("fw_request_failed"), false},
        {"unreadable reply",
         [this] {
             dataServer.setScriptedReply(LoopbackHttpServer::Reply::answer(200, "application/octet-stream", "garbage"));
         },
         text("fw_request_failed"), false},
        {"result as text 0",
         [this] {
             dataServer.setReplyBody(QZVMessageCodeFirmwareState,
                                     {{QStringLiteral("result"), QStringLiteral("0")},
                                      {QStringLiteral("bluetooth"), offer(13, QString::fromLatin1(imageUrl))}});
         },
         QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both overrides are reset first. Otherwise the scripted garbage reply would still be in
        // force for "result as text 0" and make it fail.
        dataServer.setScriptedReply(std::nullopt);
        dataServer.clearReplyBody(QZVMessageCodeFirmwareState);
        c.script();
        clearNotice();
        tapFirmware();
        ASSERT_TRUE(waitForCheckEnd());
        EXPECT_FALSE(hudShown());
        EXPECT_EQ(lastNotice(), c.notice);
        // A screen counts as opened when the recorded top screen name is not empty.
        EXPECT_EQ(!topScreenName().isEmpty(), c.opened);
        popToMePage();
    }
}

TEST_F(MePageFirmwareTest, NoAnswerWithinThreeSecondsAndAnAnswerAfterIt)
{
    dataServer.setFirmwareCatalogue({{QStringLiteral("ORSK_BAND"), offer(13, QString::fromLatin1(imageUrl))}});
    SimulatedBand *band = linkBandAndShowPage();
    // The band says nothing: after 3 s the wait ends with a notice.
    band->setSilent(true);
    tapFirmware();
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(page->requestDeviceInfoTimeoutTimer()->didTimerStart());
    // Just under the 3 s limit the HUD is still up and no notice has appeared. The next 0.2 s
    // crosses the limit.
    advance(2.9);
    EXPECT_TRUE(hudShown());
    EXPECT_EQ(lastNotice(), QString());
    advance(0.2);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("fw_request_failed"));
    band->setSilent(false);

    // A slow band: its answer after the time-out still goes to the server.
    SimulatedRadio::instance().setLatency(4.0);
    clearNotice();
    tapFirmware();
    advance(3.1);
    EXPECT_EQ(lastNotice(), text("fw_request_failed"));
    EXPECT_FALSE(hudShown());
    // The HUD went away with the time-out. It reappears only when the late answer starts the
    // server check.
    ASSERT_TRUE(advanceUntil([this] { return hudShown(); }, 10, 0.1)) << "the server check shows the HUD again";
    ASSERT_TRUE(waitForCheckEnd());
    // One message in all: the silent band in the first phase never led to a server request.
    EXPECT_EQ(messages(QZVMessageCodeFirmwareState).size(), 1);
    EXPECT_EQ(topScreenName(), QStringLiteral("orsk-dfu=%1 %2").arg(QLatin1String(imageUrl), QLatin1String(initUrl)));
}

TEST_F(MePageFirmwareTest, OneCheckAtATimePushesOneUpdateScreen)
{
    dataServer.setFirmwareCatalogue({{QStringLiteral("ORSK_BAND"), offer(13, QString::fromLatin1(imageUrl))}});
    linkBandAndShowPage();
    // With the 4 s delay, the first tap times out and a second tap starts another read, so two
    // band answers arrive.
    SimulatedRadio::instance().setLatency(4.0);
    // A tap, the time-out, a second tap: two reads, two answers.
    tapFirmware();
    advance(3.1);
    EXPECT_EQ(lastNotice(), text("fw_request_failed"));
    tapFirmware();
    ASSERT_TRUE(waitForCheckEnd());
    // Extra virtual and real time gives any second answer the chance to reach the server or push a
    // second screen.
    advance(10);
    QTest::qWait(200);
    advance(1);
    EXPECT_EQ(messages(QZVMessageCodeFirmwareState).size(), 1);
    // Two controllers means the Me page plus a single update screen.
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(MePageFirmwareTest, NothingIsPushedOntoAStackTheUserHasLeft)
{
    dataServer.setFirmwareCatalogue({{QStringLiteral("ORSK_BAND"), offer(13, QString::fromLatin1(imageUrl))}});
    linkBandAndShowPage();
    SimulatedRadio::instance().setLatency(4.0);
    tapFirmware();
    // The time-out has fired before another controller covers the page. The late answer then
    // arrives while the page is out of sight.
    advance(3.1);
    auto *elsewhere = new BaseViewController;
    navigation->pushViewController(elsewhere, false);
    settle();
    // The page is no longer in sight but still hears the band's answer and asks the server.
    ASSERT_TRUE(waitForCheckEnd());
    EXPECT_EQ(messages(QZVMessageCodeFirmwareState).size(), 1);
    // The answer is still acted on and its address stored, but the stack keeps the pushed
    // controller on top and holds no update screen.
    EXPECT_EQ(page->dfuFileUrlString(), QString::fromLatin1(imageUrl));
    EXPECT_EQ(navigation->topViewController(), elsewhere);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(MePageFirmwareTest, AnEmptyFirmwareNameIsAFailedRead)
{
    auto *band = static_cast<SimulatedOrskBand *>(linkBandAndShowPage());
    // An empty revision ends the check at once with the failure notice. No time-out is started,
    // and even after 4 s the server is never asked.
    band->setFirmwareRevision(QString());
    tapFirmware();
    advance(1);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("fw_request_failed"));
    EXPECT_FALSE(page->requestDeviceInfoTimeoutTimer()->didTimerStart());
    advance(4);
    EXPECT_FALSE(serverAsked());
}

TEST_F(MePageFirmwareTest, BluetoothOffOrADroppedLinkEndsTheWait)
{
    struct Case {
        const char *name;
        std::function<void(SimulatedBand *)> breakLink;
        QString notice;
    };
    const QList<Case> cases{
        {"Bluetooth off",
         [](SimulatedBand *) { SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff); },
         text("bluetooth_can't_use")},
        {"link dropped", [](SimulatedBand *band) { band->dropLink(); }, text("device_connect_break")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, since turning Bluetooth off in the first case would otherwise
        // leave no link for the second.
        TearDown();
        SetUp();
        SimulatedBand *band = linkBandAndShowPage();
        // A silent band keeps the check waiting, so breaking the link is what ends it.
        band->setSilent(true);
        tapFirmware();
        ASSERT_TRUE(hudShown());
        c.breakLink(band);
        advance(0.5);
        EXPECT_FALSE(hudShown());
        EXPECT_FALSE(page->requestDeviceInfoTimeoutTimer()->didTimerStart());
        EXPECT_FALSE(page->isFirmwareCheckPending());
        EXPECT_TRUE(advanceUntil([&] { return lastNotice() == c.notice; }, 1, 0.1)) << lastNotice().toStdString();
        clearNotice();
        // Three more seconds pass the point where a still-running time-out would have posted the
        // failure notice.
        advance(3);
        EXPECT_NE(lastNotice(), text("fw_request_failed"));
    }
}

TEST_F(MePageFirmwareTest, WithoutNetworkTheCheckEndsWithTheNetworkNotice)
{
    linkBandAndShowPage();
    // With the network reported unreachable, the check ends after the band is read and before any
    // server request.
    qputenv("QZV_NETWORK_REACHABLE", "0");
    tapFirmware();
    advance(1);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("netword_disconnect_notice"));
    EXPECT_FALSE(page->isFirmwareCheckPending());
    EXPECT_FALSE(serverAsked());
}

} // namespace
