/*
 * Handles the application's lifecycle. At launch it installs crash handling and the data-server
 * channel, sets colours, handles notification permission and language, resumes step counting,
 * registers the social kits and records the running version. The store version lookup waits for
 * the first frame and then runs on its own thread, returning to the main thread only to show its
 * alert. Later it routes local notifications to alerts or the reconnection manager, passes
 * returning URLs to the kits, and turns share results into notice text. m_storeCheckPending and
 * m_storeCheckThread ensure there is at most one lookup thread, and that it finishes before
 * destruction.
 */
#include "QZVAppDelegate.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "platform/CheckedNumber.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/MainQueue.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/net/URLConnection.h"
#include "platform/net/URLConnectionError.h"
#include "platform/net/URLResponse.h"
#include "platform/crash/CrashReporter.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"
#include "platform/social/SocialKits.h"
#include "platform/sound/SystemSound.h"
#include "platform/ui/AfterFirstFrame.h"
#include "platform/ui/AlertView.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/app/QZVLocalNotificationRemindType.h"
#include "shell/app/QZVSinaWeiboAuthReceiver.h"
#include "shell/base/BaseScreen.h"
#include "shell/base/DataServerChannel.h"
#include "shell/base/EventDelegateSlot.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/JsonParse.h"
#include "store/profile/NumericTextOrder.h"
#include "store/steps/QZVStepCountRecord.h"

#include <QApplication>
#include <QPalette>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <exception>
#include <utility>

namespace {

using namespace QZVLocalNotificationRemindType;
// Defaults key for the version seen at the last launch; versionForLocalCheck compares it with the
// running version.
const QString versionKey = QStringLiteral("CFBundleShortVersionString");
// Defaults key for a store version the user chose to ignore; no new-version alert is shown for
// that exact version.
const QString ignoredVersionKey = QStringLiteral("versionInAppStore");
const QString recordStoreFileName = QStringLiteral("RecordInfoCoreData.sqlite");
// The store's lookup answers a few kilobytes of JSON; a reply that is not that is dropped
// before it fills the memory or holds the launch's check for long.
const ReplyLimits storeLookupLimits{1024 * 1024, 30, 60};

// Whether the screen answers setNoticeText (the base screens do), and sends it.
bool sendNoticeText(ui::ViewController *screen, const QString &text)
{
    // The two casts cover the base-screen template over both controller kinds; any other screen is
    // left untouched, and false tells the caller the text was not delivered.
    if (auto *plain = dynamic_cast<BaseScreen<ui::ViewController> *>(screen)) {
        plain->setNoticeText(text);
        return true;
    }
    if (auto *table = dynamic_cast<BaseScreen<ui::TableViewController> *>(screen)) {
        table->setNoticeText(text);
        return true;
    }
    return false;
}

bool answersNoticeText(ui::ViewController *screen)
{
    return dynamic_cast<BaseScreen<ui::ViewController> *>(screen)
           || dynamic_cast<BaseScreen<ui::TableViewController> *>(screen);
}

void logUncaughtException()
{
    // Reached through std::set_terminate. The active exception, if any, is rethrown only to read
    // its message; exceptions not derived from std::exception keep the default text.
    QString what = QStringLiteral("unknown exception");
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &exception) {
            what = QString::fromLocal8Bit(exception.what());
        } catch (...) {
        }
    }
    qCritical("Crash:%s", qPrintable(what));
    qCritical("StackTrace:");
    std::abort(); // the crash reporter's abort handler writes the stack trace
}

} // namespace

// Hands one kit's answers to the delegate.
class QZVAppDelegate::KitReplies : public SocialKitDelegate
{
public:
    // Both functions are called without a check, so every KitReplies needs two callables, even one
    // that does nothing like the Weibo request handler.
    KitReplies(std::function<void(const QVariantMap &)> onRequest, std::function<void(const SocialKitResponse &)> onResponse)
        : m_onRequest(std::move(onRequest))
        , m_onResponse(std::move(onResponse))
    {
    }
    void didReceiveRequest(const QVariantMap &request) override { m_onRequest(request); }
    void didReceiveResponse(const SocialKitResponse &response) override { m_onResponse(response); }

private:
    std::function<void(const QVariantMap &)> m_onRequest;
    std::function<void(const SocialKitResponse &)> m_onResponse;
};

QString QZVAppDelegate::storeLookupUrl()
{
    // The lookup host, with the public store host as fallback; versionInAppStoreCheck appends
    // /cn/lookup.
    return Environment::endpoint("QZV_STORE_LOOKUP_URL", QStringLiteral("https://itunes.apple.com"));
}

QString QZVAppDelegate::storePageUrl()
{
    // The store page opened by the update button, with storeIdentifier inserted as Latin-1 text.
    return QStringLiteral("https://itunes.apple.com/cn/app/qzvband/id%1?mt=8").arg(QLatin1String(storeIdentifier));
}

// Both reply objects capture this and are owned by the delegate through unique_ptr, so they go
// with it.
QZVAppDelegate::QZVAppDelegate()
    : m_weiboReplies(std::make_unique<KitReplies>([](const QVariantMap &) {},
                                                  [this](const SocialKitResponse &r) { weiboDidReceiveResponse(r); }))
    , m_wechatReplies(std::make_unique<KitReplies>([this](const QVariantMap &r) { wechatDidReceiveRequest(r); },
                                                   [this](const SocialKitResponse &r) { wechatDidReceiveResponse(r); }))
{
}

QZVAppDelegate::~QZVAppDelegate()
{
    // Clearing the flag first keeps waitForStoreCheck from starting a lookup during destruction;
    // it then only waits for a thread already running.
    m_storeCheckPending = false;
    waitForStoreCheck();
}

ui::ViewController *QZVAppDelegate::eventDelegate() const
{
    return EventDelegateSlot::eventDelegate();
}

void QZVAppDelegate::setEventDelegate(ui::ViewController *screen)
{
    EventDelegateSlot::setEventDelegate(screen);
}

bool QZVAppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    qDebug("%s", Q_FUNC_INFO);
    // Installed first, so an exception escaping the rest of the launch is logged by
    // logUncaughtException.
    std::set_terminate(logUncaughtException);
    CrashReporter::install();
    // The screens' requests go to the data server from the first screen on.
    DataServerChannel::install();
    appearanceAttributeSetup();
    HealthKitAssistor::healthKitSupportedCheck();
    localNotificationWhenAppFinishLaunch(launchOptions);
    phoneStepCountingResume();
    // The 2D map kit takes its service key here; the map widget of this build draws
    // without a tile service, so the key is only kept as mapServiceKey.
    if (!SocialKits::weibo()->registerApp(QString::fromLatin1(weiboAppKey)))
        qDebug("微博注册失败");
    if (!SocialKits::wechat()->registerApp(QString::fromLatin1(wechatAppId)))
        qDebug("微信注册失败");
    TencentSDKHelper::sharedSDKHelper()->registerApp(QString::fromLatin1(qqAppId), QString::fromLatin1(qqRedirectUri));
    // Compares the running version with the stored one and, on a first launch, resets the record
    // store.
    versionForLocalCheck();
    // The lookup's request sets up the network's TLS layer, tens of milliseconds of the
    // main thread: it waits until the first screen is drawn.
    m_storeCheckPending = true;
    // If waitForStoreCheck or the destructor ran first, the flag is already false and this does
    // nothing, so the lookup starts at most once from here.
    ui::AfterFirstFrame::runAfterLaunchFrame(this, [this] {
        if (std::exchange(m_storeCheckPending, false))
            versionInAppStoreCheckInBackground();
    });
    return true;
}

void QZVAppDelegate::versionInAppStoreCheckInBackground()
{
    // Joins any earlier lookup thread before making a new one. When the flag was still set, the
    // nested call clears it first, so the recursion stops after one level.
    waitForStoreCheck();
    // The thread captures this; the destructor's waitForStoreCheck keeps the delegate alive until
    // the thread ends.
    m_storeCheckThread = QThread::create([this] { versionInAppStoreCheck(); });
    m_storeCheckThread->start();
}

void QZVAppDelegate::appearanceAttributeSetup()
{
    // The cursor and selection colour of every text input; labels stay transparent anyway.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, QColor(226, 54, 116));
    QApplication::setPalette(palette);
}

void QZVAppDelegate::localNotificationWhenAppFinishLaunch(const QVariantMap &launchOptions)
{
    authorizationLocalNotification();
    checkLocalNotificationLanguageLocale();
    // The badge is cleared at every launch, whether or not a notification started it.
    Application::sharedApplication()->setApplicationIconBadgeNumber(0);
    const QVariant launching = launchOptions.value(QLatin1String(Application::launchOptionsLocalNotificationKey));
    // Nothing more happens unless the launch options carry a local notification that parses.
    if (!launching.isValid())
        return;
    const std::optional<LocalNotification> notification = LocalNotification::fromMap(launching.toMap());
    if (!notification)
        return;
    const QString type = notification->userInfo.value(key).toString();
    // Only drink and sedentary reminders get an alert at launch; other types are ignored here.
    if (type == drinkRemindLocalNotification)
        showReminderAlert(QStringLiteral("drink_remind_title"), notification->alertBody);
    else if (type == sedentaryRemindLocalNotification)
        showReminderAlert(QStringLiteral("Sedentary reminder"), notification->alertBody);
}

void QZVAppDelegate::authorizationLocalNotification()
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    // Permission is asked for only when no type is granted yet; a user who granted some types is
    // not asked again.
    if (center->currentUserNotificationTypes() == LocalNotificationCenter::TypeNone)
        center->registerUserNotificationTypes(LocalNotificationCenter::TypeAlert | LocalNotificationCenter::TypeBadge
                                              | LocalNotificationCenter::TypeSound);
}

void QZVAppDelegate::checkLocalNotificationLanguageLocale()
{
    // The drink reminder renews its own notifications through the installed hook; the loop below
    // handles only sedentary reminders.
    AppNotificationReceivers::runDrinkReminderLanguageCheck();
    const QString locale = LocalizedString(QStringLiteral("app_language_locale"));
    Application *application = Application::sharedApplication();
    const QList<LocalNotification> scheduled = application->scheduledLocalNotifications();
    for (const LocalNotification &old : scheduled) {
        // Skips notifications already tagged with the current locale and any that are not
        // sedentary reminders; a sedentary reminder tagged with another locale is rebuilt.
        if (old.userInfo.value(localeKey).toString() == locale
            || old.userInfo.value(key).toString() != sedentaryRemindLocalNotification)
            continue;
        const QVariantList phone = UserDefaults::standard()
                                       .dictionaryForKey(QStringLiteral("remindAlertMarkKey"))
                                       .value(QStringLiteral("phone"))
                                       .toList();
        // The stored interval is in seconds and shown in whole minutes: 3600 gives 60, 90 gives 1,
        // and a missing or non-numeric value gives 0.
        const qint64 minutes = CheckedNumber::toInteger(phone.value(0), "sedentary reminder interval").value_or(0) / 60;
        LocalNotification renewed;
        // Timing, repeat, launch image and sound are copied over; only the texts and the locale
        // tag change.
        renewed.fireDate = old.fireDate;
        renewed.repeatInterval = old.repeatInterval;
        renewed.alertLaunchImage = old.alertLaunchImage;
        renewed.soundName = old.soundName;
        renewed.alertBody = QStringLiteral("%1 %2 %3")
                                .arg(LocalizedString(QStringLiteral("You have been sitting for")))
                                .arg(minutes)
                                .arg(LocalizedString(QStringLiteral("remindAlert_minutes")));
        renewed.alertAction = LocalizedString(QStringLiteral("drink_remind_alert_open"));
        renewed.userInfo = {{key, sedentaryRemindLocalNotification}, {localeKey, locale}};
        // The old notification is cancelled before the renewed one is scheduled, so the reminder
        // is not doubled.
        application->cancelLocalNotification(old);
        application->scheduleLocalNotification(renewed);
    }
}

void QZVAppDelegate::versionForLocalCheck()
{
    const QString running = BOAssistor::appShortVersionString();
    qDebug("CFBundleShortVersionString:%s", qPrintable(running));
    UserDefaults &defaults = UserDefaults::standard();
    const bool stored = defaults.hasKey(versionKey);
    // With the same version there is nothing to do; a different stored version only updates the
    // key.
    if (stored && defaults.stringForKey(versionKey) == running)
        return;
    // The running version is saved before the reset, so the reset runs on this launch only.
    defaults.setObject(running, versionKey);
    defaults.synchronize();
    // A lost or damaged defaults file looks like a first launch too: the store's records
    // are kept aside rather than removed.
    if (!stored)
        QZVDataCenter::defaultCenter()->resetStoreFileWithName(recordStoreFileName);
}

void QZVAppDelegate::versionInAppStoreCheck()
{
    const QString running = BOAssistor::appShortVersionString();
    const QString ignored = UserDefaults::standard().stringForKey(ignoredVersionKey);

    QUrl url(storeLookupUrl() + QStringLiteral("/cn/lookup"));
    url.setQuery(QUrlQuery{{QStringLiteral("id"), QString::fromLatin1(storeIdentifier)}});
    URLResponse response;
    URLConnectionError error;
    // Blocks this thread until the reply arrives or the limits stop it, which is why the check
    // runs off the main thread.
    const QByteArray body = URLConnection::sendSynchronousRequest(url, storeLookupLimits, &response, &error);
    // A transport error keeps its own text; only a completed request with a status outside 200–299
    // gets one made here, so 404 gives "unacceptable status (404)".
    if (error.localizedDescription.isEmpty() && (response.statusCode < 200 || response.statusCode > 299))
        error.localizedDescription = QStringLiteral("unacceptable status (%1)").arg(response.statusCode);
    if (!error.localizedDescription.isEmpty()) {
        qDebug("%s:%s", Q_FUNC_INFO, qPrintable(error.localizedDescription));
        return;
    }
    const QString text = QString::fromUtf8(body);

    const QVariantList results = JsonParse::objectFromJsonString(text).toMap().value(QStringLiteral("results")).toList();
    if (results.isEmpty())
        return;
    // When the lookup returns more than one result, the last one is used.
    const QVariantMap last = results.last().toMap();
    const QVariant version = last.value(QStringLiteral("version"));
    const QVariant notes = last.value(QStringLiteral("releaseNotes"));
    qDebug("appVersionInAppStore:%s", qPrintable(version.toString()));
    // Both fields must be non-empty strings; a numeric version or missing notes end the check
    // silently.
    if (version.typeId() != QMetaType::QString || notes.typeId() != QMetaType::QString || version.toString().isEmpty()
        || notes.toString().isEmpty())
        return;
    const QString storeVersion = version.toString();
    // Kept so the ignore button can record which version to skip.
    m_appVersionInAppStore = storeVersion;
    // The alert is shown only when NumericTextOrder puts the store version ahead of the running
    // one and the user has not ignored that exact version.
    if (NumericTextOrder::compare(running, storeVersion) < 0 && storeVersion != ignored) {
        const QString releaseNotes = notes.toString();
        // A BlockingQueuedConnection to the object's own thread would deadlock, so a check running
        // on the main thread calls the alert directly; from the lookup thread it blocks until the
        // alert is shown.
        const bool onMainThread = QThread::currentThread() == thread();
        QMetaObject::invokeMethod(
            this, [this, storeVersion, releaseNotes] { showNewVersionAlert(storeVersion, releaseNotes); },
            onMainThread ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    }
}

void QZVAppDelegate::waitForStoreCheck()
{
    // A lookup still waiting for the first frame starts now, so every caller except the destructor
    // waits for a finished check.
    if (std::exchange(m_storeCheckPending, false))
        versionInAppStoreCheckInBackground();
    if (!m_storeCheckThread)
        return;
    // The check may hop to the main thread to show its alert: keep the event loop running.
    while (!m_storeCheckThread->wait(10))
        QCoreApplication::processEvents();
    // The thread is deleted only after wait succeeded.
    delete m_storeCheckThread;
    m_storeCheckThread = nullptr;
}

void QZVAppDelegate::showNewVersionAlert(const QString &version, const QString &releaseNotes)
{
    // The delegate listens to this alert; alertViewClickedButtonAtIndex recognises it by the
    // localized new-version title inside its title.
    auto *alert = new ui::AlertView(
        QStringLiteral("%1(%2)").arg(LocalizedString(QStringLiteral("versionCheck_newVersionTitle")), version),
        QStringLiteral("%1:\n%2").arg(LocalizedString(QStringLiteral("versionCheck_newVersionReleaseNotes")), releaseNotes),
        this, LocalizedString(QStringLiteral("versionCheck_itemRemindLater")),
        {LocalizedString(QStringLiteral("versionCheck_itemUpdate"))});
    alert->show();
}

void QZVAppDelegate::alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex)
{
    const QString newVersionTitle = LocalizedString(QStringLiteral("versionCheck_newVersionTitle"));
    // Reminder alerts share this listener, so only alerts whose title contains the new-version
    // title are handled; an empty localized title would match every alert and is excluded.
    if (newVersionTitle.isEmpty() || !alert->title().contains(newVersionTitle))
        return;
    const QString button = alert->buttonTitleAtIndex(buttonIndex);
    // Ignoring stores the store version, so the launch check skips it until a different one
    // appears.
    if (button == LocalizedString(QStringLiteral("versionCheck_itemIgnore"))) {
        UserDefaults::standard().setObject(m_appVersionInAppStore, ignoredVersionKey);
        UserDefaults::standard().synchronize();
        m_appVersionInAppStore.clear();
    } else if (button == LocalizedString(QStringLiteral("versionCheck_itemUpdate"))) {
        Application *application = Application::sharedApplication();
        const QUrl page(storePageUrl());
        // openURL is tried only when canOpenURL accepts the page.
        if (!application->canOpenURL(page) || !application->openURL(page))
            qDebug("OpenItunesFailed");
    }
}

void QZVAppDelegate::applicationWillResignActive()
{
    qDebug("%s", Q_FUNC_INFO);
    // The screen registered for suspend events hears of this before the cloud sync timer stops.
    if (QZVSuspendEventDelegate *screen = EventDelegateSlot::suspendEventDelegate())
        screen->applicationWillResignActive();
    QZVDataCenter::defaultCenter()->cloudSyncTimerInvalidate();
}

void QZVAppDelegate::applicationDidEnterBackground()
{
    qDebug("%s", Q_FUNC_INFO);
}

void QZVAppDelegate::applicationWillEnterForeground()
{
    qDebug("%s", Q_FUNC_INFO);
    Application::sharedApplication()->setApplicationIconBadgeNumber(0);
}

void QZVAppDelegate::applicationDidBecomeActive()
{
    qDebug("%s", Q_FUNC_INFO);
    if (QZVSuspendEventDelegate *screen = EventDelegateSlot::suspendEventDelegate()) {
        screen->applicationDidBecomeActive();
        // Notice text left by a WeChat share is delivered when the app becomes active again; if
        // the current screen cannot show it, it is kept for a later activation.
        if (!m_noticeText.isEmpty() && sendNoticeText(EventDelegateSlot::eventDelegate(), m_noticeText))
            m_noticeText.clear();
    }
    // Paired with cloudSyncTimerInvalidate in applicationWillResignActive, so the timer runs only
    // while the app is active.
    QZVDataCenter::defaultCenter()->cloudSyncTimerCreate();
}

void QZVAppDelegate::applicationWillTerminate()
{
    qDebug("%s", Q_FUNC_INFO);
    // Disconnects the band, stops the sync timer, then saves the step record with the current time
    // as its end.
    QZVBLEDeviceManager::sharedManager()->disconnectActiveDevice();
    QZVDataCenter::defaultCenter()->cloudSyncTimerInvalidate();
    saveStepCountRecord();
}

void QZVAppDelegate::phoneStepCountingResume()
{
    // Step counting resumes only when the stepCount setting is exactly 1.
    if (UserDefaults::standard().integerForKey(QStringLiteral("stepCount")) == 1)
        QZVStepCountRecord::sharedStepCountRecord()->getStepCountRecord();
}

void QZVAppDelegate::saveStepCountRecord()
{
    QZVStepCountRecord::sharedStepCountRecord()->saveStepcountRecordWithEndTimeInterval(
        BOTimeStampAssistor::getCurrentTime());
}

void QZVAppDelegate::didReceiveLocalNotification(const LocalNotification &notification)
{
    qDebug("%s", Q_FUNC_INFO);
    // Notifications that arrive while the app is not active are not handled here.
    if (Application::sharedApplication()->applicationState() != Application::State::Active)
        return;
    const QVariantMap &info = notification.userInfo;
    const QString type = info.value(key).toString();
    // Reminder types come from the key field; find-phone and anti-loss notifications are marked by
    // their own fields, which are checked only when the type matched none.
    if (type == drinkRemindLocalNotification) {
        showReminderAlert(QStringLiteral("drink_remind_title"), notification.alertBody);
    } else if (type == sedentaryRemindLocalNotification) {
        showReminderAlert(QStringLiteral("Sedentary reminder"), notification.alertBody);
    } else if (type == smartClock) {
        showReminderAlert(QStringLiteral("remind_smartClcok"), notification.alertBody);
    } else if (info.value(QStringLiteral("searchphoneNotify")).toString() == QLatin1String("searchPhone")) {
        if (QZVRetrieveConnectNotifyReceiver *receiver = AppNotificationReceivers::retrieveConnectReceiver())
            receiver->receiveFindPhoneNotify();
        else
            qInfo("Find-phone notification: no reconnection manager installed");
    } else if (info.value(QStringLiteral("antiLostNotify")).toString() == QLatin1String("antiLost")) {
        if (QZVRetrieveConnectNotifyReceiver *receiver = AppNotificationReceivers::retrieveConnectReceiver())
            receiver->receiveAntiLostNotify();
        else
            qInfo("Anti-loss notification: no reconnection manager installed");
    }
}

void QZVAppDelegate::showReminderAlert(const QString &titleKey, const QString &body)
{
    Application::sharedApplication()->setApplicationIconBadgeNumber(0);
    // Each reminder alert clears the badge and vibrates first; its ok button reaches
    // alertViewClickedButtonAtIndex, which ignores it.
    SystemSound::playSystemSound(SystemSound::vibrate);
    auto *alert = new ui::AlertView(LocalizedString(titleKey), body, this, LocalizedString(QStringLiteral("ok")));
    alert->show();
}

bool QZVAppDelegate::openURL(const QUrl &url, const QString &sourceApplication, const QVariant &)
{
    qDebug("sourceApplication:%s", qPrintable(sourceApplication));
    // The first kit that claims the URL ends the chain; the QQ kit gets it last.
    if (SocialKits::weibo()->handleOpenURL(url, m_weiboReplies.get()))
        return true;
    if (SocialKits::wechat()->handleOpenURL(url, m_wechatReplies.get()))
        return true;
    return TencentSDKHelper::handleOpenURL(url);
}

void QZVAppDelegate::weiboDidReceiveResponse(const SocialKitResponse &response)
{
    ui::ViewController *screen = EventDelegateSlot::eventDelegate();
    if (response.kind == SocialKitResponse::Kind::Share) {
        // Weibo status codes: 0 is success, -2 a send failure, -1 a cancel, and anything else a
        // failure.
        const char *textKey = response.statusCode == 0    ? "weibo_share_success"
                              : response.statusCode == -2 ? "weibo_share_send_fail"
                              : response.statusCode == -1 ? "weibo_share_cancel"
                                                          : "weibo_share_fail";
        // Screens without setNoticeText get no message, and the text is looked up only when it can
        // be shown.
        if (!answersNoticeText(screen))
            return;
        const QString text = LocalizedString(QString::fromLatin1(textKey));
        // Sent a quarter second later through a QPointer, so a screen closed in the meantime is
        // skipped.
        QPointer<ui::ViewController> target(screen);
        Scheduler::instance().scheduleOnce(0.25, [target, text] {
            if (target)
                sendNoticeText(target, text);
        });
    } else if (response.kind == SocialKitResponse::Kind::Authorize) {
        // Authorisation answers go only to a current screen that is a QZVSinaWeiboAuthReceiver.
        if (auto *receiver = dynamic_cast<QZVSinaWeiboAuthReceiver *>(screen))
            receiver->setSinaWeiboAuthResponse(response);
    }
}

void QZVAppDelegate::wechatDidReceiveRequest(const QVariantMap &request)
{
    qDebug("onReq:%s", qPrintable(QVariant(request).toString()));
}

void QZVAppDelegate::wechatDidReceiveResponse(const SocialKitResponse &response)
{
    // WeChat uses -2 for cancel, unlike Weibo's -1; the text waits in m_noticeText until
    // applicationDidBecomeActive delivers it.
    if (response.statusCode == 0) {
        m_noticeText = LocalizedString(QStringLiteral("weixin_share_success"));
        qDebug("WX Share Succeed");
    } else if (response.statusCode == -2) {
        m_noticeText = LocalizedString(QStringLiteral("weixin_share_cancel"));
        qDebug("WX Share Cancel");
    } else {
        m_noticeText = LocalizedString(QStringLiteral("weixin_share_fail"));
        qDebug("WX Share Failed");
    }
}
