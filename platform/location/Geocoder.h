#pragma once

#include "Location.h"
#include "LocationError.h"
#include "Placemark.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// The platform's reverse geocoder: the place of a position, answered later on the main
// thread from the simulated geocoding (SimulatedGeocoding). A point with no known place
// within 50 km gets no placemark and the error GeocodeFoundNoResult. Destroying the
// geocoder or cancelling drops the answer still to come.
class Geocoder : public QObject
{
    Q_OBJECT
public:
    using CompletionHandler =
        std::function<void(const QList<Placemark> &placemarks, const std::optional<LocationError> &error)>;

    Geocoder() = default;
    ~Geocoder() override;

    void reverseGeocodeLocation(const Location &location, CompletionHandler completionHandler);
    void cancelGeocode();
    bool isGeocoding() const { return !m_pending.isEmpty(); }

private:
    QList<quint64> m_pending; // scheduler tasks of the answers to come
};
