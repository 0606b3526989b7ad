/*
 * Keeps the two installed hooks in function-local statics, so they exist on first use whatever the
 * static initialisation order, and calls each one only when it is set.
 */
#include "AppNotificationReceivers.h"

#include <QtGlobal>

namespace {
// Installed once at start-up by the owning subsystems; kept across test resets on purpose.
std::function<QZVRetrieveConnectNotifyReceiver *()> &retrieveConnect()
{
    static std::function<QZVRetrieveConnectNotifyReceiver *()> receiver;
    return receiver;
}
std::function<void()> &drinkCheck()
{
    static std::function<void()> check;
    return check;
}
} // namespace

namespace AppNotificationReceivers {

void setRetrieveConnectReceiver(std::function<QZVRetrieveConnectNotifyReceiver *()> sharedInstance)
{
    retrieveConnect() = std::move(sharedInstance);
}

QZVRetrieveConnectNotifyReceiver *retrieveConnectReceiver()
{
    // An unset hook yields nullptr, which callers treat as no receiver; the shared instance is
    // fetched again on every call.
    return retrieveConnect() ? retrieveConnect()() : nullptr;
}

void setDrinkReminderLanguageCheck(std::function<void()> check)
{
    drinkCheck() = std::move(check);
}

void runDrinkReminderLanguageCheck()
{
    if (drinkCheck())
        drinkCheck()();
    else
        qInfo("Drink reminder language check: no drink reminder installed");
}

} // namespace AppNotificationReceivers
