#pragma once

#include "LocationCoordinate2D.h"

#include <QString>

// One row of the places table behind the simulated geocoders: a point and the names a
// phone set to Chinese gives for it ("广东省", "深圳市", "南山区", a street and a number).
struct GeoPlace
{
    LocationCoordinate2D coordinate;
    QString country;
    QString province;
    QString city;
    QString district;
    QString street;
    QString streetNumber;
};
