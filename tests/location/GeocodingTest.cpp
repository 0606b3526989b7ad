/*
 * Checks that the two reverse geocoders give matching answers for the same coordinates: Geocoder,
 * which takes a callback, and GeoSearchClient, which reports through a delegate. Answers come
 * either from the places table or from one scripted into SimulatedGeocoding. Each helper asks one
 * question, advances the test world's clock ten seconds so any delayed answer lands, and folds
 * what arrived into a Heard value, so one table of cases compares both paths with ==. Further
 * tests cover answer delays and tag routing, a places file that replaces the bundled table, and
 * clients that have no key or are destroyed before answering.
 */
#include "LocationTestSupport.h"

#include "platform/Singletons.h"
#include "platform/location/GeoSearchClient.h"
#include "platform/location/GeoSearchClientDelegate.h"
#include "platform/location/Geocoder.h"
#include "platform/location/SimulatedGeocoding.h"
#include "support/TestWorld.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <optional>

namespace {

// Keeps every request with its answer or error, in arrival order, so tests can count deliveries
// and match each one to its own tag. The answer callback also asserts that it runs on the
// application's main thread.
class RecordingSearchDelegate : public GeoSearchClientDelegate
{
public:
    void geoSearchClientDidReverseGeocode(GeoSearchClient *, const ReverseGeocodeRequest &request,
                                          const ReverseGeocodeResponse &response) override
    {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        answers << std::make_pair(request, response);
    }
    void geoSearchClientDidFail(GeoSearchClient *, const ReverseGeocodeRequest &request, const QString &error) override
    {
        failures << std::make_pair(request, error);
    }
    QList<std::pair<ReverseGeocodeRequest, ReverseGeocodeResponse>> answers;
    QList<std::pair<ReverseGeocodeRequest, QString>> failures;
};

// What either geocoder answered, in one form: the four names, or the error, or nothing.
struct Heard
{
    // answered is set on any delivery, failed only when the delivery was an error. A geocoder that
    // stays silent leaves both false, which is how the silence case differs from a failure.
    bool answered = false;
    bool failed = false;
    QString province, city, district, street;

    // The defaulted comparison covers both flags and all four names, so a case passes only if
    // every field matches.
    bool operator==(const Heard &) const = default;
};

// gtest finds this by argument-dependent lookup, so a failed EXPECT_EQ prints the flags and the
// bar-separated names in readable form.
void PrintTo(const Heard &heard, std::ostream *out)
{
    *out << (heard.answered ? "answered " : "silent ") << (heard.failed ? "failed " : "")
         << heard.province.toStdString() << '|' << heard.city.toStdString() << '|' << heard.district.toStdString()
         << '|' << heard.street.toStdString();
}

const LocationCoordinate2D lake{22.5103, 113.9470};           // beside the Nanshan entry
const LocationCoordinate2D pingshan{22.72, 114.68};            // 44.5 km from the Longgang entry
const LocationCoordinate2D midSea{18.0, 115.0};               // far from every place

} // namespace

class GeocodingTest : public TestWorld
{
protected:
    // Makes a fresh Geocoder for one question. The callback writes into heard by reference, so
    // heard is complete only after advance has let the delayed answer run. Names are read from the
    // last placemark. The check on the list ties an empty list to an error and a non-empty list to
    // no error.
    Heard askGeocoder(const LocationCoordinate2D &coordinate)
    {
        Heard heard;
        Geocoder geocoder;
        geocoder.reverseGeocodeLocation(fixAt(coordinate.latitude, coordinate.longitude),
                                        [&](const QList<Placemark> &placemarks, const std::optional<LocationError> &error) {
                                            EXPECT_EQ(QThread::currentThread(), qApp->thread());
                                            heard.answered = true;
                                            heard.failed = error.has_value();
                                            EXPECT_EQ(placemarks.isEmpty(), error.has_value());
                                            if (!placemarks.isEmpty()) {
                                                heard.province = placemarks.last().administrativeArea;
                                                heard.city = placemarks.last().locality;
                                                heard.district = placemarks.last().subLocality;
                                                heard.street = placemarks.last().thoroughfare;
                                            }
                                        });
        // Ten seconds of simulated time covers the delays these tests use. If nothing has arrived
        // by then, heard is left in its default, unanswered state.
        advance(10);
        return heard;
    }

    // Asks the same question through GeoSearchClient, with a radius of 10000, extensions on and a
    // tag. A response without regeocode still counts as answered, just with empty names. That is
    // why the no-result case expects different values from the two geocoders.
    Heard askSearch(const LocationCoordinate2D &coordinate, const QString &tag = QStringLiteral("起点"))
    {
        RecordingSearchDelegate delegate;
        GeoSearchClient client(QStringLiteral("map-key"), &delegate);
        client.reverseGeocodeSearch({coordinate, 10000, true, tag});
        advance(10);
        Heard heard;
        for (const auto &[request, response] : delegate.answers) {
            EXPECT_EQ(request.tag, tag);
            EXPECT_EQ(request.location, coordinate);
            heard.answered = true;
            if (response.regeocode) {
                const AddressComponent &address = response.regeocode->addressComponent;
                heard.province = address.province;
                heard.city = address.city;
                heard.district = address.district;
                heard.street = address.streetNumber.street;
            }
        }
        for (const auto &[request, error] : delegate.failures) {
            EXPECT_EQ(request.tag, tag);
            EXPECT_FALSE(error.isEmpty());
            // A failure sets both flags, so it compares equal to the geocoder's failed value.
            heard.answered = heard.failed = true;
        }
        // Expects at most one delivery per question; a second one would overwrite the names
        // gathered above.
        EXPECT_LE(delegate.answers.size() + delegate.failures.size(), 1);
        return heard;
    }
};

TEST_F(GeocodingTest, BothGeocodersAnswerFromOneTableOrFromTheScript)
{
    const Heard nanshan{true, false, QStringLiteral("广东省"), QStringLiteral("深圳市"), QStringLiteral("南山区"),
                        QStringLiteral("科苑南路")};
    const Heard longgang{true, false, QStringLiteral("广东省"), QStringLiteral("深圳市"), QStringLiteral("龙岗区"),
                         QStringLiteral("龙翔大道")};
    const Heard emptyNames{true, false, {}, {}, {}, {}};
    const Heard failed{true, true, {}, {}, {}, {}};
    const Heard silent{};
    // Each row gives the value expected from each geocoder. The two differ where the search client
    // treats a missing place as an answer, not an error. Beyond 50 km it fills only the street
    // field, with the coordinate as text. With no result it answers with no names at all.
    const struct {
        const char *what;
        LocationCoordinate2D where;
        std::optional<ScriptedGeoAnswer> script;
        Heard geocoder;
        Heard search;
    } cases[] = {
        {"near a place", lake, std::nullopt, nanshan, nanshan},
        {"within 50 km", pingshan, std::nullopt, longgang, longgang},
        {"beyond 50 km", midSea, std::nullopt, failed,
         Heard{true, false, {}, {}, {}, QStringLiteral("18.00000°N 115.00000°E")}},
        {"scripted place", midSea, ScriptedGeoAnswer::placeAnswer(GeoPlace{{}, {}, QStringLiteral("浙江省"),
                                                                           QStringLiteral("杭州市"), QStringLiteral("西湖区"),
                                                                           QStringLiteral("北山街"), QStringLiteral("1号")}),
         Heard{true, false, QStringLiteral("浙江省"), QStringLiteral("杭州市"), QStringLiteral("西湖区"), QStringLiteral("北山街")},
         Heard{true, false, QStringLiteral("浙江省"), QStringLiteral("杭州市"), QStringLiteral("西湖区"), QStringLiteral("北山街")}},
        {"empty names", lake, ScriptedGeoAnswer::placeAnswer(GeoPlace{}), emptyNames, emptyNames},
        {"no result", lake, ScriptedGeoAnswer::noResult(), failed, Heard{true, false, {}, {}, {}, {}}},
        {"network error", lake, ScriptedGeoAnswer::failure(LocationError::Network), failed, failed},
        {"silence", lake, ScriptedGeoAnswer::silence(), silent, silent},
    };
    // The loop scripts the answer again before the search, so both the geocoder's question and the
    // search's question get the row's scripted answer.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.script)
            SimulatedGeocoding::shared().scriptAnswer(*c.script);
        EXPECT_EQ(askGeocoder(c.where), c.geocoder);
        if (c.script)
            SimulatedGeocoding::shared().scriptAnswer(*c.script);
        EXPECT_EQ(askSearch(c.where), c.search);
    }
}

// The scripted answer carries its own 5-second delay and is expected on the first request (起点).
// The second request (终点) is answered from the table after the shared 2-second delay. So the
// answers arrive out of request order: 终点 at 2 s, 起点 at 5 s.
TEST_F(GeocodingTest, AnswersComeAfterTheirDelayOnTheMainThreadWithTheirOwnTags)
{
    SimulatedGeocoding::shared().setAnswerDelay(2);
    SimulatedGeocoding::shared().scriptAnswer(ScriptedGeoAnswer::placeAnswer(GeoPlace{}, 5));
    RecordingSearchDelegate delegate;
    GeoSearchClient client(QStringLiteral("map-key"), &delegate);
    client.reverseGeocodeSearch({lake, 10000, true, QStringLiteral("起点")});
    client.reverseGeocodeSearch({pingshan, 10000, true, QStringLiteral("终点")});
    // 1.9 s is just short of the shared delay; the next 0.1 s reaches exactly 2 s.
    advance(1.9);
    EXPECT_TRUE(delegate.answers.isEmpty());
    advance(0.1);
    ASSERT_EQ(delegate.answers.size(), 1);
    EXPECT_EQ(delegate.answers.at(0).first.tag, QStringLiteral("终点"));
    EXPECT_EQ(delegate.answers.at(0).second.regeocode->addressComponent.district, QStringLiteral("龙岗区"));
    // This brings the total to 5 s, the scripted answer's own delay.
    advance(3);
    ASSERT_EQ(delegate.answers.size(), 2);
    EXPECT_EQ(delegate.answers.at(1).first.tag, QStringLiteral("起点"));
    // The delivered request carries back the radius and extension flag it was made with, as well
    // as its tag.
    EXPECT_EQ(delegate.answers.at(1).first.radius, 10000);
    EXPECT_TRUE(delegate.answers.at(1).first.requireExtension);
}

TEST_F(GeocodingTest, PlacesFileInTheDataFolderReplacesTheBundledTable)
{
    // Places.json in the data directory is read in place of the bundled table. resetAll makes the
    // singletons load it again.
    QFile file(QDir(dataDirectory()).filePath(QStringLiteral("Places.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"places":[{"latitude":60.17,"longitude":24.94,"country":"Suomi","province":"Uusimaa",
                   "city":"Helsinki","district":"Kluuvi","street":"Aleksanterinkatu","streetNumber":"52"}]})");
    file.close();
    Singletons::resetAll();
    // The point 60.2, 24.9 is about 4 km from the file's only entry, well inside 50 km.
    EXPECT_EQ(askGeocoder({60.2, 24.9}), (Heard{true, false, QStringLiteral("Uusimaa"), QStringLiteral("Helsinki"),
                                               QStringLiteral("Kluuvi"), QStringLiteral("Aleksanterinkatu")}));
    EXPECT_TRUE(askGeocoder(lake).failed); // the bundled places are gone

    // A file that is not a table leaves the bundled one in place.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An unfinished JSON array, which cannot be read as a table.
    file.write("[1, 2");
    file.close();
    Singletons::resetAll();
    EXPECT_EQ(askGeocoder(lake).district, QStringLiteral("南山区"));
}

TEST_F(GeocodingTest, SearchWithoutAKeyFailsAndADestroyedClientStaysQuiet)
{
    RecordingSearchDelegate delegate;
    // With an empty key the request fails. The failure still reaches the delegate, with its tag.
    GeoSearchClient keyless(QString(), &delegate);
    keyless.reverseGeocodeSearch({lake, 1000, false, QStringLiteral("t")});
    {
        // This client goes out of scope before advance, so its pending answer must never reach the
        // delegate, which outlives it.
        GeoSearchClient shortLived(QStringLiteral("map-key"), &delegate);
        shortLived.reverseGeocodeSearch({lake, 1000, false, QStringLiteral("gone")});
    }
    advance(10);
    EXPECT_TRUE(delegate.answers.isEmpty());
    // Only the keyless client's failure arrives; the destroyed client produces neither an answer
    // nor a failure.
    ASSERT_EQ(delegate.failures.size(), 1);
    EXPECT_EQ(delegate.failures.first().first.tag, QStringLiteral("t"));
}
