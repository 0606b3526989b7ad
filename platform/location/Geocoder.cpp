/*
 * Reverse geocodes a location into at most one placemark from the simulated geocoding, answered
 * through the scheduler after the scripted delay. Each scheduled answer's id stays in m_pending
 * until it runs. That lets cancelGeocode, and the destructor through it, cancel only answers still
 * waiting. A silent answer is never scheduled and never completes.
 */
#include "Geocoder.h"

#include "SimulatedGeocoding.h"

#include "platform/Scheduler.h"

namespace {

Placemark placemarkFor(const GeoPlace &place, const LocationCoordinate2D &coordinate)
{
    Placemark placemark;
    placemark.coordinate = coordinate;
    placemark.name = place.street + place.streetNumber;
    placemark.country = place.country;
    placemark.administrativeArea = place.province;
    placemark.locality = place.city;
    placemark.subLocality = place.district;
    placemark.thoroughfare = place.street;
    placemark.subThoroughfare = place.streetNumber;
    return placemark;
}

} // namespace

Geocoder::~Geocoder()
{
    cancelGeocode();
}

void Geocoder::reverseGeocodeLocation(const Location &location, CompletionHandler completionHandler)
{
    const ScriptedGeoAnswer answer = SimulatedGeocoding::shared().answerFor(location.coordinate);
    if (answer.kind == ScriptedGeoAnswer::Kind::Silence)
        return;
    // The lambda needs the id that scheduleOnce returns only after the lambda exists, so both
    // share this cell.
    auto id = std::make_shared<quint64>(0);
    *id = Scheduler::instance().scheduleOnce(answer.delaySeconds, [this, id, answer, location, completionHandler] {
        m_pending.removeAll(*id);
        if (!completionHandler)
            return;
        switch (answer.kind) {
        case ScriptedGeoAnswer::Kind::Place:
            completionHandler({placemarkFor(answer.place, location.coordinate)}, std::nullopt);
            break;
        case ScriptedGeoAnswer::Kind::Failure:
            completionHandler({}, answer.error);
            break;
        // Any other kind, such as Unmapped, completes with GeocodeFoundNoResult rather than with
        // an address made from the coordinate.
        default:
            completionHandler({}, LocationError::GeocodeFoundNoResult);
            break;
        }
    }, this);
    m_pending << *id;
}

void Geocoder::cancelGeocode()
{
    for (quint64 id : std::as_const(m_pending))
        Scheduler::instance().cancel(id);
    m_pending.clear();
}
