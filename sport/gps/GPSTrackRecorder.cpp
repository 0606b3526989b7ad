/*
 * Keeps the usable fixes of a track and adds up the distance from chords between every other fix.
 */
#include "GPSTrackRecorder.h"

#include "platform/map/MapGeometry.h"

#include <cmath>

bool GPSTrackRecorder::isUsableFix(const Location &fix)
{
    // A negative accuracy is the platform's mark of an invalid fix; NaN fails every compare.
    const double accuracy = fix.horizontalAccuracy;
    return std::isfinite(accuracy) && accuracy >= 0 && accuracy < accuracyLimit && fix.coordinate.isValid();
}

double GPSTrackRecorder::chordMetres(const LocationCoordinate2D &from, const LocationCoordinate2D &to)
{
    return metersBetweenMapPoints(mapPointForCoordinate(from), mapPointForCoordinate(to));
}

GPSTrackRecorder::FixResult GPSTrackRecorder::addFix(const Location &fix)
{
    if (!isUsableFix(fix))
        return FixResult::Refused;
    m_locations.append(fix);
    const qsizetype count = m_locations.size();
    // Fixes A, B and C measure A→C at the third fix; D is only kept; E measures C→E. A refused fix
    // changes no count, so the pairing shifts only with kept fixes.
    if (count % 2 == 0 || count == 1)
        return FixResult::Kept;
    const double chord = chordMetres(m_locations[count - 3].coordinate, m_locations[count - 1].coordinate);
    // A chord of 5 m or less is dropped but still returns Measured.
    if (chord > shortestChord)
        m_metres += chord;
    return FixResult::Measured;
}

void GPSTrackRecorder::clear()
{
    m_locations.clear();
    m_metres = 0;
}
