/*
 * Drives the GPS workout screen for tests. SetUp puts a plain root controller in the window and
 * silences the simulated location, and openScreen pushes a fresh screen over that root. The tap,
 * fix and alert helpers then act on that screen through the shared navigation controller. Every
 * helper ends by settling or advancing virtual time, so a test sees the screen after the event
 * loop has run each step. Fixes reach the screen only through pushFix, and walkNorth spaces its
 * fixes with northOf so the distances match the recorder's own chord measure.
 */
#include "GPSScreenWorld.h"

#include "support/EventLoopWait.h"
#include "platform/location/SimulatedLocation.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "sport/gps/GPSTrackRecorder.h"
#include "sport/gps/QZVGPSSportViewController.h"

#include <cmath>

void GPSScreenWorld::SetUp()
{
    UiTestWorld::SetUp();
    // With no position of its own the simulated source sends nothing, so only fixes pushed by a
    // test move the screen.
    SimulatedLocation::shared().useNoPosition();
    // A plain root screen sits under the workout screen, so the workout screen can be pushed over
    // it and later popped back.
    navigation = new BaseNavigationController(new ui::ViewController);
    window->setRootViewController(navigation);
    settle();
}

QZVGPSSportViewController *GPSScreenWorld::openScreen(bool start)
{
    screen = new QZVGPSSportViewController;
    navigation->pushViewController(screen, false);
    settle();
    if (start)
        tapStart();
    return screen;
}

void GPSScreenWorld::pushFix(const LocationCoordinate2D &coordinate, double accuracy, double speed)
{
    Location fix;
    fix.coordinate = coordinate;
    fix.horizontalAccuracy = accuracy;
    // Vertical accuracy and altitude are fixed; only position, horizontal accuracy and speed
    // differ between test fixes.
    fix.verticalAccuracy = 10;
    fix.altitude = 12.5;
    fix.speed = speed;
    pushFix(fix);
}

void GPSScreenWorld::pushFix(const Location &fix)
{
    SimulatedLocation::shared().pushLocation(fix);
    settle();
}

LocationCoordinate2D GPSScreenWorld::walkNorth(LocationCoordinate2D from, int count, double metres, double seconds)
{
    for (int index = 0; index < count; ++index) {
        from = northOf(from, metres);
        // Time moves before each fix, so consecutive fixes are `seconds` apart in virtual time: 4
        // s with the default.
        advance(seconds);
        pushFix(from);
    }
    return from;
}

LocationCoordinate2D GPSScreenWorld::northOf(const LocationCoordinate2D &from, double metres)
{
    // Newton steps on the latitude until the measured chord is the asked length.
    constexpr double step = 1e-4;
    // Metres per degree of latitude near `from`, measured as the chord over a 1e-4 degree step. At
    // about 111 km per degree, a 5 m request starts near 0.000045 degrees.
    const double metresPerDegree = GPSTrackRecorder::chordMetres(from, {from.latitude + step, from.longitude}) / step;
    LocationCoordinate2D to{from.latitude + metres / metresPerDegree, from.longitude};
    // Four correction rounds shrink the gap between the asked length and the measured chord. The
    // sign factor keeps a negative request moving south.
    for (int round = 0; round < 4; ++round)
        to.latitude += (std::abs(metres) - GPSTrackRecorder::chordMetres(from, to)) / metresPerDegree
            * (metres < 0 ? -1 : 1);
    // Never a hair over: "exactly 5 m" must not pass for more.
    while (GPSTrackRecorder::chordMetres(from, to) > std::abs(metres))
        to.latitude = std::nextafter(to.latitude, from.latitude);
    return to;
}

void GPSScreenWorld::tapStart()
{
    tapView(screen->startButton());
    settle();
}

void GPSScreenWorld::tapPause()
{
    tapView(screen->stopButton());
    settle();
}

void GPSScreenWorld::tapFinish()
{
    tapView(screen->finishButton());
    settle();
}

void GPSScreenWorld::tapFinishAnswersFirst()
{
    // Holding album writes keeps the album's answer back while 0.05 s of virtual time lets the
    // answers already due arrive. Releasing the writes afterwards lets the album reply last.
    PhotoAlbum::shared().setWritesHeld(true);
    tapFinish();
    advance(0.05);
    PhotoAlbum::shared().setWritesHeld(false);
}

void GPSScreenWorld::tapBack()
{
    // ASSERT_NE returns from this helper on failure, so a screen without a back button ends here
    // without a tap.
    ASSERT_NE(screen->backButton(), nullptr);
    tapView(screen->backButton());
    // 0.6 s of virtual time passes before settling, so the pop has run before the test checks
    // screenOnTop or screen.
    advance(0.6);
    settle();
}

ui::AlertView *GPSScreenWorld::visibleAlert()
{
    const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
    // The last listed alert is taken as the one on screen; an empty list gives null.
    return alerts.isEmpty() ? nullptr : alerts.last();
}

void GPSScreenWorld::answerAlert(const QString &buttonTitle)
{
    ui::AlertView *alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    // Titles must match exactly. The first match is clicked and its transitions are run out; no
    // match fails the test and names the title.
    for (qint64 index = 0; index < alert->numberOfButtons(); ++index) {
        if (alert->buttonTitleAtIndex(index) == buttonTitle) {
            alert->clickButtonAtIndex(index);
            letTransitionsEnd();
            return;
        }
    }
    FAIL() << "no button " << buttonTitle.toStdString();
}

void GPSScreenWorld::letSaveFinish()
{
    // The album writes on a thread of its own and answers on the main queue.
    EXPECT_TRUE(waitUntil([this] {
        // Each poll advances zero virtual time so queued main-queue work runs. A popped screen,
        // now a null pointer, counts as done.
        advance(0);
        return !screen || !screen->isSaving();
    }));
    // Ten half-second steps add five more seconds of virtual time after saving ends.
    for (int step = 0; step < 10; ++step)
        advance(0.5);
    settle();
}

bool GPSScreenWorld::screenOnTop() const
{
    return navigation->topViewController() == screen;
}
