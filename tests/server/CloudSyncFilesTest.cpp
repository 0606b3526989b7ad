// The thirteen upload files, byte for byte, and the archive that carries them.

#include "CloudSyncTestWorld.h"

#include "peers/PeerZipBytes.h"
#include "store/helpers/JsonParse.h"
#include "support/LogCapture.h"

namespace {

// One track point. Only latitude, location_time and gps_number vary; the key "longtitude" is
// spelled as the writers read it.
QVariantMap point(const QString &latitude, const QString &time, int index)
{
    return {
        {QStringLiteral("latitude"), latitude},
        {QStringLiteral("longtitude"), QStringLiteral("121.473701")},
        {QStringLiteral("speed"), QStringLiteral("2.500000")},
        {QStringLiteral("accuracy"), QStringLiteral("5.000000")},
        {QStringLiteral("altitude"), QStringLiteral("12.000000")},
        {QStringLiteral("gps_number"), QString::number(index)},
        {QStringLiteral("point_state"), QStringLiteral("1")},
        {QStringLiteral("location_time"), time},
    };
}

// Wraps the points under "points" as a JSON string, the form the imageCloud field holds.
QString track(const QVariantList &points)
{
    return JsonParse::jsonStringFromObject(QVariantMap{{QStringLiteral("points"), points}});
}

// A type-5 GPS record from 07:10 to 07:20 (duration 10) whose feeling equals its key. As the tests
// show, flag 0 writes to the add files, 2 to the update files and 3 to the delete files.
QVariantMap gpsRecord(const QString &key, const QString &day, qint64 flag)
{
    return {
        {QStringLiteral("infoKey"), key},
        {QStringLiteral("infoType"), 5},
        {QStringLiteral("timeDate"), day},
        {QStringLiteral("timeStart"), QStringLiteral("07:10")},
        {QStringLiteral("timeEnd"), QStringLiteral("07:20")},
        {QStringLiteral("timeDuration"), QStringLiteral("10")},
        {QStringLiteral("feeling"), key},
        {QStringLiteral("imageUrl"), QStringLiteral("map.png")},
        {QStringLiteral("dataSource"), QStringLiteral("GPS")},
        {QStringLiteral("infoStatusFlag"), flag},
    };
}

} // namespace

class CloudSyncFilesTest : public CloudSyncTestWorld
{
protected:
    // Runs the four writers; empty true is login mode, which writes the files with no content.
    void writeAll(bool empty = false)
    {
        manager()->recordInfoSaveToFile(empty);
        manager()->GPSOperationInfoSaveToFile(empty);
        manager()->GPSPointInfoSaveToFile(empty);
        manager()->GPSSportInfoSaveToFile(empty);
    }

    void SetUp() override
    {
        CloudSyncTestWorld::SetUp();
        // Creates the resource directory before each test so the writers have a folder to write
        // into.
        QDir().mkpath(manager()->resourceDirectory());
    }
};

// Flag 1 writes only the key to sport_info_local, flag 7 writes to no file, and missing values
// leave empty fields. Numbers round half to even: 1234.5 becomes 1234 and 12.5 becomes 12, while
// 1235.5 becomes 1236 and 13.5 becomes 14.
TEST_F(CloudSyncFilesTest, RecordLinesByStateWithRoundedNumbersAndEmptyMissingValues)
{
    addRecord({{"infoKey", "1462700000000001"}, {"infoType", 1}, {"timeDate", "2016-05-01"}, {"weight", "65.5"},
               {"infoStatusFlag", 1}});
    addRecord({{"infoKey", "1462700000000002"}, {"infoType", 2}, {"timeDate", "2016-05-03"}, {"timeDuration", "40"},
               {"timeStart", "18:00"}, {"timeEnd", "18:40"}, {"stepCount", 1500}, {"distance", 1234.5},
               {"calorie", 12.5}, {"sportType", 3}, {"complete", 0}, {"statistics", 0}, {"infoStatusFlag", 2}});
    addRecord({{"infoKey", "1462700000000003"}, {"infoType", 2}, {"timeDate", "2016-05-02"}, {"distance", 1235.5},
               {"calorie", 13.5}, {"stepCount", -7}, {"infoStatusFlag", 0}});
    addRecord({{"infoKey", "1462700000000004"}, {"infoType", 3}, {"timeDate", "2016-05-04"}, {"timeStart", "08:30"},
               {"feeling", "good day"}, {"imageUrl", "photo.jpg"}, {"infoStatusFlag", 0}});
    addRecord({{"infoKey", "1462700000000005"}, {"infoType", 6}, {"timeDate", "2016-05-05"}, {"infoStatusFlag", 3}});
    addRecord({{"infoKey", "1462700000000006"}, {"infoType", 1}, {"timeDate", "2016-05-05"}, {"infoStatusFlag", 7}});

    writeAll();

    EXPECT_EQ(workFile("sport_info_local"), "1462700000000001\r\n");
    EXPECT_EQ(workFile("sport_info_update"),
              "1462700000000002,u1001,2016-05-03,40,18:00,18:40,1500,1234,12,,,,,3,2,,0,0,\r\n");
    EXPECT_EQ(workFile("sport_info_add"),
              "1462700000000003,u1001,2016-05-02,,,,-7,1236,14,,,,,,2,,,,\r\n"
              "1462700000000004,u1001,2016-05-04,,08:30,,,,,,,photo.jpg,good day,,3,,,,\r\n");
    EXPECT_EQ(workFile("sport_info_delete"), "1462700000000005\r\n");
    // The nine files after the first four hold GPS data, so without a type-5 record they stay
    // empty.
    for (const QString &name : QZVFileResourceManager::uploadFileNames().mid(4))
        EXPECT_EQ(workFile(name), "") << name.toStdString();
}

// One added workout writes to sport_info_add and to the three GPS add files.
TEST_F(CloudSyncFilesTest, AddedGpsWorkoutGoesIntoFourFilesWithSpeedAndStamps)
{
    QVariantMap workout = gpsRecord(QStringLiteral("1462850000000001"), QStringLiteral("2016-05-10"), 0);
    workout.insert(QStringLiteral("distance"), 1234.0);
    workout.insert(QStringLiteral("complete"), 600);
    workout.insert(QStringLiteral("stepCount"), 1800);
    workout.insert(QStringLiteral("calorie"), 95.5);
    workout.insert(QStringLiteral("imageCloud"), track({point(QStringLiteral("31.230416"), QStringLiteral("20160510071000"), 0),
                                                        point(QStringLiteral("31.230500"), QStringLiteral("20160510072000"), 1)}));
    addRecord(workout);

    writeAll();

    // Epoch seconds of 07:20 on the record's day, the end of the workout. The start stamp is end
    // minus complete (600), and the speed is 1234 / 600 = 2.056667; calorie 95.5 rounds to 96.
    const qint64 end = qint64(localTime(2016, 5, 10, 7, 20, 0));
    EXPECT_EQ(workFile("sport_info_add"), "1462850000000001,u1001,2016-05-10,10,07:10,07:20,1800,1234,96,,,map.png,"
                                          "1462850000000001,,5,,600,,GPS\r\n");
    EXPECT_EQ(QString::fromUtf8(workFile("gps_sport_info_add")),
              QStringLiteral("1462850000000001,u1001,20160510071000,20160510072000,%1,%2,600,2.056667,1234,1800,96\r\n")
                  .arg(end - 600)
                  .arg(end));
    // Holds the first point's time twice, then 1.
    EXPECT_EQ(workFile("operation_time_info_add"), "1462850000000001,u1001,20160510071000,20160510071000,1\r\n");
    // One line per point: latitude, longtitude, an empty field, accuracy, the data source, the
    // time twice, speed, altitude, point_state and gps_number.
    EXPECT_EQ(workFile("point_message_info_add"),
              "1462850000000001,u1001,31.230416,121.473701,,5.000000,GPS,20160510071000,20160510071000,2.500000,12.000000,1,0\r\n"
              "1462850000000001,u1001,31.230500,121.473701,,5.000000,GPS,20160510072000,20160510072000,2.500000,12.000000,1,1\r\n");
}

// The sport, gps_sport and operation delete files get one key line per record; the point file gets
// one line per point. The record without a track therefore adds nothing to the point file, so
// three points give three lines.
TEST_F(CloudSyncFilesTest, DeletedGpsWorkoutWritesItsKeyOncePerFileAndOncePerPoint)
{
    QVariantMap deleted = gpsRecord(QStringLiteral("1462850000000002"), QStringLiteral("2016-05-09"), 3);
    deleted.insert(QStringLiteral("imageCloud"), track({point("31.1", "20160509071000", 0), point("31.2", "20160509071100", 1),
                                                        point("31.3", "20160509071200", 2)}));
    addRecord(deleted);
    addRecord(gpsRecord(QStringLiteral("1462850000000003"), QStringLiteral("2016-05-10"), 3)); // without a track

    writeAll();

    EXPECT_EQ(workFile("sport_info_delete"), "1462850000000002\r\n1462850000000003\r\n");
    EXPECT_EQ(workFile("gps_sport_info_delete"), "1462850000000002\r\n1462850000000003\r\n");
    EXPECT_EQ(workFile("operation_time_info_delete"), "1462850000000002\r\n1462850000000003\r\n");
    EXPECT_EQ(workFile("point_message_info_delete"), "1462850000000002\r\n1462850000000002\r\n1462850000000002\r\n");
}

// With no track the time fields are empty. The start stamp is 0 - 90 = -90, and the speed is 300 /
// 90 = 3.333333.
TEST_F(CloudSyncFilesTest, WorkoutWithoutTrackOrDurationHasEmptyTimesAndNoInfiniteSpeed)
{
    QVariantMap noTrack = gpsRecord(QStringLiteral("1462850000000004"), QStringLiteral("2016-05-08"), 2);
    noTrack.insert(QStringLiteral("complete"), 90);
    noTrack.insert(QStringLiteral("distance"), 300.0);
    QVariantMap noDuration = gpsRecord(QStringLiteral("1462850000000005"), QStringLiteral("2016-05-09"), 2);
    // A complete of 0 gives a speed of 0.000000, not a division by zero. The imageCloud that
    // cannot be parsed counts as no track, so no point lines are written.
    noDuration.insert(QStringLiteral("complete"), 0);
    noDuration.insert(QStringLiteral("distance"), 500.0);
    noDuration.insert(QStringLiteral("imageCloud"), QStringLiteral("{not json"));
    addRecord(noTrack);
    addRecord(noDuration);

    writeAll();

    EXPECT_EQ(workFile("gps_sport_info_update"), "1462850000000004,u1001,,,-90,0,90,3.333333,300,,\r\n"
                                                 "1462850000000005,u1001,,,0,0,0,0.000000,500,,\r\n");
    EXPECT_EQ(workFile("operation_time_info_update"), "1462850000000004,u1001,,,1\r\n1462850000000005,u1001,,,1\r\n");
    EXPECT_EQ(workFile("point_message_info_update"), "");
}

TEST_F(CloudSyncFilesTest, FreeTextsCannotShiftFieldsAndKeepTheirWords)
{
    addRecord({{"infoKey", "1462700000000010"}, {"infoType", 3}, {"timeDate", "2016-05-04"},
               {"feeling", "rain, then sun\r\nand (null) left"}, {"infoStatusFlag", 0}});

    writeAll();

    const QString line = QString::fromUtf8(workFile("sport_info_add"));
    // The comma becomes U+FF0C and the CRLF becomes a space, while "(null)" stays. Splitting the
    // line therefore still gives 19 fields.
    EXPECT_EQ(line, QStringLiteral("1462700000000010,u1001,2016-05-04,,,,,,,,,,rain\uFF0C then sun and (null) left,,3,,,,\r\n"));
    EXPECT_EQ(line.split(u',').size(), 19);
}

TEST_F(CloudSyncFilesTest, LoginModeWritesThirteenEmptyFilesWithoutReadingTheStore)
{
    addRecord({{"infoKey", "1462700000000001"}, {"infoType", 1}, {"timeDate", "2016-05-01"}, {"infoStatusFlag", 0}});
    // Login mode writes all thirteen files empty even though a record exists.
    writeAll(true);
    for (const QString &name : QZVFileResourceManager::uploadFileNames())
        EXPECT_EQ(workFile(name), "") << name.toStdString();
}

TEST_F(CloudSyncFilesTest, ArchiveHoldsTheThirteenFilesDeflatedInOrder)
{
    addRecord({{"infoKey", "1462700000000001"}, {"infoType", 1}, {"timeDate", "2016-05-01"}, {"infoStatusFlag", 1}});
    // Writes the files and packs them. Each archive entry must be deflated, match the file on disk
    // byte for byte, and appear in uploadFileNames order.
    ASSERT_TRUE(manager()->dataForUploadCreate());

    const auto entries = PeerZipBytes::entries(manager()->dataForUpload());
    ASSERT_TRUE(entries.has_value());
    QStringList names;
    for (const PeerZipBytes::Entry &entry : *entries) {
        names << entry.name;
        EXPECT_TRUE(entry.deflated) << entry.name.toStdString();
        EXPECT_EQ(entry.bytes, workFile(entry.name)) << entry.name.toStdString();
    }
    EXPECT_EQ(names, QZVFileResourceManager::uploadFileNames());
}

TEST_F(CloudSyncFilesTest, LongHistoryIsWalkedInDayOrderAcrossPages)
{
    // More records than one page of the walk, several per day.
    QStringList expected;
    // 900 days of 3 records each makes 2700 records. Keys are "14500000" plus a six-digit day and
    // a two-digit index, e.g. day 12, i 1 gives "1450000000001201", so the expected order is by
    // day, then by index.
    for (int day = 0; day < 900; ++day) {
        const QString date = QDate(2015, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
        for (int i = 0; i < 3; ++i) {
            const QString key = QStringLiteral("14500000%1%2").arg(day, 6, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0'));
            addRecord({{"infoKey", key}, {"infoType", 2}, {"timeDate", date}, {"infoStatusFlag", 1}});
            expected << key;
        }
    }
    manager()->recordInfoSaveToFile(false);
    EXPECT_EQ(QString::fromUtf8(workFile("sport_info_local")), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(CloudSyncFilesTest, FileThatCannotBeWrittenIsLoggedAndTheOthersStillWritten)
{
    // A directory in place of one file makes its write fail.
    QDir().mkpath(manager()->filePathWithFileName(QStringLiteral("sport_info_add")));
    addRecord({{"infoKey", "1462700000000001"}, {"infoType", 1}, {"timeDate", "2016-05-01"}, {"infoStatusFlag", 1}});
    // The failed sport_info_add write is logged with its name, and sport_info_local is still
    // written.
    LogCapture log;
    manager()->recordInfoSaveToFile(false);
    EXPECT_TRUE(log.contains(QStringLiteral("sport_info_add fileSaveFailed:")));
    EXPECT_EQ(workFile("sport_info_local"), "1462700000000001\r\n");
}
