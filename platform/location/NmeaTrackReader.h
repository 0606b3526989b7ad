#pragma once

#include "LocationTrack.h"

#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <QTime>

// Turns NMEA 0183 text into the fixes of a track. Each sentence is decoded by Qt's NMEA
// position source (checksums, coordinates, speed, the accuracy from the dilution of
// precision); the sentences that share a time of day are merged into one fix.
class NmeaTrackReader : private QNmeaPositionInfoSource
{
public:
    // Metres of range error per unit of dilution of precision; Qt reports twice the
    // product, the radius that holds about 95 % of fixes.
    static constexpr double userEquivalentRangeError = 5.0;

    NmeaTrackReader();

    QList<LocationTrack::Fix> read(const QByteArray &text, const QString &origin);

private:
    void merge(const QGeoPositionInfo &sentence);
    void finishFix(const QString &origin);

    QList<LocationTrack::Fix> m_fixes;
    QGeoPositionInfo m_pending;
    QTime m_pendingTime;
    bool m_pendingHasContent = false;
    int m_pendingLine = 0;
};
