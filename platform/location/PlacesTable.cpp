/*
 * Loads the table of known places and answers which one lies nearest a coordinate within
 * reachMetres. load prefers Places.json in the data folder and falls back to the bundled resource
 * when that file is absent, unopenable or malformed; fromJson turns each usable row into a
 * GeoPlace. When both files fail, the table is empty and every lookup finds nothing.
 */
#include "PlacesTable.h"

#include "Location.h"

#include "platform/Environment.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<PlacesTable> readTable(const QString &path)
{
    QFile file(path);
    // Open failures and format failures both come back as none, each with its own warning.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Places table %s cannot be read: %s", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    return PlacesTable::fromJson(file.readAll(), path);
}

} // namespace

PlacesTable PlacesTable::load()
{
    const QString custom = QDir(Environment::dataDirectory()).filePath(QStringLiteral("Places.json"));
    // A custom file that exists but cannot be used gives two warnings, its own failure and the
    // fallback.
    if (QFile::exists(custom)) {
        if (auto table = readTable(custom))
            return *table;
        qWarning("Using the bundled places table instead");
    }
    // An unusable bundled file leaves an empty table.
    return readTable(Resources::path(QStringLiteral("location/Places.json"))).value_or(PlacesTable());
}

std::optional<PlacesTable> PlacesTable::fromJson(const QByteArray &text, const QString &origin)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    const QJsonValue list = document.object().value(QLatin1String("places"));
    // A parse error or a missing "places" array rejects the whole table, whereas a bad row is only
    // skipped.
    if (parseError.error != QJsonParseError::NoError || !list.isArray()) {
        qWarning("Places table %s is not a JSON object with a \"places\" list: %s", qPrintable(origin),
                 qPrintable(parseError.errorString()));
        return std::nullopt;
    }
    QList<GeoPlace> places;
    const QJsonArray rows = list.toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        GeoPlace place;
        const QJsonValue latitude = row.value(QLatin1String("latitude"));
        const QJsonValue longitude = row.value(QLatin1String("longitude"));
        // Only JSON numbers count; a coordinate written as a string becomes NaN and the row is
        // skipped.
        place.coordinate = {latitude.isDouble() ? latitude.toDouble() : qQNaN(),
                            longitude.isDouble() ? longitude.toDouble() : qQNaN()};
        if (!place.coordinate.isValid()) {
            qWarning("Places table %s: place %lld skipped, it has no valid latitude and longitude",
                     qPrintable(origin), qint64(i));
            continue;
        }
        // Missing or non-string names become empty strings.
        place.country = row.value(QLatin1String("country")).toString();
        place.province = row.value(QLatin1String("province")).toString();
        place.city = row.value(QLatin1String("city")).toString();
        place.district = row.value(QLatin1String("district")).toString();
        place.street = row.value(QLatin1String("street")).toString();
        place.streetNumber = row.value(QLatin1String("streetNumber")).toString();
        places << place;
    }
    return PlacesTable(places);
}

std::optional<GeoPlace> PlacesTable::nearestPlace(const LocationCoordinate2D &coordinate) const
{
    std::optional<GeoPlace> nearest;
    // Starting the best distance at the reach means only places within 50 km can be chosen, and a
    // place exactly 50000 m away still is.
    double nearestDistance = reachMetres;
    for (const GeoPlace &place : m_places) {
        const double distance = distanceBetweenCoordinates(coordinate, place.coordinate);
        // With <=, a place at the same distance as the best so far replaces it, so among equally
        // near places the last in the table wins.
        if (distance <= nearestDistance) {
            nearest = place;
            nearestDistance = distance;
        }
    }
    return nearest;
}
