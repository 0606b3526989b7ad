// The upload files read a stored track's point texts in place when the track has the
// stored compact form; every form must give exactly the texts the JSON reader gives.

#include "server/cloudsync/StoredTrackPoints.h"
#include "store/helpers/JsonParse.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace {

// Builds one point carrying all eight keys the reader knows, each value a JSON string. Only
// latitude, time and gps number change between points, so the tracks below differ in just those
// texts. The key "longtitude" is spelled as the Point field spells it.
QVariantMap storedTrackPointsPoint(const QString &latitude, const QString &time, int number)
{
    return {
        {QStringLiteral("latitude"), latitude},
        {QStringLiteral("longtitude"), QStringLiteral("121.473701")},
        {QStringLiteral("speed"), QStringLiteral("2.510000")},
        {QStringLiteral("accuracy"), QStringLiteral("5.000000")},
        {QStringLiteral("altitude"), QStringLiteral("12.000000")},
        {QStringLiteral("gps_number"), QString::number(number)},
        {QStringLiteral("point_state"), QStringLiteral("1")},
        {QStringLiteral("location_time"), time},
    };
}

// A track as the phone stores it.
QString storedTrack(const QVariantList &points)
{
    // Uses the project's JSON writer. The test relies on readCompact accepting this output, so a
    // change to that writer's layout shows up as a failed ASSERT below.
    return JsonParse::jsonStringFromObject(QVariantMap{{QStringLiteral("points"), points}});
}

// Flattens each point into its eight texts in one fixed order, so two reads compare with a single
// EXPECT_EQ. A value that one reader drops and the other keeps then shows up as a text mismatch.
QList<QStringList> texts(const StoredTrackPoints &track)
{
    QList<QStringList> all;
    for (const StoredTrackPoints::Point &p : track.points())
        all << QStringList{p.latitude.toString(),  p.longtitude.toString(), p.speed.toString(),
                           p.accuracy.toString(),  p.altitude.toString(),   p.gpsNumber.toString(),
                           p.pointState.toString(), p.locationTime.toString()};
    return all;
}

TEST(StoredTrackPointsTest, StoredTracksAreReadInPlaceWithTheJsonReadersTexts)
{
    // Covers one and several points, a negative latitude, an empty list, missing and unknown keys,
    // an empty point, and a hand-written track with an empty text and a comma inside a value.
    // Every one must still be taken by the compact reader.
    const QList<QString> tracks = {
        storedTrack({storedTrackPointsPoint("31.230416", "20160510071000", 0)}),
        storedTrack({storedTrackPointsPoint("31.230416", "20160510071000", 0),
                     storedTrackPointsPoint("31.230516", "20160510071006", 1),
                     storedTrackPointsPoint("-0.000001", "20160510071012", 2)}),
        storedTrack({}),
        // A point without some values, and one with an extra value.
        storedTrack({QVariantMap{{QStringLiteral("latitude"), QStringLiteral("31.1")}},
                     QVariantMap{{QStringLiteral("latitude"), QStringLiteral("31.2")},
                                 {QStringLiteral("note"), QStringLiteral("x")}}}),
        storedTrack({QVariantMap{}}),
        QStringLiteral(R"({"points":[{"speed":"","latitude":"1,5"}]})"),
    };
    for (const QString &track : tracks) {
        SCOPED_TRACE(track.toStdString());
        const std::optional<StoredTrackPoints> compact = StoredTrackPoints::readCompact(track);
        // ASSERT ends the whole test on the first refused track, so the dereference below never
        // meets an empty optional.
        ASSERT_TRUE(compact.has_value());
        EXPECT_EQ(texts(*compact), texts(StoredTrackPoints::readAsJson(track)));
        // read must give the same texts as readAsJson, whichever path it takes for this track.
        EXPECT_EQ(texts(StoredTrackPoints::read(track)), texts(StoredTrackPoints::readAsJson(track)));
    }
    // Pins real texts for the third point of the second track, so readers that agree on a wrong
    // value still fail. The minus sign and the trailing zeros are kept as written.
    EXPECT_EQ(texts(StoredTrackPoints::read(tracks.at(1))).at(2),
              (QStringList{"-0.000001", "121.473701", "2.510000", "5.000000", "12.000000", "2", "1", "20160510071012"}));
}

TEST(StoredTrackPointsTest, OtherFormsGoThroughTheJsonReader)
{
    const QList<QString> tracks = {
        QStringLiteral(R"({"points": [{"latitude":"31.1"}]})"),                    // spaces
        QStringLiteral(R"({"points":[{"latitude":31.1,"gps_number":3}]})"),        // numbers
        QStringLiteral(R"({"points":[{"latitude":"31\u002e1"}]})"),                // an escape
        QStringLiteral(R"({"points":[{"latitude":"a\"b"}]})"),                     // an escaped quote
        QString::fromUtf8(R"({"points":[{"latitude":"北纬31"}]})"),               // beyond ASCII
        QStringLiteral(R"({"points":[{"latitude":"1"},{"latitude":"2","latitude":"3"}]})"), // a key twice
        QStringLiteral(R"({"other":1,"points":[{"latitude":"1"}]})"),              // another member
        QStringLiteral(R"({"points":[{"latitude":"1"}],"other":1})"),
        QStringLiteral(R"({"points":[["31.1"]]})"),                                // not an object
        QStringLiteral(R"({"points":[{"latitude":null}]})"),
        QStringLiteral(R"({"points":[{"latitude":"1"}]} )"),                       // trailing space
        QStringLiteral("{\"points\":[{\"latitude\":\"a\tb\"}]}"),                   // a control character
        QStringLiteral(R"({"points":[{"latitude":"1"}])"),                         // cut short
        QStringLiteral("not a track"),
    };
    for (const QString &track : tracks) {
        SCOPED_TRACE(track.toStdString());
        // Each form must be refused by the compact reader. read then falls back and gives exactly
        // what readAsJson gives.
        EXPECT_FALSE(StoredTrackPoints::readCompact(track).has_value());
        EXPECT_EQ(texts(StoredTrackPoints::read(track)), texts(StoredTrackPoints::readAsJson(track)));
    }
    // Through the JSON reader, the number 31.1 and the escaped string both come out as the text
    // "31.1".
    EXPECT_EQ(texts(StoredTrackPoints::read(tracks.at(1))).value(0).value(0), QStringLiteral("31.1"));
    EXPECT_EQ(texts(StoredTrackPoints::read(tracks.at(2))).value(0).value(0), QStringLiteral("31.1"));
    // A track cut short has no points at all, not even the ones read before the break.
    EXPECT_TRUE(StoredTrackPoints::read(tracks.at(12)).isEmpty());
}

} // namespace
