/*
 * Forwards each manager's questions to the shared simulated location and filters what comes back.
 * A manager registers with SimulatedLocation when built and unregisters when destroyed; start and
 * stop tell it when this manager wants fixes, and the deliver methods pass fixes, failures and
 * status changes on to the delegate.
 */
#include "LocationManager.h"

#include "LocationManagerDelegate.h"
#include "SimulatedLocation.h"

LocationManager::LocationManager()
{
    SimulatedLocation::shared().addManager(this);
}

LocationManager::~LocationManager()
{
    // At shutdown the shared simulated location may already be gone, so it is only touched while
    // it exists.
    if (SimulatedLocation::exists())
        SimulatedLocation::shared().removeManager(this);
}

bool LocationManager::locationServicesEnabled()
{
    return SimulatedLocation::shared().locationServicesEnabled();
}

LocationAuthorizationStatus LocationManager::authorizationStatus()
{
    return SimulatedLocation::shared().authorizationStatus();
}

void LocationManager::requestWhenInUseAuthorization()
{
    SimulatedLocation::shared().requestWhenInUseAuthorization();
}

void LocationManager::startUpdatingLocation()
{
    // Repeated starts are ignored, so the simulation sees one start for each stop.
    if (m_updating)
        return;
    m_updating = true;
    SimulatedLocation::shared().managerStarted(this);
}

void LocationManager::stopUpdatingLocation()
{
    if (!m_updating)
        return;
    m_updating = false;
    SimulatedLocation::shared().managerStopped(this);
}

void LocationManager::deliverLocation(const Location &fix)
{
    if (!m_updating)
        return;
    // With a 5 m filter, a fix 3 m from the last delivered one is dropped and the older fix stays
    // the reference; the first fix always passes, as there is none to compare with.
    if (m_distanceFilter > 0 && m_lastDelivered && fix.distanceFromLocation(*m_lastDelivered) < m_distanceFilter)
        return;
    m_lastDelivered = fix;
    if (m_delegate)
        m_delegate->locationManagerDidUpdateLocations(this, {fix});
}

void LocationManager::deliverFailure(LocationError error)
{
    if (!m_updating)
        return;
    // A denial ends updating before the delegate hears of it, so the delegate already sees
    // isUpdatingLocation() false.
    if (error == LocationError::Denied)
        stopUpdatingLocation();
    if (m_delegate)
        m_delegate->locationManagerDidFailWithError(this, error);
}

void LocationManager::deliverAuthorizationChange(LocationAuthorizationStatus status)
{
    if (m_delegate)
        m_delegate->locationManagerDidChangeAuthorizationStatus(this, status);
}
