#pragma once

// Whether the application may learn the phone's position; the phone's numbers.
enum class LocationAuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};

inline bool isLocationAuthorized(LocationAuthorizationStatus status)
{
    return status == LocationAuthorizationStatus::AuthorizedAlways
        || status == LocationAuthorizationStatus::AuthorizedWhenInUse;
}
