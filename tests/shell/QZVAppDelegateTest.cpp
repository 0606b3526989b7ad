/*
 * Exercises the application delegate end to end in the test UI world: the launch steps and their
 * log order, resuming phone step counting, data-server requests sent from a screen, the
 * record-store reset when no version is stored, the cloud-sync timer across activation, local
 * notifications, opened URLs, social-kit responses, and the background store version lookup. SetUp
 * installs a fresh delegate on the shared application and points the lookup URL at a closed
 * loopback port, so a case reaches a server only when it serves the lookup itself. ListeningScreen
 * and RecordingRetrieveConnect record what the delegate forwards. TearDown waits for any pending
 * store check before dropping the delegate.
 */
#include "ui/UiTestSupport.h"

#include "peers/DataServerPeer.h"
#include "peers/LoopbackHttpServer.h"
#include "support/HostileReplies.h"
#include "support/LogCapture.h"
#include "support/Watchdog.h"

#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/net/BoundedReply.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/social/LocalSocialKit.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"
#include "platform/social/SocialKits.h"
#include "platform/social/TencentOAuth.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/app/QZVAppDelegate.h"
#include "shell/app/QZVSinaWeiboAuthReceiver.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/EventDelegateSlot.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/SqliteConnection.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOAssistor.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"
#include "store/steps/QZVStepCountRecord.h"
#include "platform/motion/SimulatedMotion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// A visible screen that records what the application hands it.
class ListeningScreen : public BaseViewController, public QZVSinaWeiboAuthReceiver
{
public:
    // Counters bumped by the activation callbacks, which the delegate forwards to the screen
    // registered as event delegate.
    int becameActive = 0;
    int resigned = 0;
    QList<SocialKitResponse> weiboAuth;
    void applicationDidBecomeActive() override { ++becameActive; }
    void applicationWillResignActive() override { ++resigned; }
    void setSinaWeiboAuthResponse(const SocialKitResponse &response) override { weiboAuth << response; }
};

// Receives the find-phone and anti-loss calls in place of the reconnection manager, recording
// their names in arrival order.
class RecordingRetrieveConnect : public QZVRetrieveConnectNotifyReceiver
{
public:
    QStringList calls;
    void receiveFindPhoneNotify() override { calls << QStringLiteral("findPhone"); }
    void receiveAntiLostNotify() override { calls << QStringLiteral("antiLost"); }
};

class QZVAppDelegateTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        // No network in tests: a closed loopback port unless a case serves the lookup.
        qputenv("QZV_STORE_LOOKUP_URL", "http://127.0.0.1:1");
        delegate = std::make_unique<QZVAppDelegate>();
        // The application forwards its lifecycle calls to this delegate, and launch() below relies
        // on that.
        Application::sharedApplication()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        // Waiting first lets a background store lookup end before the delegate it reports to is
        // destroyed.
        delegate->waitForStoreCheck();
        Application::sharedApplication()->setDelegate(nullptr);
        delegate.reset();
        // An empty provider clears any receiver a case installed. Such a receiver points at an
        // object on that case's stack.
        AppNotificationReceivers::setRetrieveConnectReceiver({});
        qunsetenv("QZV_STORE_LOOKUP_URL");
        UiTestWorld::TearDown();
    }

    void launch()
    {
        Application::sharedApplication()->launch();
        // Launch can start the store lookup in the background. Waiting here means its log lines
        // and alerts are settled before the case inspects them.
        delegate->waitForStoreCheck();
    }

    ListeningScreen *showScreen()
    {
        auto *screen = new ListeningScreen;
        window->setRootViewController(screen);
        settle();
        // Registering the screen as event delegate is what lets activation callbacks and microblog
        // authorisation reach it.
        EventDelegateSlot::setEventDelegate(screen);
        return screen;
    }

    static QString recordStorePath()
    {
        return QDir(Environment::documentsDirectory()).filePath(QStringLiteral("RecordInfoCoreData.sqlite"));
    }

    // Where a reset at this test's clock keeps a store that held records.
    static QString setAsideStorePath()
    {
        // The set-aside name carries the reset time in local time as yyyyMMdd-HHmmss. Because the
        // test clock stands at defaultStartTime, the name is predictable.
        const QString date = QDateTime::fromSecsSinceEpoch(qint64(defaultStartTime)).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        return QDir(Environment::documentsDirectory()).filePath(QStringLiteral("RecordInfoCoreData-%1.sqlite").arg(date));
    }

    // The records a store file holds, read through a connection of its own; -1 when it
    // cannot be read.
    static qint64 recordsIn(const QString &path)
    {
        // A separate connection reads what is on disk, independent of the application's own store
        // objects. If the file cannot be opened or the query fails, the optional stays empty and
        // -1 is returned.
        auto connection = SqliteConnection::open(path, false, nullptr);
        const auto count = connection ? connection->queryInteger(QStringLiteral("SELECT count(*) FROM RecordedInfoEntity"), nullptr)
                                      : std::nullopt;
        return count.value_or(-1);
    }

    static void saveWeight()
    {
        QZVMainPageRecordedInfo weight;
        // A new key on every call makes two saves add two rows.
        weight.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        weight.infoType = QZVRecordTypeWeight;
        weight.timeDate = qint64(defaultStartTime);
        weight.timeStart = qint64(defaultStartTime);
        weight.weight = QStringLiteral("65.5");
        QZVDataCenter::defaultCenter()->recordedInfoSave(&weight);
    }

    // The application ends and starts again on the same data folder.
    void relaunch()
    {
        delegate->waitForStoreCheck();
        Application::sharedApplication()->setDelegate(nullptr);
        delegate.reset();
        // Defaults are synchronised before the switch so the removed version reaches disk, and the
        // new delegate's launch sees it.
        UserDefaults::standard().synchronize();
        switchToAnotherPhone(Environment::dataDirectory());
        delegate = std::make_unique<QZVAppDelegate>();
        Application::sharedApplication()->setDelegate(delegate.get());
        launch();
    }

    static LocalNotification notificationWith(const QString &key, const QString &value, const QString &body = {})
    {
        LocalNotification n;
        // The notification fires 60 s after the test's start time, so advancing 61 s delivers it.
        n.fireDate = defaultStartTime + 60;
        n.alertBody = body;
        n.userInfo = {{key, value}};
        return n;
    }

    // The fixture owns the delegate so SetUp, TearDown and relaunch() can replace it. The
    // application is only ever handed the raw pointer.
    std::unique_ptr<QZVAppDelegate> delegate;
};

TEST_F(QZVAppDelegateTest, LaunchRunsItsStepsInOrder)
{
    LogCapture log;
    launch();
    const QStringList lines = log.lines();
    // Returns the index of the first line containing the text, or -1. The comparisons below then
    // require each step to be logged after the one before it.
    auto indexOf = [&lines](const QString &text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(text))
                return i;
        return -1;
    };
    const int signature = indexOf(QStringLiteral("QZVAppDelegate::didFinishLaunchingWithOptions"));
    const int health = indexOf(QStringLiteral("HealthKit"));
    const int version = indexOf(QStringLiteral("CFBundleShortVersionString:") + BOAssistor::appShortVersionString());
    const int storeCheck = indexOf(QStringLiteral("versionInAppStoreCheck"));
    ASSERT_GE(signature, 0);
    EXPECT_LT(signature, health);
    EXPECT_LT(health, version);
    EXPECT_LT(version, storeCheck); // the lookup failed on the closed port, logged last
    // Neither kit's registration-failure log text may appear. The next lines confirm both kits
    // registered.
    EXPECT_FALSE(log.contains(QStringLiteral("微博注册失败")));
    EXPECT_FALSE(log.contains(QStringLiteral("微信注册失败")));

    EXPECT_EQ(LocalNotificationCenter::instance()->currentUserNotificationTypes(), 7);
    // Launch clears the badge.
    EXPECT_EQ(Application::sharedApplication()->applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(SocialKits::weibo()->isRegistered());
    EXPECT_TRUE(SocialKits::wechat()->isRegistered());
    EXPECT_EQ(TencentSDKHelper::sharedSDKHelper()->appId(), QStringLiteral("3846150273"));
    EXPECT_NE(TencentSDKHelper::sharedSDKHelper()->tencentOAuth(), nullptr);
}

TEST_F(QZVAppDelegateTest, LaunchResumesPhoneStepCountingOnlyWhenTheUserSwitchedItOn)
{
    struct Case {
        const char *name;
        QVariant stored;
        bool counts;
    };
    // Only the stored string "1" turns counting on. A missing value, "0" or a value that is no
    // number all leave it off.
    const QList<Case> cases = {
        {"on", QStringLiteral("1"), true},
        {"off", QStringLiteral("0"), false},
        {"never chosen", QVariant(), false},
        {"not a number", QStringLiteral("on"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZVStepCountRecord *counter = QZVStepCountRecord::sharedStepCountRecord();
        // The counter is shared across iterations, so each case first stops it and zeroes it.
        counter->stopStepCountRecord();
        counter->setStepCount(0);
        if (c.stored.isValid())
            UserDefaults::standard().setObject(c.stored, QStringLiteral("stepCount"));
        else
            UserDefaults::standard().removeObjectForKey(QStringLiteral("stepCount"));
        launch();
        // The counter's queue may be absent. When it exists, its work must finish before the
        // simulated steps arrive.
        if (counter->queue())
            counter->queue()->waitUntilAllOperationsAreFinished();
        // 120 simulated steps are delivered and posted events are flushed, so a running counter
        // ends at exactly 120 and a stopped one stays at 0.
        SimulatedMotion::shared().walk(120);
        SimulatedMotion::shared().waitForDeliveries();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(counter->isCounting(), c.counts);
        EXPECT_EQ(counter->stepCount(), c.counts ? 120 : 0);
    }
}

TEST_F(QZVAppDelegateTest, LaunchedApplicationSendsAScreensRequestToTheDataServer)
{
    DataServerPeer dataServer;
    ASSERT_TRUE(dataServer.start());
    // The peer answers message code 102001 with this body.
    dataServer.setReplyBody(102001, {{QStringLiteral("result"), 0}, {QStringLiteral("name"), QStringLiteral("Lin")}});
    qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
    qputenv("QZV_NETWORK_REACHABLE", "1");
    launch();
    ListeningScreen *screen = showScreen();

    std::optional<QVariant> reply;
    screen->postUrlRequestWithMessageCode(102001, QStringLiteral("Loading"), {{QStringLiteral("account"), QStringLiteral("u7")}},
                                          [&](const QVariant &body) { reply = body; });
    // Waits up to 5 s for the callback. The variables are unset before asserting, so a failure
    // does not leave them set for later cases.
    const bool answered = QTest::qWaitFor([&] { return reply.has_value(); }, 5000);
    qunsetenv("QZV_DATA_SERVER_URL");
    qunsetenv("QZV_NETWORK_REACHABLE");
    ASSERT_TRUE(answered);
    ASSERT_EQ(dataServer.messages().size(), 1);
    // The message code travels in the head under mcd, and the request parameters travel in the
    // body.
    EXPECT_EQ(dataServer.messages().constFirst().head.value(QStringLiteral("mcd")).toLongLong(), 102001);
    EXPECT_EQ(dataServer.messages().constFirst().body.value(QStringLiteral("account")), QStringLiteral("u7"));
    EXPECT_EQ(reply->toMap().value(QStringLiteral("name")), QStringLiteral("Lin"));
}

TEST_F(QZVAppDelegateTest, RecordStoreIsResetOnlyWhenNoVersionWasStored)
{
    const QString running = BOAssistor::appShortVersionString();
    struct Case {
        const char *stored; // nullptr: none
        bool reset;
    };
    // A file that is no empty store is never removed: the reset keeps it aside.
    const Case cases[] = {{nullptr, true}, {"1.0.0", false}, {"same", false}};
    for (const Case &c : cases) {
        if (!c.stored)
            UserDefaults::standard().removeObjectForKey(QStringLiteral("CFBundleShortVersionString"));
        else
            UserDefaults::standard().setObject(QString::fromLatin1(c.stored) == QLatin1String("same")
                                                   ? running
                                                   : QString::fromLatin1(c.stored),
                                               QStringLiteral("CFBundleShortVersionString"));
        // These bytes make a store file that is not an empty store, so a reset has to move it
        // aside under the dated name rather than remove it.
        QFile store(recordStorePath());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("old records");
        store.close();
        LogCapture log;
        delegate->versionForLocalCheck();
        EXPECT_EQ(log.contains(QStringLiteral("moved aside to RecordInfoCoreData-")), c.reset) << c.stored;
        QFile after(recordStorePath());
        // In every case a file exists at the usual path afterwards. After a reset it no longer
        // holds the old bytes.
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll() == "old records", !c.reset) << c.stored;
        QFile aside(setAsideStorePath());
        EXPECT_EQ(aside.open(QIODevice::ReadOnly) && aside.readAll() == "old records", c.reset) << c.stored;
        // Removing the dated copy keeps it from affecting the next case.
        aside.remove();
        // Whatever was stored before, the running version is stored afterwards.
        EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("CFBundleShortVersionString")), running);
    }
}

TEST_F(QZVAppDelegateTest, ALaunchWithoutAStoredVersionKeepsTheRecordsAsideAndStartsAnEmptyStore)
{
    launch();
    saveWeight();
    saveWeight();
    // The two saved rows make the store non-empty before the defaults lose their version.
    ASSERT_EQ(recordsIn(recordStorePath()), 2);

    // The defaults file lost its version (lost, damaged or edited by hand) before the next start.
    UserDefaults::standard().removeObjectForKey(QStringLiteral("CFBundleShortVersionString"));
    LogCapture log;
    relaunch();

    EXPECT_TRUE(log.contains(QStringLiteral("moved aside to ") + QFileInfo(setAsideStorePath()).fileName()));
    // A store holding records must not be deleted.
    EXPECT_FALSE(log.contains(QStringLiteral("RemoveFileSucceed")));
    EXPECT_EQ(recordsIn(setAsideStorePath()), 2) << "the records are still readable under the dated name";
    // The usual name now holds an empty store, and the next save shows it can be written.
    EXPECT_EQ(recordsIn(recordStorePath()), 0);
    saveWeight();
    EXPECT_EQ(recordsIn(recordStorePath()), 1) << "the new store works";
    EXPECT_EQ(recordsIn(setAsideStorePath()), 2);
}

TEST_F(QZVAppDelegateTest, ALaunchWithoutAStoredVersionRemovesAnEmptyStoreAsBefore)
{
    launch();
    CoreDataManager::defaultManager()->persistentStoreCoordinator(); // the store file is made on first use
    ASSERT_EQ(recordsIn(recordStorePath()), 0);

    UserDefaults::standard().removeObjectForKey(QStringLiteral("CFBundleShortVersionString"));
    LogCapture log;
    relaunch();

    // An empty store is deleted outright, and no dated copy is made.
    EXPECT_TRUE(log.contains(QStringLiteral("RemoveFileSucceed:RecordInfoCoreData.sqlite")));
    EXPECT_EQ(QDir(Environment::documentsDirectory()).entryList({QStringLiteral("RecordInfoCoreData-*")}), QStringList());
    EXPECT_EQ(recordsIn(recordStorePath()), 0);
    saveWeight();
    EXPECT_EQ(recordsIn(recordStorePath()), 1);
}

TEST_F(QZVAppDelegateTest, CloudSyncTimerStopsOnResignAndRestartsOnActivation)
{
    // A user ID is saved before launch, so the activation checks below run with a stored user.
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("10086"));
    QZVUserInfo::sharedUserInfo()->saveUserInfo();
    ListeningScreen *screen = showScreen();
    launch();
    Application *application = Application::sharedApplication();
    // Activation starts the data center's sync timer and resignation drops it. Each event is also
    // forwarded once to the screen.
    application->becomeActive();
    ASSERT_NE(QZVDataCenter::defaultCenter()->cloudSyncTimer(), nullptr);
    EXPECT_EQ(screen->becameActive, 1);
    application->resignActive();
    EXPECT_EQ(QZVDataCenter::defaultCenter()->cloudSyncTimer(), nullptr);
    EXPECT_EQ(screen->resigned, 1);
    application->becomeActive();
    EXPECT_NE(QZVDataCenter::defaultCenter()->cloudSyncTimer(), nullptr);
    EXPECT_EQ(screen->becameActive, 2);
}

TEST_F(QZVAppDelegateTest, ReminderArrivingWhileActiveShowsItsAlertAndOnlyThen)
{
    launch();
    struct Case {
        QString type;
        QString titleKey;
    };
    const Case cases[] = {
        {QStringLiteral("drinkRemindLocalNotification"), QStringLiteral("drink_remind_title")},
        {QStringLiteral("sedentaryRemindLocalNotification"), QStringLiteral("Sedentary reminder")},
        {QStringLiteral("smartClock"), QStringLiteral("remind_smartClcok")},
    };
    Application *application = Application::sharedApplication();
    for (const Case &c : cases) {
        // While the application is inactive, a delivered reminder shows no alert.
        application->resignActive();
        Application::sharedApplication()->scheduleLocalNotification(
            notificationWith(QStringLiteral("localNotificationRemindType"), c.type, QStringLiteral("Time for water")));
        advance(61);
        EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty()) << qPrintable(c.type);

        application->becomeActive();
        // Setting a badge before delivery lets the case see it cleared by the active-state
        // handling.
        application->setApplicationIconBadgeNumber(3);
        LogCapture log;
        Application::sharedApplication()->scheduleLocalNotification(
            notificationWith(QStringLiteral("localNotificationRemindType"), c.type, QStringLiteral("Time for water")));
        advance(61);
        ASSERT_EQ(ui::AlertView::visibleAlertViews().size(), 1) << qPrintable(c.type);
        ui::AlertView *alert = ui::AlertView::visibleAlertViews().first();
        // Each reminder type maps to its own localised title key, and the notification body
        // becomes the alert message.
        EXPECT_EQ(alert->title(), LocalizedString(c.titleKey));
        EXPECT_EQ(alert->message(), QStringLiteral("Time for water"));
        EXPECT_EQ(alert->buttonTitleAtIndex(0), LocalizedString(QStringLiteral("ok")));
        // The delivery also vibrates, which is seen through the log.
        EXPECT_TRUE(log.contains(QStringLiteral("Vibrate")));
        EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
        // Dismissing and advancing removes the alert, so the next case's alert count starts from
        // zero.
        alert->clickButtonAtIndex(0);
        advance(1);
    }
}

TEST_F(QZVAppDelegateTest, FindPhoneAndAntiLossGoToTheReconnectionManagerWhileActive)
{
    RecordingRetrieveConnect receiver;
    // The provider hands out the stack receiver, and TearDown resets the provider.
    AppNotificationReceivers::setRetrieveConnectReceiver([&receiver] { return &receiver; });
    launch();
    Application *application = Application::sharedApplication();
    const LocalNotification findPhone = notificationWith(QStringLiteral("searchphoneNotify"), QStringLiteral("searchPhone"));
    const LocalNotification antiLoss = notificationWith(QStringLiteral("antiLostNotify"), QStringLiteral("antiLost"));
    application->enterBackground();
    // In the background, the find-phone notification is not forwarded.
    delegate->didReceiveLocalNotification(findPhone);
    EXPECT_TRUE(receiver.calls.isEmpty());
    application->becomeActive();
    delegate->didReceiveLocalNotification(findPhone);
    delegate->didReceiveLocalNotification(antiLoss);
    // While active, both notifications reach the receiver in order, and neither shows an alert.
    EXPECT_EQ(receiver.calls, QStringList({QStringLiteral("findPhone"), QStringLiteral("antiLost")}));
    EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty());
}

TEST_F(QZVAppDelegateTest, OpenedUrlsGoToTheKitsInOrder)
{
    launch();
    ListeningScreen *screen = showScreen();
    LogCapture log;
    // Microblog authorisation reaches the visible screen at once.
    EXPECT_TRUE(delegate->openURL(QUrl(QStringLiteral("wb2573049318://authorize?status=0&uid=42")),
                                  QStringLiteral("com.sina.weibo"), {}));
    ASSERT_EQ(screen->weiboAuth.size(), 1);
    EXPECT_EQ(screen->weiboAuth.first().values.value(QStringLiteral("uid")), QStringLiteral("42"));
    EXPECT_TRUE(log.contains(QStringLiteral("sourceApplication:com.sina.weibo")));
    // WeChat replies become the pending notice.
    EXPECT_TRUE(delegate->openURL(QUrl(QStringLiteral("wx93c2e0f5a7b81d6e://share?status=-2")), {}, {}));
    EXPECT_EQ(delegate->noticeText(), LocalizedString(QStringLiteral("weixin_share_cancel")));
    EXPECT_TRUE(log.contains(QStringLiteral("WX Share Cancel")));
    // QQ: the kit's authorisation handling first.
    EXPECT_TRUE(delegate->openURL(QUrl(QStringLiteral("tencent3846150273://authorize?status=0&uid=7&access_token=t&expires_in=60")),
                                  {}, {}));
    EXPECT_EQ(TencentSDKHelper::sharedSDKHelper()->tencentOAuth()->openId(), QStringLiteral("7"));
    // A scheme that no kit handles makes openURL return false.
    EXPECT_FALSE(delegate->openURL(QUrl(QStringLiteral("other://share?status=0")), {}, {}));
}

TEST_F(QZVAppDelegateTest, WeiboShareStatusPicksTheNoticeShownAQuarterSecondLater)
{
    launch();
    ListeningScreen *screen = showScreen();
    Q_UNUSED(screen);
    // Each share status maps to its own localised notice key.
    const std::pair<int, const char *> cases[] = {
        {0, "weibo_share_success"}, {-1, "weibo_share_cancel"}, {-2, "weibo_share_send_fail"}, {-3, "weibo_share_fail"}};
    for (const auto &[status, key] : cases) {
        SocialKitResponse response;
        response.kind = SocialKitResponse::Kind::Share;
        response.statusCode = status;
        const QString text = LocalizedString(QString::fromLatin1(key));
        // Searches every label under the window for the notice text.
        auto onScreen = [this, &text] {
            for (ui::Label *label : window->findChildren<ui::Label *>())
                if (label->text() == text)
                    return true;
            return false;
        };
        delegate->weiboDidReceiveResponse(response);
        // The notice is absent at 0.2 s and present at 0.3 s, so it appears after the quarter
        // second.
        advance(0.2);
        EXPECT_FALSE(onScreen()) << key;
        advance(0.1);
        EXPECT_TRUE(onScreen()) << key;
        // Five seconds outlasts a notice's roughly 3.35 s life before the next status is tried.
        advance(5);
    }
}

TEST_F(QZVAppDelegateTest, WeChatNoticeWaitsForAnActivationWithAListeningScreen)
{
    launch();
    Application *application = Application::sharedApplication();
    application->becomeActive();
    application->resignActive();
    SocialKitResponse response;
    response.statusCode = 0;
    // A WeChat response received while inactive becomes the pending notice. Activating with no
    // event delegate leaves it pending.
    delegate->wechatDidReceiveResponse(response);
    EventDelegateSlot::setEventDelegate(nullptr);
    application->becomeActive();
    EXPECT_EQ(delegate->noticeText(), LocalizedString(QStringLiteral("weixin_share_success")));
    application->resignActive();
    showScreen();
    // Once a screen is registered, the next activation shows the notice and clears the pending
    // text.
    application->becomeActive();
    EXPECT_TRUE(delegate->noticeText().isEmpty());
}

TEST_F(QZVAppDelegateTest, StoreVersionCheckAlertsOnlyForANewerUnignoredVersion)
{
    const QString running = BOAssistor::appShortVersionString(); // "2.3.0"
    QByteArray body;
    QByteArray askedPath;
    // The server records the path it was asked for and returns whatever body the current case set.
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request &request) {
        askedPath = request.path;
        return LoopbackHttpServer::Reply::answer(200, "text/javascript", body);
    });
    ASSERT_TRUE(server.listen());
    qputenv("QZV_STORE_LOOKUP_URL", server.baseUrl().toUtf8());
    struct Case {
        QByteArray reply;
        const char *ignored;
        bool alert;
        bool remembered;
    };
    // An alert needs a version newer than the running one, not equal to the stored value, and with
    // non-empty release notes. For example, 2.10.0 counts as newer than 2.3.0, so components
    // compare as numbers. A version with notes is remembered even when no alert follows. Empty
    // notes, no result or text that is not JSON leave nothing remembered.
    const Case cases[] = {
        {R"({"results":[{"version":"2.10.0","releaseNotes":"Faster sync"}]})", "", true, true},
        {R"({"results":[{"version":"2.2.9","releaseNotes":"Old"}]})", "", false, true},
        {R"({"results":[{"version":"2.3.0","releaseNotes":"Same"}]})", "", false, true},
        {R"({"results":[{"version":"2.10.0","releaseNotes":"Faster sync"}]})", "2.10.0", false, true},
        {R"({"results":[{"version":"2.10.0","releaseNotes":""}]})", "", false, false},
        {R"({"results":[]})", "", false, false},
        {"not json", "", false, false},
    };
    for (const Case &c : cases) {
        body = c.reply;
        // The fourth case shows that a version stored under this key gets no alert.
        UserDefaults::standard().setObject(QString::fromLatin1(c.ignored), QStringLiteral("versionInAppStore"));
        // A fresh delegate per case keeps one lookup's remembered version out of the next.
        auto fresh = std::make_unique<QZVAppDelegate>();
        fresh->versionInAppStoreCheckInBackground();
        fresh->waitForStoreCheck();
        EXPECT_EQ(ui::AlertView::visibleAlertViews().size(), c.alert ? 1 : 0) << c.reply.constData();
        EXPECT_EQ(fresh->appVersionInAppStore().isEmpty(), !c.remembered) << c.reply.constData();
        EXPECT_TRUE(askedPath.startsWith("/cn/lookup?id=")) << askedPath.constData();
        if (c.alert) {
            ui::AlertView *alert = ui::AlertView::visibleAlertViews().first();
            EXPECT_EQ(alert->title(),
                      LocalizedString(QStringLiteral("versionCheck_newVersionTitle")) + QStringLiteral("(2.10.0)"));
            QList<QUrl> opened;
            // Captures the URL that the alert's button opens, instead of handing it to the system.
            Application::sharedApplication()->setURLOpener([&opened](const QUrl &url) {
                opened << url;
                return true;
            });
            alert->setDelegate(fresh.get());
            // Button 1 opens the store page. Its path and its mt=8 query are checked below.
            alert->clickButtonAtIndex(1);
            ASSERT_EQ(opened.size(), 1);
            EXPECT_TRUE(opened.first().path().startsWith(QStringLiteral("/cn/app/")));
            EXPECT_EQ(opened.first().query(), QStringLiteral("mt=8"));
            // Advancing lets the alert's dismissal finish before the next case.
            advance(1);
        }
    }
}

TEST_F(QZVAppDelegateTest, StoreVersionCheckDropsOversizedAndDrippingReplies)
{
    using PeakMemory::megabyte;
    LoopbackHttpServer::Reply reply;
    // The server returns whatever reply the current loop step assigned.
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request &) { return reply; });
    ASSERT_TRUE(server.listen());
    qputenv("QZV_STORE_LOOKUP_URL", server.baseUrl().toUtf8());
    const auto checkFailedWith = [](const LogCapture &log, const char *description) {
        const QStringList lines = log.lines();
        return std::any_of(lines.begin(), lines.end(), [description](const QString &line) {
            return line.contains(QStringLiteral("versionInAppStoreCheck")) && line.contains(QLatin1String(description));
        });
    };

    // Each oversized framing must end the check with the too-large error at small memory cost. It
    // must also leave no remembered version and no alert.
    for (const HostileReplies::Named &framing : HostileReplies::oversized(200 * megabyte)) {
        SCOPED_TRACE(framing.name);
        reply = framing.reply;
        LogCapture log;
        const HostileReplies::Cost cost(server);
        auto fresh = std::make_unique<QZVAppDelegate>();
        fresh->versionInAppStoreCheckInBackground();
        {
            // The watchdog limits, in seconds, how long the case waits for the check to end.
            const Watchdog watchdog(HostileReplies::oversizedEndWaitMs / 1000.0,
                                    std::string("the store version check of an oversized reply: ") + framing.name);
            fresh->waitForStoreCheck();
        }
        EXPECT_TRUE(checkFailedWith(log, BoundedReply::tooLargeDescription));
        cost.expectSmall();
        EXPECT_TRUE(fresh->appVersionInAppStore().isEmpty());
        EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty());
    }

    // The check waits at most a minute, however busy the lookup keeps it.
    for (const HostileReplies::Named &drip : HostileReplies::dripping()) {
        SCOPED_TRACE(drip.name);
        reply = drip.reply;
        LogCapture log;
        auto fresh = std::make_unique<QZVAppDelegate>();
        fresh->versionInAppStoreCheckInBackground();
        // The test clock is advanced while the server keeps dripping, until the timeout line is
        // logged. The measured wait must land within 3 s of 60.
        const double waited = HostileReplies::waitOutDrip(
            server, 30, 600, [&] { return checkFailedWith(log, BoundedReply::timedOutDescription); },
            [this](double seconds) { advance(seconds); });
        fresh->waitForStoreCheck();
        EXPECT_TRUE(checkFailedWith(log, BoundedReply::timedOutDescription));
        EXPECT_GE(waited, 60 - 3);
        EXPECT_LE(waited, 60 + 3);
        EXPECT_TRUE(fresh->appVersionInAppStore().isEmpty());
    }
}

TEST_F(QZVAppDelegateTest, SedentaryNotificationInAnotherLanguageIsRemadeInTheCurrentOne)
{
    LocalNotification old = notificationWith(QStringLiteral("localNotificationRemindType"),
                                             QStringLiteral("sedentaryRemindLocalNotification"), QStringLiteral("old text"));
    // The old notification carries a locale other than the current one, so the check remakes it.
    // The other carries the current locale and is left unchanged.
    old.userInfo.insert(QStringLiteral("localNotificationLocale"), QStringLiteral("xx"));
    old.repeatInterval = RepeatInterval::Day;
    old.soundName = QStringLiteral("alarm.caf");
    LocalNotification current = old;
    current.userInfo.insert(QStringLiteral("localNotificationLocale"), LocalizedString(QStringLiteral("app_language_locale")));
    current.alertBody = QStringLiteral("current text");
    Application *application = Application::sharedApplication();
    application->scheduleLocalNotification(old);
    application->scheduleLocalNotification(current);

    delegate->checkLocalNotificationLanguageLocale();
    const QList<LocalNotification> scheduled = application->scheduledLocalNotifications();
    // The untouched notification stays first, and the remade one is added after it.
    ASSERT_EQ(scheduled.size(), 2);
    EXPECT_EQ(scheduled.at(0).alertBody, QStringLiteral("current text"));
    const LocalNotification &remade = scheduled.at(1);
    // The remade body is rebuilt from localised phrases with 0 in the minutes slot, replacing the
    // old text.
    EXPECT_EQ(remade.alertBody, QStringLiteral("%1 0 %2")
                                    .arg(LocalizedString(QStringLiteral("You have been sitting for")),
                                         LocalizedString(QStringLiteral("remindAlert_minutes"))));
    // The fire date, repeat interval and sound carry over from the old notification. Only the text
    // and locale change.
    EXPECT_EQ(remade.fireDate, old.fireDate);
    EXPECT_EQ(remade.repeatInterval, RepeatInterval::Day);
    EXPECT_EQ(remade.soundName, QStringLiteral("alarm.caf"));
    EXPECT_EQ(remade.userInfo.value(QStringLiteral("localNotificationLocale")).toString(),
              LocalizedString(QStringLiteral("app_language_locale")));
}

} // namespace
