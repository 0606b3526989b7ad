#pragma once

#include "LocationCoordinate2D.h"

#include <QString>

// What the platform's reverse geocoder says about a place (the phone's placemark).
struct Placemark
{
    LocationCoordinate2D coordinate;
    QString name;
    QString country;
    QString administrativeArea; // province, or a city under the state ("北京市")
    QString locality;           // city
    QString subLocality;        // district
    QString thoroughfare;       // street
    QString subThoroughfare;    // street number
};
