/*
 * Looks up the day's air-quality index and caches it as JSON in the Documents folder.
 * weatherDescription reads the cache and answers at once for a known day. Otherwise a lookup runs
 * through callbacks: location permission, one position fix under a one-shot timer, reverse
 * geocoding under a second timer, a city code from WeatherCityCodes, and an HTTP GET to the
 * weather service. Every ending path (success, failure, denial or timeout) goes through endLookup,
 * which clears the flags, cancels both timers and releases the manager and geocoder so another
 * lookup can start.
 */
#include "QZVWeatherInfo.h"

#include "QZVWeatherInfoDelegate.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/location/Geocoder.h"
#include "platform/location/LocationManager.h"
#include "platform/ui/AlertView.h"
#include "server/HttpGetRequest.h"
#include "server/ServerEndpoints.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace {

// Handed to setDistanceFilter: the minimum movement, in metres, between location updates.
constexpr double updateDistanceFilterMetres = 100.0;

// The disabled-services alert is shown once in the life of the process.
bool servicesAlertShown = false;

// Gives maps and lists as compact JSON for the debug log; a value QJsonDocument cannot hold yields
// a null document and falls back to its string form.
QString describeValue(const QVariant &value)
{
    const QJsonDocument document = QJsonDocument::fromVariant(value);
    return document.isNull() ? value.toString() : QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

QVariantMap readWeatherFile()
{
    QFile file(QZVWeatherInfo::weatherFilePath());
    // A missing cache is created empty, so the next read meets a zero-size file and returns an
    // empty map without a warning.
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly))
            qWarning("weatherFile.txt cannot be created: %s", qPrintable(file.errorString()));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Only a top-level JSON object is used; an array or any other valid JSON is treated like an
    // unreadable file.
    if (document.isObject())
        return document.object().toVariantMap();
    // An empty file, the state right after creation, is not warned about.
    if (file.size() > 0)
        qWarning("weatherFile.txt unreadable: %s", qPrintable(error.errorString()));
    return {};
}

} // namespace

// Either timer firing ends the whole lookup without telling the delegate: no fix within 60 s after
// updates start, or no geocoder answer within 30 s.
QZVWeatherInfo::QZVWeatherInfo()
    : m_fixTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("weatherFixTimeout"), [this](const QVariant &) { endLookup(); }, QVariant(), fixTimeoutSeconds))
    , m_geocodeTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("weatherGeocodeTimeout"), [this](const QVariant &) { endLookup(); }, QVariant(),
          geocodeTimeoutSeconds))
{
}

QZVWeatherInfo::~QZVWeatherInfo()
{
    // Ends a running lookup before the object goes: the manager loses its delegate and the
    // geocoder is cancelled.
    endLookup();
}

QString QZVWeatherInfo::currentTimeString()
{
    // Clock::now() gives seconds, scaled here to milliseconds; the key uses the local calendar
    // date, so near midnight it can differ from the UTC date.
    const auto msecs = static_cast<qint64>(Clock::now() * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(msecs).toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
}

QString QZVWeatherInfo::weatherFilePath()
{
    return QDir(Environment::documentsDirectory()).filePath(QStringLiteral("weatherFile.txt"));
}

// Strings count only when their first character is an ASCII digit, so "57" is stored but "-5" or "
// 57" are not; booleans, null values and maps fall to the default case.
bool QZVWeatherInfo::isStorableValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    case QMetaType::QString: {
        const QString text = value.toString();
        return !text.isEmpty() && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    }
    default:
        return false;
    }
}

void QZVWeatherInfo::weatherDescription(const QString &dayKey)
{
    // Each call reloads the map from the file, so the delegate later reads what is on disk.
    m_weatherFileInfosDic = readWeatherFile();
    if (m_weatherFileInfosDic.contains(dayKey)) {
        tellDelegate(dayKey);
        qDebug("weatherInfoDics:%s", qPrintable(describeValue(m_weatherFileInfosDic)));
        return;
    }
    // A past day missing from a non-empty cache is never fetched and the delegate hears nothing.
    // When the cache is empty, a fetch runs whatever day was asked, but it always stores and
    // reports today's value.
    if (m_weatherFileInfosDic.isEmpty() || dayKey == currentTimeString())
        locationPlace();
}

void QZVWeatherInfo::locationPlace()
{
    // A second request during a lookup is not queued.
    if (m_lookingUp)
        return; // the running lookup tells the delegate when it ends
    // The first call with services off shows the alert and still goes on with the lookup below;
    // later calls with services off return here without a lookup.
    if (!LocationManager::locationServicesEnabled()) {
        if (servicesAlertShown)
            return;
        servicesAlertShown = true;
        (new ui::AlertView(LocalizedString(QStringLiteral("gps_notify")),
                           LocalizedString(QStringLiteral("location_notice")), nullptr,
                           LocalizedString(QStringLiteral("ok"))))
            ->show();
    }
    // From here on every path must reach endLookup, or m_lookingUp stays true and blocks all later
    // lookups.
    m_lookingUp = true;
    m_locationManager = new LocationManager();
    m_locationManager->setDelegate(this);
    // Permission is requested only while it is still undecided and services are on; the lookup
    // then pauses until locationManagerDidChangeAuthorizationStatus resumes it.
    if (LocationManager::locationServicesEnabled()
        && LocationManager::authorizationStatus() == LocationAuthorizationStatus::NotDetermined) {
        qDebug("requestWhenInUseAuthorization");
        m_waitingForAuthorization = true;
        m_locationManager->requestWhenInUseAuthorization();
        return; // goes on when the answer arrives
    }
    checkLocationAuthorizationStatus();
}

void QZVWeatherInfo::locationManagerDidChangeAuthorizationStatus(LocationManager *manager,
                                                                 LocationAuthorizationStatus status)
{
    // Ignores answers from an older manager, answers that arrive when no request is outstanding,
    // and a status that is still NotDetermined, so only a real decision resumes the lookup.
    if (manager != m_locationManager || !m_waitingForAuthorization || status == LocationAuthorizationStatus::NotDetermined)
        return;
    m_waitingForAuthorization = false;
    checkLocationAuthorizationStatus();
}

void QZVWeatherInfo::checkLocationAuthorizationStatus()
{
    // Only Denied stops here; any other status starts updates, including one still undetermined
    // when services are off.
    if (LocationManager::authorizationStatus() == LocationAuthorizationStatus::Denied) {
        qDebug("用户拒绝定位!");
        endLookup();
        return;
    }
    m_locationManager->setDesiredAccuracy(LocationManager::LocationAccuracyBest);
    m_locationManager->setDistanceFilter(updateDistanceFilterMetres);
    m_locationManager->startUpdatingLocation();
    // The fix timer starts only now; locationManagerDidUpdateLocations ignores updates that arrive
    // while it has not started.
    m_fixTimer->onceTimerStart();
}

void QZVWeatherInfo::locationManagerDidUpdateLocations(LocationManager *manager, const QList<Location> &locations)
{
    // An update counts only if it comes from this lookup's manager, carries at least one location
    // and arrives after the fix timer started.
    if (manager != m_locationManager || locations.isEmpty() || !m_fixTimer->didTimerStart())
        return;
    qDebug("didUpdatingLocation");
    // The last entry is used as the fix; the timer is cancelled and updates are stopped before it
    // is geocoded.
    const Location &fix = locations.last();
    qDebug("longitude:%f latitude:%f altitude:%f course:%f speed:%f", fix.coordinate.longitude,
           fix.coordinate.latitude, fix.altitude, fix.course, fix.speed);
    m_fixTimer->onceTimerCancel();
    m_locationManager->stopUpdatingLocation();
    addressByLatitude(fix.coordinate.latitude, fix.coordinate.longitude);
}

void QZVWeatherInfo::addressByLatitude(double latitude, double longitude)
{
    Location location;
    location.coordinate.latitude = latitude;
    location.coordinate.longitude = longitude;
    // The geocode timer starts before the request, so a geocoder that never calls back ends the
    // lookup after geocodeTimeoutSeconds.
    m_geocoder = new Geocoder();
    m_geocodeTimer->onceTimerStart();
    m_geocoder->reverseGeocodeLocation(
        location, [this](const QList<Placemark> &placemarks, const std::optional<LocationError> &error) {
            // Cancelled first so the timer cannot end the lookup while this answer is handled.
            m_geocodeTimer->onceTimerCancel();
            if (error || placemarks.isEmpty()) {
                qDebug("weather lookup found no place");
                endLookup();
                return;
            }
            // When several placemarks come back, the last one is used.
            locationCity(placemarks.last());
        });
}

void QZVWeatherInfo::locationCity(const Placemark &placemark)
{
    // An empty code means none of the placemark's names matched the table.
    const QString code = m_cityCodes.cityCodeString(placemark);
    if (code.isEmpty()) {
        endLookup(); // nothing to ask the service for
        return;
    }
    // The code is inserted as given; a code C yields the service URL followed by
    // /=/pm2_5?cityid=C&mode=new&format=json.
    weatherInfoRequestWithUrl(ServerEndpoints::weatherServiceUrl()
                              + QStringLiteral("/=/pm2_5?cityid=%1&mode=new&format=json").arg(code));
}

void QZVWeatherInfo::weatherInfoRequestWithUrl(const QString &url)
{
    // The request can outlive this object; the QPointer lets both callbacks check that it still
    // exists before using it.
    QPointer<QZVWeatherInfo> self(this);
    HttpGetRequest::send(
        QUrl(url),
        [self](const QVariant &reply) {
            if (self)
                self->weatherInfoRequestComplete(reply);
        },
        [self](const NetworkRequestError &) {
            if (self)
                self->endLookup(); // a failed fetch changes nothing
        });
}

void QZVWeatherInfo::weatherInfoRequestComplete(const QVariant &reply)
{
    qDebug("weatherInfoRequestComplete:%s", qPrintable(describeValue(reply)));
    // Missing keys give an invalid QVariant, which isStorableValue rejects; for example, a reply
    // of {"pm25":{"aqi":57}} stores 57.
    const QVariant value = reply.toMap().value(QStringLiteral("pm25")).toMap().value(QStringLiteral("aqi"));
    if (isStorableValue(value))
        saveWeatherInfo(value);
    // The lookup ends before the delegate is told, so the delegate may start a new one from inside
    // its callback.
    endLookup();
    // The delegate is told about today even when the value was not storable, and may then find no
    // entry under today's key.
    tellDelegate(currentTimeString());
}

void QZVWeatherInfo::saveWeatherInfo(const QVariant &value)
{
    // A later fetch on the same day overwrites today's entry; the whole map, as last read from the
    // file plus this entry, is written back.
    m_weatherFileInfosDic.insert(currentTimeString(), value);
    // QSaveFile writes to a temporary file and replaces the cache only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(weatherFilePath());
    const QByteArray text =
        QJsonDocument(QJsonObject::fromVariantMap(m_weatherFileInfosDic)).toJson(QJsonDocument::Compact);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        qDebug("saveWeatherInfoFailed:%s", qPrintable(file.errorString()));
}

void QZVWeatherInfo::tellDelegate(const QString &dayKey)
{
    if (m_delegate)
        m_delegate->weatherInfoDescription(dayKey);
}

void QZVWeatherInfo::endLookup()
{
    // A second call only cancels the already idle timers again, because the pointers below are
    // nulled.
    m_lookingUp = false;
    m_waitingForAuthorization = false;
    m_fixTimer->onceTimerCancel();
    m_geocodeTimer->onceTimerCancel();
    if (m_locationManager) {
        m_locationManager->stopUpdatingLocation();
        m_locationManager->setDelegate(nullptr);
        // deleteLater defers deletion to the event loop, which matters because endLookup can run
        // inside one of the manager's own callbacks.
        m_locationManager->deleteLater();
        m_locationManager = nullptr;
    }
    if (m_geocoder) {
        // The geocoder is cancelled and deleted later for the same reason, since endLookup can run
        // inside its completion handler.
        m_geocoder->cancelGeocode();
        m_geocoder->deleteLater();
        m_geocoder = nullptr;
    }
}
