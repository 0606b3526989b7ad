#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

struct LocationCoordinate2D;

// A stored workout's track made ready to draw: its points read from the track text, thinned
// and smoothed. The smoothing drops inaccurate points, then in every run of four points the
// two lying farthest from the run's mean latitude, then averages the rest in pairs.
namespace GPSTrackSmoothing {

// The point objects under "points" of a track text, with the three values the smoothing
// reads ("latitude", "longtitude", "accuracy"). Entries that are not objects, or whose
// "latitude" or "longtitude" is not a number within ±90° and ±180°, are left out with a
// log line; a text
// that is not JSON or holds no array under "points" gives an empty list and a log line.
QVariantList storedPoints(const QString &trackText);

// The three stages over point objects ("accuracy", "latitude", "longtitude" read at single
// precision); the result holds objects with only "latitude" and "longtitude", each "%f".
QVariantList parseLocationPointInfoWithArray(QVariantList points);

// The coordinates of smoothed points, read back from their texts.
QList<LocationCoordinate2D> coordinates(const QVariantList &smoothedPoints);

} // namespace GPSTrackSmoothing
