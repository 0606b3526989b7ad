#pragma once

#include "PlacesTable.h"
#include "ScriptedGeoAnswer.h"

#include <QQueue>

// The lookups behind the platform's reverse geocoder and the geo search client. By default
// each request is answered after a short delay from the places table (the nearest place
// within 50 km); tests order particular answers, delays, failures and silence, which the
// next requests of either kind take in order.
class SimulatedGeocoding
{
public:
    static constexpr double defaultAnswerDelaySeconds = 0.3;

    static SimulatedGeocoding &shared();

    SimulatedGeocoding();

    const PlacesTable &places() const { return m_places; }
    void setPlaces(const PlacesTable &places) { m_places = places; }

    double answerDelay() const { return m_answerDelay; }
    void setAnswerDelay(double seconds) { m_answerDelay = seconds; }

    void scriptAnswer(const ScriptedGeoAnswer &answer) { m_script.enqueue(answer); }
    int requestCount() const { return m_requestCount; }

    // The geocoders' side: the answer for a request at the coordinate, with its delay.
    ScriptedGeoAnswer answerFor(const LocationCoordinate2D &coordinate);

private:
    PlacesTable m_places;
    double m_answerDelay = defaultAnswerDelaySeconds;
    QQueue<ScriptedGeoAnswer> m_script;
    int m_requestCount = 0;
};
