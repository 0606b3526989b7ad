/*
 * Holds the shared geocoding simulation, built with the loaded places table, and hands out one
 * answer for each request.
 */
#include "SimulatedGeocoding.h"

#include "platform/Singletons.h"

SimulatedGeocoding &SimulatedGeocoding::shared()
{
    return *SingletonHolder<SimulatedGeocoding>::instance();
}

SimulatedGeocoding::SimulatedGeocoding()
    : m_places(PlacesTable::load())
{
}

ScriptedGeoAnswer SimulatedGeocoding::answerFor(const LocationCoordinate2D &coordinate)
{
    ++m_requestCount;
    ScriptedGeoAnswer answer;
    // A scripted answer takes precedence over the table; with neither, the answer is Unmapped. A
    // delay below 0 becomes the configured delay, 0.3 s by default.
    if (!m_script.isEmpty()) {
        answer = m_script.dequeue();
    } else if (const auto place = m_places.nearestPlace(coordinate)) {
        answer = ScriptedGeoAnswer::placeAnswer(*place);
    } else {
        answer.kind = ScriptedGeoAnswer::Kind::Unmapped;
    }
    if (answer.delaySeconds < 0)
        answer.delaySeconds = m_answerDelay;
    return answer;
}
