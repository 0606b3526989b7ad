#pragma once

#include "Location.h"

#include <QList>
#include <QString>
#include <QtNumeric>

#include <optional>

class QByteArray;

// A recorded walk that the simulated location replays: fixes in order, each with the time
// the file gave it. The file's times only pace the replay (the gap to the previous fix);
// the delivered fixes carry the clock's time.
//
// Two file forms are read. NMEA 0183 sentences (GGA, RMC, GSA, ...; the sentences of one
// time of day make one fix, the accuracy is the receiver's dilution of precision times a
// user-equivalent range error). Or this JSON, one object per fix; only the coordinate is
// required:
//
//   { "fixes": [ { "time": 0, "latitude": 22.5103, "longitude": 113.9470, "altitude": 9.0,
//                  "horizontalAccuracy": 6.5, "verticalAccuracy": 9.8, "speed": 1.4,
//                  "course": 90 } ] }
//
// Unreadable lines and fixes without a coordinate are skipped with a log line.
class LocationTrack
{
public:
    struct Fix
    {
        Location location;
        double time = qQNaN(); // seconds, any origin; NaN when the file gave none
    };

    // The file's track; none (and a log line) when it cannot be read at all.
    static std::optional<LocationTrack> fromFile(const QString &path);
    static LocationTrack fromJson(const QByteArray &text, const QString &origin);
    static LocationTrack fromNmea(const QByteArray &text, const QString &origin);
    // The walk of about 2 km bundled with the application.
    static LocationTrack sampleWalk();

    LocationTrack() = default;
    explicit LocationTrack(QList<Fix> fixes) : m_fixes(std::move(fixes)) {}

    const QList<Fix> &fixes() const { return m_fixes; }
    bool isEmpty() const { return m_fixes.isEmpty(); }

    // Seconds to wait between fix index - 1 and fix index: the gap of the file's times, or
    // one second where the times are missing, run backwards or leave an hour's hole.
    double delayBefore(qsizetype index) const;

private:
    QList<Fix> m_fixes;
};
