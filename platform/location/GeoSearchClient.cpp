/*
 * Answers each reverse geocoding request with the simulated geocoding's scripted answer for the
 * point. The answer is delivered by the platform scheduler after its delay, with this client as
 * context. A client without a key turns every answer into a failure, and a silent answer is never
 * delivered. The delegate is read when the answer fires, so a null delegate at that moment drops
 * the answer.
 */
#include "GeoSearchClient.h"

#include "GeoSearchClientDelegate.h"
#include "ReverseGeocodeResponse.h"
#include "SimulatedGeocoding.h"

#include "platform/Scheduler.h"

namespace {

// The parts are joined without separators, e.g. "广东省深圳市南山区" followed by the street and number; the
// country is left out.
ReverseGeocode geocodeOfPlace(const GeoPlace &place)
{
    ReverseGeocode geocode;
    geocode.addressComponent.province = place.province;
    geocode.addressComponent.city = place.city;
    geocode.addressComponent.district = place.district;
    geocode.addressComponent.streetNumber = {place.street, place.streetNumber};
    geocode.formattedAddress = place.province + place.city + place.district + place.street + place.streetNumber;
    return geocode;
}

// Far from every known place the address is the point itself, as "22.51250°N 113.94700°E".
ReverseGeocode geocodeOfCoordinate(const LocationCoordinate2D &coordinate)
{
    const QString text = QString::asprintf("%.5f°%c %.5f°%c", std::abs(coordinate.latitude),
                                           coordinate.latitude < 0 ? 'S' : 'N', std::abs(coordinate.longitude),
                                           coordinate.longitude < 0 ? 'W' : 'E');
    ReverseGeocode geocode;
    geocode.addressComponent.streetNumber.street = text;
    geocode.formattedAddress = text;
    return geocode;
}

} // namespace

GeoSearchClient::GeoSearchClient(const QString &key, GeoSearchClientDelegate *delegate)
    : m_key(key)
    , m_delegate(delegate)
{
}

void GeoSearchClient::reverseGeocodeSearch(const ReverseGeocodeRequest &request)
{
    ScriptedGeoAnswer answer = SimulatedGeocoding::shared().answerFor(request.location);
    // The key check comes after the lookup and overrides every kind, Silence included, so a
    // keyless client always reports a failure.
    if (m_key.isEmpty()) {
        answer.kind = ScriptedGeoAnswer::Kind::Failure;
        qWarning("Geo search without a service key refused");
    }
    if (answer.kind == ScriptedGeoAnswer::Kind::Silence)
        return;
    Scheduler::instance().scheduleOnce(answer.delaySeconds, [this, answer, request] {
        if (!m_delegate)
            return;
        ReverseGeocodeResponse response;
        switch (answer.kind) {
        case ScriptedGeoAnswer::Kind::Failure:
            // The failure text says the key is missing when it is; otherwise it comes from the
            // scripted error.
            m_delegate->geoSearchClientDidFail(this, request,
                                               m_key.isEmpty() ? QStringLiteral("No service key")
                                                               : locationErrorDescription(answer.error));
            return;
        case ScriptedGeoAnswer::Kind::Place:
            response.regeocode = geocodeOfPlace(answer.place);
            break;
        case ScriptedGeoAnswer::Kind::Unmapped:
            response.regeocode = geocodeOfCoordinate(request.location);
            break;
        // Any other kind still calls the delegate, with an empty response.
        default:
            break;
        }
        m_delegate->geoSearchClientDidReverseGeocode(this, request, response);
    }, this);
}
