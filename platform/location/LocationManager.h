#pragma once

#include "Location.h"
#include "LocationAuthorizationStatus.h"
#include "LocationError.h"

#include <QObject>

#include <optional>

class LocationManagerDelegate;

// The application's door to the phone's position. On this machine the position comes from
// the simulated location (SimulatedLocation): a replayed track, a still position, or what
// a test pushes. Everything happens on the main thread; the delegate is not owned.
class LocationManager : public QObject
{
    Q_OBJECT
public:
    // The phone's accuracy and filter constants.
    static constexpr double LocationAccuracyBest = -1.0;
    static constexpr double LocationAccuracyNearestTenMeters = 10.0;
    static constexpr double LocationAccuracyHundredMeters = 100.0;
    static constexpr double DistanceFilterNone = -1.0;

    LocationManager();
    ~LocationManager() override;

    // Whether the phone's location services are on, and what the user allowed this
    // application; the same for every manager, and safe to ask from any thread.
    static bool locationServicesEnabled();
    static LocationAuthorizationStatus authorizationStatus();

    LocationManagerDelegate *delegate() const { return m_delegate; }
    void setDelegate(LocationManagerDelegate *delegate) { m_delegate = delegate; }

    // Asks the user for access while the application is in use; only while the status is
    // not determined. The answer reaches every manager's delegate as a status change.
    void requestWhenInUseAuthorization();

    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    // A fix is delivered only at or beyond this distance from the last delivered one.
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }
    // Kept for the screens' sake; the simulated position never pauses.
    bool pausesLocationUpdatesAutomatically() const { return m_pausesAutomatically; }
    void setPausesLocationUpdatesAutomatically(bool pauses) { m_pausesAutomatically = pauses; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_updating; }

    // The fix delivered last, if any.
    std::optional<Location> location() const { return m_lastDelivered; }

    // The simulated location's side.
    void deliverLocation(const Location &fix);
    void deliverFailure(LocationError error);
    void deliverAuthorizationChange(LocationAuthorizationStatus status);

private:
    LocationManagerDelegate *m_delegate = nullptr;
    double m_desiredAccuracy = LocationAccuracyBest;
    double m_distanceFilter = DistanceFilterNone;
    bool m_pausesAutomatically = true;
    bool m_updating = false;
    std::optional<Location> m_lastDelivered;
};
