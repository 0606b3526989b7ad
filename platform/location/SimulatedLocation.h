#pragma once

#include "Location.h"
#include "LocationAuthorizationStatus.h"
#include "LocationError.h"
#include "LocationTrack.h"

#include "platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <optional>

class LocationManager;

// The position of this machine, which stands in for the phone's: whether location services
// are on, what the user allowed, how the user answers the when-in-use request, and where the
// phone is. The position is, in this order: the track of `--gps-track FILE` or QZV_GPS_TRACK
// (NMEA or JSON, see LocationTrack), the still position QZV_LOCATION="lat,lon", or the
// bundled sample walk. A track is read when a position is first asked for (a manager starts,
// or currentLocation), so a bad track file is reported then. QZV_LOCATION_SERVICES (0 or 1, default 1) and
// QZV_LOCATION_AUTHORIZATION (0 to 4, default 3) set the permission.
//
// A track is replayed on the scheduler while some manager is updating (it pauses when none
// is); a manager that starts gets the current position after a moment, as a phone's first
// fix. Tests push fixes of their own, withhold the source's, or report failures.
// Main thread only, but for the permission, which any thread may read.
class SimulatedLocation : public QObject
{
    Q_OBJECT
public:
    static constexpr double firstFixDelaySeconds = 0.5;
    static constexpr double defaultAnswerDelaySeconds = 1.0;

    static SimulatedLocation &shared();
    static bool exists();

    // Reads `--gps-track FILE` or `--gps-track=FILE`; returns the arguments without it.
    static QStringList configureFromArguments(const QStringList &arguments);

    SimulatedLocation();
    ~SimulatedLocation() override;

    bool locationServicesEnabled() const { return m_servicesEnabled; }
    void setLocationServicesEnabled(bool enabled);
    LocationAuthorizationStatus authorizationStatus() const { return m_status; }
    // A new status reaches every manager's delegate.
    void setAuthorizationStatus(LocationAuthorizationStatus status);
    // How, and how long after the request, the user answers the when-in-use request
    // (AuthorizedWhenInUse or Denied; by default grants after a second).
    void setWhenInUseAnswer(LocationAuthorizationStatus answer, double delaySeconds = defaultAnswerDelaySeconds);
    int whenInUseRequestCount() const { return m_requestCount; }

    // Where the phone is.
    void useTrack(const LocationTrack &track);
    void useStillPosition(const LocationCoordinate2D &coordinate);
    void useNoPosition();
    // The position source keeps quiet (no signal); pushed fixes still arrive.
    void setWithholdsFixes(bool withholds) { m_withholding = withholds; }
    // Delivers a fix now to every updating manager that may have it; time stamp: now.
    void pushLocation(const Location &fix);
    // Reports a failure now to every updating manager.
    void failWithError(LocationError error);
    // Where the source has the phone now, if anywhere.
    std::optional<Location> currentLocation();

    // The managers' side.
    void addManager(LocationManager *manager);
    void removeManager(LocationManager *manager);
    void managerStarted(LocationManager *manager);
    void managerStopped(LocationManager *manager);
    void requestWhenInUseAuthorization();

private:
    bool mayLocate() const;
    void loadFromEnvironment();
    void loadPendingTrack();
    void deliverTo(LocationManager *manager, const Location &fix);
    void scheduleFirstFix(LocationManager *manager);
    void scheduleNextTrackFix();
    void deliverNextTrackFix();
    void stopReplay();
    QList<LocationManager *> updatingManagers() const;

    std::atomic<bool> m_servicesEnabled = true;
    std::atomic<LocationAuthorizationStatus> m_status = LocationAuthorizationStatus::AuthorizedAlways;
    LocationAuthorizationStatus m_answer = LocationAuthorizationStatus::AuthorizedWhenInUse;
    double m_answerDelay = defaultAnswerDelaySeconds;
    int m_requestCount = 0;
    bool m_questionOpen = false;

    bool m_trackPending = false;
    QString m_pendingTrackPath; // empty: the sample walk
    LocationTrack m_track;
    qsizetype m_nextTrackIndex = 0;
    Scheduler::TaskId m_replayTask = 0;
    std::optional<Location> m_current;
    bool m_withholding = false;

    QList<QPointer<LocationManager>> m_managers;
};
