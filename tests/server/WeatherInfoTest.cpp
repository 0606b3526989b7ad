/*
 * Drives QZVWeatherInfo against a loopback weather service, simulated location and simulated
 * geocoding. weatherDescription(day) either answers from the JSON cache file keyed by day or
 * starts a lookup. A lookup goes from a location fix to a geocoded Placemark, to a city code from
 * WeatherCityCodes, to one request to the service whose base URL SetUp puts in
 * QZV_WEATHER_SERVICE_URL. The delegate hears the day key once a value is known, and the reply's
 * value is merged into both the cache file and the in-memory map. Tests move virtual time with
 * advance and use waitFor for the service side.
 */
#include "ServerTestWorld.h"

#include "peers/WeatherServicePeer.h"
#include "platform/location/LocationManager.h"
#include "platform/location/Placemark.h"
#include "platform/location/SimulatedGeocoding.h"
#include "platform/location/SimulatedLocation.h"
#include "server/weather/QZVWeatherInfo.h"
#include "server/weather/QZVWeatherInfoDelegate.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

using Status = LocationAuthorizationStatus;
using WeatherReply = LoopbackHttpServer::Reply;

// Keeps every day key it is told, in order, so a test can tell no answer from one or two.
struct RecordingDelegate : QZVWeatherInfoDelegate {
    void weatherInfoDescription(const QString &dayKey) override { days.append(dayKey); }
    QStringList days;
};

const LocationCoordinate2D nanshan{22.5125, 113.947};
const LocationCoordinate2D chaoyang{39.92, 116.44};

class WeatherInfoTest : public ServerTestWorld
{
protected:
    void SetUp() override
    {
        ServerTestWorld::SetUp();
        ASSERT_TRUE(weather.start());
        // The peer is started first so its base URL exists. The variable points lookups at it, and
        // TearDown removes it again.
        qputenv("QZV_WEATHER_SERVICE_URL", weather.baseUrl().toUtf8());
        SimulatedLocation::shared().setLocationServicesEnabled(true);
        SimulatedLocation::shared().setAuthorizationStatus(Status::AuthorizedWhenInUse);
        // Each test starts with location allowed and a still position at nanshan; tests change
        // these before asking.
        SimulatedLocation::shared().useStillPosition(nanshan);
        info.setDelegate(&delegate);
    }
    void TearDown() override
    {
        qunsetenv("QZV_WEATHER_SERVICE_URL");
        ServerTestWorld::TearDown();
    }

    // Replaces the cache file's whole text. An empty text is how the tests clear the cache between
    // cases.
    static void writeCache(const QByteArray &text)
    {
        QFile file(QZVWeatherInfo::weatherFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A missing file, or a text that is not a JSON object, reads as an empty map.
    static QVariantMap cacheOnDisk()
    {
        QFile file(QZVWeatherInfo::weatherFilePath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).toVariant().toMap()
                                              : QVariantMap();
    }
    // Lets the fix and the geocoder answer in virtual time, then waits for the reply.
    void runLookup(int expectedRequests)
    {
        // advance moves past the first fix so the fix and the geocoder can answer. The service
        // reply is then awaited until the request count is reached and the lookup has ended.
        advance(SimulatedLocation::firstFixDelaySeconds + 1.0);
        ASSERT_TRUE(waitFor([&] { return weather.requests().size() >= expectedRequests && !info.isLookingUp(); }));
    }

    WeatherServicePeer weather;
    QZVWeatherInfo info;
    RecordingDelegate delegate;
};

TEST_F(WeatherInfoTest, CacheDecidesBetweenTellingAndLookingUp)
{
    const QString today = QZVWeatherInfo::currentTimeString();
    struct Case {
        const char *name;
        QByteArray file;
        QString asked;
        bool lookup;
        bool toldAtOnce;
    };
    // An empty or unreadable file starts a lookup even for a past day. A readable file tells a
    // cached day at once, says nothing for an uncached past day, and looks up only for today.
    const QList<Case> cases = {
        {"empty file, past day", "", "20200101", true, false},
        {"unreadable file", "{not json", "20200101", true, false},
        {"cached past day", R"({"20200101":55})", "20200101", false, true},
        {"uncached past day", R"({"20200102":55})", "20200101", false, false},
        {"uncached today", R"({"20200102":55})", today, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeCache(c.file);
        delegate.days.clear();
        info.weatherDescription(c.asked);
        EXPECT_EQ(info.isLookingUp(), c.lookup);
        EXPECT_EQ(delegate.days, c.toldAtOnce ? QStringList{c.asked} : QStringList{});
        // A lookup left running would make the next case's ask start nothing, so it is finished
        // before moving on.
        if (info.isLookingUp())
            runLookup(int(weather.requests().size()) + 1);
    }
}

TEST_F(WeatherInfoTest, FirstUseMakesTheEmptyFileAndFilesTodaysValue)
{
    QFile::remove(QZVWeatherInfo::weatherFilePath());
    writeCache(R"({"20200101":"77"})");
    const QString today = QZVWeatherInfo::currentTimeString();
    info.weatherDescription(today);
    runLookup(1);
    ASSERT_EQ(weather.requests().size(), 1);
    // The city code travels in the request path between this prefix and suffix.
    EXPECT_TRUE(weather.requests().first().startsWith("/=/pm2_5?cityid="));
    EXPECT_TRUE(weather.requests().first().endsWith("&mode=new&format=json"));
    EXPECT_EQ(delegate.days, QStringList{today});
    const QVariantMap cache = cacheOnDisk();
    EXPECT_EQ(cache.value(QStringLiteral("20200101")), QVariant(QStringLiteral("77"))); // other days kept, as text
    EXPECT_TRUE(cache.contains(today));
    EXPECT_EQ(info.weatherFileInfosDic(), cache);

    // A second object is told at once from the file, with nothing sent.
    QZVWeatherInfo second;
    RecordingDelegate secondDelegate;
    second.setDelegate(&secondDelegate);
    second.weatherDescription(today);
    EXPECT_EQ(secondDelegate.days, QStringList{today});
    EXPECT_FALSE(second.isLookingUp());
    // The second object reads the file written by the first, so its answer comes with no new
    // request.
    EXPECT_EQ(weather.requests().size(), 1);
}

TEST_F(WeatherInfoTest, RepliesDecideWhatIsStoredAndWhetherTheDelegateHears)
{
    const QString today = QZVWeatherInfo::currentTimeString();
    struct Case {
        const char *name;
        WeatherReply reply;
        QVariant stored; // invalid: nothing stored
        bool told;
    };
    // A 200 answer with a JSON body and a text/html type stores a number or a text value as given.
    // It tells the delegate even when no usable value is found. Status 500, an application/json
    // type or a body that is not JSON stores nothing and tells no one.
    const QList<Case> cases = {
        {"number", WeatherReply::answer(200, "text/html", R"({"pm25":{"aqi":42}})"), 42, true},
        {"text", WeatherReply::answer(200, "text/html", R"({"pm25":{"aqi":"63"}})"), QStringLiteral("63"), true},
        {"no pm25", WeatherReply::answer(200, "text/html", R"({"x":1})"), QVariant(), true},
        {"no aqi", WeatherReply::answer(200, "text/html", R"({"pm25":{}})"), QVariant(), true},
        {"null", WeatherReply::answer(200, "text/html", R"({"pm25":{"aqi":null}})"), QVariant(), true},
        {"empty text", WeatherReply::answer(200, "text/html", R"({"pm25":{"aqi":""}})"), QVariant(), true},
        {"dashes", WeatherReply::answer(200, "text/html", R"({"pm25":{"aqi":"--"}})"), QVariant(), true},
        {"object", WeatherReply::answer(200, "text/html", R"({"pm25":{"aqi":{"v":1}}})"), QVariant(), true},
        {"status 500", WeatherReply::answer(500, "text/html", R"({"pm25":{"aqi":1}})"), QVariant(), false},
        {"json type", WeatherReply::answer(200, "application/json", R"({"pm25":{"aqi":1}})"), QVariant(), false},
        {"not json", WeatherReply::answer(200, "text/html", "<html>"), QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cache is emptied for each case so today is looked up again, not told from the file.
        writeCache("");
        delegate.days.clear();
        weather.scriptReply(c.reply);
        info.weatherDescription(today);
        runLookup(int(weather.requests().size()) + 1);
        EXPECT_EQ(cacheOnDisk().value(today), c.stored);
        EXPECT_EQ(delegate.days, c.told ? QStringList{today} : QStringList{});
    }
}

TEST_F(WeatherInfoTest, SilentServiceEndsTheLookupAfterThirtySeconds)
{
    weather.scriptReply(WeatherReply::silence());
    info.weatherDescription(QZVWeatherInfo::currentTimeString());
    advance(SimulatedLocation::firstFixDelaySeconds + 1.0);
    ASSERT_TRUE(waitFor([&] { return weather.requests().size() == 1; }));
    EXPECT_TRUE(info.isLookingUp());
    // Thirty-one seconds of virtual time pass the service limit. The lookup then ends with nothing
    // stored and nothing told.
    advance(31);
    ASSERT_TRUE(waitFor([&] { return !info.isLookingUp(); }));
    EXPECT_TRUE(delegate.days.isEmpty());
    EXPECT_TRUE(cacheOnDisk().isEmpty());
}

TEST_F(WeatherInfoTest, NameSearchTriesAreaLocalityDistrictAndOneEnding)
{
    WeatherCityCodes codes;
    // Names are tried in the order area, locality, district. Each is tried as is and with one
    // trailing 市 or 区 removed, while 省 is left on. So "市市市" finds "市市", but "深圳市市" finds nothing.
    codes.setTable({{QStringLiteral("广东"), QStringLiteral("1")},
                    {QStringLiteral("深圳"), QStringLiteral("2")},
                    {QStringLiteral("南山"), QStringLiteral("3")},
                    {QStringLiteral("市市"), QStringLiteral("4")},
                    {QStringLiteral("湖北"), QStringLiteral("5")}});
    struct Case {
        const char *area, *locality, *district, *code;
    };
    const QList<Case> cases = {
        {"深圳市", "南山区", "", "2"},      // area shortened
        {"广东", "深圳市", "南山区", "1"},  // area wins
        {"湖北省", "武汉市", "南山区", "3"}, // "省" is left alone
        {"", "市市市", "", "4"},             // shortened once
        {"", "深圳市市", "", ""},             // only one ending removed
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.area) + c.locality);
        Placemark place;
        place.administrativeArea = QString::fromUtf8(c.area);
        place.locality = QString::fromUtf8(c.locality);
        place.subLocality = QString::fromUtf8(c.district);
        EXPECT_EQ(codes.cityCodeString(place), QString::fromUtf8(c.code));
    }
}

TEST_F(WeatherInfoTest, NoCityCodeSendsNothing)
{
    info.cityCodes().setTable({{QStringLiteral("某地"), QStringLiteral("9")}});
    LogCapture log;
    info.weatherDescription(QZVWeatherInfo::currentTimeString());
    advance(SimulatedLocation::firstFixDelaySeconds + 1.0);
    // A place with no code in the table is logged and ends the lookup before any request. The
    // short real wait gives a stray request time to arrive.
    EXPECT_TRUE(log.contains(QStringLiteral("定位未获取到城市码")));
    EXPECT_FALSE(info.isLookingUp());
    QTest::qWait(100);
    EXPECT_TRUE(weather.requests().isEmpty());
    EXPECT_TRUE(delegate.days.isEmpty());
}

TEST_F(WeatherInfoTest, EachLookupUsesThePlaceOfItsOwnFix)
{
    const QString today = QZVWeatherInfo::currentTimeString();
    info.weatherDescription(today);
    info.weatherDescription(today); // a second ask during the lookup starts none
    runLookup(1);
    writeCache("");
    SimulatedLocation::shared().useStillPosition(chaoyang);
    info.weatherDescription(today);
    runLookup(2);
    ASSERT_EQ(weather.requests().size(), 2);
    // The two requests differ because each lookup uses the place of its own fix, not one kept from
    // the first.
    EXPECT_NE(weather.requests().at(0), weather.requests().at(1));
    EXPECT_EQ(delegate.days, (QStringList{today, today}));
}

TEST_F(WeatherInfoTest, NoFixEndsTheLookupAndALaterAskStartsAnew)
{
    SimulatedLocation::shared().useNoPosition();
    info.weatherDescription(QZVWeatherInfo::currentTimeString());
    // With no position, the lookup ends once the fix timeout passes. The next ask with a position
    // starts a fresh lookup that sends one request.
    advance(QZVWeatherInfo::fixTimeoutSeconds + 1);
    EXPECT_FALSE(info.isLookingUp());
    SimulatedLocation::shared().useStillPosition(nanshan);
    info.weatherDescription(QZVWeatherInfo::currentTimeString());
    runLookup(1);
    EXPECT_EQ(weather.requests().size(), 1);
}

TEST_F(WeatherInfoTest, GeocoderWithoutAPlaceEndsTheLookupAndALaterAskStartsAnew)
{
    const QString today = QZVWeatherInfo::currentTimeString();
    struct Case {
        const char *name;
        ScriptedGeoAnswer answer;
        double waitSeconds; // after the fix, until the lookup has ended
    };
    const QList<Case> cases = {
        {"no result", ScriptedGeoAnswer::noResult(), 1.0},
        {"failure", ScriptedGeoAnswer::failure(LocationError::Network), 1.0},
        {"silence", ScriptedGeoAnswer::silence(), QZVWeatherInfo::geocodeTimeoutSeconds + 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeCache("");
        delegate.days.clear();
        const qsizetype requestsBefore = weather.requests().size();
        SimulatedGeocoding::shared().scriptAnswer(c.answer);
        info.weatherDescription(today);
        advance(SimulatedLocation::firstFixDelaySeconds + 1.0);
        // Only the silent geocoder keeps the lookup open after the fix; it ends once the geocode
        // timeout passes.
        if (c.waitSeconds > 1.0) {
            EXPECT_TRUE(info.isLookingUp()); // still waiting for the silent geocoder
            advance(c.waitSeconds);
        }
        EXPECT_FALSE(info.isLookingUp());
        // Each of these endings also drops the location manager.
        EXPECT_EQ(info.locationManager(), nullptr);
        QTest::qWait(50);
        EXPECT_EQ(weather.requests().size(), requestsBefore);
        EXPECT_TRUE(delegate.days.isEmpty());

        info.weatherDescription(today); // the next geocoding answers from the table
        runLookup(int(requestsBefore) + 1);
        EXPECT_EQ(delegate.days, QStringList{today});
    }
}

TEST_F(WeatherInfoTest, AuthorisationDecidesWhetherUpdatesStart)
{
    LogCapture log;
    SimulatedLocation::shared().setAuthorizationStatus(Status::NotDetermined);
    SimulatedLocation::shared().setWhenInUseAnswer(Status::Denied, 1.0);
    info.weatherDescription(QZVWeatherInfo::currentTimeString());
    // While authorisation is undecided, the ask is logged as a request for it. A denial arriving a
    // second later is logged and ends the lookup.
    EXPECT_TRUE(log.contains(QStringLiteral("requestWhenInUseAuthorization")));
    advance(2);
    EXPECT_TRUE(log.contains(QStringLiteral("用户拒绝定位!")));
    EXPECT_FALSE(info.isLookingUp());

    SimulatedLocation::shared().setAuthorizationStatus(Status::NotDetermined);
    SimulatedLocation::shared().setWhenInUseAnswer(Status::AuthorizedWhenInUse, 1.0);
    info.weatherDescription(QZVWeatherInfo::currentTimeString());
    advance(0.9);
    ASSERT_NE(info.locationManager(), nullptr);
    // Updates wait for the answer due at 1.0 s, so they are off at 0.9 s and on at 1.1 s, with
    // best accuracy and a distance filter of 100.
    EXPECT_FALSE(info.locationManager()->isUpdatingLocation()); // not before the answer
    advance(0.2);
    ASSERT_NE(info.locationManager(), nullptr);
    EXPECT_TRUE(info.locationManager()->isUpdatingLocation());
    EXPECT_EQ(info.locationManager()->desiredAccuracy(), LocationManager::LocationAccuracyBest);
    EXPECT_EQ(info.locationManager()->distanceFilter(), 100.0);
    runLookup(1);
    EXPECT_EQ(weather.requests().size(), 1);
}

} // namespace

namespace {

TEST_F(WeatherInfoTest, FailedWriteIsLoggedAndTheValueKeptInMemory)
{
    // A folder in the cache file's place: it reads as no entries and cannot be replaced.
    QFile::remove(QZVWeatherInfo::weatherFilePath());
    ASSERT_TRUE(QDir().mkpath(QZVWeatherInfo::weatherFilePath()));
    LogCapture log;
    const QString today = QZVWeatherInfo::currentTimeString();
    weather.scriptReply(WeatherReply::answer(200, "text/html", R"({"pm25":{"aqi":91}})"));
    info.weatherDescription(today);
    runLookup(1);
    // The failed write is logged, yet the value stays in the in-memory map and the delegate is
    // still told. The folder is left in place.
    EXPECT_TRUE(log.contains(QStringLiteral("saveWeatherInfoFailed:")));
    EXPECT_EQ(info.weatherFileInfosDic().value(today), QVariant(91));
    EXPECT_EQ(delegate.days, QStringList{today});
    EXPECT_TRUE(QFileInfo(QZVWeatherInfo::weatherFilePath()).isDir());
}

TEST_F(WeatherInfoTest, ServicesOffShowTheAlertOncePerProcess)
{
    SimulatedLocation::shared().setLocationServicesEnabled(false);
    const QString today = QZVWeatherInfo::currentTimeString();
    LogCapture log; // the suite has no window, so the alert says where it would show
    info.weatherDescription(today);
    EXPECT_EQ(log.count(QStringLiteral("\"Notice\"")), 1);
    advance(QZVWeatherInfo::fixTimeoutSeconds + 1);
    // With services off, the lookup is over once the fix timeout has passed, and nothing is sent.
    EXPECT_FALSE(info.isLookingUp());
    // A second object in the same process asks again: the alert count stays at one, it starts no
    // lookup, and no request reaches the service.
    QZVWeatherInfo second;
    second.weatherDescription(today);
    EXPECT_FALSE(second.isLookingUp());
    EXPECT_EQ(log.count(QStringLiteral("\"Notice\"")), 1);
    EXPECT_TRUE(weather.requests().isEmpty());
}

} // namespace
