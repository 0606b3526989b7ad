/*
 * Drives firmware updates against the simulated band's loader. linkLoader links the application
 * and sends the open-mode command. It waits for the band to return as DfuTarg under the same
 * identifier, then relinks and runs the link setup; the optional configure callback sets up the
 * loader beforehand. update plays the firmware-update screen: it hooks reports.onDfuValue so that
 * each loader answer triggers the next commands, sends the opening commands, and lets 5 s of
 * virtual time run the exchange. Tests compare the answers heard, the band's exchange log and the
 * state the loader recorded.
 */
#include "OrskLinkTest.h"

#include "band/device/BLECommand.h"
#include "band/orsk/OrskGattMap.h"
#include "support/LogCapture.h"

namespace {

// Deterministic filler: byte i is (i × 31 + seed) mod 256, so different seeds give different
// contents of the same length.
QByteArray sample(int length, int seed)
{
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char((i * 31 + seed) & 0xFF));
    return bytes;
}

} // namespace

class QZVDeviceControlOrskDfuTest : public OrskLinkTest
{
protected:
    // Links the application, tells it to restart into its loader, links the loader and
    // runs the link setup; the loader is configured by `configure` before the restart.
    void linkLoader(const std::function<void(SimulatedOrskDfuLoader &)> &configure = {})
    {
        addBand();
        // Loader options are set before linking, because the loader is only entered after the
        // restart below.
        if (configure)
            configure(band->loader());
        ASSERT_TRUE(link());
        const QString identifier = band->identifier();
        control->sendDeviceCommand(BLECommandDfuOpenMode, QVariant());
        // Gives the band 1.5 s of virtual time to restart into its loader and advertise again.
        advance(1.5);
        ASSERT_TRUE(band->isInLoader());
        ASSERT_EQ(band->name(), QStringLiteral("DfuTarg"));
        // Because the identifier is the same, link() finds the loader through discovered, which
        // now holds the newest peripheral.
        ASSERT_EQ(band->identifier(), identifier);
        ASSERT_TRUE(link());
        control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
        advance(0.1);
    }

    void send(qint64 command, const QVariant &object = QVariant())
    {
        control->sendDeviceCommand(command, object);
    }

    // The firmware-update screen's part of the exchange, as the bootloader's answers come:
    // init packet when the loader takes one, image in bursts of 10 packets, validate,
    // activate. Returns the answers it heard.
    QStringList update(const QByteArray &image, const QByteArray &initPacket)
    {
        int nextPacket = 0;
        // Rounds up: 1010 bytes give 51 packets, the last one 10 bytes long.
        const int packets = int((image.size() + 19) / 20);
        const auto writeBurst = [&] {
            // Sends at most 10 packets, starting at nextPacket, so each call resumes where the
            // previous burst stopped.
            for (int burst = 0; burst < 10 && nextPacket < packets; ++burst, ++nextPacket)
                send(BLECommandDfuWritePacket, image.mid(nextPacket * 20, 20));
        };
        reports.onDfuValue = [&](const QByteArray &answer) {
            const QByteArray code = answer.left(3).toHex();
            // Only the first three bytes of an answer select the step; the first start
            // confirmation leads to the init packet only when the loader has the version
            // characteristic.
            if (code == "100101" && control->isOrskDfuVersionExist()) {
                send(BLECommandDfuInitPacketStart);
                for (int offset = 0; offset < initPacket.size(); offset += 20)
                    send(BLECommandDfuWritePacket, initPacket.mid(offset, 20));
                send(BLECommandDfuInitPacketEnd);
            } else if (code == "100101" || code == "100201") {
                send(BLECommandDfuPacketReceiptRequest);
                send(BLECommandDfuReceiveImage);
                writeBurst();
            } else if (answer.startsWith(char(0x11))) {
                writeBurst();
            } else if (code == "100301") {
                send(BLECommandDfuValidate);
            } else if (code == "100401") {
                send(BLECommandDfuActivateAndReset);
            }
        };
        send(BLECommandDfuEnableControlPointNotify);
        send(BLECommandDfuStart);
        // The opening sequence is notifications on, start and image size; the version is read only
        // when the loader offers it.
        send(BLECommandDfuImageSize, qint64(image.size()));
        if (control->isOrskDfuVersionExist())
            send(BLECommandDfuReadVersion);
        advance(5);
        // The handler captures this method's locals by reference, so it must be cleared before
        // they go out of scope.
        reports.onDfuValue = nullptr;
        return reports.take();
    }
};

TEST_F(QZVDeviceControlOrskDfuTest, RestartIntoTheLoaderIsOneByteOnTheCommandPoint)
{
    addBand();
    ASSERT_TRUE(link());
    send(BLECommandDfuOpenMode);
    advance(0.02);
    // Within 20 ms only this one write appears, before the band restarts.
    EXPECT_EQ(band->exchange(), QStringList{"write 2A5F 01"});
}

TEST_F(QZVDeviceControlOrskDfuTest, TheLoaderIsKnownByItsPacketAndVersionCharacteristics)
{
    struct Case {
        bool controlPoint;
        bool version;
        bool inDfuMode;
        bool versionExists;
    };
    // As the table shows, the version characteristic alone decides loader mode, and the version
    // counts as present only when the control point exists too.
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, false, false}, // not a loader: the application's setup runs
    };
    for (const Case &c : cases) {
        LogCapture log;
        linkLoader([&c](SimulatedOrskDfuLoader &loader) {
            loader.offersControlPoint = c.controlPoint;
            loader.offersVersion = c.version;
        });
        EXPECT_EQ(control->isInDfuMode(), c.inDfuMode);
        EXPECT_EQ(control->isOrskDfuVersionExist(), c.versionExists);
        EXPECT_EQ(bool(control->dfuServer()), c.inDfuMode);
        EXPECT_EQ(bool(control->dfuControlPointCharacteristic()), c.versionExists);
        // The application's setup, logged as synchronizeDeviceTime, runs only when the band is not
        // taken for a loader.
        EXPECT_EQ(log.contains(QStringLiteral("synchronizeDeviceTime")), !c.inDfuMode);
        // Each case gets its own band; removing it ends the link before the next case starts.
        radio->removeBand(band);
        advance(0.1);
    }
}

TEST_F(QZVDeviceControlOrskDfuTest, ImageSizeBlocksAreLittleEndian)
{
    linkLoader();
    send(BLECommandDfuImageSize, 70000);
    send(BLECommandDfuImageSizeOld, 70000);
    send(BLECommandDfuImageSizeOld, Q_INT64_C(0x100011170)); // the low 32 bits count
    advance(0.1);
    // 70000 is 0x00011170, sent least significant byte first as 70 11 01 00; the new form puts 8
    // zero bytes in front, while the old form sends the 4 bytes alone.
    EXPECT_EQ(band->exchange(),
              (QStringList{"write 00001532-1212-EFDE-1523-785FEABCD123 000000000000000070110100",
                           "write 00001532-1212-EFDE-1523-785FEABCD123 70110100",
                           "write 00001532-1212-EFDE-1523-785FEABCD123 70110100"}));
}

TEST_F(QZVDeviceControlOrskDfuTest, ControlPointRequests)
{
    linkLoader();
    const qint64 commands[] = {BLECommandDfuPacketReceiptRequest, BLECommandDfuStart, BLECommandDfuStartOld,
                               BLECommandDfuReceiveImage, BLECommandDfuValidate, BLECommandDfuInitPacketStart,
                               BLECommandDfuInitPacketEnd, BLECommandDfuResetSystem};
    for (qint64 command : commands)
        send(command);
    advance(0.1);
    // One request per command, in the order the commands were sent.
    EXPECT_EQ(band->loader().controlPointRequests(),
              (QList<QByteArray>{QByteArray::fromHex("080a00"), QByteArray::fromHex("0104"), QByteArray::fromHex("01"),
                                 QByteArray::fromHex("03"), QByteArray::fromHex("04"), QByteArray::fromHex("0200"),
                                 QByteArray::fromHex("0201"), QByteArray::fromHex("06")}));
    // Reset System restarts the band into its application.
    advance(1.5);
    // No image was received or validated, so nothing is installed after the restart.
    EXPECT_FALSE(band->isInLoader());
    EXPECT_EQ(band->name(), QStringLiteral("Orsk 2"));
    EXPECT_TRUE(band->installedImage().isEmpty());
}

TEST_F(QZVDeviceControlOrskDfuTest, AFullUpdateWithInitPacketAndReceipts)
{
    linkLoader();
    const QByteArray image = sample(1010, 7); // 51 packets, the last of 10 bytes
    // 41 bytes ending in the image's CRC-16, which the loader checks at validation.
    const quint16 crc = SimulatedOrskDfuLoader::crc16(image);
    // The CRC goes low byte first, making 39 + 2 = 41 bytes, sent as packets of 20, 20 and 1.
    const QByteArray initPacket = sample(39, 3) + char(crc & 0xFF) + char(crc >> 8);
    const QStringList answers = update(image, initPacket);
    // Five receipts follow the five full bursts of 200 bytes each; read low byte first, their last
    // four bytes are 200, 400, 600, 800 and 1000. The next burst, a single 10-byte packet,
    // completes the image.
    EXPECT_EQ(answers, (QStringList{"dfuVersion 0800", "dfu 100101", "dfu 100201", "dfu 11c8000000", "dfu 1190010000",
                                    "dfu 1158020000", "dfu 1120030000", "dfu 11e8030000", "dfu 100301", "dfu 100401"}));
    EXPECT_EQ(band->loader().initPacket(), initPacket);
    EXPECT_EQ(band->loader().imageSize(), 1010u);
    // Activation restarts the band into its application with the new image.
    advance(1.5);
    EXPECT_FALSE(band->isInLoader());
    EXPECT_EQ(band->installedImage(), image);
}

TEST_F(QZVDeviceControlOrskDfuTest, ALoaderWithoutControlPointGetsOnlyPacketWrites)
{
    // The control-point requests find no characteristic; the packet writes still go out.
    linkLoader([](SimulatedOrskDfuLoader &loader) { loader.offersControlPoint = false; });
    ASSERT_TRUE(control->isInDfuMode());
    // Without a control point no answers arrive, so the handler never runs and no image packets
    // are sent.
    EXPECT_TRUE(update(sample(100, 1), sample(20, 2)).isEmpty());
    // 100 is 0x64, which gives 64000000 after the 8 zero bytes.
    EXPECT_EQ(band->exchange(), QStringList{"write 00001532-1212-EFDE-1523-785FEABCD123 000000000000000064000000"});
    EXPECT_TRUE(band->loader().controlPointRequests().isEmpty());
}

TEST_F(QZVDeviceControlOrskDfuTest, AnOldLoaderRefusesTheNewStartAndTakesTheOldOne)
{
    linkLoader([](SimulatedOrskDfuLoader &loader) { loader.oldForm = true; });
    send(BLECommandDfuEnableControlPointNotify);
    send(BLECommandDfuStart);
    send(BLECommandDfuImageSize, 300);
    advance(0.2);
    // The old loader answers the new start with a different last byte, which update's handler has
    // no branch for.
    EXPECT_EQ(reports.take(), QStringList{"dfu 100103"});
    send(BLECommandDfuEnableControlPointNotify);
    send(BLECommandDfuStartOld);
    send(BLECommandDfuImageSizeOld, 300);
    advance(0.2);
    EXPECT_EQ(reports.take(), QStringList{"dfu 100101"});
    EXPECT_EQ(band->loader().imageSize(), 300u);
}

TEST_F(QZVDeviceControlOrskDfuTest, ResetAppToDfuModeListensBeforeItStarts)
{
    linkLoader();
    // A start without notifications on: the answer is not heard.
    send(BLECommandDfuStart);
    send(BLECommandDfuImageSize, 300);
    advance(0.2);
    // With notifications off, nothing is reported.
    EXPECT_TRUE(reports.take().isEmpty());
    send(BLECommandDfuResetAppToDfuMode);
    send(BLECommandDfuImageSize, 300);
    advance(0.2);
    // The reset-to-loader command makes this start's answer heard without a separate notification
    // command.
    EXPECT_EQ(reports.take(), QStringList{"dfu 100101"});
}

TEST_F(QZVDeviceControlOrskDfuTest, TheLoadersErrorAnswersReachTheScreenUnchanged)
{
    linkLoader([](SimulatedOrskDfuLoader &loader) { loader.setErrorAnswer(4, SimulatedOrskDfuLoader::CrcError); });
    const QStringList answers = update(sample(200, 5), sample(14, 9));
    // The error answer reaches the screen exactly as the loader sent it; the handler has no branch
    // for it, so activation never follows.
    EXPECT_EQ(answers.last(), QStringLiteral("dfu 100405"));
    advance(1.5);
    // Without activation, the band stays in its loader and installs nothing.
    EXPECT_TRUE(band->isInLoader());
    EXPECT_TRUE(band->installedImage().isEmpty());
}
