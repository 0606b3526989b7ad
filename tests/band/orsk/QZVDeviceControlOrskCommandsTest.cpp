/*
 * Checks what the Orsk control writes to and reads from a linked simulated band for each device
 * command, and how it reports the values the band sends. Each test links through the OrskLinkTest
 * fixture, issues commands and advances virtual time. It then compares the band's exchange log,
 * one line per read, write or notification switch, with the lines OrskReports gathered. Some cases
 * call receive directly, which needs no link. Commands outside the Orsk set, and firmware-update
 * commands sent outside the loader, are expected to leave both logs empty.
 */
#include "OrskLinkTest.h"

#include "band/device/BLECommand.h"
#include "band/orsk/OrskGattMap.h"
#include "platform/Clock.h"
#include "support/LogCapture.h"

namespace {

// Formats a clock write as the band logs it: the seconds cut to 32 bits as eight lowercase hex
// digits, so 1462852801 gives write 2A61 57315cc1.
QString clockWrite(qint64 seconds)
{
    const auto t = quint32(qint32(seconds));
    return QStringLiteral("write 2A61 %1").arg(t, 8, 16, QLatin1Char('0'));
}

// The exchange lines that the link setup produces after its clock write.
const QString readBattery = QStringLiteral("read 2A19");
const QString batteryOn = QStringLiteral("notify 2A19 on");
const QString findPhoneOn = QStringLiteral("notify 6E400007-B5A3-F393-E0A9-E50E24DCCA9E on");

} // namespace

class QZVDeviceControlOrskCommandsTest : public OrskLinkTest
{
};

TEST_F(QZVDeviceControlOrskCommandsTest, IsTheOrskFamilyWithoutThePhonesGattServer)
{
    // These checks need no band, since they read fixed properties of the control.
    EXPECT_EQ(control->controlType(), 2);
    EXPECT_FALSE(control->isNeedPeripheralManager());
    EXPECT_FALSE(control->inquireDeviceStatusWithCommand(BLECommandFetchSteps).isValid());
    // The record epoch is 2010-01-01 00:00 in the phone's zone (Shanghai: 2009-12-31 16:00 UTC).
    EXPECT_EQ(control->basicTimeIntervalSince20100101(), 1262275200);
}

TEST_F(QZVDeviceControlOrskCommandsTest, ClockIsTheShanghaiWallClockMostSignificantByteFirst)
{
    addBand();
    ASSERT_TRUE(link());
    // In Shanghai the band gets the plain time, here 2016-05-10 12:00:01 (0x57315CC1).
    ASSERT_EQ(qint64(Clock::now()), 1462852801);
    // With the virtual clock fixed, the band's clock is expected to match the phone's seconds
    // exactly.
    control->sendDeviceCommand(BLECommandSyncTime, QVariant());
    advance(0.1);
    EXPECT_EQ(band->exchange(), QStringList{"write 2A61 57315cc1"});
    EXPECT_EQ(band->bandClock(), qint32(1462852801));

    // In Berlin (summer time, UTC+2) the band's clock runs 6 hours behind Shanghai's.
    setTimeZone("Europe/Berlin");
    band->clearExchange();
    // Virtual time stands still until advance is called, so this reading equals the time the
    // control sends.
    const qint64 sent = qint64(Clock::now());
    control->sendDeviceCommand(BLECommandSyncTime, QVariant());
    advance(0.1);
    EXPECT_EQ(band->exchange(), QStringList{clockWrite(sent - 6 * 3600)});
}

TEST_F(QZVDeviceControlOrskCommandsTest, AlarmTextGoesOutWithItsDayFlagsReversed)
{
    struct Case {
        QString text;
        QString sent;
    };
    // Only a text of five fields with seven flags gets its flags reversed, so 1100000 becomes
    // 0000011; a text with six flags loses them.
    const Case cases[] = {
        {"0600|000|0|1100000|", "0600|000|0|0000011|"},
        {"0730|211|1|1111110|", "0730|211|1|0111111|"},
        {"0600|000|0|1100000", "0600|000|0|1100000"},     // four fields: unchanged
        {"0600|000|0|1100000||", "0600|000|0|1100000||"}, // six fields: unchanged
        {"0600|000|0|110000|", "0600|000|0||"},           // six flags: the flags go
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZVDeviceControlOrsk::fixClockString(c.text), c.sent) << c.text.toStdString();

    addBand();
    ASSERT_TRUE(link());
    control->sendDeviceCommand(BLECommandAlarmClock, QStringLiteral("0600|000|0|1100000|"));
    control->sendDeviceCommand(BLECommandAlarmClock, QVariant()); // no text: nothing to write
    control->sendDeviceCommand(BLECommandAlarmClock, 42);
    // Of the three commands, only the one carrying text reaches the band's alarm list; the empty
    // value and the integer add nothing.
    advance(0.5);
    EXPECT_EQ(band->alarmTexts(), QStringList{"0600|000|0|0000011|"});
}

TEST_F(QZVDeviceControlOrskCommandsTest, CommandPointBytes)
{
    addBand();
    ASSERT_TRUE(link());
    control->sendDeviceCommand(BLECommandConfirmConnection, QVariant());
    control->sendDeviceCommand(BLECommandHeartRateOn, QVariant());
    advance(0.2);
    EXPECT_TRUE(band->isHeartRateOn());
    control->sendDeviceCommand(BLECommandHeartRateOff, QVariant());
    control->sendDeviceCommand(BLECommandReadFirmware, QVariant());
    advance(0.2);
    // The exchange is not cleared between the two advances, so all four steps appear in command
    // order.
    EXPECT_EQ(band->exchange(), (QStringList{"write 2A5F 02", "write 2A5F 99", "write 2A5F 15", "read 2A26"}));
    EXPECT_EQ(band->connectionConfirmations(), 1);
    EXPECT_FALSE(band->isHeartRateOn());
    // The read of 2A26 returns the simulated band's revision, which is reported as a name and a
    // number.
    EXPECT_EQ(reports.take(), QStringList{"firmware ORSK_BAND 12"});
}

TEST_F(QZVDeviceControlOrskCommandsTest, CommandsOfTheOtherFamilyOrOutOfRangeSendNothing)
{
    addBand();
    ASSERT_TRUE(link());
    // A mix of commands the control does not act on, including negative and large numbers, each
    // given a text that must be ignored.
    for (qint64 command : {3, 6, 8, 9, 10, 29, 30, 31, 255, -1})
        control->sendDeviceCommand(command, QStringLiteral("0900|2000|2|1|"));
    // Outside the firmware loader the DFU commands find no characteristic to address.
    for (qint64 command = BLECommandDfuWritePacket; command <= BLECommandDfuInitPacketEnd; ++command)
        control->sendDeviceCommand(command, command == BLECommandDfuWritePacket ? QVariant(QByteArray(20, 'x')) : QVariant(70000));
    advance(1);
    // On failure, the message lists whatever was sent.
    EXPECT_TRUE(band->exchange().isEmpty()) << band->exchange().join(", ").toStdString();
    EXPECT_TRUE(reports.lines.isEmpty());
}

TEST_F(QZVDeviceControlOrskCommandsTest, LinkSetupSendsClockBatteryReadAndNotificationsInThisOrder)
{
    addBand(QStringLiteral("Orsk 2"));
    ASSERT_TRUE(link());
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    advance(0.5);
    EXPECT_FALSE(control->isInDfuMode());
    // The clock write comes first, with the fixed virtual time, followed by the battery read and
    // then the battery and find-phone notification switches.
    EXPECT_EQ(band->exchange(), (QStringList{clockWrite(1462852801), readBattery, batteryOn, findPhoneOn}));
    // Only the battery read produces a report; the notification switches produce none.
    EXPECT_EQ(reports.take(), QStringList{"battery 87"});
}

TEST_F(QZVDeviceControlOrskCommandsTest, Orsk1BandsGetTheClockTwoSecondsLaterAndOnlyWhileLinked)
{
    for (const QString name : {"Orsk 1", "Fenwa-1", "K-Loop"}) {
        addBand(name);
        ASSERT_TRUE(link());
        // Each of these names marks the band as Orsk 1.
        EXPECT_TRUE(control->isDeviceOrsk1());
        control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
        advance(1.9);
        // At 1.9 s the clock is still pending, and only the battery and find-phone steps have gone
        // out.
        EXPECT_EQ(band->exchange(), (QStringList{readBattery, batteryOn, findPhoneOn})) << name.toStdString();
        advance(0.2);
        // By 2.1 s the clock write has been added as the fourth line.
        EXPECT_EQ(band->exchange().size(), 4) << name.toStdString();
        EXPECT_TRUE(band->exchange().last().startsWith(QStringLiteral("write 2A61 ")));
        // Removing the band ends the link, so the next name starts with a fresh band.
        radio->removeBand(band);
        advance(0.1);
    }

    // A band that drops the link within the 2 s gets no clock.
    addBand(QStringLiteral("K-Loop"));
    ASSERT_TRUE(link());
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    advance(1);
    band->dropLink();
    advance(2);
    // The delayed clock write is dropped once the link is gone.
    EXPECT_FALSE(band->bandClock().has_value());
}

TEST_F(QZVDeviceControlOrskCommandsTest, BatteryValues)
{
    struct Case {
        QByteArray value;
        QString report;
    };
    // Values up to 102 are reported unchanged and values of 103 and above as 0; only the first
    // byte counts, so 2a ff reports 42.
    const Case cases[] = {
        {QByteArray::fromHex("00"), "battery 0"},   {QByteArray::fromHex("64"), "battery 100"},
        {QByteArray::fromHex("65"), "battery 101"}, {QByteArray::fromHex("66"), "battery 102"},
        {QByteArray::fromHex("67"), "battery 0"},   {QByteArray::fromHex("96"), "battery 0"},
        {QByteArray::fromHex("2aff"), "battery 42"},
    };
    addBand();
    ASSERT_TRUE(link());
    for (const Case &c : cases) {
        receive(BLEUUIDBatteryLevel, c.value);
        EXPECT_EQ(reports.take(), QStringList{c.report}) << c.value.toHex().constData();
    }
    // The device record keeps the last reported value, here the one from the last case.
    EXPECT_EQ(deviceInfo->deviceBatteryValue(), 42u);
    receive(BLEUUIDBatteryLevel, QByteArray()); // nothing to read: no report
    EXPECT_TRUE(reports.take().isEmpty());

    // Battery notifications reach the phone once it listens.
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    advance(0.5);
    // Discards the 87 that the setup's battery read reports.
    reports.take();
    band->setBatteryLevel(101);
    advance(0.1);
    EXPECT_EQ(reports.take(), QStringList{"battery 101"});
}

TEST_F(QZVDeviceControlOrskCommandsTest, FirmwareRevisionTexts)
{
    struct Case {
        QByteArray value;
        QString report;
    };
    // The last underscore splits the name from the number, which is the leading digits after it or
    // 0 if there are none; a value that is empty or not UTF-8 gives a null name.
    const Case cases[] = {
        {"ABC_DEF_12", "firmware ABC_DEF 12"},
        {"ABC_x", "firmware ABC 0"},
        {"ABC_12b", "firmware ABC 12"},
        {"ABC_", "firmware ABC 0"},
        {"V12", "firmware V12 0"}, // no "_": all name
        {"", "firmware (none) 0"},
        {QByteArray::fromHex("41ff5f31"), "firmware (none) 0"}, // not UTF-8
    };
    // No band is linked here; receive feeds the control directly.
    for (const Case &c : cases) {
        receive(BLEUUIDFirmwareRevision, c.value);
        EXPECT_EQ(reports.take(), QStringList{c.report}) << c.value.constData();
    }
}

TEST_F(QZVDeviceControlOrskCommandsTest, ValuesOfOtherCharacteristicsAreDroppedOutsideTheFirmwareUpdate)
{
    receive(BLEUUIDDfuVersion, QByteArray::fromHex("0800"));
    receive(BLEUUIDDfuControlPoint, QByteArray::fromHex("100101"));
    receive(QStringLiteral("2a37"), QByteArray::fromHex("00"));
    receive(BLEUUIDOrskFindPhone, QByteArray());
    receive(BLEUUIDOrskHeartRate, QByteArray::fromHex("0102"));
    // None of these values produces a report, and none of them starts a record sync.
    EXPECT_TRUE(reports.lines.isEmpty());
    EXPECT_EQ(control->syncState(), OrskSyncStateIdle);
}

TEST_F(QZVDeviceControlOrskCommandsTest, FindPhoneKeyReachesTheControlOnceItListens)
{
    addBand();
    ASSERT_TRUE(link());
    LogCapture log;
    // Before the setup turns find-phone notifications on, the press is not delivered.
    EXPECT_FALSE(band->pressFindPhone(1)); // nobody listens yet
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    advance(0.5);
    EXPECT_TRUE(band->pressFindPhone(2));
    advance(0.1);
    // Exactly one find-phone entry is logged, and it carries 2, the value of the second press.
    EXPECT_EQ(log.count(QStringLiteral("receiveFindPhoneCommand:")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("receiveFindPhoneCommand:2")));
}
