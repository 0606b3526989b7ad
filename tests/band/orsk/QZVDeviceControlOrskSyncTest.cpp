/*
 * Tests how the device control syncs an Orsk band. One fetch walks three notify streams in a fixed
 * order: sleep segments, step segments, then step statistics. Each stream is switched on, read
 * until a record marks itself as the last one or a 2 s silence timer fires, and then switched off.
 * Each record is checked for size, range and time before it is kept in the control's lists. Sleep
 * records arrive as two 20-byte halves that are joined before the check. Kept records reach the
 * store when a day total ends the step streams, and the tests read them back through `stored()`.
 */
#include "OrskLinkTest.h"

#include "band/device/BLECommand.h"
#include "band/orsk/OrskGattMap.h"
#include "store/coredata/CoreDataManager.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"
#include "support/LogCapture.h"

namespace {

// Builds the exchange-log text for enabling a stream; the UUID goes through BleUuid and back so
// the text has the same form as the band's own log.
QString on(const QString &stream)
{
    return QStringLiteral("notify %1 on").arg(BleUuid::fromString(stream).toString());
}

QString off(const QString &stream)
{
    return QStringLiteral("notify %1 off").arg(BleUuid::fromString(stream).toString());
}

// Formats a timestamp the same way as the `timeDate` field of stored records, so the two can be
// compared as strings.
QString day(qint64 timeStamp)
{
    return BOTimeStampAssistor::getDateStringWithTimeStamp(double(timeStamp));
}

} // namespace

class QZVDeviceControlOrskSyncTest : public OrskLinkTest
{
protected:
    // A band whose history is the seven days before today.
    void linkBandWithHistory()
    {
        addBand();
        // Seven days of nights, walks and day totals, all ending before `now()`.
        band->setHistory(SimulatedOrskBand::makeHistory(7, now()));
        ASSERT_TRUE(link());
    }

    // Ends the step streams with a day total of the given day (index 0 of 0), which saves.
    void endWithDayTotal(qint64 time, quint32 steps = 5000)
    {
        receive(BLEUUIDOrskStepStatistics, OrskBytes::dayTotal(0, 0, steps, bandTime(time)));
    }
};

TEST_F(QZVDeviceControlOrskSyncTest, BandHistoryIsStoredRecordForRecord)
{
    linkBandWithHistory();
    const double started = BOTimeStampAssistor::getCurrentTime();
    sync();
    // Three streams end, but the completion is reported only once.
    EXPECT_EQ(reports.count("sync 1"), 1);
    EXPECT_EQ(control->syncState(), OrskSyncStateIdle);
    // Each stream ends with its last record; no phase waits for the silence timer.
    EXPECT_LT(BOTimeStampAssistor::getCurrentTime() - started, 3.0);

    // Every stored record must carry this description as its `dataSource`.
    const QString source = deviceInfo->description();
    const SimulatedOrskBand::History &history = band->history();
    const QList<RecordedInfoEntityPtr> nights = stored(QZVRecordTypeSleep);
    // The loop below pairs stored records with simulated nights by index, so the store must return
    // them in the history's order.
    ASSERT_EQ(nights.size(), history.nights.size());
    for (int i = 0; i < nights.size(); ++i) {
        const SimulatedOrskBand::Night &night = history.nights.at(i);
        EXPECT_EQ(nights.at(i)->timeDate(), day(night.start));
        EXPECT_EQ(nights.at(i)->timeStart(), QStringLiteral("23:00"));
        EXPECT_EQ(nights.at(i)->timeDuration(), QStringLiteral("490"));
        // `feeling` ends each slot value with '|' (three values give "20|40|41|", as a later test
        // shows), so 17 separators mean 17 slot values.
        EXPECT_EQ(nights.at(i)->feeling().count(QLatin1Char('|')), 17);
        EXPECT_EQ(nights.at(i)->dataSource(), source);
    }
    EXPECT_EQ(nights.first()->feeling().section(QLatin1Char('|'), 0, 2), QStringLiteral("10|17|24"));

    const QList<RecordedInfoEntityPtr> segments = stored(QZVRecordTypeSport);
    ASSERT_EQ(segments.size(), history.stepSegments.size());
    for (int i = 0; i < segments.size(); ++i) {
        const SimulatedOrskBand::StepSegment &walk = history.stepSegments.at(i);
        EXPECT_EQ(segments.at(i)->timeDate(), day(walk.start));
        EXPECT_EQ(segments.at(i)->timeStart(), BOTimeStampAssistor::getHourStringWithTimeStamp(double(walk.start)));
        // Duration is stored as whole minutes of integer division; a 1800 s walk gives "30".
        EXPECT_EQ(segments.at(i)->timeDuration(), QString::number((walk.end - walk.start) / 60));
        EXPECT_EQ(segments.at(i)->stepCount(), qint64(walk.steps));
        EXPECT_EQ(segments.at(i)->sportType(), 0);
        EXPECT_EQ(segments.at(i)->dataSource(), source);
    }

    // Per day: the band's own total and the total over all sources.
    const QList<RecordedInfoEntityPtr> totals = stored(QZVRecordTypeStepStatistics);
    // Each day total is stored twice: once as the band's own total and once as the total over all
    // sources.
    ASSERT_EQ(totals.size(), 2 * history.dayTotals.size());
    for (const SimulatedOrskBand::DayTotal &total : history.dayTotals) {
        int found = 0;
        for (const RecordedInfoEntityPtr &row : totals) {
            if (row->timeDate() != day(total.time))
                continue;
            ++found;
            EXPECT_EQ(row->stepCount(), qint64(total.steps));
            // Only the band's own row names the band; the all-sources row has an empty
            // `dataSource`.
            EXPECT_EQ(row->dataSource(), row->statistics() == QZVRecordStatisticsSource ? source : QString());
        }
        // Printing the day names the failing day if a row is missing or doubled.
        EXPECT_EQ(found, 2) << day(total.time).toStdString();
    }
}

TEST_F(QZVDeviceControlOrskSyncTest, StreamsWithNothingToSendEndWithOneCompletion)
{
    addBand();
    ASSERT_TRUE(link());
    sync();
    // Sleep: two halves of an empty record; then one empty record of each step stream.
    EXPECT_EQ(reports.take(), (QStringList{"sync 0", "sync 0", "sync 0", "sync 1"}));
    // With no history, each stream sends its single terminating record and is switched off again,
    // in the fixed stream order.
    EXPECT_EQ(band->exchange(),
              (QStringList{on(BLEUUIDOrskSleepSegments), off(BLEUUIDOrskSleepSegments), on(BLEUUIDOrskStepSegments),
                           off(BLEUUIDOrskStepSegments), on(BLEUUIDOrskStepStatistics), off(BLEUUIDOrskStepStatistics)}));
    EXPECT_TRUE(stored(QZVRecordTypeSleep).isEmpty());
    EXPECT_TRUE(stored(QZVRecordTypeSport).isEmpty());
    EXPECT_TRUE(stored(QZVRecordTypeStepStatistics).isEmpty());
}

TEST_F(QZVDeviceControlOrskSyncTest, ASilentBandStillEndsItsSyncPhaseByPhase)
{
    addBand();
    // A stall after zero records means the band never answers, so only the silence timer can end
    // each phase.
    band->setStallAfter(0);
    ASSERT_TRUE(link());
    control->sendDeviceCommand(BLECommandFetchSteps, QVariant());
    // Every phase, also one entered by the silence timer, waits 2 s at most.
    const OrskSyncState phases[] = {OrskSyncStateSleepSegments, OrskSyncStateStepSegments, OrskSyncStateStepStatistics};
    // 1.9 s is just short of the 2 s limit. In each pass, 0.2 s more (2.1 s) must leave the phase,
    // and 1.8 s more puts the clock 1.9 s into the next phase.
    advance(1.9);
    for (OrskSyncState phase : phases) {
        EXPECT_EQ(control->syncState(), phase);
        advance(0.2);
        EXPECT_NE(control->syncState(), phase);
        advance(1.8);
    }
    EXPECT_EQ(control->syncState(), OrskSyncStateIdle);
    EXPECT_EQ(reports.take(), QStringList{"sync 1"});
    // Even with no record sent, the exchange must show each stream switched on and then off.
    advance(0.1);
    EXPECT_EQ(band->exchange(),
              (QStringList{on(BLEUUIDOrskSleepSegments), off(BLEUUIDOrskSleepSegments), on(BLEUUIDOrskStepSegments),
                           off(BLEUUIDOrskStepSegments), on(BLEUUIDOrskStepStatistics), off(BLEUUIDOrskStepStatistics)}));
}

TEST_F(QZVDeviceControlOrskSyncTest, WhatCameBeforeABandFellSilentIsSaved)
{
    linkBandWithHistory();
    band->setStallAfter(2); // one night, two walks and two day totals
    sync();
    EXPECT_EQ(reports.count("sync 1"), 1);
    EXPECT_EQ(stored(QZVRecordTypeSleep).size(), 1);
    EXPECT_EQ(stored(QZVRecordTypeSport).size(), 2);
    // Two day totals, each stored as a band row and an all-sources row, give four rows.
    EXPECT_EQ(stored(QZVRecordTypeStepStatistics).size(), 4);
}

TEST_F(QZVDeviceControlOrskSyncTest, StepSegmentChecks)
{
    const qint64 t = now();
    struct Case {
        const char *what;
        QByteArray value;
        bool kept;
    };
    // Boundaries shown here: steps must be 1 to 499999; the start must be less than 25 days
    // (2160000 s) old; the end may not pass now or precede the start; a first byte of 0xFF marks
    // no data; the record must be exactly 14 bytes.
    const Case cases[] = {
        {"plain", OrskBytes::stepSegment(0, 9, 1000, bandTime(t - 3600), bandTime(t - 1800)), true},
        {"no steps", OrskBytes::stepSegment(0, 9, 0, bandTime(t - 3600), bandTime(t - 1800)), false},
        {"499999 steps", OrskBytes::stepSegment(0, 9, 499999, bandTime(t - 3600), bandTime(t - 1800)), true},
        {"500000 steps", OrskBytes::stepSegment(0, 9, 500000, bandTime(t - 3600), bandTime(t - 1800)), false},
        {"start 25 days ago", OrskBytes::stepSegment(0, 9, 10, bandTime(t - 2160000), bandTime(t - 2159000)), false},
        {"start just within 25 days", OrskBytes::stepSegment(0, 9, 10, bandTime(t - 2159999), bandTime(t - 2159000)), true},
        {"ends now", OrskBytes::stepSegment(0, 9, 10, bandTime(t - 60), bandTime(t)), true},
        {"ends in the future", OrskBytes::stepSegment(0, 9, 10, bandTime(t - 60), bandTime(t + 1)), false},
        {"ends before it starts", OrskBytes::stepSegment(0, 9, 10, bandTime(t - 60), bandTime(t - 120)), false},
        {"no data", OrskBytes::stepSegment(0xFF, 9, 10, bandTime(t - 3600), bandTime(t - 1800)), false},
        {"13 bytes", OrskBytes::stepSegment(0, 9, 10, bandTime(t - 3600), bandTime(t - 1800)).left(13), false},
        {"15 bytes", OrskBytes::stepSegment(0, 9, 10, bandTime(t - 3600), bandTime(t - 1800)) + '\0', false},
    };
    for (const Case &c : cases) {
        // Growth is measured against the previous count because kept records from earlier cases
        // stay in the list.
        const qsizetype before = control->stepSegmentInfos().size();
        receive(BLEUUIDOrskStepSegments, c.value);
        EXPECT_EQ(control->stepSegmentInfos().size() - before, c.kept ? 1 : 0) << c.what;
    }
    // The first kept case is "plain", so it sits at the front of the list.
    const QZVMainPageRecordedInfo &plain = control->stepSegmentInfos().first();
    EXPECT_EQ(plain.infoType, QZVRecordTypeSport);
    // The start comes back as a Unix time, so the band-time conversion is undone on receipt.
    EXPECT_EQ(plain.timeStart, t - 3600);
    EXPECT_EQ(plain.timeDate, qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(t))));
    // 1800 s between start and end gives 30 minutes.
    EXPECT_EQ(plain.timeDuration, 30);
    EXPECT_EQ(plain.stepCount, 1000);
    EXPECT_EQ(plain.statistics, 0);
    // Step segments carry no slot values, so `feeling` stays a null string.
    EXPECT_TRUE(plain.feeling.isNull());
    // The default profile (170 cm, 65 kg): 0.65 m a step, whole metres and kilocalories.
    EXPECT_EQ(plain.distance, 650);
    EXPECT_EQ(plain.calorie, 49);
}

TEST_F(QZVDeviceControlOrskSyncTest, IndexBytesEndAStreamEvenWhenTheRecordIsDropped)
{
    struct Case {
        QByteArray value;
        bool ends;
    };
    // A valid 14-byte segment whose body is spliced behind chosen index bytes below.
    const QByteArray segment = OrskBytes::stepSegment(0, 0, 10, bandTime(now() - 60), bandTime(now()));
    // The first byte is the record's index and the second the stream's last index. A record ends
    // the stream when the two are equal or when the first byte is 0xFF, even if the record itself
    // fails its checks. A single byte carries no last index, so it does not end the stream.
    const Case cases[] = {
        {OrskBytes::stepSegment(0xFF, 0, 0, 0, 0), true},
        {OrskBytes::stepSegment(3, 3, 10, bandTime(now() - 60), bandTime(now())), true},
        {OrskBytes::stepSegment(2, 3, 10, bandTime(now() - 60), bandTime(now())), false},
        {OrskBytes::stepSegment(3, 3, 0, 0, 0), true},                // dropped (no steps), still the last
        {QByteArray::fromHex("0303") + segment.mid(2, 11), true},     // 13 bytes
        {QByteArray::fromHex("0203") + segment.mid(2) + '\0', false}, // 15 bytes
        {QByteArray::fromHex("03"), false},
    };
    addBand();
    ASSERT_TRUE(link());
    for (const Case &c : cases) {
        // Each case starts a fresh fetch and ends the sleep phase with an empty (0xFF) sleep
        // record sent in its two halves.
        control->sendDeviceCommand(BLECommandFetchSteps, QVariant());
        receive(BLEUUIDOrskSleepSegments, OrskBytes::sleepRecord(0xFF, 0, 0, 0, {}).left(20));
        receive(BLEUUIDOrskSleepSegments, OrskBytes::sleepRecord(0xFF, 0, 0, 0, {}).mid(20));
        ASSERT_EQ(control->syncState(), OrskSyncStateStepSegments);
        receive(BLEUUIDOrskStepSegments, c.value);
        EXPECT_EQ(control->syncState(), c.ends ? OrskSyncStateStepStatistics : OrskSyncStateStepSegments)
            << c.value.toHex().constData();
    }
}

TEST_F(QZVDeviceControlOrskSyncTest, DayTotalChecks)
{
    const qint64 t = now();
    struct Case {
        const char *what;
        QByteArray value;
        bool kept;
    };
    // A day total must be exactly 10 bytes, hold 1 to 499999 steps, and be less than 25 days old.
    // It may be up to a day ahead of now: one hour ahead is kept, 86401 s ahead is dropped.
    const Case cases[] = {
        {"plain", OrskBytes::dayTotal(0, 9, 8000, bandTime(t - 3600)), true},
        {"later than now", OrskBytes::dayTotal(0, 9, 8000, bandTime(t + 3600)), true},
        {"more than a day ahead", OrskBytes::dayTotal(0, 9, 8000, bandTime(t + 86401)), false},
        {"25 days old", OrskBytes::dayTotal(0, 9, 8000, bandTime(t - 2160000)), false},
        {"no steps", OrskBytes::dayTotal(0, 9, 0, bandTime(t - 3600)), false},
        {"500000 steps", OrskBytes::dayTotal(0, 9, 500000, bandTime(t - 3600)), false},
        {"9 bytes", OrskBytes::dayTotal(0, 9, 8000, bandTime(t - 3600)).left(9), false},
        {"11 bytes", OrskBytes::dayTotal(0, 9, 8000, bandTime(t - 3600)) + '\0', false},
    };
    for (const Case &c : cases) {
        const qsizetype before = control->stepStatisticsInfos().size();
        receive(BLEUUIDOrskStepStatistics, c.value);
        EXPECT_EQ(control->stepStatisticsInfos().size() - before, c.kept ? 1 : 0) << c.what;
    }
    const QZVMainPageRecordedInfo &plain = control->stepStatisticsInfos().first();
    EXPECT_EQ(plain.infoType, QZVRecordTypeStepStatistics);
    // Day totals received from the band are marked as the band's own total, not the all-sources
    // one.
    EXPECT_EQ(plain.statistics, QZVRecordStatisticsSource);
    // A day total has no start time; its time only chooses the day.
    EXPECT_EQ(plain.timeStart, 0);
    EXPECT_EQ(plain.stepCount, 8000);
}

TEST_F(QZVDeviceControlOrskSyncTest, SegmentsAreSavedOnlyForDaysWhoseTotalCameInTheSameSync)
{
    addBand();
    ASSERT_TRUE(link());
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    const qint64 yesterday = today - 86400;
    // Yesterday's segment has no day total in this sync, so it must not be saved.
    receive(BLEUUIDOrskStepSegments, OrskBytes::stepSegment(0, 2, 300, bandTime(yesterday + 3600), bandTime(yesterday + 4200)));
    receive(BLEUUIDOrskStepSegments, OrskBytes::stepSegment(1, 2, 400, bandTime(today + 3600), bandTime(today + 4200)));
    receive(BLEUUIDOrskStepSegments, OrskBytes::stepSegment(2, 2, 500, bandTime(today + 7200), bandTime(today + 7800)));
    // The total is index 0 of 0, so it ends the stream and triggers the save of today's two
    // segments.
    endWithDayTotal(today + 600, 1500);

    const QList<RecordedInfoEntityPtr> segments = stored(QZVRecordTypeSport);
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments.at(0)->stepCount(), 400);
    EXPECT_EQ(segments.at(1)->stepCount(), 500);
    EXPECT_EQ(stored(QZVRecordTypeStepStatistics).size(), 2); // the band's and the all-sources total
    // Both lists are emptied once their records are saved.
    EXPECT_TRUE(control->stepSegmentInfos().isEmpty());
    EXPECT_TRUE(control->stepStatisticsInfos().isEmpty());
    EXPECT_EQ(reports.lines.last(), QStringLiteral("sync 1"));
}

TEST_F(QZVDeviceControlOrskSyncTest, SleepRecordsArriveInTwoHalvesAndAreSavedAtOnce)
{
    addBand();
    ASSERT_TRUE(link());
    const qint64 start = now() - 10 * 3600;
    QByteArray values;
    // Only the first three values fall within the 70-minute night; the fourth is left out of
    // `feeling`.
    values.append(char(20));
    values.append(char(40));
    values.append(char(41));
    values.append(char(99)); // beyond the night
    const QByteArray night = OrskBytes::sleepRecord(0, 2, bandTime(start), bandTime(start + 70 * 60), values);

    receive(BLEUUIDOrskSleepSegments, night.left(20));
    EXPECT_TRUE(stored(QZVRecordTypeSleep).isEmpty());
    // The first half waits in `sleepInfoTempleData` and nothing is stored until the second half
    // arrives.
    EXPECT_EQ(control->sleepInfoTempleData(), night.left(20));
    receive(BLEUUIDOrskSleepSegments, night.mid(20));
    const QList<RecordedInfoEntityPtr> nights = stored(QZVRecordTypeSleep);
    ASSERT_EQ(nights.size(), 1);
    EXPECT_EQ(nights.first()->feeling(), QStringLiteral("20|40|41|"));
    EXPECT_EQ(nights.first()->timeDuration(), QStringLiteral("70"));
    // Sleep records carry no step count.
    EXPECT_EQ(nights.first()->stepCount(), 0);
    EXPECT_EQ(nights.first()->dataSource(), deviceInfo->description());
    // The waiting half is cleared once the two halves are joined.
    EXPECT_FALSE(control->sleepInfoTempleData().has_value());

    // Dropped nights: start equal to end, end after now, a joined record of the wrong size.
    struct Case {
        const char *what;
        QByteArray first;
        QByteArray second;
    };
    const QByteArray equal = OrskBytes::sleepRecord(1, 2, bandTime(start + 86400), bandTime(start + 86400), values);
    const QByteArray future = OrskBytes::sleepRecord(1, 2, bandTime(now() - 60), bandTime(now() + 60), values);
    // The last two cases join a valid first half with a second half one byte short or long, giving
    // 39 or 41 bytes instead of 40.
    const Case dropped[] = {
        {"start equals end", equal.left(20), equal.mid(20)},
        {"ends after now", future.left(20), future.mid(20)},
        {"39 bytes", night.left(20), night.mid(20, 19)},
        {"41 bytes", night.left(20), night.mid(20) + '\0'},
    };
    for (const Case &c : dropped) {
        receive(BLEUUIDOrskSleepSegments, c.first);
        receive(BLEUUIDOrskSleepSegments, c.second);
        // The count stays at the single night stored above.
        EXPECT_EQ(stored(QZVRecordTypeSleep).size(), 1) << c.what;
    }
    // Every half reports progress; none ends the fetch.
    EXPECT_EQ(reports.count("sync 1"), 0);
}

TEST_F(QZVDeviceControlOrskSyncTest, AWaitingSleepHalfIsDroppedBySyncLinkSetupAndNewBand)
{
    addBand();
    ASSERT_TRUE(link());
    // A one-hour night starting `daysAgo` days back, index 0 of 0, with two slot values that both
    // equal `value`.
    const auto night = [this](int daysAgo, char value) {
        const qint64 start = now() - daysAgo * 86400 - 10 * 3600;
        return OrskBytes::sleepRecord(0, 0, bandTime(start), bandTime(start + 3600), QByteArray(2, value));
    };

    const std::function<void()> clearers[] = {
        [this] { control->sendDeviceCommand(BLECommandFetchSteps, QVariant()); },
        [this] { control->sendDeviceCommand(BLECommandLinkSetup, QVariant()); },
        [this] {
            auto other = std::make_shared<QZVBLEDeviceInfo>();
            other->setDeviceName(QStringLiteral("Orsk 2"));
            other->setDeviceUUID(QStringLiteral("another band"));
            control->setDeviceInfo(other);
        },
    };
    int daysAgo = 0;
    for (const auto &clear : clearers) {
        // Hands the original band in again, since the third clearer replaces it.
        control->setDeviceInfo(deviceInfo);
        receive(BLEUUIDOrskSleepSegments, night(++daysAgo, 90).left(20)); // a lone half
        clear();
        EXPECT_FALSE(control->sleepInfoTempleData().has_value());
        // The next record pairs its own halves; joined to the lone half it would be stored
        // with the lone half's bytes as slot values.
        const QByteArray next = night(++daysAgo, 50);
        receive(BLEUUIDOrskSleepSegments, next.left(20));
        receive(BLEUUIDOrskSleepSegments, next.mid(20));
        ASSERT_FALSE(stored(QZVRecordTypeSleep).isEmpty());
        // "50|50|" shows that the lone half of 90s was discarded, not joined.
        EXPECT_EQ(stored(QZVRecordTypeSleep).first()->feeling(), QStringLiteral("50|50|"));
        // Deleting here lets the next case's check see only its own night.
        CoreDataManager::defaultManager()->deleteObjects(stored(QZVRecordTypeSleep));
    }
    // The same band handed in again keeps its waiting half.
    control->setDeviceInfo(deviceInfo);
    receive(BLEUUIDOrskSleepSegments, night(++daysAgo, 50).left(20));
    // Handing in the same band again must not discard its waiting half.
    control->setDeviceInfo(deviceInfo);
    EXPECT_TRUE(control->sleepInfoTempleData().has_value());
}

TEST_F(QZVDeviceControlOrskSyncTest, MalformedRecordsOverTheAirStoreNothingAndTheSyncEnds)
{
    addBand();
    const qint64 t = now();
    // Sleep values of wrong sizes; below them, step segments that are short, oversized, or have
    // maximal steps with a start after the end; then day totals that are empty, one byte, or timed
    // at the maximum.
    band->setStreamValues(BLEUUIDOrskSleepSegments, {QByteArray::fromHex("00"), QByteArray(300, char(1)),
                                                     QByteArray::fromHex("0000"), QByteArray()});
    band->setStreamValues(BLEUUIDOrskStepSegments,
                          {OrskBytes::stepSegment(0, 2, 10, bandTime(t - 60), bandTime(t)).left(13),
                           OrskBytes::stepSegment(1, 2, 10, bandTime(t - 60), bandTime(t)) + QByteArray(250, '\0'),
                           OrskBytes::stepSegment(2, 2, 0xFFFFFFFF, 0xFFFFFFFF, 0)});
    band->setStreamValues(BLEUUIDOrskStepStatistics, {QByteArray(), QByteArray::fromHex("01"),
                                                      OrskBytes::dayTotal(0, 0, 1000, 0xFFFFFFFF)});
    ASSERT_TRUE(link());
    LogCapture log;
    sync();
    // Despite the malformed records, the sync still reports completion once.
    EXPECT_EQ(reports.count("sync 1"), 1);
    EXPECT_TRUE(stored(QZVRecordTypeSleep).isEmpty());
    EXPECT_TRUE(stored(QZVRecordTypeSport).isEmpty());
    EXPECT_TRUE(stored(QZVRecordTypeStepStatistics).isEmpty());
    EXPECT_GE(log.count(QStringLiteral("dropped")), 6);
}

TEST_F(QZVDeviceControlOrskSyncTest, OtherValuesDuringASyncLeaveItAlone)
{
    linkBandWithHistory();
    // The link setup runs first and its reports are discarded, so only reports made during the
    // fetch are counted.
    control->sendDeviceCommand(BLECommandLinkSetup, QVariant());
    advance(0.5);
    reports.take();
    control->sendDeviceCommand(BLECommandFetchSteps, QVariant());
    advance(0.3);
    const OrskSyncState during = control->syncState();
    band->setBatteryLevel(50);
    band->pressFindPhone(1);
    advance(0.05);
    // Battery and find-phone notifications during the sync leave its phase unchanged.
    EXPECT_EQ(control->syncState(), during);
    waitForSyncEnd();
    // The battery value is still reported, once.
    EXPECT_EQ(reports.count("battery 50"), 1);
    EXPECT_EQ(reports.count("sync 1"), 1);
    EXPECT_EQ(stored(QZVRecordTypeSleep).size(), 7);
}

TEST_F(QZVDeviceControlOrskSyncTest, ASecondFetchRestartsAtTheSleepPhaseKeepingTheCollectedRecords)
{
    addBand();
    ASSERT_TRUE(link());
    control->sendDeviceCommand(BLECommandFetchSteps, QVariant());
    // The segment is index 0 of 0, so it ends the step-segment stream and the sync moves to
    // statistics.
    receive(BLEUUIDOrskStepSegments, OrskBytes::stepSegment(0, 0, 10, bandTime(now() - 60), bandTime(now())));
    ASSERT_EQ(control->syncState(), OrskSyncStateStepStatistics);
    control->sendDeviceCommand(BLECommandFetchSteps, QVariant());
    EXPECT_EQ(control->syncState(), OrskSyncStateSleepSegments);
    // Restarting the fetch keeps the segment already collected.
    EXPECT_EQ(control->stepSegmentInfos().size(), 1);
}
