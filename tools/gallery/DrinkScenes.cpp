// Scenes of the drink reminder: the screen at 0, 5 and 9 cups with the reminders on, the
// alert when notifications are not allowed, and the drink plan.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "platform/UserDefaults.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "reminders/drink/QZVDrinkReminderController.h"
#include "shell/base/BaseNavigationController.h"

namespace {

using GalleryStack::showStack;

// Today's time string, the cup count and the reminder switch are written before showStack, so the
// drink screen finds them when it is built. The screen opens over sport-favourites, and the
// five-second advance lets the water animation run.
void showDrink(GalleryStage &stage, qint64 cups, bool remindersOn)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QZVDrinkReminderController::getCurrentTimeString(), QZVDrinkReminderController::drinkRemindDateKey);
    defaults.setInteger(cups, QZVDrinkReminderController::glassesOfDrinkKey);
    defaults.setBool(remindersOn, QZVDrinkReminderController::drinkRemindSwitchKey);
    showStack(stage, {{QStringLiteral("sport-favourites"), QString()}, {QStringLiteral("drink"), QString()}});
    stage.advance(5); // the water has risen, the waves are on their way
}

// Makes one scene per cup count. For 5, the name is reminders_drink_5cups. The lambda captures
// cups by value because the scene outlives this call.
GalleryScene cupsScene(qint64 cups)
{
    return {QStringLiteral("reminders_drink_%1cups").arg(cups),
            QStringLiteral("the drink screen at %1 cups with the reminders on").arg(cups),
            [cups](GalleryStage &stage) { showDrink(stage, cups, true); }};
}

const GalleryRegistration drinkEmpty{cupsScene(0)};
const GalleryRegistration half{cupsScene(5)};
const GalleryRegistration over{cupsScene(9)};

const GalleryRegistration forbidden{{
    QStringLiteral("reminders_drink_notAllowed"),
    QStringLiteral("switching the reminders on while notifications are not allowed: the alert"),
    [](GalleryStage &stage) {
        // No notification types are permitted, and the reminders start off with 3 cups. The switch
        // is then set on and tapOnDrinkRemindSwitch is called, which leads to the alert.
        LocalNotificationCenter::instance()->setPermittedNotificationTypes(0);
        showDrink(stage, 3, false);
        // Static casts: they rely on showDrink having pushed the drink screen on top of the
        // stage's navigation controller.
        auto *navigation = static_cast<BaseNavigationController *>(stage.window()->rootViewController());
        auto *screen = static_cast<QZVDrinkReminderController *>(navigation->topViewController());
        screen->drinkRemindSwitch()->setOn(true);
        screen->tapOnDrinkRemindSwitch();
        stage.advance(0.5);
    },
}};

const GalleryRegistration plan{{
    QStringLiteral("reminders_drinkPlan_eightTimes"),
    QStringLiteral("the drink plan: eight times of the day with their advice"),
    [](GalleryStage &stage) {
        // drink lies under drink-plan, so the plan is the top screen with one screen below it.
        showStack(stage, {{QStringLiteral("drink"), QString()}, {QStringLiteral("drink-plan"), QString()}});
    },
}};

} // namespace
