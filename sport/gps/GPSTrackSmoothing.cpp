#include "GPSTrackSmoothing.h"

#include "platform/location/LocationCoordinate2D.h"
#include "store/helpers/JsonParse.h"

#include <QDebug>
#include <QSet>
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
    if (value.typeId() == QMetaType::QString)
        number = value.toString().toFloat(&ok);
    else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
             || value.typeId() == QMetaType::Int)
        number = float(value.toDouble(&ok));
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A value checked by storedPoints(); the accuracy may be missing and then reads 0, so the
// point is not taken for inaccurate.
double pointValue(const QVariant &point, const QString &key)
{
    return double(readFloat(point.toMap().value(key)).value_or(0.0F));
}

void removeInaccuratePoints(QVariantList &points)
{
    const qsizetype count = points.size();
    if (count < fewestForAccuracyFilter)
        return;
    QVariantList kept;
    kept.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        const bool judged = index >= keptAtEachEnd && index < count - keptAtEachEnd;
        if (!judged || pointValue(points.at(index), accuracyKey) <= worstAccuracy)
            kept.append(points.at(index));
    }
    points = kept;
}

// The positions in one group of the largest and the runner-up deviation from its mean latitude.
QList<qsizetype> outlierPositions(const QVariantList &points, qsizetype first, qsizetype size)
{
    QList<double> deviations;
    double sum = 0;
    for (qsizetype i = 0; i < size; ++i)
        sum += pointValue(points.at(first + i), latitudeKey);
    const double mean = sum / double(size);
    for (qsizetype i = 0; i < size; ++i)
        deviations.append(std::abs(pointValue(points.at(first + i), latitudeKey) - mean));
    double largest = 0;
    double runnerUp = 0;
    if (size == 2) {
        largest = deviations.at(0);
    } else if (size >= 3) {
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

void removeOutliers(QVariantList &points)
{
    const qsizetype count = points.size();
    if (count < fewestForOutliers)
        return;
    QSet<qsizetype> marked;
    for (qsizetype first = 0; first < count; first += groupSize) {
        const qsizetype size = std::min(groupSize, count - first);
        for (const qsizetype position : outlierPositions(points, first, size)) {
            const qsizetype index = first + position;
            if (index != 0 && index != count - 1)
                marked.insert(index);
        }
    }
    QVariantList kept;
    kept.reserve(count - marked.size());
    for (qsizetype index = 0; index < count; ++index)
        if (!marked.contains(index))
            kept.append(points.at(index));
    points = kept;
}

QVariantList averagePairs(const QVariantList &points)
{
    QVariantList averaged;
    averaged.reserve(points.size() / 2);
    for (qsizetype index = 0; index + 1 < points.size(); index += 2) {
        const QVariant &one = points.at(index);
        const QVariant &other = points.at(index + 1);
        const double latitude = (pointValue(one, latitudeKey) + pointValue(other, latitudeKey)) / 2;
        const double longitude = (pointValue(one, longitudeKey) + pointValue(other, longitudeKey)) / 2;
        averaged.append(QVariantMap{{latitudeKey, QString::asprintf("%f", latitude)},
                                    {longitudeKey, QString::asprintf("%f", longitude)}});
    }
    return averaged;
}

} // namespace

QVariantList storedPoints(const QString &trackText)
{
    const QVariant track = JsonParse::objectFromJsonString(trackText);
    const QVariant points = track.toMap().value(QStringLiteral("points"));
    if (points.typeId() != QMetaType::QVariantList) {
        qWarning("GPS track: the stored track holds no list of points");
        return {};
    }
    QVariantList usable;
    qsizetype unreadable = 0;
    for (const QVariant &point : points.toList()) {
        const QVariantMap fields = point.toMap();
        if (point.typeId() == QMetaType::QVariantMap && readFloat(fields.value(latitudeKey))
            && readFloat(fields.value(longitudeKey)))
            usable.append(point);
        else
            ++unreadable;
    }
    if (unreadable > 0)
        qWarning("GPS track: %lld stored points without a readable position left out", qint64(unreadable));
    return usable;
}

QVariantList parseLocationPointInfoWithArray(QVariantList points)
{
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
