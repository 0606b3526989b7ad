// Scenes of the step target editor (editing, and its alert for a target out of range), the
// person centre's target and favourite-sport rows, the phone step-count page (off, and with
// a band linked) and the fitness plans: the list and every plan.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "peers/SimulatedBandLink.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "sport/target/QZVFavouriteSportCell.h"
#include "sport/target/QZVSportTagetCell.h"
#include "sport/target/QZVSportTargetEditController.h"
#include "store/profile/QZVUserInfo.h"

namespace {

using GalleryStack::showStack;

// This is the gap above the first cell and also the gap between the two cells.
constexpr double cellsTop = 20;

const GalleryRegistration targetEditing{{
    QStringLiteral("sport_stepTarget_editing"),
    QStringLiteral("the step target editor opened on the profile's 12000 steps, the keyboard on the field"),
    [](GalleryStage &stage) {
        // The target is stored before the stack is shown, so the editor opens on it.
        QZVUserInfo::sharedUserInfo()->setSportStepTarget(12000);
        // showStack takes screen names with an argument each, here empty. The favourites screen
        // lies under the editor.
        showStack(stage, {{QStringLiteral("sport-favourites"), QString()}, {QStringLiteral("step-target"), QString()}});
    },
}};

const GalleryRegistration targetAlert{{
    QStringLiteral("sport_stepTarget_limitAlert"),
    QStringLiteral("the step target editor refusing 4999 steps on the way back"),
    [](GalleryStage &stage) {
        QZVUserInfo::sharedUserInfo()->setSportStepTarget(4999);
        showStack(stage, {{QStringLiteral("sport-favourites"), QString()}, {QStringLiteral("step-target"), QString()}});
        // Both casts are unchecked. They take the window's root to be the navigation controller
        // that showStack built, with the editor on top.
        auto *navigation = static_cast<BaseNavigationController *>(stage.window()->rootViewController());
        // Calling the going-back check directly, without a pop, is what raises the alert for 4999.
        static_cast<QZVSportTargetEditController *>(navigation->topViewController())->popBackEventWillHappen();
        stage.advance(0.5);
    },
}};

const GalleryRegistration sportCells{{
    QStringLiteral("sport_targetCells_filled"),
    QStringLiteral("the person centre's rows: the target of 10000 with its preset selected, three favourite sports"),
    [](GalleryStage &stage) {
        // Favourites are stored as one comma-separated string, here three numbers for the three
        // rows.
        QZVUserInfo::sharedUserInfo()->setFavouriteSports(QStringLiteral("1,22,5"));
        auto *screen = new BaseViewController;
        auto *navigation = new BaseNavigationController(screen);
        stage.show(navigation);
        screen->setTitleText(QStringLiteral("Sport cells"));
        const double width = screen->view()->bounds().width();
        auto *target = new QZVSportTagetCell;
        // The target cell sits 20 below the top, at its class's fixed height.
        target->setFrame(QRectF(0, cellsTop, width, QZVSportTagetCell::cellHeight));
        // The label and the selected middle button are set by hand, so the figures do not come
        // from the stored profile.
        target->userSportTagetLabel()->setText(QStringLiteral("10000"));
        target->middleButton()->setSelected(true);
        screen->view()->addSubview(target);
        auto *favourites = new QZVFavouriteSportCell;
        // The favourites cell starts at the target cell's bottom plus 20, so with a 20 top its y
        // is 40 plus the target height.
        favourites->setFrame(QRectF(0, target->frame().bottom() + cellsTop, width, QZVFavouriteSportCell::cellHeight));
        screen->view()->addSubview(favourites);
        stage.advance(0.5);
    },
}};

const GalleryRegistration phoneStepsOff{{
    QStringLiteral("sport_phoneSteps_off"),
    QStringLiteral("the phone step-count page of a fresh installation: the switch off"),
    [](GalleryStage &stage) {
        // With the stepCount key removed, the page sees a fresh installation with the switch off.
        UserDefaults::standard().removeObjectForKey(QStringLiteral("stepCount"));
        showStack(stage, {{QStringLiteral("sport-favourites"), QString()}, {QStringLiteral("phone-steps"), QString()}});
    },
}};

const GalleryRegistration phoneStepsBand{{
    QStringLiteral("sport_phoneSteps_bandConnected"),
    QStringLiteral("the phone step-count page switched on earlier, now with a band linked: the bar at the bottom"),
    [](GalleryStage &stage) {
        // The switch state is stored as the string "1" under the same key.
        UserDefaults::standard().setObject(QStringLiteral("1"), QStringLiteral("stepCount"));
        // The band is added and then linked as the current one before the page is built.
        SimulatedBandLink::linkAsCurrentBand(SimulatedBandLink::addBand(QStringLiteral("K-Loop")));
        showStack(stage, {{QStringLiteral("sport-favourites"), QString()}, {QStringLiteral("phone-steps"), QString()}});
        stage.advance(4); // the notices of the link fade
    },
}};

const GalleryRegistration planList{{
    QStringLiteral("sport_fitnessPlans_list"),
    QStringLiteral("the five fitness plans"),
    [](GalleryStage &stage) {
        showStack(stage, {{QStringLiteral("sport-favourites"), QString()}, {QStringLiteral("fitness-plans"), QString()}});
    },
}};

// The lambda captures plan by value, so each scene keeps its own number. Plan 3 gives the name
// sport_fitnessPlan_3 and passes "3" to the fitness-plan screen.
GalleryScene planScene(int plan)
{
    return {QStringLiteral("sport_fitnessPlan_%1").arg(plan),
            QStringLiteral("fitness plan %1 of the list, its first weeks").arg(plan), [plan](GalleryStage &stage) {
                showStack(stage, {{QStringLiteral("fitness-plans"), QString()},
                                  {QStringLiteral("fitness-plan"), QString::number(plan)}});
            }};
}

// Five registrations, numbered 0 to 4, one per plan of the list.
const GalleryRegistration plan0{planScene(0)};
const GalleryRegistration plan1{planScene(1)};
const GalleryRegistration plan2{planScene(2)};
const GalleryRegistration plan3{planScene(3)};
const GalleryRegistration plan4{planScene(4)};

} // namespace
