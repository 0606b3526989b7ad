/*
 * Turns a workout's fixes into the stored track text: each fix becomes a map of texts, and the
 * maps are gathered under "points" and written out by JsonParse.
 */
#include "GPSPointsString.h"

#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/JsonParse.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

namespace {

QString sixDecimals(double value)
{
    // "%f" writes six digits after the point, so 31.2 becomes "31.200000".
    return QString::asprintf("%f", value);
}

QVariantMap pointObject(const Location &fix, qsizetype index)
{
    // The fix's timestamp is in seconds; it is multiplied by 1000 and truncated, so 12.3456 s
    // becomes 12345 ms.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(fix.timestamp * 1000.0));
    return {
        {QStringLiteral("latitude"), sixDecimals(fix.coordinate.latitude)},
        {QStringLiteral("longtitude"), sixDecimals(fix.coordinate.longitude)},
        {QStringLiteral("speed"), sixDecimals(fix.speed)},
        {QStringLiteral("accuracy"), sixDecimals(fix.horizontalAccuracy)},
        {QStringLiteral("altitude"), sixDecimals(fix.altitude)},
        {QStringLiteral("gps_number"), QString::number(index)},
        {QStringLiteral("point_state"), QStringLiteral("1")},
        {QStringLiteral("location_time"), BOTimeStampAssistor::timeStringWithDate(time)},
    };
}

} // namespace

namespace GPSPointsString {

QString fromLocations(const QList<Location> &locations)
{
    QVariantList points;
    points.reserve(locations.size());
    for (qsizetype index = 0; index < locations.size(); ++index)
        points.append(pointObject(locations[index], index));
    return JsonParse::jsonStringFromObject(QVariantMap{{QStringLiteral("points"), points}});
}

} // namespace GPSPointsString
