#pragma once

#include "platform/location/Location.h"

#include <QList>
#include <QString>

// The track text of a GPS workout: {"points":[...]} with one object per fix, in order,
// every value a text ("latitude", "longtitude", "speed", "accuracy", "altitude" as "%f",
// "gps_number" from 0, "point_state" "1", "location_time" local "yyyyMMddHHmmss").
// Compact JSON; readers look keys up by name.
namespace GPSPointsString {

QString fromLocations(const QList<Location> &locations);

} // namespace GPSPointsString
