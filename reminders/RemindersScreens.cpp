/*
 * Registers the reminder screens by name in the shared ScreenRegistry. Each entry pairs a name, an
 * argument form and a description with a factory that builds a new controller whenever the screen
 * is opened. The alarm editor and alarm-day screens read the stored alarm list at creation time.
 * The same call also registers the bell sounds and installs a language-check callback for the
 * drink reminders.
 */
#include "RemindersScreens.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "platform/CheckedNumber.h"
#include "reminders/alarms/QZVAlarmclockEditViewController.h"
#include "reminders/alarms/QZVChooseAlarmclockDayViewController.h"
#include "reminders/alarms/QZVSmatAlarmclockViewController.h"
#include "reminders/bell/QZVChoseBellViewController.h"
#include "reminders/drink/QZVDrinkPlanController.h"
#include "reminders/drink/QZVDrinkReminderController.h"
#include "reminders/drink/QZVLocalNotification.h"
#include "reminders/sedentary/QZVRemindTimeEditController.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/screens/ScreenRegistry.h"

namespace {

// The stored record of the alarm numbered by the argument (0 to 2; 0 when unreadable).
QString storedAlarmRecord(const QString &argument)
{
    // Any argument for which the check against 0 to 2 yields no value falls back to alarm 0, so a
    // bad argument still opens a screen.
    const int index = int(CheckedNumber::toInteger(argument, "alarm number", 0, 2).value_or(0));
    // Reads the stored list on each call, so a screen opened later sees the current alarms rather
    // than those present at registration.
    return QZVAlarmClockDetail::recordAtIndex(QZVAlarmClockDetail::storedAlarmClockDetail(), index)
        .recordString();
}

} // namespace

namespace RemindersScreens {

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    // Screens without an argument use an empty argument form, and their factories ignore the
    // string passed in.
    registry->add(QStringLiteral("alarms"), QString(), QStringLiteral("the band's three alarm clocks"),
                  [](const QString &) { return new QZVSmatAlarmclockViewController; });
    // The "=N" form means the factory receives N as its argument string.
    registry->add(QStringLiteral("alarm-edit"), QStringLiteral("=N"), QStringLiteral("the editor of alarm N (0 to 2)"),
                  [](const QString &argument) { return new QZVAlarmclockEditViewController(storedAlarmRecord(argument)); });
    registry->add(QStringLiteral("alarm-days"), QStringLiteral("=N"),
                  QStringLiteral("the custom days of alarm N (0 to 2)"), [](const QString &argument) {
                      return new QZVChooseAlarmclockDayViewController(storedAlarmRecord(argument));
                  });
    registry->add(QStringLiteral("sedentary"), QString(), QStringLiteral("the sedentary reminder of the current band"),
                  [](const QString &) { return new QZVRemindTimeEditController; });
    registry->add(QStringLiteral("bell"), QString(), QStringLiteral("the sound of the anti-loss alarm"),
                  [](const QString &) { return new QZVChoseBellViewController; });
    registry->add(QStringLiteral("drink"), QString(), QStringLiteral("the drink reminder: today's cups and the switch"),
                  [](const QString &) { return new QZVDrinkReminderController; });
    registry->add(QStringLiteral("drink-plan"), QString(), QStringLiteral("the eight times of the drink plan"),
                  [](const QString &) { return new QZVDrinkPlanController; });
    // Done here so the bell sounds are registered as part of start-up, not when the bell screen is
    // first built.
    QZVChoseBellViewController::registerPackageSounds();
    // Every launch makes the drink reminders anew when the language changed since.
    AppNotificationReceivers::setDrinkReminderLanguageCheck(
        [] { QZVLocalNotification().modifyNotificationsWhenLanguageChange(); });
}

} // namespace RemindersScreens
