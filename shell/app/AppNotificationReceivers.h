#pragma once

#include "band/retrieve/QZVRetrieveConnectNotifyReceiver.h"

#include <functional>

// The receivers the application delegate hands reminder work to, installed at launch: the
// reconnection manager, which stops its find-phone and anti-loss alarms when their
// notification arrives (installed by ShellServiceSeams), and the drink reminder, which
// re-schedules its notifications when the user's language changed (installed by the
// reminders library). Without a receiver the event is logged and dropped.

namespace AppNotificationReceivers {

// `sharedInstance` returns the reconnection manager's shared instance.
void setRetrieveConnectReceiver(std::function<QZVRetrieveConnectNotifyReceiver *()> sharedInstance);
QZVRetrieveConnectNotifyReceiver *retrieveConnectReceiver();

// The drink reminder's `modifyNotificationsWhenLanguageChange`.
void setDrinkReminderLanguageCheck(std::function<void()> check);
void runDrinkReminderLanguageCheck();

} // namespace AppNotificationReceivers
