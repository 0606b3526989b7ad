#pragma once

#include <cmath>

// A latitude and a longitude in degrees (WGS 84), as the phone's location layer gives them.
struct LocationCoordinate2D
{
    double latitude = 0;
    double longitude = 0;

    bool isValid() const
    {
        return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90
            && std::abs(longitude) <= 180;
    }

    bool operator==(const LocationCoordinate2D &) const = default;
};
