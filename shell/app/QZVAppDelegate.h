#pragma once

#include "platform/app/ApplicationDelegate.h"
#include "platform/social/SocialKitDelegate.h"
#include "platform/ui/AlertViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "platform/ui/Window.h"

class QThread;
namespace ui {
class ViewController;
}

// The application delegate: runs the launch sequence, turns the window's activity into the
// application's events (the cloud-sync timer stops on resign-active and starts again on
// become-active), passes them and pending notices to the screen in sight, shows reminder
// notifications that arrive while active, routes URLs from the social apps to their kits and
// checks the local and the store's versions.
class QZVAppDelegate : public QObject, public ApplicationDelegate, public ui::AlertViewDelegate
{
    Q_OBJECT
public:
    static inline const char *weiboAppKey = "2573049318";
    static inline const char *wechatAppId = "wx93c2e0f5a7b81d6e";
    static inline const char *qqAppId = "3846150273";
    static inline const char *qqRedirectUri = "www.qq.com";
    static inline const char *mapServiceKey = "7e1f3c9b05d8a24f6c3be7d190a5f8c2";
    static inline const char *storeIdentifier = "1102634157";
    // The store lookup's base address; QZV_STORE_LOOKUP_URL points it at a local server.
    static QString storeLookupUrl();
    static QString storePageUrl();

    QZVAppDelegate();
    ~QZVAppDelegate() override;

    ui::Window *window() const { return m_window; }
    void setWindow(ui::Window *window) { m_window = window; }
    // The screen in sight (the base screens set and clear it).
    ui::ViewController *eventDelegate() const;
    void setEventDelegate(ui::ViewController *screen);
    QString noticeText() const { return m_noticeText; }
    void setNoticeText(const QString &text) { m_noticeText = text; }
    QString appVersionInAppStore() const { return m_appVersionInAppStore; }
    QString sinaWeiboToken() const { return m_sinaWeiboToken; }
    void setSinaWeiboToken(const QString &token) { m_sinaWeiboToken = token; }

    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions) override;
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;
    void didReceiveLocalNotification(const LocalNotification &notification) override;
    bool openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation) override;
    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;

    // Kit answers.
    void weiboDidReceiveResponse(const SocialKitResponse &response);
    void wechatDidReceiveRequest(const QVariantMap &request);
    void wechatDidReceiveResponse(const SocialKitResponse &response);

    void appearanceAttributeSetup();
    void localNotificationWhenAppFinishLaunch(const QVariantMap &launchOptions);
    void authorizationLocalNotification();
    void checkLocalNotificationLanguageLocale();
    void versionForLocalCheck();
    void versionInAppStoreCheck();
    // Runs the store check on a thread of its own.
    void versionInAppStoreCheckInBackground();
    void saveStepCountRecord();
    // Phone step counting switched on by the user goes on from launch, without a visit to
    // its page.
    void phoneStepCountingResume();

    // Starts the store check that the launch left for after the window's first frame, if it
    // has not started, and waits (running the event loop) until its thread has ended.
    void waitForStoreCheck();

private:
    class KitReplies;
    void showReminderAlert(const QString &titleKey, const QString &body);
    void showNewVersionAlert(const QString &version, const QString &releaseNotes);

    QPointer<ui::Window> m_window;
    QString m_noticeText;
    QString m_appVersionInAppStore;
    QString m_sinaWeiboToken;
    std::unique_ptr<KitReplies> m_weiboReplies;
    std::unique_ptr<KitReplies> m_wechatReplies;
    QThread *m_storeCheckThread = nullptr;
    bool m_storeCheckPending = false; // the launch's check waits for the first frame
};
