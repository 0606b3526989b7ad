#pragma once

#include "platform/location/Location.h"

#include <QList>

// The fixes of a GPS workout and the distance walked over them. A fix counts only when its
// horizontal accuracy is known and better than 70 m and its coordinate is a real one. Every
// second fix from the third on measures the chord from the fix two back, skipping the one
// between; chords of 5 m or less are jitter and dropped. The chords add up unrounded, so the
// whole metres lose no fraction along the way.
class GPSTrackRecorder
{
public:
    static constexpr double accuracyLimit = 70.0;
    static constexpr double shortestChord = 5.0;

    enum class FixResult { Refused, Kept, Measured };

    static bool isUsableFix(const Location &fix);
    // Metres between two coordinates over the map's flat projection.
    static double chordMetres(const LocationCoordinate2D &from, const LocationCoordinate2D &to);

    // Keeps a usable fix; Measured when it also ended a chord (added or dropped).
    FixResult addFix(const Location &fix);
    void clear();

    const QList<Location> &locations() const { return m_locations; }
    qsizetype fixCount() const { return m_locations.size(); }
    // The distance in whole metres, truncated.
    qint64 distance() const { return qint64(m_metres); }

private:
    QList<Location> m_locations;
    double m_metres = 0;
};
