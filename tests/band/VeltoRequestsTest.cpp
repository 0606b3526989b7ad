/*
 * Links a simulated Velto band and checks the frames the control writes to it for each command. A
 * frame is a 29-byte header whose first byte is the command code, then a 4-byte value field and an
 * optional second field of text. Bytes 1 to 16 of the header hold a chip name that depends on the
 * model. Other tests cover link setup writing the clock and then user info, firmware packets
 * passed on unchanged, values refused for size or inner zero bytes, and cases where nothing is
 * written.
 */
#include "VeltoTestSupport.h"

#include "band/device/BLECommand.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

namespace {

// The whole battery frame as hex: the 29-byte header, then FF FF FF FF as value field 1. Other
// tests take its first 29 bytes as the header of every command.
const char *const batteryRequest =
    "03 4d 54 32 35 30 31 5f 31 31 43 5f 57 31 34 31 38 ff ff ff ff 31 30 30 30 ff ff ff ff ff ff ff ff";

} // namespace

class VeltoRequestsTest : public VeltoLinkTest
{
protected:
    // Sends one command and returns the frames the band received for it.
    QStringList framesFor(qint64 command, const QVariant &object = QVariant())
    {
        // Clearing first leaves only this command's writes; half a virtual second lets the write
        // reach the band.
        band->clearReceivedWrites();
        control->sendDeviceCommand(command, object);
        advance(0.5);
        return framesReceived();
    }
};

TEST_F(VeltoRequestsTest, BatteryRequestIsTheThirtyThreeByteFrame)
{
    linkBand(QStringLiteral("Velto 1"));
    EXPECT_EQ(framesFor(BLECommandReadBattery), QStringList{batteryRequest});
    ASSERT_EQ(band->receivedWrites().size(), 1);
    // The battery request goes out as a write without response.
    EXPECT_EQ(band->receivedWrites().first().type, BleWriteType::WithoutResponse);
}

TEST_F(VeltoRequestsTest, ChipNameFollowsTheModel)
{
    const struct {
        const char *name;
        const char *chip;
    } cases[] = {{"Zolt5", "MT2502_11C_W1418"}, {"Velto 1", "MT2501_11C_W1418"}, {"Orsk 3", "MT2501_11C_W1418"},
                 {"GLX-100", "MT2501_11C_W1418"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each model gets its own link, and bytes 1 to 16 of its first write carry that model's
        // chip name.
        linkBand(QString::fromLatin1(c.name));
        control->sendDeviceCommand(BLECommandReadBattery, QVariant());
        advance(0.5);
        ASSERT_EQ(band->receivedWrites().size(), 1);
        EXPECT_EQ(band->receivedWrites().first().value.mid(1, 16), QByteArray(c.chip));
        EXPECT_EQ(control->isDeviceZolt5(), QByteArray(c.name) == "Zolt5");
        EXPECT_EQ(control->isDeviceOrsk3(), QByteArray(c.name) == "Orsk 3");
        // Dropping the link and the band lets the next case link a fresh band with an empty write
        // list, so each case sees exactly one write.
        central->disconnectCurrentPeripheral();
        radio->removeBand(band);
        advance(0.5);
    }
}

TEST_F(VeltoRequestsTest, EachCommandWritesItsCodeAndValueFields)
{
    linkBand(QStringLiteral("Velto 1"));
    // The battery frame's first 29 bytes serve as every command's header, with only the first
    // byte, the code, replaced.
    const QByteArray header = QByteArray::fromHex(QByteArray(batteryRequest).replace(' ', "")).left(29);
    const QByteArray empty4 = QByteArray(4, char(0xFF));
    // Text values follow the FF-filled field 1 as field 2. A camera-open result of 1 sets the
    // first byte of field 1, while 255 leaves it FF, the same as no value.
    const struct {
        qint64 command;
        QVariant object;
        quint8 code;
        QByteArray values;
    } cases[] = {
        {BLECommandReadBattery, {}, 0x03, empty4},
        {BLECommandFetchSteps, {}, 0x70, empty4},
        {BLECommandReadFirmware, {}, 0x05, empty4},
        {BLECommandSedentaryRemind, QStringLiteral("0900|1800|2|1|"), 0x90, empty4 + "0900|1800|2|1|"},
        {BLECommandAlarmClock, QStringLiteral("0730|011|0|1111100|"), 0x95, empty4 + "0730|011|0|1111100|"},
        {BLECommandPhotoResult, 255, 0x51, empty4},
        {BLECommandCameraOpenResult, 1, 0x53, QByteArray::fromHex("01ffffff")},
        {BLECommandCameraOpenResult, 255, 0x53, empty4},
        {BLECommandCameraClosed, {}, 0x54, empty4},
        {BLECommandAntiLostStatusRequest, {}, 0x16, empty4},
        {BLECommandAntiLostAlarmEnd, {}, 0x15, empty4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        band->clearReceivedWrites();
        control->sendDeviceCommand(c.command, c.object);
        advance(0.5);
        ASSERT_EQ(band->receivedWrites().size(), 1);
        QByteArray expected = header;
        expected[0] = char(c.code);
        EXPECT_EQ(band->receivedWrites().first().value, expected + c.values);
    }
    // The band parsed the field 2 texts back, so the values arrive whole.
    EXPECT_EQ(band->sedentaryText(), QStringLiteral("0900|1800|2|1|"));
    EXPECT_EQ(band->alarmTexts(), QStringList{"0730|011|0|1111100|"});
}

TEST_F(VeltoRequestsTest, OrskCommandsWriteNothing)
{
    linkBand(QStringLiteral("Velto 1"));
    // None of these command numbers, nor -1, writes a frame, even with a value given.
    for (qint64 command : {2, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, -1}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(framesFor(command, 1), QStringList());
    }
}

TEST_F(VeltoRequestsTest, LinkSetupSendsClockThenUserInfo)
{
    // Virtual time starts at 14:00 and is then advanced to 14:30:05, the moment the clock text
    // must show.
    Scheduler::instance().useVirtualTime(localTime(2015, 11, 23, 14, 0));
    saveProfile(0, 175, 70, 1990, 10000);
    linkBand(QStringLiteral("Velto 1"));
    band->clearReceivedWrites();
    advance(localTime(2015, 11, 23, 14, 30, 5) - Clock::now());
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    EXPECT_FALSE(control->isInDfuMode());
    advance(0.5);
    // Exactly two writes, in order: code 0x02 with the clock, then 0x74 with the user info.
    ASSERT_EQ(band->receivedWrites().size(), 2);
    EXPECT_EQ(quint8(band->receivedWrites().at(0).value.at(0)), 0x02);
    EXPECT_EQ(quint8(band->receivedWrites().at(1).value.at(0)), 0x74);
    // The afternoon hour in 24-hour form.
    EXPECT_EQ(band->clockText(), QStringLiteral("20151123143005"));
    // The saved first field 0 is written as 1; the age is 2015 − 1990 = 25 at the virtual date.
    EXPECT_EQ(band->userInfoText(), QStringLiteral("1|175|70|25|10000||"));

    // A second link setup reads the profile again: first field 1 is written as 0, and the age is
    // 2015 − 2000 = 15.
    saveProfile(1, 160, 52, 2000, 8000);
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    advance(0.5);
    EXPECT_EQ(band->userInfoText(), QStringLiteral("0|160|52|15|8000||"));
}

TEST_F(VeltoRequestsTest, UserInfoWithoutASavedProfileUsesTheProfileDefaults)
{
    linkBand(QStringLiteral("Velto 1"));
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    advance(0.5);
    EXPECT_EQ(band->userInfoText(), QStringLiteral("1|170|65|21|10000||")); // born 1995, now 2016
}

TEST_F(VeltoRequestsTest, FirmwarePacketFollowsTheHeaderUnchanged)
{
    linkBand(QStringLiteral("Velto 1"));
    // A packet as the packetiser makes it: its own header (120 bytes, packet 1 of 1), then
    // the chunk, zero bytes included.
    QByteArray packet = QByteArray::fromHex("780001000100");
    // Every seventh byte is zero, so the frame must carry zero bytes that value texts may not.
    for (int i = 0; i < 120; ++i)
        packet.append(char(i % 7 == 0 ? 0 : i));
    ASSERT_EQ(packet.size(), 126);
    control->sendDeviceCommand(BLECommandDfuWritePacket, packet);
    advance(0.5);
    ASSERT_EQ(band->receivedWrites().size(), 1);
    const QByteArray frame = band->receivedWrites().first().value;
    // 29 header bytes plus the 126-byte packet.
    ASSERT_EQ(frame.size(), 155);
    QByteArray header = QByteArray::fromHex(QByteArray(batteryRequest).replace(' ', "")).left(29);
    header[0] = 0x06;
    EXPECT_EQ(frame.left(29), header);
    EXPECT_EQ(frame.mid(29), packet);
    EXPECT_TRUE(band->isFirmwareComplete());
    // The band strips the packet's 6-byte header and keeps the 120-byte chunk as its image.
    EXPECT_EQ(band->firmwareImage(), packet.mid(6));
}

TEST_F(VeltoRequestsTest, ValuesThatDoNotFitTheBandsBufferAreRefused)
{
    linkBand(QStringLiteral("Velto 1"));
    // A large MTU keeps the write size from being the bound, so only the 255-byte frame limit
    // decides.
    band->setMtu(512);
    // 29 header bytes, 4 bytes of value field 1, then value field 2: 222 bytes fill the
    // 255-byte frame exactly.
    LogCapture log;
    const QString fits(222, QLatin1Char('1'));
    EXPECT_EQ(framesFor(BLECommandAlarmClock, fits).size(), 1);
    EXPECT_EQ(band->receivedWrites().first().value.size(), 255);
    // One byte more, 256 in all, is refused.
    EXPECT_EQ(framesFor(BLECommandAlarmClock, fits + QLatin1Char('1')), QStringList());
    EXPECT_EQ(framesFor(BLECommandSedentaryRemind, QString(1000, QLatin1Char('9'))), QStringList());
    // Two refusals so far; the multi-byte cases below come after this count.
    EXPECT_EQ(log.count(QStringLiteral("refused")), 2);
    // Multi-byte characters count as their UTF-8 bytes.
    EXPECT_EQ(framesFor(BLECommandAlarmClock, QString(111, QChar(0x00E9))).size(), 1);
    EXPECT_EQ(framesFor(BLECommandAlarmClock, QString(112, QChar(0x00E9))), QStringList());
}

TEST_F(VeltoRequestsTest, ZeroBytesInsideValuesAreRefusedNotCut)
{
    linkBand(QStringLiteral("Velto 1"));
    LogCapture log;
    // The text would end at its zero byte on the band, and a camera result 0 (or 256) would
    // read as the success value FF FF FF FF.
    EXPECT_EQ(framesFor(BLECommandAlarmClock, QStringLiteral("0730|0") + QChar(0) + QStringLiteral("11|")), QStringList());
    EXPECT_EQ(framesFor(BLECommandCameraOpenResult, 0), QStringList());
    EXPECT_EQ(framesFor(BLECommandPhotoResult, 256), QStringList());
    EXPECT_EQ(framesFor(BLECommandPhotoResult, QVariant()), QStringList());
    // Four refusals: the text with a zero character, camera result 0, photo result 256 and a photo
    // result with no value.
    EXPECT_EQ(log.count(QStringLiteral("zero byte")), 4);
    // None of the refused camera or photo results reached the band.
    EXPECT_TRUE(band->cameraResults().isEmpty());
}

TEST_F(VeltoRequestsTest, WithoutABandOrPeripheralNothingIsWritten)
{
    linkBand(QStringLiteral("Velto 1"));
    band->clearReceivedWrites();
    // Both a null record and an empty one must stop every command from 0 to 30, the DFU packet
    // included, and the sleep info request.
    for (const QZVBLEDeviceInfoPtr &record : {QZVBLEDeviceInfoPtr(), std::make_shared<QZVBLEDeviceInfo>()}) {
        control->setDeviceInfo(record);
        for (qint64 command = 0; command <= 30; ++command)
            control->sendDeviceCommand(command, command == BLECommandDfuWritePacket ? QVariant(QByteArray("abc")) : QVariant(1));
        control->requireDeviceSleepInfo();
    }
    // One wait after all the sends gives any queued write time to arrive before the check.
    advance(0.5);
    EXPECT_TRUE(band->receivedWrites().isEmpty());
}

TEST_F(VeltoRequestsTest, FixedAnswersOfTheFamily)
{
    // These answers need no linked band.
    EXPECT_EQ(control->controlType(), 1);
    EXPECT_TRUE(control->isNeedPeripheralManager());
    EXPECT_FALSE(control->isInDfuMode());
    EXPECT_FALSE(control->isOrskDfuVersionExist());
    EXPECT_FALSE(control->inquireDeviceStatusWithCommand(BLECommandReadBattery).isValid());
}
