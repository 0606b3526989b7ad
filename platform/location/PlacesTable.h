#pragma once

#include "GeoPlace.h"

#include <QList>

#include <optional>

class QByteArray;
class QString;

// The places the simulated geocoders know. The bundled table is replaced by "Places.json"
// in the data folder when that file exists and reads:
//
//   { "places": [ { "latitude": 22.5125, "longitude": 113.947, "country": "中国",
//                   "province": "广东省", "city": "深圳市", "district": "南山区",
//                   "street": "科苑南路", "streetNumber": "3099号" } ] }
class PlacesTable
{
public:
    // A place answers for points within this distance of it.
    static constexpr double reachMetres = 50000;

    // "Places.json" of the data folder, else the bundled table.
    static PlacesTable load();
    // None, with a log line, when the text is not of the form above.
    static std::optional<PlacesTable> fromJson(const QByteArray &text, const QString &origin);

    PlacesTable() = default;
    explicit PlacesTable(QList<GeoPlace> places) : m_places(std::move(places)) {}

    const QList<GeoPlace> &places() const { return m_places; }
    // The nearest place within reach of the coordinate.
    std::optional<GeoPlace> nearestPlace(const LocationCoordinate2D &coordinate) const;

private:
    QList<GeoPlace> m_places;
};
