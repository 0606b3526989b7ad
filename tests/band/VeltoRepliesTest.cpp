/*
 * Feeds raw Velto replies straight into QZVDeviceControlVelto::parseReceivedDate and checks
 * everything that comes out. That covers the strings VeltoParseRecorder logs for delegate calls,
 * the battery fields on the device record, the step and sleep records stored through the data
 * center, the calls on the shared reconnection manager, and log lines for rejected input. Step
 * transfers arrive in numbered parts. Their segment groups are held in the control until the last
 * part brings the day totals, and only then are records stored. Each reply is built by veltoReply
 * from a code byte, four tag bytes and a payload.
 */
#include "VeltoTestSupport.h"

#include "band/device/BLECommand.h"
#include "store/datacenter/QZVDataCenter.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

// Replies handed straight to the control, as the device manager passes on what the band
// wrote into the phone's GATT service.
class VeltoRepliesTest : public TestWorld
{
protected:
    // Gives the control a device record before any reply, so battery values land on deviceInfo and
    // stored lines carry its description as their source.
    void SetUp() override
    {
        TestWorld::SetUp();
        deviceInfo = std::make_shared<QZVBLEDeviceInfo>();
        deviceInfo->setDeviceName(QStringLiteral("Velto 1"));
        deviceInfo->setDeviceUUID(QStringLiteral("6F1C2B3A-0000-4000-8000-00000000A001"));
        control.setDeviceInfo(deviceInfo);
        control.setParseDelegate(&recorder);
        source = deviceInfo->description();
    }

    void TearDown() override
    {
        // The manager hook is shared by all controls, and tests install lambdas that capture a
        // local recorder by reference; clearing it keeps a later test from reaching that object
        // after it is gone.
        QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
        TestWorld::TearDown();
    }

    // Parses at once, so any report is already in recorder when the call returns.
    void reply(quint8 codeByte, const QByteArray &tagBytes, const QByteArray &payload = QByteArray())
    {
        control.parseReceivedDate(veltoReply(codeByte, tagBytes, payload));
    }
    // As these tests use them, the first tag is the part number and the second the part count; a
    // part whose two tags match is the last, so part 0x22 of 0x22 answers "steps YES". The other
    // two tags stay 0x20.
    void stepPart(quint8 tag0, quint8 tag1, const QByteArray &payload)
    {
        QByteArray tags(4, 0x20);
        tags[0] = char(tag0);
        tags[1] = char(tag1);
        reply(0x91, tags, payload);
    }

    // A stored line of a band record of this test's band.
    QString line(const QString &prefix, const QString &feeling = QStringLiteral("-")) const
    {
        // Sleep lines pass the night's text as feeling; step lines keep the default "-".
        return QStringLiteral("%1 %2 %3").arg(prefix, source, feeling);
    }

    QZVDeviceControlVelto control;
    // Turns each delegate call into one string; take() drains them, so each check sees only the
    // calls since the last one.
    VeltoParseRecorder recorder;
    QZVBLEDeviceInfoPtr deviceInfo;
    // The record's description, used as the source column of the stored lines that have one.
    QString source;
};

TEST_F(VeltoRepliesTest, BatteryTags)
{
    // With first tag 0x23, the third and fourth tags less 0x20 are the segment count and the lit
    // segments: 5 and 3 make 60 per cent and text "5-3". In the other accepted cases the second
    // tag less 0x20 is the percentage, so 0x84 gives 100 and 0x50 gives 48. First tags 0x21 and
    // 0x22 report 101 and 102. Rejected tags still report, with 0 and empty segment text.
    const struct {
        QByteArray tags;
        quint64 value;
        QString segments;
    } cases[] = {
        {QByteArray::fromHex("23202523"), 60, QStringLiteral("5-3")},
        {QByteArray::fromHex("23202424"), 100, QStringLiteral("4-4")},
        {QByteArray::fromHex("23202520"), 0, QStringLiteral("5-0")},
        {QByteArray::fromHex("21000000"), 101, QString()},
        {QByteArray::fromHex("22202020"), 102, QString()},
        {QByteArray::fromHex("30502020"), 48, QString()},
        {QByteArray::fromHex("20842020"), 100, QString()},
        {QByteArray::fromHex("20852020"), 0, QString()}, // 101 per cent is no percentage
        {QByteArray::fromHex("20102020"), 0, QString()}, // below 0x20
        {QByteArray::fromHex("23202526"), 0, QString()}, // six of five segments lit
        {QByteArray::fromHex("23202121"), 0, QString()}, // one segment is no scale
        {QByteArray::fromHex("2320251f"), 0, QString()}, // below 0x20
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tags.toHex().toStdString());
        // A stale value set beforehand shows that each reply overwrites the segment text, clearing
        // it where there are no segments.
        deviceInfo->setDeviceBatterySegmentInfo(QStringLiteral("stale"));
        reply(0x23, c.tags);
        EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("battery %1").arg(c.value)});
        EXPECT_EQ(deviceInfo->deviceBatteryValue(), c.value);
        EXPECT_EQ(deviceInfo->deviceBatterySegmentInfo(), c.segments);
    }
}

TEST_F(VeltoRepliesTest, FirmwareRevisionNeedsExactlyThreeItems)
{
    // The payload is split at "|" and must give exactly three items, the first two reported as
    // name and number; a trailing "|" makes four items and fails like too few.
    const struct {
        QByteArray payload;
        const char *report;
    } cases[] = {
        {"VELTO|12|0", "firmware VELTO 12"},
        {"V3|7|x\0garbage", "firmware V3 7"}, // the text ends at its first zero byte
        {"VELTO|12", "firmware (nil) 0"},
        {"VELTO|12|0|", "firmware (nil) 0"},
        {"", "firmware (nil) 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload.toStdString());
        reply(0x25, QByteArray(4, 0x20), c.payload);
        EXPECT_EQ(recorder.take(), QStringList{QString::fromLatin1(c.report)});
    }
}

TEST_F(VeltoRepliesTest, StepTransferSavesSegmentsAndTotalsOfItsDays)
{
    // Parts 1 and 2 of 3 carry segment groups of steps, date, start and end; they are only held,
    // and each part answers "steps NO".
    stepPart(0x21, 0x23, "1234|20151123|0800|0830|500|20151123|2350|0010|");
    stepPart(0x22, 0x23, "300|20151124|1000|1000|77|20151120|0900|0915|");
    EXPECT_EQ(recorder.take(), (QStringList{"steps NO", "steps NO"}));
    EXPECT_EQ(control.stepSegmentInfos().size(), 4);
    EXPECT_TRUE(storedRecordLines().isEmpty());

    // The last part: totals of the 23rd and 24th, none of the 20th.
    stepPart(0x23, 0x23, "1734|20151123|300|20151124|");
    EXPECT_EQ(recorder.take(), QStringList{"steps YES"});
    // Both held lists are emptied once the last part is stored. For the lines below: 1234 steps ×
    // 0.65 = 802.1 m, kept as 802; 65 × 802.1 × 1.175 / 1000 = 61.3 kcal, kept as 61. The 77-step
    // segment of the 20th has no day total, so it is not stored.
    EXPECT_TRUE(control.stepSegmentInfos().isEmpty());
    EXPECT_TRUE(control.stepStatisticsInfos().isEmpty());
    // 170 cm and 65 kg: a stride of 0.65 m, 65 × metres × 1.175 / 1000 kcal; fractions
    // dropped. 23:50 to 00:10 lasts 20 minutes; an end equal to its start a whole day.
    EXPECT_EQ(storedRecordLines(), (QStringList{
                                       "0 1 2015-11-23 - - 1734 1127 86 0 - -",
                                       "0 1 2015-11-24 - - 300 195 14 0 - -",
                                       line("0 2 2015-11-23 - - 1734 1127 86 0"),
                                       line("0 2 2015-11-24 - - 300 195 14 0"),
                                       line("2 0 2015-11-23 08:00 30 1234 802 61 0"),
                                       line("2 0 2015-11-23 23:50 20 500 325 24 0"),
                                       line("2 0 2015-11-24 10:00 1440 300 195 14 0"),
                                   }));
}

TEST_F(VeltoRepliesTest, SegmentsUseTheSavedProfile)
{
    saveProfile(1, 180, 80, 1990, 8000);
    // One segment in the first part and its day's total in the last, so the stored segment shows
    // the saved profile's stride and weight.
    stepPart(0x21, 0x22, "1000|20151123|0800|0830|");
    stepPart(0x22, 0x22, "1000|20151123|");
    // 0.70 m × 1000 = 700 m; 80 × 700 × 1.175 / 1000 = 65.8 kcal.
    EXPECT_TRUE(storedRecordLines().contains(line("2 0 2015-11-23 08:00 30 1000 700 65 0")));
}

TEST_F(VeltoRepliesTest, LastPartWithoutTotalsSavesNoSegmentAndStillCompletes)
{
    stepPart(0x21, 0x22, "1234|20151123|0800|0830|");
    // An empty last part brings no totals, so the held segment is dropped rather than stored, yet
    // the transfer still ends with "steps YES".
    stepPart(0x22, 0x22, "");
    EXPECT_EQ(recorder.take(), (QStringList{"steps NO", "steps YES"}));
    EXPECT_TRUE(storedRecordLines().isEmpty());
    EXPECT_TRUE(control.stepSegmentInfos().isEmpty());
}

TEST_F(VeltoRepliesTest, DateItems)
{
    // Dates before 2015-01-01 and any text that is not eight digits are refused; the valid range
    // reaches at least 2099-12-31.
    const struct {
        const char *date;
        bool valid;
    } cases[] = {{"20141231", false}, {"20150101", true}, {"20991231", true}, {"2015011", false},
                 {"201501011", false}, {"abcdefgh", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(QZVDeviceControlVelto::stepInfoDateStringIsValid(QString::fromLatin1(c.date)), c.valid) << c.date;

    // The segment and total dated 20141231 are dropped, leaving only the 2015-01-01 lines: 200 ×
    // 0.65 = 130 m, and 65 × 130 × 1.175 / 1000 = 9.9 kcal, stored as 9.
    stepPart(0x21, 0x22, "100|20141231|0800|0830|200|20150101|0800|0830|");
    stepPart(0x22, 0x22, "100|20141231|200|20150101|");
    EXPECT_EQ(storedRecordLines(), (QStringList{
                                       "0 1 2015-01-01 - - 200 130 9 0 - -",
                                       line("0 2 2015-01-01 - - 200 130 9 0"),
                                       line("2 0 2015-01-01 08:00 30 200 130 9 0"),
                                   }));
}

TEST_F(VeltoRepliesTest, SleepNightBecomesOneRecord)
{
    // A date, then state and clock pairs. The record starts at the first pair's time and lasts to
    // the last one: 22:30 to 06:30 the next day is 480 minutes, and the whole text is kept as its
    // feeling.
    const QByteArray night = "20151123|1|2230|2|2300|1|0300|0|0630|";
    reply(0xA1, QByteArray::fromHex("21212121"), night);
    EXPECT_EQ(recorder.take(), QStringList{"steps YES"});
    EXPECT_EQ(storedRecordLines(), QStringList{line("6 0 2015-11-23 22:30 480 0 0 0 1", QString::fromLatin1(night))});

    // The same night again is not stored twice.
    reply(0xA1, QByteArray::fromHex("21212121"), night);
    EXPECT_EQ(storedRecordLines().size(), 1);
}

// A night that ends on the next day is as long as the clocks on the wall say, also when
// they change in between: 22:00 to 06:00 across Berlin's long night is 9 hours.
TEST_F(VeltoRepliesTest, NightsAcrossSummerTimeChangesKeepTheirLength)
{
    setTimeZone("Europe/Berlin");
    // Lengths are elapsed minutes. 22:00 on 29 October 2016 to 06:00 gains an hour, giving 540.
    // 22:00 on 26 March 2016 to 07:00 loses one, giving 480. 01:00 to 04:00 on 27 March spans the
    // skipped hour and lasts 120.
    const struct {
        const char *night;
        const char *stored;
    } cases[] = {
        {"20161029|1|2200|0|0600|", "6 0 2016-10-29 22:00 540 0 0 0 1"},
        {"20160326|1|2200|0|0700|", "6 0 2016-03-26 22:00 480 0 0 0 1"},
        {"20161030|1|2200|0|0600|", "6 0 2016-10-30 22:00 480 0 0 0 1"},
        {"20160327|1|0100|0|0400|", "6 0 2016-03-27 01:00 120 0 0 0 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.night);
        reply(0xA1, QByteArray::fromHex("21212121"), c.night);
        EXPECT_TRUE(storedRecordLines().contains(line(QString::fromLatin1(c.stored), QString::fromLatin1(c.night))));
    }
}

TEST_F(VeltoRepliesTest, SleepTagsTellWhetherMoreNightsFollow)
{
    // In these cases a reply answers "steps NO" while its first tag is below its second or its
    // third is below its fourth, and "steps YES" when both pairs match. All-0x20 tags mean no
    // night and store nothing.
    const struct {
        QByteArray tags;
        const char *report;
        int stored;
    } cases[] = {
        {QByteArray::fromHex("20202020"), "steps YES", 0}, // no sleep data
        {QByteArray::fromHex("21232121"), "steps NO", 1},
        {QByteArray::fromHex("23232122"), "steps NO", 1},
        {QByteArray::fromHex("23232222"), "steps YES", 1},
    };
    // Each case gets a new date, so no night is dropped as a repeat of the one before.
    int day = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tags.toHex().toStdString());
        const int before = int(storedRecordLines().size());
        reply(0xA1, c.tags, QStringLiteral("201511%1|1|2230|0|0630|").arg(day++).toUtf8());
        EXPECT_EQ(recorder.take(), QStringList{QString::fromLatin1(c.report)});
        EXPECT_EQ(storedRecordLines().size(), before + c.stored);
    }
}

TEST_F(VeltoRepliesTest, MalformedSleepTextsStoreNothing)
{
    // Every malformed night still ends the transfer with "steps YES", but none is stored.
    const QByteArray texts[] = {
        "20151123|1|2230|2|2300|1|0300|0|0630", // no final "|": the count turns odd
        "20151123|1|",
        "20151123|",
        "",
        "2015112|1|2230|0|0630|",
        "20151123|1|2230|0|630|",
        "20151123|1|2230|0|2460|",     // no clock time
        "20151123|x|2230|0|0630|",     // no state
        "20151123|7|2230|0|0630|",     // no known state
        "20151331|1|2230|0|0630|",     // no date
        "20151123|1|2230|0|06\xff\xfe|", // not UTF-8
    };
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        reply(0xA1, QByteArray::fromHex("21212121"), text);
        EXPECT_EQ(recorder.take(), QStringList{"steps YES"});
    }
    EXPECT_TRUE(storedRecordLines().isEmpty());
}

TEST_F(VeltoRepliesTest, MalformedStepGroupsAreSkippedTheRestIsKept)
{
    // Only the 09:00 group of 250 steps survives; the bad groups before it do not stop parsing of
    // the rest.
    stepPart(0x21, 0x22,
             "12a|20151123|0800|0830|"   // steps no number
             "100|20151123|2460|2500|"   // no clock times
             "100|20151123|800|0830|"    // start of three digits
             "100|20151331|0800|0830|"   // no such day
             "-5|20151123|0800|0830|"    // negative steps
             "99999999999999999999|20151123|0800|0830|" // steps beyond 64 bits
             "250|20151123|0900|0930|"   // good
             "99|20151123|1000|");       // a group cut short
    // Of these totals only "250|20151123|" is valid, so only the 23rd is stored: 250 × 0.65 =
    // 162.5 m, kept as 162, and 65 × 162.5 × 1.175 / 1000 = 12.4 kcal, kept as 12.
    stepPart(0x22, 0x22, "x|20151123|250|20151123|250|2015112|99999999999999999999|20151124|");
    EXPECT_EQ(recorder.take(), (QStringList{"steps NO", "steps YES"}));
    EXPECT_EQ(storedRecordLines(), (QStringList{
                                       "0 1 2015-11-23 - - 250 162 12 0 - -",
                                       line("0 2 2015-11-23 - - 250 162 12 0"),
                                       line("2 0 2015-11-23 09:00 30 250 162 12 0"),
                                   }));
}

TEST_F(VeltoRepliesTest, TruncatedRepliesAreIgnoredWithALogLine)
{
    LogCapture log;
    // An empty write gets its own log line, apart from the nine short replies below.
    control.parseReceivedDate(QByteArray());
    // Three tag-reading codes, each cut to 1, 29 and 32 bytes. All nine are refused, so even 32
    // bytes is too short for them, and nothing reaches the delegate, the record or the store.
    for (quint8 code : {0x23, 0x91, 0xA1}) {
        for (int length : {1, 29, 32}) {
            SCOPED_TRACE(length);
            control.parseReceivedDate(veltoReply(code, QByteArray::fromHex("23232323")).left(length));
        }
    }
    EXPECT_TRUE(recorder.take().isEmpty());
    EXPECT_EQ(log.count(QStringLiteral("too short for its tags")), 9);
    EXPECT_TRUE(log.contains(QStringLiteral("Velto reply ignored: an empty write")));
    EXPECT_EQ(deviceInfo->deviceBatteryValue(), 0u);
    EXPECT_TRUE(storedRecordLines().isEmpty());

    // Replies that read no tags still work when short, and unknown codes are only logged.
    control.parseReceivedDate(QByteArray(1, char(0x25)));
    control.parseReceivedDate(QByteArray(1, char(0x74)));
    control.parseReceivedDate(QByteArray(1, char(0x10)));
    EXPECT_EQ(recorder.take(), (QStringList{"firmware (nil) 0", "camera close"}));
    // Code byte 0x10 is unknown, so it yields only this log line and no report.
    EXPECT_TRUE(log.contains(QStringLiteral("Velto reply 0xf0 ignored: unknown code")));
}

TEST_F(VeltoRepliesTest, OnlyTheFirst511BytesOfAStepPartAreRead)
{
    // Groups of 23 bytes: 20 fill 460 of the 478 payload bytes examined, the 21st is cut.
    QByteArray payload;
    // Each group is three digits of steps, the date and two HHmm times, with four separators;
    // times advance by 30 minutes per group.
    for (int i = 0; i < 22; ++i)
        payload += QStringLiteral("%1|20151123|%2|%3|").arg(100 + i).arg(QTime(0, 0).addSecs(i * 1800).toString("HHmm"),
                                                                          QTime(0, 0).addSecs(i * 1800 + 900).toString("HHmm")).toUtf8();
    ASSERT_EQ(payload.size(), 22 * 23);
    stepPart(0x21, 0x22, payload);
    // 511 − 478 = 33 bytes come before the payload; a 21st group would end at payload byte 483,
    // past the 478 examined.
    EXPECT_EQ(control.stepSegmentInfos().size(), 20);
}

TEST_F(VeltoRepliesTest, CameraRepliesReachTheDelegateWhileTheApplicationIsActive)
{
    VeltoHooksRecorder hooks;
    // The lambda hands the control this local recorder; TearDown clears the hook before the
    // recorder goes out of scope.
    QZVDeviceControlVelto::setSharedRetrieveConnectManager([&hooks] { return &hooks; });
    for (quint8 code : {0x72, 0x70, 0x74})
        reply(code, QByteArray(4, 0x20));
    // The camera codes report open, photo and close to the parse delegate.
    EXPECT_EQ(recorder.take(), (QStringList{"camera open", "camera photo", "camera close"}));
}

TEST_F(VeltoRepliesTest, AntiLostRepliesGoToTheReconnectionManager)
{
    VeltoHooksRecorder hooks;
    QZVDeviceControlVelto::setSharedRetrieveConnectManager([&hooks] { return &hooks; });
    for (quint8 code : {0x32, 0x33, 0x34, 0x35})
        reply(code, QByteArray(4, 0x20));
    // The four anti-lost codes call the reconnection manager in order and report nothing to the
    // parse delegate.
    EXPECT_EQ(hooks.events, (QStringList{"antiLost YES", "antiLost NO", "alarm start", "alarm end YES"}));
    EXPECT_TRUE(recorder.take().isEmpty());

    // With no manager installed, the alarm-start code is only logged.
    QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
    LogCapture log;
    reply(0x34, QByteArray(4, 0x20));
    EXPECT_TRUE(log.contains(QStringLiteral("no reconnection manager")));
}
