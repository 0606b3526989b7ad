/*
 * Checks GPSTrackSmoothing from the outside: parseLocationPointInfoWithArray takes a stored track
 * of text fields and must return the averages of consecutive pairs of the points that survive its
 * stages; a test also checks that values are read at single precision, and storedPoints must turn
 * JSON text into its usable points. storedTrack builds the input, average computes each expected
 * pair from the same input, and texts reads the output back while checking its shape. Each case
 * lists only the surviving indices, so the expected output is derived rather than written out.
 */
#include "sport/gps/GPSTrackSmoothing.h"

#include "platform/location/LocationCoordinate2D.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantMap>

namespace {

// Accuracy text of a point that passes; the cases show 65.0 kept and 65.1 removed, so "5.000000"
// is well inside.
constexpr const char *good = "5.000000";
// Accuracy text of a point the filter removes when that point is judged at all.
constexpr const char *bad = "100.000000";

// One stored point given by its latitude text, with accuracy defaulting to the passing value.
struct Point {
    const char *latitude;
    const char *accuracy = good;
};

// One scenario: its description, the input points in stored order, and the survivor indices that
// follow.
struct Case {
    const char *what;
    QList<Point> points;
    // The stored points, by index, whose pairs make the result, in order.
    QList<int> survivors;
};

// Points as the GPS screen stores them: texts, with a longitude of their own each, so that
// every averaged pair shows which two points it came from.
QVariantList storedTrack(const QList<Point> &points)
{
    // Each point's longitude is 113.9 + 0.001 × index, so index 2 stores "113.902000" and every
    // averaged longitude names its two sources.
    QVariantList track;
    for (qsizetype index = 0; index < points.size(); ++index)
        track.append(QVariantMap{{"latitude", QString::fromLatin1(points.at(index).latitude)},
                                 {"longtitude", QString::asprintf("%f", 113.9 + 0.001 * double(index))},
                                 {"accuracy", QString::fromLatin1(points.at(index).accuracy)},
                                 {"speed", "1.500000"},
                                 {"gps_number", QString::number(index)}});
    return track;
}

// The pair average of two stored points, each value read at single precision.
QString average(const QVariantList &track, int one, int other, const char *key)
{
    // Read as float so the expected value rounds the same way the smoothing does, then summed in
    // double and halved, for example 10.0 and 10.1 giving "10.050000".
    const float a = track.at(one).toMap().value(key).toString().toFloat();
    const float b = track.at(other).toMap().value(key).toString().toFloat();
    return QString::asprintf("%f", (double(a) + double(b)) / 2);
}

QStringList texts(const QVariantList &points)
{
    QStringList result;
    for (const QVariant &point : points) {
        const QVariantMap fields = point.toMap();
        // Output points must carry exactly these two keys; QVariantMap sorts its keys, so this is
        // the order they appear in.
        EXPECT_EQ(fields.keys(), (QStringList{"latitude", "longtitude"}));
        result << fields.value("latitude").toString() + ',' + fields.value("longtitude").toString();
    }
    return result;
}

QList<Point> equalLatitudes(int count)
{
    // count identical points at latitude "10.000000" with passing accuracy.
    return QList<Point>(count, Point{"10.000000"});
}

} // namespace

TEST(GPSTrackSmoothingTest, ThreeStagesOverTheEdgeCases)
{
    const Case cases[] = {
        {"six points skip the accuracy filter",
         {{"10.0"}, {"10.0"}, {"10.0", bad}, {"10.0", bad}, {"10.0"}, {"10.0"}},
         {0, 1, 2, 3}},
        {"seven points: only points 2 to 4 are judged",
         {{"10.0"}, {"10.0", bad}, {"10.0", bad}, {"10.0", bad}, {"10.0", bad}, {"10.0", bad}, {"10.0"}},
         {0, 1, 5, 6}},
        {"an accuracy of exactly 65 stays",
         {{"10.0"}, {"10.0"}, {"10.0", "65.0"}, {"10.0", "65.1"}, {"10.0", "66"}, {"10.0"}, {"10.0"}},
         {0, 1, 2, 5}},
        {"four points after the filter skip the outliers", {{"10.0"}, {"10.1"}, {"10.2"}, {"10.9"}}, {0, 1, 2, 3}},
        {"10.0 10.1 10.2 10.9 at points 0 to 3 remove point 3 only; a group of one is the last point",
         {{"10.0"}, {"10.1"}, {"10.2"}, {"10.9"}, {"10.5"}},
         {0, 1, 2, 4}},
        {"five points can lose two of points 1 to 3",
         {{"10.5"}, {"10.0"}, {"10.9"}, {"10.5"}, {"10.5"}},
         {0, 3}},
        {"10.0 10.1 10.2 10.9 at points 4 to 7 remove points 7 and 4",
         {{"20.0"}, {"20.0"}, {"20.0"}, {"20.0"}, {"10.0"}, {"10.1"}, {"10.2"}, {"10.9"}, {"20.0"}},
         {0, 1, 2, 3, 5, 6}},
        {"four equal latitudes mark the group's first point, twice, and it goes once; none left over",
         equalLatitudes(8),
         {0, 1, 2, 3, 5, 6}},
        {"a group of two loses its first point", equalLatitudes(10), {0, 1, 2, 3, 5, 6, 7, 9}},
        {"nine points left give four", equalLatitudes(11), {0, 1, 2, 3, 5, 6, 7, 9}},
        {"one point gives nothing", equalLatitudes(1), {}},
        {"no point gives nothing", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantList track = storedTrack(c.points);
        QStringList expected;
        // Survivors pair up two at a time, so a trailing odd survivor yields nothing; eight
        // survivors give four points and one survivor gives none.
        for (qsizetype index = 0; index + 1 < c.survivors.size(); index += 2) {
            const int one = c.survivors.at(index);
            const int other = c.survivors.at(index + 1);
            expected << average(track, one, other, "latitude") + ',' + average(track, one, other, "longtitude");
        }
        EXPECT_EQ(texts(GPSTrackSmoothing::parseLocationPointInfoWithArray(track)), expected);
    }
}

TEST(GPSTrackSmoothingTest, ValuesAreReadAtSinglePrecision)
{
    // The same point twice makes its pair average equal to the point itself as read at float
    // precision, where "22.512345" becomes "22.512344".
    const QVariantMap point{{"latitude", "22.512345"}, {"longtitude", "113.947123"}, {"accuracy", "5"}};
    const QVariantList smoothed = GPSTrackSmoothing::parseLocationPointInfoWithArray({point, point});
    ASSERT_EQ(smoothed.size(), 1);
    EXPECT_EQ(smoothed.first().toMap().value("latitude"), "22.512344");
    EXPECT_EQ(smoothed.first().toMap().value("longtitude"), "113.947121");
    // coordinates turns the averaged texts back into doubles, carrying the float rounding with
    // them.
    const QList<LocationCoordinate2D> coordinates = GPSTrackSmoothing::coordinates(smoothed);
    ASSERT_EQ(coordinates.size(), 1);
    EXPECT_DOUBLE_EQ(coordinates.first().latitude, 22.512344);
    EXPECT_DOUBLE_EQ(coordinates.first().longitude, 113.947121);
}

TEST(GPSTrackSmoothingTest, StoredPointsLeaveOutWhatCannotBeRead)
{
    struct Text {
        const char *what;
        const char *text;
        qsizetype usable;
    };
    // usable counts only entries that are objects with a readable latitude and longtitude; numbers
    // instead of texts are accepted and a missing accuracy does not discard an entry, while "x",
    // "nan" or an absent field does.
    const Text cases[] = {
        {"not JSON", "{\"points\":[", 0},
        {"points not a list", "{\"points\":{\"latitude\":\"1\"}}", 0},
        {"no points", "{}", 0},
        {"entries that are not objects", "{\"points\":[1,\"a\",null]}", 0},
        {"a missing or unreadable position",
         "{\"points\":[{\"latitude\":\"22.5\"},{\"longtitude\":\"113.9\"},{\"latitude\":\"x\",\"longtitude\":\"113.9\"},"
         "{\"latitude\":\"nan\",\"longtitude\":\"113.9\"},{\"latitude\":\"22.5\",\"longtitude\":\"113.9\"}]}",
         1},
        {"numbers in place of texts, accuracy missing",
         "{\"points\":[{\"latitude\":22.5,\"longtitude\":113.9},{\"latitude\":\"22.6\",\"longtitude\":\"113.9\"}]}", 2},
    };
    for (const Text &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GPSTrackSmoothing::storedPoints(QString::fromLatin1(c.text)).size(), c.usable);
    }
}
