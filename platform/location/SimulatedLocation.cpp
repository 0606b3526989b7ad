/*
 * Simulates the phone's location layer for all location managers: the services switch, the
 * authorization status and its prompt, and a position that is a replayed track, a still point or
 * fixes a test pushes. Settings come from environment variables and the --gps-track argument, and
 * a track is read only when first needed. Managers register themselves; fixes and failures reach
 * those that are updating through tasks on the shared Scheduler, and one replay task at a time
 * walks the track, pacing fixes by its gaps.
 */
#include "SimulatedLocation.h"

#include "LocationManager.h"

#include "platform/CheckedNumber.h"
#include "platform/Clock.h"
#include "platform/Singletons.h"

namespace {

// Only the constructor's loadFromEnvironment reads this path, so arguments take effect only when
// handled before the singleton is first used.
QString &configuredTrackPath()
{
    static QString path;
    return path;
}

// Accepts exactly "latitude,longitude", such as "22.51, 113.95" with spaces trimmed; three parts,
// an unparsable number or a latitude beyond 90 give none.
std::optional<LocationCoordinate2D> coordinateFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeRead = false;
    bool longitudeRead = false;
    const LocationCoordinate2D coordinate{parts.at(0).trimmed().toDouble(&latitudeRead),
                                          parts.at(1).trimmed().toDouble(&longitudeRead)};
    if (!latitudeRead || !longitudeRead || !coordinate.isValid())
        return std::nullopt;
    return coordinate;
}

} // namespace

SimulatedLocation &SimulatedLocation::shared()
{
    return *SingletonHolder<SimulatedLocation>::instance();
}

bool SimulatedLocation::exists()
{
    return SingletonHolder<SimulatedLocation>::exists();
}

// Takes out "--gps-track PATH" and "--gps-track=PATH" and returns the other arguments in order; a
// later option overrides an earlier one, and a final "--gps-track" with no path is kept in the
// rest.
QStringList SimulatedLocation::configureFromArguments(const QStringList &arguments)
{
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--gps-track") && i + 1 < arguments.size())
            configuredTrackPath() = arguments.at(++i);
        else if (argument.startsWith(QLatin1String("--gps-track=")))
            configuredTrackPath() = argument.mid(int(qstrlen("--gps-track=")));
        else
            rest << argument;
    }
    return rest;
}

SimulatedLocation::SimulatedLocation()
{
    loadFromEnvironment();
}

SimulatedLocation::~SimulatedLocation()
{
    stopReplay();
}

void SimulatedLocation::loadFromEnvironment()
{
    // Any non-empty value but 0 turns the services on; an unset variable keeps the default.
    const QString services = qEnvironmentVariable("QZV_LOCATION_SERVICES");
    if (!services.isEmpty())
        m_servicesEnabled = services.trimmed() != QLatin1String("0");
    const QString status = qEnvironmentVariable("QZV_LOCATION_AUTHORIZATION");
    if (!status.isEmpty()) {
        // The accepted range 0 to 4 is exactly the enum's values.
        if (const auto value = CheckedNumber::toInteger(status, "QZV_LOCATION_AUTHORIZATION", 0, 4))
            m_status = LocationAuthorizationStatus(*value);
    }

    // A track is read when a position is first asked for: most runs open no GPS screen.
    const QString trackPath =
        configuredTrackPath().isEmpty() ? qEnvironmentVariable("QZV_GPS_TRACK") : configuredTrackPath();
    const QString still = qEnvironmentVariable("QZV_LOCATION");
    // A track path wins over a still position, and with neither set the empty pending path stands
    // for the bundled sample walk; only QZV_LOCATION alone gives a still point, and an unreadable
    // one leaves no position.
    if (!trackPath.isEmpty() || still.isEmpty()) {
        if (!trackPath.isEmpty())
            qInfo("Location: the GPS track %s is read when a position is first asked for", qPrintable(trackPath));
        m_trackPending = true;
        m_pendingTrackPath = trackPath;
    } else if (const auto coordinate = coordinateFromText(still)) {
        qInfo("Location: the phone stands still at %s", qPrintable(still));
        useStillPosition(*coordinate);
    } else
        qWarning("QZV_LOCATION=%s is not \"latitude,longitude\": the phone has no position", qPrintable(still));
}

void SimulatedLocation::loadPendingTrack()
{
    if (!m_trackPending)
        return;
    // Cleared first, so a failing file is not read again on every call.
    m_trackPending = false;
    // The caller starts the replay where one is due.
    if (m_pendingTrackPath.isEmpty()) {
        m_track = LocationTrack::sampleWalk();
        return;
    }
    // A failing file leaves m_track as it was.
    const std::optional<LocationTrack> track = LocationTrack::fromFile(m_pendingTrackPath);
    if (track && !track->isEmpty()) {
        qInfo("Location: replaying the GPS track %s (%lld fixes)", qPrintable(m_pendingTrackPath),
              qint64(track->fixes().size()));
        m_track = *track;
    } else
        qWarning("GPS track %s gives no fix: the phone has no position", qPrintable(m_pendingTrackPath));
}

std::optional<Location> SimulatedLocation::currentLocation()
{
    loadPendingTrack();
    // m_current is set by the replay, so just after a track loads it may still be none.
    return m_current;
}

void SimulatedLocation::setLocationServicesEnabled(bool enabled)
{
    m_servicesEnabled = enabled;
    // Turning the services off sends Denied to every updating manager; turning them on delivers
    // nothing by itself.
    if (!mayLocate())
        failWithError(LocationError::Denied);
}

void SimulatedLocation::setAuthorizationStatus(LocationAuthorizationStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    // The list is copied because delegates run inside the loop and may add or remove managers;
    // QPointer skips destroyed ones.
    const QList<QPointer<LocationManager>> managers = m_managers;
    for (const QPointer<LocationManager> &manager : managers) {
        if (manager)
            manager->deliverAuthorizationChange(status);
    }
    if (!mayLocate()) {
        // A return to NotDetermined only notifies; any other status that forbids locating sends
        // Denied, which stops the updating managers.
        if (status != LocationAuthorizationStatus::NotDetermined)
            failWithError(LocationError::Denied);
        return;
    }
    // Managers that kept updating while not yet allowed now get their first fix, and the replay
    // resumes.
    const QList<LocationManager *> updating = updatingManagers();
    for (LocationManager *manager : updating)
        scheduleFirstFix(manager);
    if (!updating.isEmpty())
        scheduleNextTrackFix();
}

void SimulatedLocation::setWhenInUseAnswer(LocationAuthorizationStatus answer, double delaySeconds)
{
    m_answer = answer;
    m_answerDelay = delaySeconds;
}

void SimulatedLocation::requestWhenInUseAuthorization()
{
    // One question on screen at a time.
    if (m_status != LocationAuthorizationStatus::NotDetermined || !m_servicesEnabled || m_questionOpen)
        return;
    ++m_requestCount;
    m_questionOpen = true;
    // The answer is taken when asking, so a later setWhenInUseAnswer does not change a question
    // already open.
    const LocationAuthorizationStatus answer = m_answer;
    Scheduler::instance().scheduleOnce(m_answerDelay, [this, answer] {
        m_questionOpen = false;
        // A status set meanwhile, by a test or the settings, wins over the prompt's answer.
        if (m_status == LocationAuthorizationStatus::NotDetermined)
            setAuthorizationStatus(answer);
    }, this);
}

void SimulatedLocation::useTrack(const LocationTrack &track)
{
    // Clearing the pending flag keeps a later loadPendingTrack from replacing this track.
    m_trackPending = false;
    stopReplay();
    m_track = track;
    m_nextTrackIndex = 0;
    // The position is unknown until the new track's first fix, which comes after
    // firstFixDelaySeconds.
    m_current.reset();
    if (!updatingManagers().isEmpty())
        scheduleNextTrackFix();
}

void SimulatedLocation::useStillPosition(const LocationCoordinate2D &coordinate)
{
    m_trackPending = false;
    stopReplay();
    m_track = LocationTrack();
    Location still;
    still.coordinate = coordinate;
    // A still position has fixed accuracies of 10 m and 15 m and zero speed; with no replay, it
    // reaches a manager only as its first fix or through pushLocation.
    still.horizontalAccuracy = 10;
    still.verticalAccuracy = 15;
    still.speed = 0;
    m_current = still;
}

void SimulatedLocation::useNoPosition()
{
    m_trackPending = false;
    stopReplay();
    m_track = LocationTrack();
    m_current.reset();
}

void SimulatedLocation::pushLocation(const Location &fix)
{
    loadPendingTrack(); // a track read later would take the pushed fix away
    m_current = fix;
    // m_current moves even when locating is forbidden; deliverTo then drops the fix for every
    // manager.
    for (LocationManager *manager : updatingManagers())
        deliverTo(manager, fix);
}

void SimulatedLocation::failWithError(LocationError error)
{
    // Managers given Denied stop updating themselves.
    for (LocationManager *manager : updatingManagers())
        manager->deliverFailure(error);
}

void SimulatedLocation::addManager(LocationManager *manager)
{
    m_managers << QPointer<LocationManager>(manager);
}

void SimulatedLocation::removeManager(LocationManager *manager)
{
    // Entries whose managers are already destroyed are dropped too.
    m_managers.removeIf([manager](const QPointer<LocationManager> &entry) { return !entry || entry == manager; });
    if (updatingManagers().isEmpty())
        stopReplay();
}

void SimulatedLocation::managerStarted(LocationManager *manager)
{
    // A track file is read now, so that a bad one is told as the screen asks; the bundled
    // walk (milliseconds of parsing at a launch) when its first fix falls due.
    if (!m_pendingTrackPath.isEmpty())
        loadPendingTrack();
    // While the status is undetermined nothing is said, as the prompt's answer will follow;
    // otherwise Denied goes out through the scheduler rather than from within
    // startUpdatingLocation, and only if the manager still exists.
    if (!mayLocate()) {
        if (m_status != LocationAuthorizationStatus::NotDetermined) {
            QPointer<LocationManager> target(manager);
            Scheduler::instance().scheduleOnce(0, [target] {
                if (target)
                    target->deliverFailure(LocationError::Denied);
            }, this);
        }
        return;
    }
    scheduleFirstFix(manager);
    // A second manager joins a running replay, which is not restarted, and gets the current
    // position from its own first fix.
    scheduleNextTrackFix();
}

void SimulatedLocation::managerStopped(LocationManager *)
{
    if (updatingManagers().isEmpty())
        stopReplay();
}

bool SimulatedLocation::mayLocate() const
{
    return m_servicesEnabled && isLocationAuthorized(m_status);
}

void SimulatedLocation::deliverTo(LocationManager *manager, const Location &fix)
{
    // Nothing is delivered while forbidden, though m_current keeps moving.
    if (!mayLocate())
        return;
    Location delivered = fix;
    // Each delivery carries the clock's time; the track's own times only pace the replay.
    delivered.timestamp = Clock::now();
    manager->deliverLocation(delivered);
}

void SimulatedLocation::scheduleFirstFix(LocationManager *manager)
{
    QPointer<LocationManager> target(manager);
    Scheduler::instance().scheduleOnce(firstFixDelaySeconds, [this, target] {
        if (!target || !target->isUpdatingLocation())
            return;
        // A first fix suppressed by withholding is not retried later.
        if (m_withholding)
            return;
        loadPendingTrack();
        // With a position this manager gets it; with none and no track it gets LocationUnknown;
        // with a track whose first fix is still to come, the replay brings it.
        if (m_current)
            deliverTo(target, *m_current);
        else if (m_track.isEmpty())
            target->deliverFailure(LocationError::LocationUnknown);
    }, this);
}

void SimulatedLocation::scheduleNextTrackFix()
{
    // At most one replay task runs; once the track is used up and nothing is pending, the replay
    // ends and the last fix stays the current position.
    if (m_replayTask || (!m_trackPending && m_nextTrackIndex >= m_track.fixes().size()))
        return;
    // Index 0 waits firstFixDelaySeconds; index 3 with file times 2 and 4 for fixes 2 and 3 waits
    // 2 s.
    const double delay = m_nextTrackIndex == 0 ? firstFixDelaySeconds : m_track.delayBefore(m_nextTrackIndex);
    m_replayTask = Scheduler::instance().scheduleOnce(delay, [this] {
        m_replayTask = 0;
        // A pending track is read here at the latest, so the sample walk is parsed when its first
        // fix falls due; an empty track delivers nothing and the chain ends.
        loadPendingTrack();
        if (m_nextTrackIndex < m_track.fixes().size())
            deliverNextTrackFix();
    }, this);
}

void SimulatedLocation::deliverNextTrackFix()
{
    // The position advances even while withholding, so the skipped fixes are lost and the replay
    // carries on from where it would have been.
    m_current = m_track.fixes().at(m_nextTrackIndex).location;
    ++m_nextTrackIndex;
    if (!m_withholding) {
        for (LocationManager *manager : updatingManagers())
            deliverTo(manager, *m_current);
    }
    // Each fix schedules the next one, chaining through the track.
    scheduleNextTrackFix();
}

void SimulatedLocation::stopReplay()
{
    // Zeroing the task lets scheduleNextTrackFix start again; m_nextTrackIndex is kept, so a
    // restart continues the track where it stopped.
    if (m_replayTask)
        Scheduler::instance().cancel(m_replayTask);
    m_replayTask = 0;
}

QList<LocationManager *> SimulatedLocation::updatingManagers() const
{
    QList<LocationManager *> updating;
    for (const QPointer<LocationManager> &manager : m_managers) {
        // QPointer leaves out managers already destroyed.
        if (manager && manager->isUpdatingLocation())
            updating << manager.data();
    }
    return updating;
}
