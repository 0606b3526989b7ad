/*
 * Tests the GPS workout recording screen through GPSScreenWorld's helpers, which open the screen,
 * feed location fixes, move the clock and tap buttons or alerts. Before Start no fix is kept.
 * After Start, each fix passes accuracy and the map's 5 m filter and then drives the distance,
 * speed, calorie and clock labels. Pause stops the clock but keeps recording fixes. Finish applies
 * the fix-count and 100 m rules to decide whether to ask before saving and whether to draw the
 * track. Other tests cover the back-button question, the screen's own step recorder and a replayed
 * track with bad entries.
 */
#include "GPSScreenWorld.h"

#include "platform/map/MapView.h"
#include "platform/motion/SimulatedMotion.h"
#include "platform/location/LocationTrack.h"
#include "platform/location/SimulatedLocation.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "sport/gps/QZVGPSSportViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/profile/QZVUserInfo.h"

using GPSRecordingScreenTest = GPSScreenWorld;

TEST_F(GPSRecordingScreenTest, BeforeStartTheMapFillsAllButThePanelAndNoFixIsKept)
{
    // openScreen(false) leaves the workout unstarted, as the tapStart below shows.
    openScreen(false);
    const QRectF bounds = screen->view()->bounds();
    // The map takes the full width and all the height except the 258-point panel.
    EXPECT_EQ(screen->mapView()->frame(), QRectF(0, 0, bounds.width(), bounds.height() - 258));
    EXPECT_EQ(screen->titleText(), QStringLiteral("GPS workout"));
    const struct {
        ui::Label *label;
        const char *text;
    } figures[] = {{screen->kilometer(), "0.00"}, {screen->time(), "00:00:00"}, {screen->stepCount(), "0"},
                   {screen->speed(), "0"}, {screen->calorie(), "0"}};
    for (const auto &figure : figures)
        EXPECT_EQ(figure.label->text(), QString::fromLatin1(figure.text));
    EXPECT_FALSE(screen->startButton()->hidden());
    EXPECT_TRUE(screen->stopButton()->hidden());
    EXPECT_TRUE(screen->finishButton()->hidden());
    EXPECT_EQ(screen->startButton()->title(), QStringLiteral("Start"));
    EXPECT_TRUE(screen->mapView()->showsUserLocation());
    EXPECT_EQ(screen->mapView()->distanceFilter(), 5.0);

    // Fixes walked before Start must not reach the track.
    walkNorth(home, 3, 20);
    EXPECT_EQ(screen->track().fixCount(), 0);
    EXPECT_EQ(screen->kilometer()->text(), QStringLiteral("0.00"));

    tapStart();
    EXPECT_TRUE(screen->startButton()->hidden());
    EXPECT_FALSE(screen->stopButton()->hidden());
    EXPECT_FALSE(screen->finishButton()->hidden());
    EXPECT_EQ(screen->stopButton()->currentTitle(), QStringLiteral("Pause"));
    EXPECT_EQ(screen->track().fixCount(), 0);
}

// Through the map: accuracy, the map's 5 m filter, the chord on every second fix, and the
// kilometre, calorie and speed labels.
TEST_F(GPSRecordingScreenTest, FixesThroughTheMapDriveTheFigures)
{
    // The weight of 60 feeds the calorie figure checked at the end.
    QZVUserInfo::sharedUserInfo()->setWeight(QStringLiteral("60"));
    openScreen();
    pushFix(home, 8, 1.5);
    // The fix's speed is 1.5 m/s, and 1.5 × 3.6 = 5.40 km/h.
    EXPECT_EQ(screen->speed()->text(), QStringLiteral("5.40")); // km/h
    pushFix(northOf(home, 3), 8, 2.0);                          // under the map's filter
    EXPECT_EQ(screen->track().fixCount(), 1);
    EXPECT_EQ(screen->speed()->text(), QStringLiteral("5.40"));
    // An accuracy of exactly 70 is refused and an accuracy of −1 is invalid, so neither fix is
    // counted.
    pushFix(northOf(home, 50), 70.0);  // exactly 70 m: refused
    pushFix(northOf(home, 60), -1);    // invalid
    EXPECT_EQ(screen->track().fixCount(), 1);
    pushFix(northOf(home, 12), 8, 0);  // speed 0 leaves the label
    // After two fixes the distance is still 0.00, because the chord is only added on every second
    // fix.
    EXPECT_EQ(screen->kilometer()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(screen->speed()->text(), QStringLiteral("5.40"));
    pushFix(northOf(home, 1250.6), 8, -1);
    EXPECT_EQ(screen->track().fixCount(), 3);
    // The third fix adds the chord from the first fix, 1250.6 m, stored as 1250. The −1 speed is
    // ignored, so the label keeps 5.40.
    EXPECT_EQ(screen->track().distance(), 1250);
    EXPECT_EQ(screen->kilometer()->text(), QStringLiteral("1.25"));
    EXPECT_EQ(screen->calorie()->text(), QStringLiteral("88")); // 60 × 1250 × 1.175 / 1000 = 88.1
    EXPECT_EQ(screen->speed()->text(), QStringLiteral("5.40"));
}

TEST_F(GPSRecordingScreenTest, ClockTextsAndPause)
{
    const struct {
        qint64 seconds;
        const char *text;
    } clock[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3599, "00:59:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
    for (const auto &c : clock)
        EXPECT_EQ(QZVGPSSportViewController::clockText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;

    openScreen();
    pushFix(home);
    advance(3725);
    EXPECT_EQ(screen->time()->text(), QStringLiteral("01:02:05"));
    tapPause();
    EXPECT_EQ(screen->stopButton()->currentTitle(), QStringLiteral("Continue"));
    // Paused, the clock stands but the walk still counts.
    walkNorth(home, 4, 30, 15);
    EXPECT_EQ(screen->time()->text(), QStringLiteral("01:02:05"));
    EXPECT_EQ(screen->track().fixCount(), 5);
    EXPECT_EQ(screen->track().distance(), 119);
    tapPause();
    EXPECT_EQ(screen->stopButton()->currentTitle(), QStringLiteral("Pause"));
    // After resuming, the clock continues from the paused value: 2 more seconds gives 01:02:07.
    advance(2);
    EXPECT_EQ(screen->time()->text(), QStringLiteral("01:02:07"));
}

// Finish: under 10 fixes or 100 m asks first; exactly 10 saves without track or
// addresses; more draws the track and asks both addresses.
TEST_F(GPSRecordingScreenTest, FinishRules)
{
    // The cases show the rules. Fewer than 10 fixes asks even over 240 m. 11 fixes over 90 m asks
    // but still draws the track. Exactly 10 fixes over 200 m saves with no track. 11 fixes over
    // 120 m saves and draws the track.
    const struct {
        const char *what;
        int fixes;
        double metres; // between fixes
        bool asks;
        bool track;
    } cases[] = {
        {"9 fixes over 240 m", 9, 30, true, false},
        {"11 fixes over 90 m of chords", 11, 9, true, true},
        {"10 fixes over 200 m", 10, 25, false, false},
        {"11 fixes over 120 m", 11, 12, false, true},
        {"no fix", 0, 0, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openScreen();
        if (c.fixes > 0) {
            pushFix(home);
            walkNorth(home, c.fixes - 1, c.metres);
        }
        tapFinish();
        EXPECT_FALSE(screen->isLocationing());
        EXPECT_FALSE(screen->mapView()->showsUserLocation());
        ui::AlertView *alert = visibleAlert();
        EXPECT_EQ(alert != nullptr, c.asks);
        if (alert) {
            EXPECT_EQ(alert->title(), QStringLiteral("Notice"));
            EXPECT_EQ(alert->message(),
                      QStringLiteral("This workout is shorter than 100 m. Save it anyway, or exit without saving?"));
            EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("Save"));
            EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("Exit"));
        }
        EXPECT_EQ(screen->mapView()->overlays().size(), c.track ? 1 : 0);
        EXPECT_EQ(screen->mapView()->annotations().size(), c.track ? 2 : 0);
        // The key is read before answering, since answering Exit or saving removes the screen.
        const QString key = screen->record().infoKey;
        if (alert)
            answerAlert(QStringLiteral("Exit"));
        letSaveFinish();
        // A workout that asked was answered with Exit, so it must not be stored; one that did not
        // ask must be.
        EXPECT_EQ(QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(key).has_value(), !c.asks);
        EXPECT_FALSE(screenOnTop());
    }
}

// The back button: leaves at once before Start and after Finish; asks while running or
// paused, where Cancel goes on and OK finishes (here into the short-workout question).
TEST_F(GPSRecordingScreenTest, BackButtonBeforeStartWhileRunningAndPaused)
{
    openScreen(false);
    tapBack();
    EXPECT_FALSE(screenOnTop());

    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        openScreen();
        if (paused)
            tapPause();
        tapBack();
        ASSERT_TRUE(screenOnTop());
        ui::AlertView *alert = visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), QStringLiteral("A workout is running. Finish it and leave?"));
        answerAlert(QStringLiteral("Cancel"));
        EXPECT_TRUE(screen->isLocationing());
        tapBack();
        // OK finishes the workout. With no fixes walked, that leads straight into the
        // short-workout question.
        answerAlert(QStringLiteral("OK"));
        EXPECT_FALSE(screen->isLocationing());
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(),
                  QStringLiteral("This workout is shorter than 100 m. Save it anyway, or exit without saving?"));
        answerAlert(QStringLiteral("Exit"));
        EXPECT_FALSE(screenOnTop());
    }
}

// The screen's own step recorder, which no flow starts: the pedometer's count, or one step
// per strong accelerometer sample; Finish stops the pedometer and leaving stops everything.
TEST_F(GPSRecordingScreenTest, OwnStepRecorderCountsAndStopsWithTheScreen)
{
    SimulatedMotion &motion = SimulatedMotion::shared();
    openScreen();
    screen->stepCountRecord();
    // Pedometer counts are delivered on another path; waiting for deliveries and settling brings
    // them to the label.
    motion.walk(25);
    motion.waitForDeliveries();
    settle();
    EXPECT_EQ(screen->stepCount()->text(), QStringLiteral("25"));
    tapFinish();
    answerAlert(QStringLiteral("Save"));
    motion.walk(10);
    motion.waitForDeliveries();
    settle();
    // After Finish, the pedometer no longer updates the label, so it stays at 25.
    EXPECT_EQ(screen->stepCount()->text(), QStringLiteral("25"));
    letSaveFinish();

    motion.setStepCountingAvailable(false);
    openScreen(false);
    screen->stepCountRecord();
    // With pedometer counting unavailable, accelerometer samples are used; of these four samples,
    // two count as strong enough for a step.
    motion.queueAccelerometerSamples({{0, 0, 1}, {1.2, 1.0, 0.8}, {0.1, 0.2, 1.5}, {0, 1.6, 0.1}});
    advance(0.5);
    motion.waitForDeliveries();
    settle();
    EXPECT_EQ(screen->stepCount()->text(), QStringLiteral("2"));
    tapBack();
    // Flushes deferred deletes so the popped screen is destroyed and `screen` reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
    motion.queueAccelerometerSamples({{0, 2, 0}, {0, 2, 0}});
    advance(0.5);
    motion.waitForDeliveries();
    settle(); // nothing reaches the gone screen
}

// A replayed track with unreadable entries, fixes without an accuracy and without a
// coordinate: the workout records from the good fixes only.
TEST_F(GPSRecordingScreenTest, ReplayedTrackWithBadFixesRecordsTheGoodOnes)
{
    QByteArray json = "{\"fixes\":[";
    int good = 0;
    for (int index = 0; index < 12; ++index) {
        const double latitude = 22.5125 + index * 0.0002; // about 22 m apart
        if (index > 0)
            json += ',';
        // Entries cycle by index mod 4: fix without accuracy, fix without coordinate, bare string,
        // and only index mod 4 = 0 is a good fix. That makes indexes 0, 4 and 8 good, three fixes
        // in all.
        if (index % 4 == 1) {
            json += QStringLiteral("{\"time\":%1,\"latitude\":%2,\"longitude\":113.947}").arg(index * 5).arg(latitude, 0, 'f', 6).toUtf8();
        } else if (index % 4 == 2) {
            json += QStringLiteral("{\"time\":%1,\"horizontalAccuracy\":5}").arg(index * 5).toUtf8();
        } else if (index % 4 == 3) {
            json += "\"garbage\"";
        } else {
            ++good;
            json += QStringLiteral("{\"time\":%1,\"latitude\":%2,\"longitude\":113.947,\"horizontalAccuracy\":6,\"speed\":1.4}")
                        .arg(index * 5)
                        .arg(latitude, 0, 'f', 6)
                        .toUtf8();
        }
    }
    json += "]}";
    SimulatedLocation::shared().useTrack(LocationTrack::fromJson(json, QStringLiteral("walk.json")));
    openScreen();
    // 140 half-second steps give 70 s of clock, past the last entry's time of 55 s.
    for (int step = 0; step < 140; ++step)
        advance(0.5);
    EXPECT_EQ(screen->track().fixCount(), good);
    EXPECT_GT(screen->track().distance(), 0);
}
