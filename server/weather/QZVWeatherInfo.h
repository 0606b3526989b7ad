#pragma once

#include "WeatherCityCodes.h"

#include "platform/location/LocationManagerDelegate.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class BOOnceTimer;
class Geocoder;
class QZVWeatherInfoDelegate;
struct Placemark;

// The air-quality index of the phone's city by day. Days already fetched come from the
// cache "weatherFile.txt" in the Documents folder (day key "yyyyMMdd" to the index as the
// weather service gave it); today's value is looked up: position, place name, city code,
// then the weather service. The whole lookup runs on the main thread, one at a time per
// object; a lookup that gets no fix or no place in time ends quietly.
class QZVWeatherInfo : public QObject, private LocationManagerDelegate
{
    Q_OBJECT
public:
    // How long a lookup waits for a fix once updates started, and for the geocoder.
    static constexpr double fixTimeoutSeconds = 60.0;
    static constexpr double geocodeTimeoutSeconds = 30.0;

    QZVWeatherInfo();
    ~QZVWeatherInfo() override;

    QZVWeatherInfoDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVWeatherInfoDelegate *delegate) { m_delegate = delegate; }

    // Tells the delegate at once when the day is cached, else looks up today's value
    // (when the day is today, or the cache is empty).
    void weatherDescription(const QString &dayKey);
    QVariantMap weatherFileInfosDic() const { return m_weatherFileInfosDic; }

    bool isLookingUp() const { return m_lookingUp; }
    // The running lookup's position source, if one is open.
    const LocationManager *locationManager() const { return m_locationManager; }
    WeatherCityCodes &cityCodes() { return m_cityCodes; }

    // Today's key: the clock's local date as "yyyyMMdd".
    static QString currentTimeString();
    static QString weatherFilePath();
    // Whether a value of the service is stored: a number, or a text beginning with a digit.
    static bool isStorableValue(const QVariant &value);

private:
    void locationPlace();
    void checkLocationAuthorizationStatus();
    void locationManagerDidChangeAuthorizationStatus(LocationManager *manager,
                                                     LocationAuthorizationStatus status) override;
    void locationManagerDidUpdateLocations(LocationManager *manager, const QList<Location> &locations) override;
    void addressByLatitude(double latitude, double longitude);
    void locationCity(const Placemark &placemark);
    void weatherInfoRequestWithUrl(const QString &url);
    void weatherInfoRequestComplete(const QVariant &reply);
    void saveWeatherInfo(const QVariant &value);
    void tellDelegate(const QString &dayKey);
    void endLookup();

    QZVWeatherInfoDelegate *m_delegate = nullptr;
    QVariantMap m_weatherFileInfosDic;
    WeatherCityCodes m_cityCodes;
    LocationManager *m_locationManager = nullptr;
    Geocoder *m_geocoder = nullptr;
    std::unique_ptr<BOOnceTimer> m_fixTimer;
    std::unique_ptr<BOOnceTimer> m_geocodeTimer;
    bool m_lookingUp = false;
    bool m_waitingForAuthorization = false;
};
