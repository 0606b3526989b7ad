/*
 * Drives LocationManager against the shared SimulatedLocation source. Each test sets the simulated
 * permission, services switch and position source, then advances the test world's clock and reads
 * what a RecordingLocationDelegate heard. Tests that change the starting state call
 * Singletons::resetAll first and build an UpdatingManager after it, so the manager starts under
 * the new settings. The tests cover the when-in-use prompt and its delay, refused or withdrawn
 * access, the distance filter, delivery timestamps, withheld fixes, a missing position, track
 * replay across stop and start, and configuration from environment variables and arguments.
 */
#include "LocationTestSupport.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QDir>
#include <QFile>

#include <memory>

class LocationManagerTest : public TestWorld
{
protected:
    // Every test starts with no position, so only pushed fixes arrive unless the test picks
    // another source. The manager is made after that choice.
    void SetUp() override
    {
        TestWorld::SetUp();
        simulated().useNoPosition();
        manager = std::make_unique<LocationManager>();
    }
    // Ends the manager before the world's own teardown, the reverse of the order in which SetUp
    // made them.
    void TearDown() override
    {
        manager.reset();
        TestWorld::TearDown();
    }
    static SimulatedLocation &simulated() { return SimulatedLocation::shared(); }

    void startManager()
    {
        // The delegate is set before updates start, so the first callbacks are not lost. Pushed
        // fixes reach it at once, without advancing the clock.
        manager->setDelegate(&delegate);
        manager->startUpdatingLocation();
    }

    RecordingLocationDelegate delegate;
    std::unique_ptr<LocationManager> manager;
};

TEST_F(LocationManagerTest, WhenInUseRequestIsAnsweredByTheSimulatedUserAfterItsDelay)
{
    using Status = LocationAuthorizationStatus;
    const struct {
        Status answer;
        double delay;
        bool fixesFlow;
    } cases[] = {
        {Status::AuthorizedWhenInUse, 1.0, true},
        {Status::Denied, 2.5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        Singletons::resetAll();
        simulated().setAuthorizationStatus(Status::NotDetermined);
        simulated().useStillPosition({22.5, 113.9});
        // The simulated user answers the prompt with c.answer, c.delay seconds after it is shown.
        simulated().setWhenInUseAnswer(c.answer, c.delay);
        UpdatingManager watcher;
        watcher.manager.requestWhenInUseAuthorization();
        watcher.manager.requestWhenInUseAuthorization(); // one question on screen at a time

        // 0.01 s before the answer is due, the status is still NotDetermined and no fix has come.
        advance(c.delay - 0.01);
        EXPECT_EQ(LocationManager::authorizationStatus(), Status::NotDetermined);
        EXPECT_TRUE(watcher.heard.fixes.isEmpty());
        advance(0.01);
        EXPECT_EQ(LocationManager::authorizationStatus(), c.answer);
        EXPECT_EQ(watcher.heard.statuses, QList<Status>{c.answer});
        // With permission given, the first fix follows firstFixDelaySeconds later. With Denied,
        // the manager instead hears a Denied error and stops updating.
        advance(SimulatedLocation::firstFixDelaySeconds);
        EXPECT_EQ(watcher.heard.fixes.size(), c.fixesFlow ? 1 : 0);
        EXPECT_EQ(watcher.heard.errors, c.fixesFlow ? QList<LocationError>{} : QList<LocationError>{LocationError::Denied});
        EXPECT_EQ(watcher.manager.isUpdatingLocation(), c.fixesFlow);
        // Both requests made before the answer led to a single prompt.
        EXPECT_EQ(simulated().whenInUseRequestCount(), 1);

        // Once answered, the question is not asked again.
        watcher.manager.requestWhenInUseAuthorization();
        advance(5);
        EXPECT_EQ(simulated().whenInUseRequestCount(), 1);
    }
}

TEST_F(LocationManagerTest, RefusedAccessOrServicesOffFailWithDeniedAndDeliverNothing)
{
    using Status = LocationAuthorizationStatus;
    const struct {
        bool servicesOn;
        Status status;
    } cases[] = {{true, Status::Denied}, {true, Status::Restricted}, {false, Status::AuthorizedAlways}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.status));
        Singletons::resetAll();
        simulated().useStillPosition({22.5, 113.9});
        // With services off, even AuthorizedAlways ends in Denied.
        simulated().setLocationServicesEnabled(c.servicesOn);
        simulated().setAuthorizationStatus(c.status);
        UpdatingManager watcher;
        advance(5);
        EXPECT_EQ(watcher.heard.errors, QList<LocationError>{LocationError::Denied});
        EXPECT_TRUE(watcher.heard.fixes.isEmpty());
        EXPECT_FALSE(watcher.manager.isUpdatingLocation());
    }
}

TEST_F(LocationManagerTest, WithdrawingAccessWhileUpdatingStopsTheFixes)
{
    // Pushes are delivered synchronously, so no advance is needed. The fix pushed after access is
    // withdrawn is dropped, and the delegate hears both the status change and a Denied error.
    startManager();
    simulated().pushLocation(fixAt(22.5, 113.9));
    simulated().setAuthorizationStatus(LocationAuthorizationStatus::Denied);
    simulated().pushLocation(fixAt(22.6, 113.9));
    EXPECT_EQ(delegate.fixes.size(), 1);
    EXPECT_EQ(delegate.statuses, QList<LocationAuthorizationStatus>{LocationAuthorizationStatus::Denied});
    EXPECT_EQ(delegate.errors, QList<LocationError>{LocationError::Denied});
}

TEST_F(LocationManagerTest, DistanceFilterDeliversOnlyFixesAtOrBeyondItFromTheLastDelivered)
{
    manager->setDistanceFilter(5.0);
    startManager();
    // Metres north of the start, in push order, and whether the fix gets through.
    const struct {
        double north;
        bool delivered;
    } steps[] = {{0, true}, {3, false}, {4.9, false}, {5.02, true}, {9, false}, {10.1, true}, {5.0, true}};
    QList<double> expected;
    for (const auto &step : steps) {
        simulated().pushLocation(fixAt(22.5 + step.north * degreesPerMetreNorth, 113.9));
        if (step.delivered)
            expected << step.north;
    }
    ASSERT_EQ(delegate.fixes.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_NEAR((delegate.fixes.at(i).coordinate.latitude - 22.5) / degreesPerMetreNorth, expected.at(i), 0.01);
}

TEST_F(LocationManagerTest, FixesCarryTheClockAtDeliveryAndStopWithTheManager)
{
    startManager();
    advance(12.5);
    Location pushed = fixAt(22.5, 113.9, 8);
    pushed.speed = 1.5;
    pushed.altitude = 31;
    pushed.verticalAccuracy = 12;
    // A timestamp of 1 is pushed to show that delivery replaces it with the clock's time; every
    // other field passes through unchanged.
    pushed.timestamp = 1;
    simulated().pushLocation(pushed);
    ASSERT_EQ(delegate.fixes.size(), 1);
    const Location &fix = delegate.fixes.first();
    EXPECT_DOUBLE_EQ(fix.timestamp, Clock::now());
    EXPECT_DOUBLE_EQ(fix.timestamp, defaultStartTime + 12.5);
    EXPECT_EQ(fix.speed, 1.5);
    EXPECT_EQ(fix.altitude, 31);
    EXPECT_EQ(fix.horizontalAccuracy, 8);
    EXPECT_EQ(fix.verticalAccuracy, 12);
    ASSERT_TRUE(manager->location());
    EXPECT_EQ(manager->location()->coordinate, pushed.coordinate);

    // After stopping, pushed fixes no longer reach the delegate.
    manager->stopUpdatingLocation();
    simulated().pushLocation(fixAt(22.6, 113.9));
    EXPECT_EQ(delegate.fixes.size(), 1);
}

TEST_F(LocationManagerTest, WithheldSourceSendsNothingButPushedFixesStillArrive)
{
    simulated().useStillPosition({22.5, 113.9});
    // The still position is set but withheld, so only fixes pushed by hand get through.
    simulated().setWithholdsFixes(true);
    startManager();
    advance(10);
    EXPECT_TRUE(delegate.fixes.isEmpty());
    simulated().pushLocation(fixAt(22.7, 113.9));
    EXPECT_EQ(delegate.fixes.size(), 1);
}

TEST_F(LocationManagerTest, NoPositionIsReportedAsLocationUnknown)
{
    startManager();
    advance(SimulatedLocation::firstFixDelaySeconds);
    EXPECT_EQ(delegate.errors, QList<LocationError>{LocationError::LocationUnknown});
    EXPECT_TRUE(manager->isUpdatingLocation()); // it keeps trying
}

TEST_F(LocationManagerTest, TrackReplaysWhileSomeManagerUpdatesAndPausesWhenNoneDoes)
{
    QList<LocationTrack::Fix> fixes;
    for (int i = 0; i < 4; ++i)
        fixes << LocationTrack::Fix{fixAt(22.5 + i * 10 * degreesPerMetreNorth, 113.9), 100.0 + i * 2};
    simulated().useTrack(LocationTrack(fixes));
    startManager();
    advance(SimulatedLocation::firstFixDelaySeconds);
    EXPECT_EQ(delegate.fixes.size(), 1);
    advance(2);
    EXPECT_EQ(delegate.fixes.size(), 2);
    manager->stopUpdatingLocation();
    // Sixty seconds pass while no manager updates; the replay does not move on during that time.
    advance(60);
    manager->startUpdatingLocation();
    // The paused walk goes on where it stood: the current position first, then fix 2.
    advance(SimulatedLocation::firstFixDelaySeconds);
    ASSERT_EQ(delegate.fixes.size(), 3);
    // The walk stood at fix 1 when it was stopped, so the restart first repeats fix 1. Fix 2
    // follows after its 2-second gap.
    EXPECT_EQ(delegate.fixes.at(2).coordinate, fixes.at(1).location.coordinate);
    advance(2);
    ASSERT_EQ(delegate.fixes.size(), 4);
    EXPECT_EQ(delegate.fixes.at(3).coordinate, fixes.at(2).location.coordinate);
}

TEST_F(LocationManagerTest, EnvironmentSetsPermissionAndStillPosition)
{
    qputenv("QZV_LOCATION_SERVICES", "1");
    // The value 4 is expected to read as AuthorizedWhenInUse.
    qputenv("QZV_LOCATION_AUTHORIZATION", "4");
    qputenv("QZV_LOCATION", "39.9087, 116.3975");
    Singletons::resetAll();
    EXPECT_TRUE(LocationManager::locationServicesEnabled());
    EXPECT_EQ(LocationManager::authorizationStatus(), LocationAuthorizationStatus::AuthorizedWhenInUse);
    UpdatingManager watcher;
    advance(30);
    ASSERT_EQ(watcher.heard.fixes.size(), 1);
    EXPECT_EQ(watcher.heard.fixes.first().coordinate, (LocationCoordinate2D{39.9087, 116.3975}));

    // Values out of range are refused with a log line; the defaults stand.
    LogCapture log;
    qputenv("QZV_LOCATION_SERVICES", "0");
    // 7 is outside the status range and the position text is not a coordinate, so both are refused
    // and logged. Services 0 is valid and takes effect.
    qputenv("QZV_LOCATION_AUTHORIZATION", "7");
    qputenv("QZV_LOCATION", "north pole");
    Singletons::resetAll();
    EXPECT_FALSE(LocationManager::locationServicesEnabled());
    EXPECT_EQ(LocationManager::authorizationStatus(), LocationAuthorizationStatus::AuthorizedAlways);
    EXPECT_TRUE(log.contains(QStringLiteral("QZV_LOCATION_AUTHORIZATION")));
    EXPECT_TRUE(log.contains(QStringLiteral("QZV_LOCATION=north pole")));
    EXPECT_FALSE(SimulatedLocation::shared().currentLocation());
    // Unset so that later tests start from the defaults.
    qunsetenv("QZV_LOCATION_SERVICES");
    qunsetenv("QZV_LOCATION_AUTHORIZATION");
    qunsetenv("QZV_LOCATION");
}

TEST_F(LocationManagerTest, GpsTrackArgumentIsTakenOutOfTheArguments)
{
    const QString path = QDir(dataDirectory()).filePath(QStringLiteral("walk.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"fixes":[{"latitude":30.2590,"longitude":120.1300}]})");
    file.close();

    // The option and the path after it are removed; every other argument is returned in its order.
    const QStringList rest = SimulatedLocation::configureFromArguments(
        {QStringLiteral("qzvband"), QStringLiteral("--gps-track"), path, QStringLiteral("--ble-simulation")});
    EXPECT_EQ(rest, (QStringList{QStringLiteral("qzvband"), QStringLiteral("--ble-simulation")}));
    Singletons::resetAll();
    UpdatingManager watcher;
    advance(5);
    SimulatedLocation::configureFromArguments({QStringLiteral("--gps-track=")});
    ASSERT_EQ(watcher.heard.fixes.size(), 1);
    EXPECT_EQ(watcher.heard.fixes.first().coordinate, (LocationCoordinate2D{30.2590, 120.1300}));
}
