/*
 * Checks how LocationTrack reads NMEA and JSON recordings into timed fixes. It also checks how
 * SimulatedLocation plays the track named by QZV_GPS_TRACK or, without one, the bundled sample
 * walk. NMEA input is built with nmeaSentence, so checksums are right unless a test spoils them.
 * Files go to the test's data directory, and resetAll makes the singletons start again under the
 * new environment. The source takes the path when it is made but reads the file only when a
 * position is first asked for. So tests unset the variable only after that point, or after making
 * the source.
 */
#include "LocationTestSupport.h"

#include "platform/location/LocationTrack.h"
#include "platform/location/NmeaTrackReader.h"
#include "platform/location/PlacesTable.h"
#include "platform/Singletons.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QDir>
#include <QFile>

namespace {

// One second of a receiver: position fix (GGA, with HDOP and height), the active
// satellites (GSA, no time) and the recommended minimum (RMC, with speed and date).
QByteArray receiverSecond(const char *time, const char *latitude, const char *longitude, const char *hdop,
                          const char *knots)
{
    // Each second's three sentences share one time. GGA gives HDOP and a height of 12.5 m, GSA
    // repeats the HDOP, and RMC gives speed in knots and course 90. The reader is expected to
    // merge them into one fix.
    return nmeaSentence(QByteArray("GPGGA,") + time + ',' + latitude + ",N," + longitude + ",E,1,08," + hdop
                        + ",12.5,M,-2.1,M,,")
        + "\r\n" + nmeaSentence(QByteArray("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.90,") + hdop + ",1.50") + "\r\n"
        + nmeaSentence(QByteArray("GPRMC,") + time + ",A," + latitude + ",N," + longitude + ",E," + knots
                       + ",90.0,100516,,,A")
        + "\r\n";
}

} // namespace

class LocationTrackTest : public TestWorld
{
protected:
    // Returns the path even if opening fails; the EXPECT records that failure. QFile's destructor
    // closes the file on return.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = QDir(dataDirectory()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

TEST_F(LocationTrackTest, NmeaSentencesOfOneSecondMakeOneFixWithAccuracyFromHdop)
{
    const QByteArray text = receiverSecond("040000.00", "2230.7500", "11356.8200", "1.20", "2.0")
        + receiverSecond("040003.00", "2230.7600", "11356.8200", "0.80", "3.0");
    const LocationTrack track = LocationTrack::fromNmea(text, QStringLiteral("walk.nmea"));
    ASSERT_EQ(track.fixes().size(), 2);
    const Location &first = track.fixes().at(0).location;
    // NMEA gives degrees and minutes: 2230.7500 is 22° 30.75′, which is 22.5125°.
    EXPECT_NEAR(first.coordinate.latitude, 22.0 + 30.75 / 60.0, 1e-9);
    EXPECT_NEAR(first.coordinate.longitude, 113.0 + 56.82 / 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(first.altitude, 12.5);
    // Qt gives the 95 % radius: twice HDOP times the range error.
    EXPECT_NEAR(first.horizontalAccuracy, 2 * 1.20 * NmeaTrackReader::userEquivalentRangeError, 1e-9);
    EXPECT_GT(first.verticalAccuracy, 0);
    // 2 knots is 2 × 1852 m per 3600 s, about 1.029 m/s.
    EXPECT_NEAR(first.speed, 2.0 * 1852.0 / 3600.0, 1e-6);
    EXPECT_DOUBLE_EQ(first.course, 90.0);
    EXPECT_NEAR(track.fixes().at(1).location.horizontalAccuracy, 2 * 0.80 * NmeaTrackReader::userEquivalentRangeError,
                1e-9);
    // The receiver times 040000 and 040003 are 3 s apart.
    EXPECT_DOUBLE_EQ(track.delayBefore(1), 3.0);
}

TEST_F(LocationTrackTest, UnreadableNmeaLinesAreSkippedWithALogLine)
{
    // The last two checksum digits are replaced with 00, so the sentence no longer checks.
    QByteArray badChecksum = nmeaSentence("GPGGA,040001.00,2231.0000,N,11356.8200,E,1,08,1.00,12.0,M,,M,,");
    badChecksum.chop(2);
    badChecksum += "00";
    const QByteArray text = receiverSecond("040000.00", "2230.7500", "11356.8200", "1.00", "2.0") + badChecksum
        + "\r\nthe receiver rebooted\r\n\r\n"
        + nmeaSentence("GPGGA,040002.00,,,,,0,00,,,M,,M,,") + "\r\n" // no position yet
        + receiverSecond("040004.00", "2230.7700", "11356.8200", "1.00", "2.0").replace("*", "*Z");
    LogCapture log;
    const LocationTrack track = LocationTrack::fromNmea(text, QStringLiteral("walk.nmea"));
    ASSERT_EQ(track.fixes().size(), 1);
    EXPECT_NEAR(track.fixes().first().location.coordinate.latitude, 22.0 + 30.75 / 60.0, 1e-9);
    EXPECT_TRUE(log.contains(QStringLiteral("walk.nmea: line 4 skipped")));
    EXPECT_TRUE(log.contains(QStringLiteral("walk.nmea: line 5 skipped")));
    EXPECT_TRUE(log.contains(QStringLiteral("walk.nmea: the sentences from line 7 skipped, they give no position")));
    EXPECT_EQ(log.count(QStringLiteral("is not a readable NMEA sentence")), 5);
}

TEST_F(LocationTrackTest, JsonTrackReadsEachFixAndSkipsThoseWithoutACoordinate)
{
    const QByteArray text = R"({"fixes":[
        {"time":10,"latitude":22.51,"longitude":113.94,"altitude":9.5,"horizontalAccuracy":6,"verticalAccuracy":9,"speed":1.4,"course":45},
        {"time":12,"latitude":"22.52","longitude":113.94},
        {"time":15,"latitude":22.53,"longitude":113.94},
        {"latitude":95,"longitude":113.94},
        {"latitude":22.54,"longitude":113.94}
    ]})";
    LogCapture log;
    const LocationTrack track = LocationTrack::fromJson(text, QStringLiteral("walk.json"));
    // Fix 1 is skipped because its latitude is a string, and fix 3 because 95 is out of range.
    // Fixes 0, 2 and 4 are kept.
    ASSERT_EQ(track.fixes().size(), 3);
    const Location &full = track.fixes().at(0).location;
    EXPECT_EQ(full.coordinate, (LocationCoordinate2D{22.51, 113.94}));
    EXPECT_EQ(full.altitude, 9.5);
    EXPECT_EQ(full.horizontalAccuracy, 6);
    EXPECT_EQ(full.verticalAccuracy, 9);
    EXPECT_EQ(full.speed, 1.4);
    EXPECT_EQ(full.course, 45);
    const Location &bare = track.fixes().at(1).location;
    // Values missing from the file come out as -1 for speed and accuracy and 0 for altitude.
    EXPECT_EQ(bare.speed, -1);
    EXPECT_EQ(bare.horizontalAccuracy, -1);
    EXPECT_EQ(bare.altitude, 0);
    EXPECT_EQ(track.delayBefore(1), 5); // the file's gap
    EXPECT_EQ(track.delayBefore(2), 1); // no time: a second
    EXPECT_TRUE(log.contains(QStringLiteral("walk.json: fix 1 skipped")));
    EXPECT_TRUE(log.contains(QStringLiteral("walk.json: fix 3 skipped")));
}

TEST_F(LocationTrackTest, FilesAreReadByTheirFormAndAMissingOneGivesNoPosition)
{
    // The two times straddle midnight, from 235959 to 000001.
    const QString nmea = writeFile(QStringLiteral("walk.nmea"),
                                   receiverSecond("235959.00", "2230.7500", "11356.8200", "1.00", "2.0")
                                       + receiverSecond("000001.00", "2230.7600", "11356.8200", "1.00", "2.0"));
    const auto fromNmea = LocationTrack::fromFile(nmea);
    ASSERT_TRUE(fromNmea);
    EXPECT_EQ(fromNmea->fixes().size(), 2);
    EXPECT_EQ(fromNmea->delayBefore(1), 1); // past midnight the times run backwards: a second

    // A .txt name with leading spaces is still read as JSON, going by its content.
    const QString json = writeFile(QStringLiteral("walk.txt"), "  {\"fixes\":[{\"latitude\":1,\"longitude\":2}]}");
    const auto fromJson = LocationTrack::fromFile(json);
    ASSERT_TRUE(fromJson);
    EXPECT_EQ(fromJson->fixes().size(), 1);

    LogCapture log;
    const QString missing = QDir(dataDirectory()).filePath(QStringLiteral("nowhere.nmea"));
    // A missing file gives no track and logs that it cannot be read.
    EXPECT_FALSE(LocationTrack::fromFile(missing));
    EXPECT_TRUE(log.contains(QStringLiteral("nowhere.nmea cannot be read")));

    // Run with it, the phone has no position: managers hear LocationUnknown.
    qputenv("QZV_GPS_TRACK", missing.toLocal8Bit());
    Singletons::resetAll();
    UpdatingManager manager;
    advance(10);
    // Unset only after the manager has asked for a position, the point at which the file is read.
    qunsetenv("QZV_GPS_TRACK");
    EXPECT_TRUE(manager.heard.fixes.isEmpty());
    EXPECT_EQ(manager.heard.errors, QList<LocationError>{LocationError::LocationUnknown});
    EXPECT_TRUE(log.contains(QStringLiteral("gives no fix: the phone has no position")));
}

TEST_F(LocationTrackTest, TheTrackIsReadWhenAPositionIsFirstAskedFor)
{
    // The file is not there when the phone's position source starts: nothing is reported yet.
    const QString path = QDir(dataDirectory()).filePath(QStringLiteral("later.json"));
    qputenv("QZV_GPS_TRACK", path.toLocal8Bit());
    Singletons::resetAll();
    LogCapture log;
    // Asking whether services are enabled does not read the track, so no log line about it appears
    // yet.
    EXPECT_TRUE(LocationManager::locationServicesEnabled());
    EXPECT_FALSE(log.contains(QStringLiteral("gives no fix")));

    // It is read when a manager first asks for the position.
    writeFile(QStringLiteral("later.json"), R"({"fixes":[{"latitude":30.25,"longitude":120.13}]})");
    UpdatingManager manager;
    advance(5);
    qunsetenv("QZV_GPS_TRACK");
    ASSERT_EQ(manager.heard.fixes.size(), 1);
    EXPECT_EQ(manager.heard.fixes.first().coordinate, (LocationCoordinate2D{30.25, 120.13}));

    // A bad file is reported then, at the first question, with a log line.
    qputenv("QZV_GPS_TRACK", writeFile(QStringLiteral("bad.json"), "{not a track").toLocal8Bit());
    Singletons::resetAll();
    EXPECT_TRUE(LocationManager::locationServicesEnabled());
    EXPECT_FALSE(log.contains(QStringLiteral("bad.json gives no fix")));
    // Asking currentLocation reads the bad file, which gives no position and logs it.
    EXPECT_FALSE(SimulatedLocation::shared().currentLocation());
    qunsetenv("QZV_GPS_TRACK");
    EXPECT_TRUE(log.contains(QStringLiteral("bad.json gives no fix: the phone has no position")));
}

TEST_F(LocationTrackTest, NmeaFileIsPacedByItsTimesAndStampedWithTheClock)
{
    qputenv("QZV_GPS_TRACK", writeFile(QStringLiteral("walk.nmea"),
                                       receiverSecond("040000.00", "2230.7500", "11356.8200", "1.00", "2.0")
                                           + receiverSecond("040004.00", "2230.7600", "11356.8200", "1.00", "2.0"))
                                 .toLocal8Bit());
    Singletons::resetAll();
    // Making the source here takes the path, so the variable can be unset before the manager asks.
    SimulatedLocation::shared();
    qunsetenv("QZV_GPS_TRACK");
    UpdatingManager manager;
    advance(SimulatedLocation::firstFixDelaySeconds);
    ASSERT_EQ(manager.heard.fixes.size(), 1);
    // The fixes are 4 s apart by their receiver times; 3.9 s falls just short and the next 0.1 s
    // reaches the gap.
    advance(3.9);
    EXPECT_EQ(manager.heard.fixes.size(), 1);
    advance(0.1);
    ASSERT_EQ(manager.heard.fixes.size(), 2);
    // The second fix is stamped with the clock at delivery: start time, plus the first-fix delay,
    // plus 4 s.
    EXPECT_DOUBLE_EQ(manager.heard.fixes.at(1).timestamp, defaultStartTime + SimulatedLocation::firstFixDelaySeconds + 4);
}

TEST_F(LocationTrackTest, SampleWalkIsAboutTwoKilometresInAKnownPlace)
{
    const LocationTrack walk = LocationTrack::sampleWalk();
    ASSERT_GT(walk.fixes().size(), 1000);
    double metres = 0;
    for (qsizetype i = 1; i < walk.fixes().size(); ++i) {
        metres += walk.fixes().at(i).location.distanceFromLocation(walk.fixes().at(i - 1).location);
        // Every step of the sample walk is one second.
        EXPECT_EQ(walk.delayBefore(i), 1);
    }
    EXPECT_GT(metres, 1800);
    EXPECT_LT(metres, 2600); // the receiver's scatter adds a little
    const auto place = PlacesTable::load().nearestPlace(walk.fixes().first().location.coordinate);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->district, QStringLiteral("南山区"));

    // Without a track or still position, the phone walks it.
    UpdatingManager manager;
    advance(60);
    // Sixty seconds at the walk's one-second pace give sixty fixes, starting from its first fix.
    ASSERT_EQ(manager.heard.fixes.size(), 60);
    EXPECT_EQ(manager.heard.fixes.first().coordinate, walk.fixes().first().location.coordinate);
}

// The bundled walk is read when its first fix falls due; a phone that may not locate at
// first walks it from the start once it may.
TEST_F(LocationTrackTest, TheSampleWalkStartsWhenLocatingIsAllowedLater)
{
    // Locating is refused from the start, so the walk's first fix never falls due and the walk is
    // not read.
    SimulatedLocation::shared().setAuthorizationStatus(LocationAuthorizationStatus::Denied);
    UpdatingManager manager;
    advance(5);
    EXPECT_TRUE(manager.heard.fixes.isEmpty());
    SimulatedLocation::shared().setAuthorizationStatus(LocationAuthorizationStatus::AuthorizedWhenInUse);
    manager.manager.stopUpdatingLocation(); // a denial ends the updates: the screen asks again
    manager.manager.startUpdatingLocation();
    // After permission the walk begins at its first fix, not at a point it would have reached in
    // the 5 s already passed.
    advance(SimulatedLocation::firstFixDelaySeconds);
    ASSERT_EQ(manager.heard.fixes.size(), 1);
    const LocationTrack walk = LocationTrack::sampleWalk();
    EXPECT_EQ(manager.heard.fixes.first().coordinate, walk.fixes().first().location.coordinate);
    advance(2);
    ASSERT_EQ(manager.heard.fixes.size(), 3);
    // Two seconds later, fix 2 has been delivered.
    EXPECT_EQ(manager.heard.fixes.last().coordinate, walk.fixes().at(2).location.coordinate);
}
