#pragma once

#include <functional>

// The receivers the application delegate hands reminder work to, installed by the
// subsystems that own them: the reconnection manager, which stops its find-phone and
// anti-loss alarms when their notification arrives, and the drink reminder, which
// re-schedules its notifications when the user's language changed. Without a receiver
// the event is logged and dropped.
class QZVRetrieveConnectNotifyReceiver
{
public:
    virtual ~QZVRetrieveConnectNotifyReceiver() = default;
    virtual void receiveFindPhoneNotify() = 0;
    virtual void receiveAntiLostNotify() = 0;
};

namespace AppNotificationReceivers {

// `sharedInstance` returns the reconnection manager's shared instance.
void setRetrieveConnectReceiver(std::function<QZVRetrieveConnectNotifyReceiver *()> sharedInstance);
QZVRetrieveConnectNotifyReceiver *retrieveConnectReceiver();

// The drink reminder's `modifyNotificationsWhenLanguageChange`.
void setDrinkReminderLanguageCheck(std::function<void()> check);
void runDrinkReminderLanguageCheck();

} // namespace AppNotificationReceivers
