#pragma once

#include "platform/notifications/LocalNotification.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

// What the application tells its delegate (the phone's application delegate protocol);
// every callback is optional.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;

    // Launch options: "localNotification" holds the map of a notification that launched it.
    virtual bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
    {
        Q_UNUSED(launchOptions);
        return true;
    }
    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
    virtual void didReceiveLocalNotification(const LocalNotification &notification) { Q_UNUSED(notification); }
    virtual bool openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation)
    {
        Q_UNUSED(url);
        Q_UNUSED(sourceApplication);
        Q_UNUSED(annotation);
        return false;
    }
};
