// Scenes of the GPS workout screen: before Start, running with its figures, and finished
// short with the drawn track under the short-workout question.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/location/SimulatedLocation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "sport/gps/QZVGPSSportViewController.h"
#include "store/profile/QZVUserInfo.h"

namespace {

// All simulated fixes start here. 111195 m is one degree of latitude on a sphere of the Earth's
// mean radius.
constexpr LocationCoordinate2D start{22.5405, 113.9345};
constexpr double metresPerDegree = 111195.0;

QZVGPSSportViewController *showScreen(GalleryStage &stage)
{
    // With no position at first, the screen opens without a fix. The weight is set so the scene
    // does not depend on one stored earlier.
    SimulatedLocation::shared().useNoPosition();
    QZVUserInfo::sharedUserInfo()->setWeight(QStringLiteral("62"));
    auto *screen = new QZVGPSSportViewController;
    // A plain root sits under the GPS screen on the navigation stack.
    auto *navigation = new BaseNavigationController(new ui::ViewController);
    stage.show(navigation);
    navigation->pushViewController(screen, false);
    stage.advance(0.5);
    return screen;
}

// A walk round a block: `count` fixes `metres` apart, north then east, one every 5 s.
void walk(GalleryStage &stage, int count, double metres)
{
    LocationCoordinate2D at = start;
    // Each pass pushes a fix and then runs 5 s. The move comes after the push, so the first fix is
    // at the start. With 40 fixes of 18 m, fixes 1 to 20 go north and 21 to 39 go east, 39 × 18 =
    // 702 m in all.
    for (int index = 0; index < count; ++index) {
        Location fix;
        fix.coordinate = at;
        // Each fix reports 6 m accuracy and 1.6 m/s.
        fix.horizontalAccuracy = 6;
        fix.speed = 1.6;
        SimulatedLocation::shared().pushLocation(fix);
        stage.advance(5);
        if (index < count / 2)
            at.latitude += metres / metresPerDegree;
        else
            at.longitude += metres / metresPerDegree;
    }
}

void tap(ui::Button *button)
{
    // Sending TouchUpInside runs the button's actions as a finished tap does.
    button->sendActionsForControlEvents(ui::TouchUpInside);
}

const GalleryRegistration beforeStart{{
    QStringLiteral("sport_gps_beforeStart"),
    QStringLiteral("a new GPS workout before Start: the map follows the user, the figures at zero"),
    [](GalleryStage &stage) {
        showScreen(stage);
        // A single fix at the start gives the map a position to follow before Start.
        SimulatedLocation::shared().pushLocation(Location{start, 0, 6, 6, 0, -1, 0});
        stage.advance(0.5);
    },
}};

const GalleryRegistration running{{
    QStringLiteral("sport_gps_running"),
    QStringLiteral("a GPS workout running: distance, clock, speed and calories after a short walk"),
    [](GalleryStage &stage) {
        QZVGPSSportViewController *screen = showScreen(stage);
        tap(screen->startButton());
        // The walk runs 40 × 5 = 200 s of stage time after Start.
        walk(stage, 40, 18);
        stage.advance(0.5);
    },
}};

const GalleryRegistration shortAlert{{
    QStringLiteral("sport_gps_shortWorkout"),
    QStringLiteral("Finish after 11 fixes under 100 m: the drawn track with its pins and the question"),
    [](GalleryStage &stage) {
        QZVGPSSportViewController *screen = showScreen(stage);
        tap(screen->startButton());
        // 11 fixes of 8 m make 10 steps, 80 m in 55 s, which stays under the 100 m of the
        // description.
        walk(stage, 11, 8);
        // Finish comes right after the last fix, with no time run in between.
        tap(screen->finishButton());
        stage.advance(0.5);
    },
}};

} // namespace
