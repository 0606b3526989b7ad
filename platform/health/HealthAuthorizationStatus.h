#pragma once

// What the health store says about the application's permission for a data type.
enum class HealthAuthorizationStatus {
    NotDetermined,     // the user has not been asked yet
    SharingDenied,     // asked, and the application may not use the type
    SharingAuthorized, // asked, and the application may use the type
};
