/*
 * Turns a stored track text into a shorter, steadier line for the map. storedPoints parses the
 * text and keeps only entries with a readable position. parseLocationPointInfoWithArray then runs
 * three steps in order: inaccurate middle points go, then up to two latitude outliers per group of
 * four, then neighbours are averaged in pairs. coordinates reads the averaged texts back as
 * numbers for drawing. The steps share the Point form, read at single precision, and the stored
 * key names.
 */
#include "GPSTrackSmoothing.h"

#include "platform/location/LocationCoordinate2D.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariantMap>

#include <cmath>
#include <optional>

namespace GPSTrackSmoothing {

namespace {

const QString latitudeKey = QStringLiteral("latitude");
const QString longitudeKey = QStringLiteral("longtitude"); // the stored track's spelling
const QString accuracyKey = QStringLiteral("accuracy");
constexpr qsizetype fewestForAccuracyFilter = 7;
constexpr qsizetype keptAtEachEnd = 2;
constexpr double worstAccuracy = 65.0;
constexpr qsizetype fewestForOutliers = 5;
constexpr qsizetype groupSize = 4;

// A number of a point as the track stores it (a text, or a JSON number), at single precision.
std::optional<float> readFloat(const QVariant &value)
{
    bool ok = false;
    float number = 0;
    // Texts and the JSON number types are read; any other type, such as a bool or a missing value,
    // leaves ok false and gives no number.
    if (value.typeId() == QMetaType::QString)
        number = value.toString().toFloat(&ok);
    else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
             || value.typeId() == QMetaType::Int)
        number = float(value.toDouble(&ok));
    // Infinite and NaN values are refused. At single precision, a longitude near 121° moves in
    // steps of about 7.6e-6 degrees, under a metre.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Whether two read values make a place on the earth: a latitude of ±90° at most and a
// longitude of ±180° at most. Anything else would put the map beyond any drawable range.
bool isPosition(std::optional<float> latitude, std::optional<float> longitude)
{
    return latitude && longitude && LocationCoordinate2D{double(*latitude), double(*longitude)}.isValid();
}

// A point's three values as the smoothing reads them, at single precision. The position is
// checked by storedPoints(); a missing accuracy reads 0, so the point is not taken for
// inaccurate.
struct Point {
    float latitude = 0;
    float longitude = 0;
    float accuracy = 0;
};

QList<Point> readPoints(const QVariantList &points)
{
    QList<Point> read;
    read.reserve(points.size());
    for (const QVariant &point : points) {
        const QVariantMap fields = point.toMap();
        // An unreadable value becomes 0; for lists from storedPoints the position is already
        // checked, so only the accuracy can fall back here.
        read.append({readFloat(fields.value(latitudeKey)).value_or(0.0F),
                     readFloat(fields.value(longitudeKey)).value_or(0.0F),
                     readFloat(fields.value(accuracyKey)).value_or(0.0F)});
    }
    return read;
}

void removeInaccuratePoints(QList<Point> &points)
{
    const qsizetype count = points.size();
    if (count < fewestForAccuracyFilter)
        return;
    QList<Point> kept;
    kept.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        // The first two and last two points are kept whatever their accuracy, and only the middle
        // is judged. Of 7 points, indexes 2 to 4 are judged; 65 m itself still passes, and so does
        // a negative accuracy.
        const bool judged = index >= keptAtEachEnd && index < count - keptAtEachEnd;
        if (!judged || double(points.at(index).accuracy) <= worstAccuracy)
            kept.append(points.at(index));
    }
    points = kept;
}

// The positions in one group of the largest and the runner-up deviation from its mean latitude.
QList<qsizetype> outlierPositions(const QList<Point> &points, qsizetype first, qsizetype size)
{
    QList<double> deviations;
    double sum = 0;
    for (qsizetype i = 0; i < size; ++i)
        sum += double(points.at(first + i).latitude);
    const double mean = sum / double(size);
    for (qsizetype i = 0; i < size; ++i)
        deviations.append(std::abs(double(points.at(first + i).latitude) - mean));
    double largest = 0;
    double runnerUp = 0;
    // A group of one leaves both values at 0, which finds its only point. In a group of two both
    // deviations are equal, so the first point is taken.
    if (size == 2) {
        largest = deviations.at(0);
    } else if (size >= 3) {
        // The scan keeps the largest value and the largest below it. Equal values resolve through
        // indexOf to the first position holding them, so a tie marks one point. Latitudes 10, 10,
        // 10, 14 have mean 11 and deviations 1, 1, 1, 3, giving positions 3 and 0.
        largest = deviations.at(0);
        runnerUp = deviations.at(1);
        for (qsizetype i = 1; i < size; ++i) {
            const double deviation = deviations.at(i);
            if (deviation > largest) {
                runnerUp = largest;
                largest = deviation;
            } else if (deviation > runnerUp && deviation < largest) {
                runnerUp = deviation;
            }
        }
    }
    QList<qsizetype> positions;
    for (const double value : {largest, runnerUp}) {
        const qsizetype position = deviations.indexOf(value);
        if (position >= 0)
            positions.append(position);
    }
    return positions;
}

void removeOutliers(QList<Point> &points)
{
    const qsizetype count = points.size();
    if (count < fewestForOutliers)
        return;
    QList<bool> marked(count, false);
    // Groups of four run from the start, and the last group may be shorter. All marks are set
    // before anything is removed, so positions stay those of the incoming list. Only the track's
    // first and last points are spared. With nine points the groups are 0–3, 4–7 and 8, and 8 is
    // spared as the last.
    for (qsizetype first = 0; first < count; first += groupSize) {
        const qsizetype size = std::min(groupSize, count - first);
        for (const qsizetype position : outlierPositions(points, first, size)) {
            const qsizetype index = first + position;
            if (index != 0 && index != count - 1)
                marked[index] = true;
        }
    }
    QList<Point> kept;
    kept.reserve(count);
    for (qsizetype index = 0; index < count; ++index)
        if (!marked.at(index))
            kept.append(points.at(index));
    points = kept;
}

QVariantList averagePairs(const QList<Point> &points)
{
    QVariantList averaged;
    averaged.reserve(points.size() / 2);
    // Points are paired 0–1, 2–3 and so on, and an odd last point is dropped, so five points give
    // two. Only latitude and longitude survive, as "%f" texts.
    for (qsizetype index = 0; index + 1 < points.size(); index += 2) {
        const Point &one = points.at(index);
        const Point &other = points.at(index + 1);
        const double latitude = (double(one.latitude) + double(other.latitude)) / 2;
        const double longitude = (double(one.longitude) + double(other.longitude)) / 2;
        averaged.append(QVariantMap{{latitudeKey, QString::asprintf("%f", latitude)},
                                    {longitudeKey, QString::asprintf("%f", longitude)}});
    }
    return averaged;
}

} // namespace

QVariantList storedPoints(const QString &trackText)
{
    // Read straight from the JSON document: a long track is not turned into variants whole,
    // only the three values of each point the smoothing reads.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(trackText.toUtf8(), &error);
    // A parse error is only logged; the null document then has no "points" list, so the check
    // below returns an empty list.
    if (error.error != QJsonParseError::NoError)
        qWarning().noquote() << "GPS track: the stored track is no JSON:" << error.errorString();
    const QJsonValue points = document.object().value(QStringLiteral("points"));
    if (!points.isArray()) {
        qWarning("GPS track: the stored track holds no list of points");
        return {};
    }
    const QJsonArray array = points.toArray();
    QVariantList usable;
    usable.reserve(array.size());
    qsizetype unreadable = 0;
    for (const QJsonValue &point : array) {
        const QJsonObject fields = point.toObject();
        const QVariant latitude = fields.value(latitudeKey).toVariant();
        const QVariant longitude = fields.value(longitudeKey).toVariant();
        // Latitude, longitude and accuracy keep their original form, text or number. Entries that
        // are not objects count as unreadable.
        if (point.isObject() && isPosition(readFloat(latitude), readFloat(longitude)))
            usable.append(QVariantMap{{latitudeKey, latitude},
                                      {longitudeKey, longitude},
                                      {accuracyKey, fields.value(accuracyKey).toVariant()}});
        else
            ++unreadable;
    }
    if (unreadable > 0)
        qWarning("GPS track: %lld stored points without a readable position (a latitude within ±90°, a longitude "
                 "within ±180°) left out",
                 qint64(unreadable));
    return usable;
}

QVariantList parseLocationPointInfoWithArray(QVariantList stored)
{
    QList<Point> points = readPoints(stored);
    qDebug("GPS track: %lld stored points", qint64(points.size()));
    removeInaccuratePoints(points);
    qDebug("GPS track: %lld points accurate enough", qint64(points.size()));
    removeOutliers(points);
    qDebug("GPS track: %lld points after outliers", qint64(points.size()));
    const QVariantList smoothed = averagePairs(points);
    qDebug("GPS track: %lld smoothed points", qint64(smoothed.size()));
    return smoothed;
}

QList<LocationCoordinate2D> coordinates(const QVariantList &smoothedPoints)
{
    QList<LocationCoordinate2D> result;
    result.reserve(smoothedPoints.size());
    for (const QVariant &point : smoothedPoints) {
        const QVariantMap fields = point.toMap();
        result.append({fields.value(latitudeKey).toString().toDouble(), fields.value(longitudeKey).toString().toDouble()});
    }
    return result;
}

} // namespace GPSTrackSmoothing
