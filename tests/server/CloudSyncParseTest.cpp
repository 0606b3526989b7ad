// Reading the downloads into the store, the health-store duplicate clean-up and the
// rebuild of the day totals.

#include "CloudSyncTestWorld.h"

#include "platform/Clock.h"
#include "store/helpers/JsonParse.h"
#include "support/LogCapture.h"

namespace {

// A download line (18 fields) of a record of a kind on a day; `extra` replaces fields.
QString downloadLine(const QString &key, const QString &day, int type, const QMap<int, QString> &extra = {})
{
    // Eighteen empty fields, the fewest a line may have and still be taken; besides the key, the
    // day, the type at index 13 and a "0" at index 16, every field stays empty, which the parser
    // reads as zero or empty text.
    QStringList fields(18);
    fields[0] = key;
    fields[1] = day;
    // Index 13 is the record's infoType, as the field test below reads it back.
    fields[13] = QString::number(type);
    // Index 16 is the statistics field; the field test reads the "2" placed there back as
    // statistics.
    fields[16] = QStringLiteral("0");
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        // An index past the end grows the line, so {{19, "extra"}} gives a line of 20 fields with
        // index 18 left empty.
        if (it.key() >= fields.size())
            fields.resize(it.key() + 1);
        fields[it.key()] = it.value();
    }
    // Fields are joined by commas and each line ends in CRLF, so several lines can be concatenated
    // into one download file.
    return fields.join(u',') + QStringLiteral("\r\n");
}

// Keys come in the order storedRecords returns them, duplicates included, so a test can see a
// record that is missing and one that is doubled.
QStringList parsedKeysOf(const QList<QVariantMap> &records)
{
    QStringList keys;
    for (const QVariantMap &record : records)
        keys << record.value(QStringLiteral("infoKey")).toString();
    return keys;
}

} // namespace

// The fixture adds nothing to CloudSyncTestWorld; the tests use its manager, store, work-file and
// record helpers.
class CloudSyncParseTest : public CloudSyncTestWorld
{
};

TEST_F(CloudSyncParseTest, DownloadLinesAreTakenOrSkippedByDateFieldsAndPicture)
{
    // One download line, the label shown when it fails, and whether its key must end up stored.
    struct Case {
        const char *what;
        QString line;
        bool taken;
    };
    const QString tomorrow = QStringLiteral("2016-05-11"); // the world's today is 2016-05-10
    // The cases sit on the edges: the day before 2014-10-01 is refused and that day taken;
    // tomorrow is taken and the day after refused; 17 fields are too few while 20 are fine; a type
    // 5 line whose field 17 says GPS needs a picture name in field 10, while a type 5 line from
    // "iphone" needs none.
    const QList<Case> cases = {
        {"day before the service began", downloadLine("k01", "2014-09-30", 2), false},
        {"first day of the service", downloadLine("k02", "2014-10-01", 2), true},
        {"tomorrow", downloadLine("k03", tomorrow, 2), true},
        {"the day after tomorrow", downloadLine("k04", "2016-05-12", 2), false},
        {"17 fields", downloadLine("k05", "2016-05-01", 2).section(u',', 0, 16) + "\r\n", false},
        {"20 fields", downloadLine("k06", "2016-05-01", 2, {{19, "extra"}}), true},
        {"GPS workout without its picture", downloadLine("k07", "2016-05-01", 5, {{17, "GPS"}}), false},
        {"GPS workout with its picture", downloadLine("k08", "2016-05-01", 5, {{10, "map.png"}, {17, "GPS"}}), true},
        {"phone-pedometer period", downloadLine("k09", "2016-05-01", 5, {{17, "iphone"}}), true},
    };
    // All cases go into one file, so a refused line must not keep the lines after it from being
    // read.
    QByteArray file;
    for (const Case &c : cases)
        file += c.line.toUtf8();
    writeWorkFile(QStringLiteral("zolt_info_down"), file);

    // Reads zolt_info_down from the work folder into the store.
    manager()->parseRecordInfo();

    const QStringList stored = parsedKeysOf(storedRecords());
    for (const Case &c : cases) {
        // The key is the line's first field, the same key the line was built with.
        const QString key = c.line.section(u',', 0, 0);
        EXPECT_EQ(stored.contains(key), c.taken) << c.what;
    }
}

TEST_F(CloudSyncParseTest, FieldsAreReadAsTextsAndLeadingNumbersAndStoredAsSynced)
{
    // Field by field: key, day, duration, start, end, steps, distance, calorie, weight, bmi,
    // picture, feeling, sport type, info type, an empty field 14, complete, statistics and data
    // source.
    writeWorkFile(QStringLiteral("zolt_info_down"),
                  "k10,2016-05-01,40,18:00,18:40,1500.7,1234.5x,56.25,65.5,22.1,pic.jpg,fine,3,2,,0,2,band\r\n"
                  "k11,2016-05-02,,,,abc,,,,,,,,1,,,,\r\n");

    manager()->parseRecordInfo();

    const QVariantMap full = storedRecord(QStringLiteral("k10"));
    EXPECT_EQ(full.value("timeDate").toString(), "2016-05-01");
    EXPECT_EQ(full.value("timeDuration").toString(), "40");
    EXPECT_EQ(full.value("timeStart").toString(), "18:00");
    EXPECT_EQ(full.value("timeEnd").toString(), "18:40");
    EXPECT_EQ(full.value("stepCount").toLongLong(), 1500); // single precision, cut to a whole number
    // "1234.5x" is read up to where the number ends, giving 1234.5.
    EXPECT_DOUBLE_EQ(full.value("distance").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(full.value("calorie").toDouble(), 56.25);
    // Weight and bmi keep the texts of the line; they are not read as numbers.
    EXPECT_EQ(full.value("weight").toString(), "65.5");
    EXPECT_EQ(full.value("bmi").toString(), "22.1");
    EXPECT_EQ(full.value("imageUrl").toString(), "pic.jpg");
    EXPECT_EQ(full.value("feeling").toString(), "fine");
    EXPECT_EQ(full.value("sportType").toLongLong(), 3);
    EXPECT_EQ(full.value("infoType").toLongLong(), 2);
    EXPECT_EQ(full.value("statistics").toLongLong(), 2);
    EXPECT_EQ(full.value("dataSource").toString(), "band");
    // A record read from the download is stored with flag 1, as already synced.
    EXPECT_EQ(full.value("infoStatusFlag").toLongLong(), 1);

    const QVariantMap sparse = storedRecord(QStringLiteral("k11"));
    // "abc" has no leading number, so the steps are 0.
    EXPECT_EQ(sparse.value("stepCount").toLongLong(), 0);
    EXPECT_EQ(sparse.value("infoType").toLongLong(), 1);
    // An empty text field stays empty text.
    EXPECT_EQ(sparse.value("weight").toString(), "");
}

TEST_F(CloudSyncParseTest, TextsBeyondAsciiAndByteOrderMarksAreStoredAsTheLinesTextsReadThem)
{
    const QString spaced = QString(50, u' ') + QStringLiteral("7.5"); // longer than a number usually is
    // A single ideographic space, a blank outside ASCII, placed before the digits of the steps.
    const QString ideographicSpace = QString::fromUtf8("\xE3\x80\x80");
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString mark(QChar(0xFEFF)); // the byte-order mark as text
    // k30's line starts with two marks and k31's with one, while k32 carries one at the end of its
    // key, inside the line; the feelings and data sources hold CJK text and an emoji beyond the
    // Basic Multilingual Plane, which must come back unchanged.
    writeWorkFile(QStringLiteral("zolt_info_down"),
                  bom + bom + downloadLine("k30", "2016-05-01", 2, {{5, ideographicSpace + "42"}, {11, "心情 😀"}}).toUtf8()
                      + bom + downloadLine("k31", "2016-05-02", 2, {{6, spaced}, {17, "手环"}}).toUtf8()
                      + downloadLine("k32" + bom, "2016-05-03", 2, {{7, "١٢"}}).toUtf8());

    manager()->parseRecordInfo();

    // A line's text loses one leading byte-order mark; marks elsewhere are text. (Reading
    // a stored text drops a leading mark again, so the stored key is looked up in the file.)
    QStringList keys = parsedKeysOf(storedRecords());
    keys.sort();
    // After sorting, k30 and k31 come back plain and k32 keeps its trailing mark, because that
    // mark is not at the start of the line.
    EXPECT_EQ(keys, (QStringList{"k30", "k31", "k32" + mark}));
    FetchRequest markedOnce;
    // Counting by key finds mark + "k30", so reading the line removed only the first of k30's two
    // leading marks.
    markedOnce.predicate = Predicate::equal(RecordAttribute::infoKey, mark + "k30");
    EXPECT_EQ(store()->countForFetchRequest(markedOnce), 1);
    const QVariantMap first = storedRecord(QStringLiteral("k30"));
    EXPECT_EQ(first.value("stepCount").toLongLong(), 42); // leading blanks of any kind are skipped
    EXPECT_EQ(first.value("feeling").toString(), QString::fromUtf8("心情 😀"));
    const QVariantMap second = storedRecord(QStringLiteral("k31"));
    // Fifty spaces before 7.5 still read as 7.5, so the length of the leading blanks does not
    // matter.
    EXPECT_DOUBLE_EQ(second.value("distance").toDouble(), 7.5);
    EXPECT_EQ(second.value("dataSource").toString(), QString::fromUtf8("手环"));
    EXPECT_DOUBLE_EQ(storedRecord("k32" + mark).value("calorie").toDouble(), 0.0); // not ASCII digits
}

TEST_F(CloudSyncParseTest, IdenticalLinesInsertOneRecordAndUnreadableFilesInsertNone)
{
    const QString line = downloadLine("k20", "2016-05-01", 3, {{11, "note"}});
    // The same line three times over; only one record with key k20 may result.
    writeWorkFile(QStringLiteral("zolt_info_down"), (line + line + line).toUtf8());
    manager()->parseRecordInfo();
    EXPECT_EQ(parsedKeysOf(storedRecords()), QStringList{"k20"});

    // The bytes \xff\xfe are not valid UTF-8, so the whole file is refused: k21 is not stored and
    // k20 from the first parse stays as it was.
    writeWorkFile(QStringLiteral("zolt_info_down"), "k21,2016-05-01,\xff\xfe,,,,,,,,,,,3,,,0,\r\n");
    manager()->parseRecordInfo();
    EXPECT_EQ(parsedKeysOf(storedRecords()), QStringList{"k20"});
}

TEST_F(CloudSyncParseTest, OnlyUnchangedUploadedRecordsGiveWayToTheDownload)
{
    // Three states before the upload files are written: k30 new (flag 0), k31 changed (flag 2) and
    // k32 deleted (flag 3).
    addRecord({{"infoKey", "k30"}, {"infoType", 3}, {"timeDate", "2016-05-01"}, {"feeling", "sent"}, {"infoStatusFlag", 0}});
    addRecord({{"infoKey", "k31"}, {"infoType", 3}, {"timeDate", "2016-05-01"}, {"feeling", "sent"}, {"infoStatusFlag", 2}});
    addRecord({{"infoKey", "k32"}, {"infoType", 3}, {"timeDate", "2016-05-01"}, {"infoStatusFlag", 3}});
    // The upload files are written now, so that k33 and k31's second change come after them.
    ASSERT_TRUE(manager()->dataForUploadCreate());
    // After the files were written: one new record, one record changed again.
    addRecord({{"infoKey", "k33"}, {"infoType", 3}, {"timeDate", "2016-05-02"}, {"feeling", "new"}, {"infoStatusFlag", 0}});
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::infoKey, QStringLiteral("k31"));
    // k31 is changed again after the files were written; the download's copy must not replace that
    // change.
    store()->fetchObjectsWithRequest(request).first()->setFeeling(QStringLiteral("changed meanwhile"));
    store()->saveContext();

    // The download holds k30 and k31 only, both with the feeling "sent".
    writeWorkFile(QStringLiteral("zolt_info_down"),
                  (downloadLine("k30", "2016-05-01", 3, {{11, "sent"}}) + downloadLine("k31", "2016-05-01", 3, {{11, "sent"}}))
                      .toUtf8());
    manager()->parseRecordInfo();

    const QList<QVariantMap> records = storedRecords();
    // k32, deleted before the files were written and absent from the download, is gone; the other
    // three stay.
    EXPECT_EQ(parsedKeysOf(records), (QStringList{"k30", "k31", "k33"}));
    // k30 was unchanged since the files were written, so the download's copy replaces it and is
    // stored as synced.
    EXPECT_EQ(storedRecord("k30").value("infoStatusFlag").toLongLong(), 1);
    EXPECT_EQ(storedRecord("k31").value("feeling").toString(), "changed meanwhile");
    // k31 keeps its later change and stays flagged as changed, waiting for the next upload.
    EXPECT_EQ(storedRecord("k31").value("infoStatusFlag").toLongLong(), 2);
    // k33 is newer than the files and not in the download, so it stays new.
    EXPECT_EQ(storedRecord("k33").value("infoStatusFlag").toLongLong(), 0);
}

TEST_F(CloudSyncParseTest, HealthStoreDuplicatesKeepTheLargestFirstMetTotal)
{
    // Each helper record is a per-source day total (infoType 0, statistics 2) from AppleHealth
    // with the given steps and flag.
    const auto health = [](const char *key, const char *day, qint64 steps, qint64 flag) {
        addRecord({{"infoKey", key}, {"infoType", 0}, {"statistics", 2}, {"dataSource", "AppleHealth"}, {"timeDate", day},
                   {"stepCount", steps}, {"infoStatusFlag", flag}});
    };
    health("h1", "2016-05-01", 5000, 1); // loses to 7000: flag 3
    health("h2", "2016-05-01", 7000, 0);
    health("h3", "2016-05-02", 7000, 0); // beats 5000 on its day
    health("h4", "2016-05-02", 5000, 0); // loses and was never synced: gone
    health("h5", "2016-05-03", 4000, 1); // equal counts: the first met stays
    health("h6", "2016-05-03", 4000, 1);
    health("h7", "2016-05-04", 9000, 3); // deleted ones take no part
    health("h8", "2016-05-04", 100, 1);
    // Which of the equal two the store hands out first.
    FetchRequest day3;
    // Both share date and source, so sorting by date leaves their order to the store, and the
    // expectation below follows whatever order it gives.
    day3.predicate = Predicate::equal(RecordAttribute::timeDate, QStringLiteral("2016-05-03"))
        && Predicate::equal(RecordAttribute::dataSource, QStringLiteral("AppleHealth"));
    day3.sortDescriptors = {{RecordAttribute::timeDate, true}};
    const QString firstMet = store()->fetchObjectsWithRequest(day3).first()->infoKey();

    // Within each day the largest live total keeps its flag; a losing record gets flag 3 if it had
    // been synced (h1) and is removed if it never was (h4).
    manager()->filterDuplicateHealthStepInfos();

    QMap<QString, qint64> flags;
    for (const QVariantMap &record : storedRecords())
        flags.insert(record.value("infoKey").toString(), record.value("infoStatusFlag").toLongLong());
    // h4 is absent because it was removed, and comparing whole maps also catches any record that
    // should not be there; h8 keeps flag 1 because, with h7 deleted, it is alone on its day.
    const QMap<QString, qint64> expected{{"h1", 3},
                                         {"h2", 0},
                                         {"h3", 0},
                                         {"h5", firstMet == "h5" ? 1 : 3},
                                         {"h6", firstMet == "h6" ? 1 : 3},
                                         {"h7", 3},
                                         {"h8", 1}};
    EXPECT_EQ(flags, expected);
}

TEST_F(CloudSyncParseTest, DayTotalsAreFoldedIntoOneAllSourcesTotalOrCreated)
{
    // Each total's distance and calorie follow its steps at 0.7 and 0.05 per step, so the sums can
    // be checked from the steps alone.
    const auto total = [](const char *key, const char *day, qint64 statistics, qint64 steps, qint64 flag) {
        addRecord({{"infoKey", key}, {"infoType", 0}, {"statistics", statistics}, {"timeDate", day}, {"stepCount", steps},
                   {"distance", steps * 0.7}, {"calorie", steps * 0.05}, {"infoStatusFlag", flag}});
    };
    // Day one has three all-sources totals (statistics 1) with flags 1, 1 and 0 beside two
    // per-source totals of 3000 and 4000 steps.
    total("a1", "2016-05-01", 1, 100, 1);
    total("a2", "2016-05-01", 1, 200, 1);
    total("a3", "2016-05-01", 1, 300, 0);
    total("s1", "2016-05-01", 2, 3000, 1);
    total("s2", "2016-05-01", 2, 4000, 1);
    // Day two has only per-source totals; s3 and s4 make 4000.
    total("s3", "2016-05-02", 2, 2500, 1);
    total("s4", "2016-05-02", 2, 1500, 1);
    total("s5", "2016-05-02", 2, 9999, 3); // waiting to be deleted: not counted
    total("s6", "2016-05-03", 2, 800, 1);  // the latest day is rebuilt as well
    // A weight record on day two; the total created for that day still counts only s3 and s4.
    addRecord({{"infoKey", "w1"}, {"infoType", 1}, {"timeDate", "2016-05-02"}, {"infoStatusFlag", 1}});

    // An empty download adds no records, yet the parse still rebuilds the day totals from what the
    // store holds.
    writeWorkFile(QStringLiteral("zolt_info_down"), "");
    manager()->parseRecordInfo();

    // One all-sources total of the first day takes the per-source sums; a synced one is
    // then updated, a new one stays new. The others go: as deleted when the service has
    // them, at once when it never saw them.
    int holders = 0;
    for (const QString key : {"a1", "a2", "a3"}) {
        const QVariantMap total = storedRecord(key);
        // storedRecord gives an empty map for a key that is no longer stored, so a removed total
        // fails this test and falls to the branches below.
        if (!total.isEmpty() && total.value("stepCount").toLongLong() == 7000) {
            ++holders;
            // 3000 + 4000 = 7000 steps; 7000 × 0.7 = 4900 and 7000 × 0.05 = 350.
            EXPECT_NEAR(total.value("distance").toDouble(), 4900.0, 0.01);
            EXPECT_NEAR(total.value("calorie").toDouble(), 350.0, 0.01);
            EXPECT_EQ(total.value("infoStatusFlag").toLongLong(), key == "a3" ? 0 : 2);
        } else if (key == "a3") {
            EXPECT_TRUE(total.isEmpty());
        } else {
            EXPECT_EQ(total.value("infoStatusFlag").toLongLong(), 3) << key.toStdString();
        }
    }
    // Exactly one of the three holds the sum, whichever the code picks.
    EXPECT_EQ(holders, 1);

    // Totals the rebuild created are the all-sources records whose keys are not among a1 to a3.
    QList<QVariantMap> created;
    for (const QVariantMap &record : storedRecords())
        if (record.value("statistics").toLongLong() == 1 && !record.value("infoKey").toString().startsWith("a"))
            created << record;
    ASSERT_EQ(created.size(), 2);
    // The store's order is not relied on; sorting by day puts 2016-05-02 first.
    std::sort(created.begin(), created.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value("timeDate").toString() < b.value("timeDate").toString();
    });
    EXPECT_EQ(created.at(0).value("timeDate").toString(), "2016-05-02");
    // 2500 + 1500 = 4000; s5's 9999 is left out because it waits to be deleted.
    EXPECT_EQ(created.at(0).value("stepCount").toLongLong(), 4000);
    EXPECT_EQ(created.at(0).value("infoType").toLongLong(), 0);
    // A created total is new (flag 0), so the next upload sends it.
    EXPECT_EQ(created.at(0).value("infoStatusFlag").toLongLong(), 0);
    // A created total gets a fresh 16-character key, as long as keys such as 1462800000000001.
    EXPECT_EQ(created.at(0).value("infoKey").toString().size(), 16);
    EXPECT_EQ(created.at(1).value("timeDate").toString(), "2016-05-03");
    EXPECT_EQ(created.at(1).value("stepCount").toLongLong(), 800);
}

TEST_F(CloudSyncParseTest, TrackDownloadKeepsPointsInsideItsTimeRangeNumberedAgain)
{
    // The workout the track belongs to: a type 5 record on 2016-05-10 starting at 07:10, with
    // sport type 0 before the download.
    addRecord({{"infoKey", "g1"}, {"infoType", 5}, {"timeDate", "2016-05-10"}, {"timeStart", "07:10"}, {"sportType", 0},
               {"infoStatusFlag", 1}});
    // The track line runs from 07:10:00 to 07:20:00 that day; field 6 holds 600, which is stored
    // as complete, and field 7 holds the speed 2.5.
    writeWorkFile(QStringLiteral("gps_info_down"),
                  "g1,u1001,20160510071000,20160510072000,0,0,600,2.5,1500,1800,96\r\n");
    const auto pointLine = [](const char *time, const char *latitude) {
        // Each point line puts the latitude in field 2 and the time in fields 7 and 8; every line
        // ends in the same 7, yet the stored points are numbered 0, 1 and 2.
        return QStringLiteral("g1,u1001,%1,121.4,,5.0,GPS,%2,%2,2.5,12.0,1,7\r\n").arg(latitude, time);
    };
    // One point a second before the start, one on the start, a two-field line, one inside, one on
    // the end and one a second after the end.
    writeWorkFile(QStringLiteral("point_info_down"),
                  (pointLine("20160510070959", "31.0") + pointLine("20160510071000", "31.1") + "short,line\r\n"
                   + pointLine("20160510071500", "31.2") + pointLine("20160510072000", "31.3")
                   + pointLine("20160510072001", "31.4"))
                      .toUtf8());

    // Parses gps_info_down and point_info_down into record g1.
    manager()->parseGPSInfoFilewithRecordId(QStringLiteral("g1"), QStringLiteral("g1"));

    const QVariantMap record = storedRecord("g1");
    EXPECT_EQ(record.value("complete").toLongLong(), 600);
    EXPECT_EQ(record.value("sportType").toLongLong(), 9); // 2.5 m/s is 9 km/h
    const QVariantList points =
        JsonParse::objectFromJsonString(record.value("imageCloud").toString()).toMap().value("points").toList();
    // Only the three points from 07:10:00 to 07:20:00 inclusive remain; the short line is skipped.
    ASSERT_EQ(points.size(), 3);
    const QStringList latitudes{"31.1", "31.2", "31.3"};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap point = points.at(i).toMap();
        EXPECT_EQ(point.value("latitude").toString(), latitudes.at(i));
        EXPECT_EQ(point.value("gps_number").toString(), QString::number(i));
        EXPECT_EQ(point.value("point_state").toString(), "1");
        // Longitude, accuracy, altitude and speed keep the texts of the line.
        EXPECT_EQ(point.value("longtitude").toString(), "121.4");
        EXPECT_EQ(point.value("accuracy").toString(), "5.0");
        EXPECT_EQ(point.value("altitude").toString(), "12.0");
        EXPECT_EQ(point.value("speed").toString(), "2.5");
    }
}

TEST_F(CloudSyncParseTest, TrackPointsOffTheEarthAreLeftOutWithALogLine)
{
    addRecord({{"infoKey", "g3"}, {"infoType", 5}, {"timeDate", "2016-05-10"}, {"infoStatusFlag", 1}});
    writeWorkFile(QStringLiteral("gps_info_down"), "g3,u1001,20160510071000,20160510072000,0,0,600,2.5,1500,1800,96\r\n");
    const auto pointLine = [](const char *latitude, const char *longitude) {
        // Every point lies at 07:15:00, inside the range, so only its position decides whether it
        // is kept.
        return QStringLiteral("g3,u1001,%1,%2,,5.0,GPS,20160510071500,x,2.5,12.0,1,0\r\n").arg(latitude, longitude);
    };
    // Of seven points, the longitudes 1e20 and -180.5, the latitude 1e14, and "nan" and "north"
    // are outside the earth or unreadable, five in all; the first and last points remain.
    writeWorkFile(QStringLiteral("point_info_down"),
                  (pointLine("31.1", "121.4") + pointLine("31.2", "1e20") + pointLine("1e14", "121.4")
                   + pointLine("nan", "121.4") + pointLine("31.2", "-180.5") + pointLine("north", "121.4")
                   + pointLine("-90", "180"))
                      .toUtf8());
    LogCapture log;
    manager()->parseGPSInfoFilewithRecordId(QStringLiteral("g3"), QStringLiteral("g3"));

    // The refused points are counted in one log line.
    EXPECT_TRUE(log.contains(QStringLiteral("point_info_down: 5 points without a readable position")));
    const QVariantList points =
        JsonParse::objectFromJsonString(storedRecord("g3").value("imageCloud").toString()).toMap().value("points").toList();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.at(0).toMap().value("longtitude").toString(), "121.4");
    // -90 and 180 lie on the edges and are kept, so the bounds are inclusive.
    EXPECT_EQ(points.at(1).toMap().value("latitude").toString(), "-90");
    EXPECT_EQ(points.at(1).toMap().value("longtitude").toString(), "180");
    // The second kept point is numbered 1: numbering follows the kept points, not the lines.
    EXPECT_EQ(points.at(1).toMap().value("gps_number").toString(), "1");
}

TEST_F(CloudSyncParseTest, TrackOutsideTheRangeLeavesTheRecordUnchanged)
{
    // A track record with an empty point list and complete 42, both of which must survive.
    addRecord({{"infoKey", "g2"}, {"infoType", 5}, {"timeDate", "2016-05-10"}, {"imageCloud", "{\"points\":[]}"},
               {"complete", 42}, {"infoStatusFlag", 1}});
    writeWorkFile(QStringLiteral("gps_info_down"), "g2,u1001,20160510071000,20160510072000,0,0,600,2.5,1500,1800,96\r\n");
    // The only point is at 08:00, past the 07:20 end.
    writeWorkFile(QStringLiteral("point_info_down"), "g2,u1001,31.0,121.4,,5.0,GPS,20160510080000,x,2.5,12.0,1,0\r\n");
    manager()->parseGPSInfoFilewithRecordId(QStringLiteral("g2"), QStringLiteral("g2"));
    EXPECT_EQ(storedRecord("g2").value("imageCloud").toString(), "{\"points\":[]}");
    // With no point inside the range, even complete stays 42 rather than taking the 600 of the
    // track line.
    EXPECT_EQ(storedRecord("g2").value("complete").toLongLong(), 42);
}

TEST_F(CloudSyncParseTest, ALineWithANumberBeyondTheIntegerRangeIsSkippedWithALogLine)
{
    // The fields that make the bad line bad, and the field name the refusal must log.
    struct Case {
        const char *what;
        QMap<int, QString> fields;
        const char *logLine; // nullptr: the line is taken
    };
    // Limits traced: 9e18 is below 2^63 ≈ 9.22e18 and is taken, while 1e19 and -1e19 lie beyond
    // ±2^63; 99999999999999999999 exceeds 2^64 − 1 ≈ 1.84e19; 1e40 exceeds the single-precision
    // maximum of about 3.4e38.
    const QList<Case> cases = {
        {"1e30 steps", {{5, "1e30"}}, "recordInfo stepCount"},
        {"steps beyond single precision", {{5, "1e40"}}, "recordInfo stepCount"},
        {"distance beyond the integer range", {{6, "1e300"}}, "recordInfo distance"},
        {"negative 1e30 calories", {{7, "-1e30"}}, "recordInfo calorie"},
        {"sport type -1e19", {{12, "-1e19"}}, "recordInfo sportType"},
        {"info type beyond the integer range", {{13, "99999999999999999999999"}}, "recordInfo infoType"},
        {"info type 1e19", {{13, "1e19"}}, "recordInfo infoType"},
        {"complete 1e25", {{15, "1e25"}}, "recordInfo complete"},
        {"statistics beyond 64 bits", {{16, "99999999999999999999"}}, "recordInfo statistics"},
        {"steps near the top of the range", {{5, "9e18"}}, nullptr},
        {"ordinary numbers", {{5, "1500"}, {7, "56.25"}}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The store is emptied before each case, so a "bad" record from an earlier case cannot be
        // counted.
        store()->deleteObjects(store()->fetchObjectsWithRequest(FetchRequest()));
        store()->saveContext();
        // The bad line comes first, so the good line after it shows that skipping one line does
        // not end the parse.
        writeWorkFile(QStringLiteral("zolt_info_down"),
                      (downloadLine("bad", "2016-05-01", 3, c.fields) + downloadLine("good", "2016-05-02", 3, {{5, "42"}}))
                          .toUtf8());
        LogCapture log;
        manager()->parseRecordInfo();

        const QStringList keys = parsedKeysOf(storedRecords());
        EXPECT_TRUE(keys.contains("good"));
        EXPECT_EQ(storedRecord("good").value("stepCount").toLongLong(), 42);
        EXPECT_EQ(keys.contains("bad"), c.logLine == nullptr);
        if (c.logLine) {
            // The refusal names the field, and a second log line says the line was skipped.
            EXPECT_TRUE(log.contains(QStringLiteral("Refused number for %1").arg(QString::fromUtf8(c.logLine))))
                << log.lines().join(u'\n').toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("recordInfo line skipped")));
        }
    }
    // After the loop the store holds the last case, whose ordinary numbers are read as usual.
    EXPECT_EQ(storedRecord("bad").value("stepCount").toLongLong(), 1500);
    EXPECT_DOUBLE_EQ(storedRecord("bad").value("calorie").toDouble(), 56.25);
}

// On Berlin's 25-hour day, tomorrow is still the next calendar day.
TEST_F(CloudSyncParseTest, TomorrowOnALongDayIsTheNextCalendarDay)
{
    // Noon on the day Berlin's clocks go back; tomorrow is 2016-10-31, so k40 is taken and k41,
    // two days ahead, is refused.
    setTimeZone("Europe/Berlin");
    Clock::setFixed(localTime(2016, 10, 30, 12));
    writeWorkFile(QStringLiteral("zolt_info_down"),
                  (downloadLine("k40", "2016-10-31", 2) + downloadLine("k41", "2016-11-01", 2)).toUtf8());

    manager()->parseRecordInfo();

    EXPECT_EQ(parsedKeysOf(storedRecords()), QStringList{"k40"});
}
