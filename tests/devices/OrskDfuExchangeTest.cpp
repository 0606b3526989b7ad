/*
 * Tests of the Orsk firmware update screen against a simulated band and its loader. Most tests use
 * readyOnLoader to start with the band already in its loader and the screen ready. They then tap
 * the round button, advance simulated time, and compare the loader's control point requests, the
 * screen's DFU state and texts, the notices and the band's installed image. Case tables vary the
 * loader's settings and answers, link events and notifications injected into the screen; each case
 * ends with TearDown and SetUp so the next one starts fresh.
 */
#include "OrskDfuScreenWorld.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/LogCapture.h"

#include <functional>

namespace {

// The control point requests, in lowercase hex, of an update that completes. The failure cases
// below expect the list to stop at the failing step and then "06".
const QStringList fullExchange = {"0104", "0200", "0201", "080a00", "03", "04", "05"};

} // namespace

class OrskDfuExchangeTest : public OrskDfuScreenWorld
{
protected:
    // The band already linked in its loader (as an interrupted update leaves it), and the
    // screen downloaded and ready.
    void readyOnLoader(const std::function<void(SimulatedOrskDfuLoader &)> &configure = {},
                       const QString &initPath = QString::fromLatin1(FirmwareFilePeer::sampleInitPacketPath))
    {
        addOrskBand();
        // configure runs before the screen opens and the loader is linked, so settings such as the
        // version value or a missing control point apply from the first request.
        if (configure)
            configure(orskBand->loader());
        // The init packet is read from files->url(initPath), so a test can supply its own file
        // placed with files->setFile.
        openScreen(sampleUrl(FirmwareFilePeer::sampleHexPath), files->url(initPath));
        // An ASSERT in a void helper returns only from the helper, so a failure here does not stop
        // the calling test's next lines.
        ASSERT_TRUE(linkLoaderUnderScreen());
        ASSERT_TRUE(makeReady(screen));
    }

    // The upgrade texts shown while the exchange runs to the state.
    QStringList runUntil(qint64 state, double limit = 60)
    {
        // The label is polled every 0.02 s, and a text is added only when it differs from the last
        // one kept: A, A, B gives [A, B]. The list is returned even if the state is never reached,
        // so callers check the state themselves.
        QStringList texts;
        advanceUntil(
            [&] {
                const QString shown = screen->infoLabel()->text();
                if (texts.isEmpty() || texts.constLast() != shown)
                    texts.append(shown);
                return screen->dfuState() == state;
            },
            limit, 0.02);
        return texts;
    }

    // The loader's requests from the update on its control point.
    QStringList requests() const { return controlPointRequests(); }
};

TEST_F(OrskDfuExchangeTest, ABandIsUpdatedFromItsApplicationToItsNewFirmware)
{
    addOrskBand();
    // The revision the band reports once updated, checked after activation.
    orskBand->setRevisionAfterUpdate(QStringLiteral("ORSK_BAND_13"));
    ASSERT_TRUE(linkCurrentBand());
    openScreen(sampleUrl(FirmwareFilePeer::sampleHexPath), sampleUrl(FirmwareFilePeer::sampleInitPacketPath));
    ASSERT_TRUE(makeReady(screen));
    // Cleared so the next check sees only what the tap writes.
    orskBand->clearExchange();

    // The band is told to restart into its loader; the link drops.
    tapView(screen->roundButton());
    EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradePreparing);
    advance(0.1);
    EXPECT_EQ(orskBand->exchange(), QStringList{"write 2A5F 01"});
    ASSERT_TRUE(advanceUntilState(screen, BLEDfuStateUpgradePrepareComplete, 10));
    // The band now advertises as DfuTarg, in its loader, while the screen reaches
    // prepare-complete.
    EXPECT_EQ(orskBand->name(), QStringLiteral("DfuTarg"));
    EXPECT_EQ(alertMessage(), text("me_dfu_restartBluetoothAndForgetDevice"));
    EXPECT_EQ(screen->infoLabel()->text(), text("me_dfu_upgradePrepareComplete"));
    dismissAlerts();

    // The next tap links the loader by the band's identifier and updates it.
    tapView(screen->roundButton());
    EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgrading);
    const QStringList texts = runUntil(BLEDfuStateUpgradeComplete);
    ASSERT_EQ(screen->dfuState(), BLEDfuStateUpgradeComplete);
    const QString upgrading = text("me_dfu_upgrading");
    // On failure, the joined texts show the whole sequence the label went through.
    EXPECT_TRUE(texts.contains(QStringLiteral("%1...9%").arg(upgrading))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("%1...100%").arg(upgrading)));
    EXPECT_EQ(texts.constLast(), text("me_dfu_upgradeComplete"));
    advance(0.2);
    EXPECT_EQ(requests(), fullExchange);
    EXPECT_EQ(orskBand->loader().initPacket(), FirmwareFilePeer::initPacketFor(FirmwareFilePeer::sampleImage()));
    EXPECT_EQ(orskBand->loader().packetReceiptInterval(), 10);
    // With a receipt every 10 packets, 103 packets give receipts after packets 10, 20, … 100, that
    // is 10, and the last 3 need none.
    EXPECT_EQ(orskBand->loader().receiptsSent(), 10); // 103 packets

    // Activated: the band restarts into its application with the new firmware.
    advance(3);
    settle();
    EXPECT_FALSE(orskBand->isInLoader());
    EXPECT_EQ(orskBand->installedImage(), FirmwareFilePeer::sampleImage()) << "byte for byte the known binary";
    EXPECT_EQ(orskBand->name(), QStringLiteral("K-Loop"));
    EXPECT_EQ(orskBand->firmwareRevision(), QStringLiteral("ORSK_BAND_13"));
    EXPECT_EQ(alertMessage(), text("me_dfu_restartBluetoothAndRestartDevice"));
    dismissAlerts();
    tapView(screen->roundButton());
    advance(1);
    settle();
    EXPECT_EQ(topScreen(), root);
    ASSERT_TRUE(linkCurrentBand());
    EXPECT_FALSE(QZVBLEDeviceManager::sharedManager()->isInDfuMode());
}

TEST_F(OrskDfuExchangeTest, LoaderAnswersDecideTheOutcomeAndARetryCompletes)
{
    using Configure = std::function<void(SimulatedOrskDfuLoader &)>;
    struct Case {
        const char *name;
        Configure configure;
        qint64 outcome;
        QStringList requests;
        bool retryCompletes;
    };
    // Builds a configure step that makes the loader answer the given request with the given
    // status.
    const auto answer = [](quint8 request, SimulatedOrskDfuLoader::Status status) -> Configure {
        return [=](SimulatedOrskDfuLoader &loader) { loader.setErrorAnswer(request, status); };
    };
    const Case cases[] = {
        {"a current loader", {}, BLEDfuStateUpgradeComplete, fullExchange, false},
        {"an old loader gets the old start",
         [](SimulatedOrskDfuLoader &loader) { loader.oldForm = true; }, BLEDfuStateUpgradeComplete,
         {"0104", "01", "0200", "0201", "080a00", "03", "04", "05"}, false},
        {"start answered as not supported twice", answer(1, SimulatedOrskDfuLoader::NotSupported),
         BLEDfuStateUpgradeFailed, {"0104", "01", "06"}, true},
        {"start failed", answer(1, SimulatedOrskDfuLoader::OperationFailed), BLEDfuStateUpgradeFailed,
         {"0104", "06"}, true},
        {"init packet failed", answer(2, SimulatedOrskDfuLoader::OperationFailed), BLEDfuStateUpgradeFailed,
         {"0104", "0200", "0201", "06"}, true},
        {"image failed", answer(3, SimulatedOrskDfuLoader::OperationFailed), BLEDfuStateUpgradeFailed,
         {"0104", "0200", "0201", "080a00", "03", "06"}, true},
        {"validation failed", answer(4, SimulatedOrskDfuLoader::CrcError), BLEDfuStateUpgradeFailed,
         {"0104", "0200", "0201", "080a00", "03", "04", "06"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readyOnLoader(c.configure);
        tapView(screen->roundButton());
        runUntil(c.outcome);
        EXPECT_EQ(screen->dfuState(), c.outcome);
        advance(0.2);
        EXPECT_EQ(requests(), c.requests);
        // After a failure, 3 s let the reset restart the band into its application with nothing
        // installed.
        if (c.outcome == BLEDfuStateUpgradeFailed) {
            EXPECT_EQ(screen->infoLabel()->text(), text("me_dfu_upgradeFailed"));
            advance(3);
            EXPECT_FALSE(orskBand->isInLoader()) << "the reset restarts the band";
            EXPECT_TRUE(orskBand->installedImage().isEmpty());
        }
        if (c.retryCompletes) {
            // The button starts again: link, restart into the loader, link the loader, update.
            orskBand->loader().clearErrorAnswers();
            tapView(screen->roundButton());
            ASSERT_TRUE(advanceUntilState(screen, BLEDfuStateUpgradePrepareComplete, 40));
            dismissAlerts();
            tapView(screen->roundButton());
            runUntil(BLEDfuStateUpgradeComplete);
            EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradeComplete);
            advance(3);
            EXPECT_EQ(orskBand->installedImage(), FirmwareFilePeer::sampleImage());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(OrskDfuExchangeTest, ADamagedImageFailsAtValidation)
{
    // The init packet's CRC belongs to another image.
    QByteArray other = FirmwareFilePeer::sampleImage();
    // Flipping the lowest bit of byte 100 gives another CRC. The loader still receives the sample
    // image but an init packet made for this altered copy, so validation reports a CRC error.
    other[100] = char(other.at(100) ^ 0x01);
    files->setFile(QStringLiteral("/other.dat"), FirmwareFilePeer::initPacketFor(other));
    readyOnLoader({}, QStringLiteral("/other.dat"));
    // Created just before the tap so it captures the messages logged during the exchange.
    LogCapture log;
    tapView(screen->roundButton());
    runUntil(BLEDfuStateUpgradeFailed);
    EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradeFailed);
    EXPECT_TRUE(log.contains(QStringLiteral("FirmwareValidateFailed:OrskDfuOperationStatusOperationCrcErrorResponse")));
    advance(3);
    EXPECT_TRUE(orskBand->installedImage().isEmpty());
}

TEST_F(OrskDfuExchangeTest, LinkEventsDuringTheUpdate)
{
    struct Case {
        const char *name;
        std::function<void()> event;
        const char *notice;
    };
    const Case cases[] = {
        {"the link is lost", [this] { orskBand->setInRange(false); }, "device_connect_break"},
        {"Bluetooth is switched off",
         [] { SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff); },
         "bluetooth_can't_use"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readyOnLoader();
        tapView(screen->roundButton());
        // The event comes mid-transfer, after at least 30 packets, polled every 0.02 s for up to
        // 30 s.
        ASSERT_TRUE(advanceUntil([this] { return screen->fileOperation().writingPacketNumber() >= 30; }, 30, 0.02));
        // Cleared so lastNotice shows only what the event caused.
        clearNotice();
        c.event();
        advance(0.5);
        EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradeFailed);
        EXPECT_EQ(lastNotice(), text(c.notice));
        TearDown();
        SetUp();
    }
}

TEST_F(OrskDfuExchangeTest, AFailedLinkToTheLoaderIsAFailure)
{
    addOrskBand();
    ASSERT_TRUE(linkCurrentBand());
    openScreen(sampleUrl(FirmwareFilePeer::sampleHexPath), sampleUrl(FirmwareFilePeer::sampleInitPacketPath));
    ASSERT_TRUE(makeReady(screen));
    // The first tap only prepares; the band is taken out of range before the second tap, so the
    // loader link itself fails.
    tapView(screen->roundButton());
    ASSERT_TRUE(advanceUntilState(screen, BLEDfuStateUpgradePrepareComplete, 10));
    dismissAlerts();
    orskBand->setInRange(false);
    clearNotice();
    tapView(screen->roundButton());
    ASSERT_TRUE(advanceUntilState(screen, BLEDfuStateUpgradeFailed, 40));
    EXPECT_EQ(lastNotice(), text("me_dfu_deviceConnectFailed"));
}

TEST_F(OrskDfuExchangeTest, TheLoaderVersionDecidesWhatFollows)
{
    struct Case {
        QByteArray version;
        QStringList requests;
        qint64 outcome;
    };
    const Case cases[] = {
        // 0: the loader is reset, the band restarts and the link drops.
        {QByteArray::fromHex("0000"), {"0104", "06"}, BLEDfuStateUpgradeFailed},
        // 1: an application offering the DFU service is sent on to its loader.
        {QByteArray::fromHex("0100"), {"0104", "0104"}, -1},
        // 8: a loader; the exchange goes on.
        {QByteArray::fromHex("0800"), fullExchange, BLEDfuStateUpgradeComplete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version.toHex().constData());
        // c is captured by reference, which holds because readyOnLoader runs the lambda during
        // this loop pass.
        readyOnLoader([&c](SimulatedOrskDfuLoader &loader) { loader.versionValue = c.version; });
        tapView(screen->roundButton());
        // An outcome of -1 (version 1) has no final state to wait for, so only the leading
        // requests are checked.
        if (c.outcome >= 0)
            runUntil(c.outcome);
        advance(0.5);
        // Only the leading requests are compared, so whatever follows them does not matter.
        EXPECT_EQ(requests().mid(0, c.requests.size()), c.requests);
        if (c.outcome >= 0) {
            EXPECT_EQ(screen->dfuState(), c.outcome);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(OrskDfuExchangeTest, ALoaderWithoutControlPointFailsAtOnce)
{
    // Without a control point the update fails within 0.2 s, and nothing is written to the packet
    // characteristic.
    readyOnLoader([](SimulatedOrskDfuLoader &loader) { loader.offersControlPoint = false; });
    LogCapture log;
    tapView(screen->roundButton());
    advance(0.2);
    EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradeFailed);
    EXPECT_TRUE(log.contains(QStringLiteral("offers no control point")));
    EXPECT_TRUE(packetWrites().isEmpty());
}

TEST_F(OrskDfuExchangeTest, ASilentLoaderOrAWrongReceiptEndsTheExchange)
{
    struct Case {
        const char *name;
        std::function<void()> disturb;
        double stillUpgradingFor; // seconds
    };
    const Case cases[] = {
        {"silent loader", [this] { orskBand->loader().setNotifier({}); },
         QZVOrskDfuViewController::loaderAnswerTimeout - 0.5},
        {"receipt of a wrong count",
         [this] { screen->deviceManagerReceivedValueForDfu(QByteArray::fromHex("1108000000")); }, 0},
        {"receipt of a wrong length",
         [this] { screen->deviceManagerReceivedValueForDfu(QByteArray::fromHex("11c800")); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readyOnLoader();
        tapView(screen->roundButton());
        // The disturbance comes after at least 10 packets, with polling every 0.01 s.
        ASSERT_TRUE(advanceUntil([this] { return screen->fileOperation().writingPacketNumber() >= 10; }, 30, 0.01));
        c.disturb();
        if (c.stillUpgradingFor > 0) {
            advance(c.stillUpgradingFor);
            EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgrading);
        }
        advance(1.0);
        EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgradeFailed);
        // Each way of ending the exchange sends "06" to the loader.
        EXPECT_TRUE(requests().contains(QStringLiteral("06")));
        TearDown();
        SetUp();
    }
}

TEST_F(OrskDfuExchangeTest, ShortNotificationsAreIgnored)
{
    // With the notifier cleared, the loader's own answers do not drive the screen, and only the
    // values injected below arrive.
    readyOnLoader([](SimulatedOrskDfuLoader &loader) { loader.setNotifier({}); });
    tapView(screen->roundButton());
    advance(0.2);
    LogCapture log;
    // A 2-byte notification and an empty version are both logged and dropped, and the state stays
    // Upgrading.
    screen->deviceManagerReceivedValueForDfu(QByteArray::fromHex("1001"));
    screen->deviceManagerReceivedValueForDfuVersion(QByteArray());
    EXPECT_EQ(screen->dfuState(), BLEDfuStateUpgrading);
    EXPECT_TRUE(log.contains(QStringLiteral("notification of 2 bytes ignored")));
    EXPECT_TRUE(log.contains(QStringLiteral("empty loader version ignored")));
}

TEST_F(OrskDfuExchangeTest, LeavingMidUpdateEndsTheExchange)
{
    readyOnLoader();
    tapView(screen->roundButton());
    ASSERT_TRUE(advanceUntil([this] { return screen->fileOperation().writingPacketNumber() >= 20; }, 30, 0.01));
    // Leaving after at least 20 packets must end the exchange with "06". The 20 s wait that
    // follows shows nothing gets installed later.
    tapView(screen->exitButton());
    advance(1);
    settle();
    EXPECT_EQ(topScreen(), root);
    EXPECT_TRUE(requests().contains(QStringLiteral("06")));
    advance(20);
    EXPECT_TRUE(orskBand->installedImage().isEmpty());
}
