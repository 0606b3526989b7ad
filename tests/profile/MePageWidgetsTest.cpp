// The Me page's widgets in each link state, the header taps and the WeChat ranking request.

#include "MePageWorld.h"

#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/social/SocialKits.h"
#include "platform/social/SocialOutbox.h"
#include "platform/social/WeChatKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profile/me/QZVMeViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "store/profile/QZVUserInfo.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

enum class Link { Idle, Seeking, LinkedWithSleepMode, LinkedWithoutSleepMode };

class MePageWidgetsTest : public MePageWorld
{
protected:
    void SetUp() override
    {
        MePageWorld::SetUp();
        recordOpenedScreens();
    }

    // Puts the band link into the chosen state before the page is built, so the page reads that
    // state when it appears. Linked states pair a K-Loop for the sleep-mode case and a Velto 1 for
    // the other; a failed link aborts the arrangement before the page is shown.
    void arrange(Link link)
    {
        switch (link) {
        case Link::Idle: startBluetooth(); break;
        case Link::Seeking: seekUnreachableBand(); break;
        case Link::LinkedWithSleepMode:
        case Link::LinkedWithoutSleepMode:
            pairBand(addBand(link == Link::LinkedWithSleepMode ? QStringLiteral("K-Loop") : QStringLiteral("Velto 1")));
            ASSERT_TRUE(linkCurrentBand());
            break;
        }
        showMePage();
    }

    // Taps the widget when it is on the grid, else sends its tag as a layout would.
    void useWidget(qint64 tag)
    {
        for (ui::Button *button : page->widgetButtons()) {
            if (button->tag() == tag) {
                tapView(button);
                return;
            }
        }
        page->widgetButtonClick(tag);
    }

    // Reads every JSON record in the outbox directory in file-name order. A file that fails to
    // open or parse adds an empty object, so the count still reflects the files present.
    static QList<QJsonObject> outbox()
    {
        const QDir folder(SocialOutbox::directory());
        QList<QJsonObject> records;
        for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::ReadOnly);
            records << QJsonDocument::fromJson(file.readAll()).object();
        }
        return records;
    }
};

TEST_F(MePageWidgetsTest, EachWidgetInEachLinkState)
{
    struct Case {
        qint64 tag;
        Link link;
        QString screen;
        QString notice;
    };
    // Each case names the tag, the link state it runs in, the screen expected on top and the
    // notice expected; an empty screen or notice means none.
    const QList<Link> allLinks{Link::Idle, Link::Seeking, Link::LinkedWithSleepMode, Link::LinkedWithoutSleepMode};
    QList<Case> cases{
        {QZVMeWidgetTagDeviceManager, Link::Idle, QStringLiteral("paired-bands"), {}},
        {QZVMeWidgetTagDeviceManager, Link::Seeking, {}, text("in_connecting_device")},
        {QZVMeWidgetTagDeviceManager, Link::LinkedWithSleepMode, QStringLiteral("paired-bands"), {}},
        {QZVMeWidgetTagSedentaryRemind, Link::Idle, {}, text("not_connected")},
        {QZVMeWidgetTagSedentaryRemind, Link::LinkedWithSleepMode, {}, text("sedentary_alert_body")},
        {QZVMeWidgetTagSmartAlarmclock, Link::Idle, {}, text("connect_device_then_set_the_clock")},
        {QZVMeWidgetTagSmartAlarmclock, Link::Seeking, {}, text("connect_device_then_set_the_clock")},
        {QZVMeWidgetTagSmartAlarmclock, Link::LinkedWithSleepMode, QStringLiteral("alarms"), {}},
        {QZVMeWidgetTagSmartAlarmclock, Link::LinkedWithoutSleepMode, {}, text("is_device_support_alarmClock")},
    };
    // These open the same screen whatever the band does.
    const QList<std::pair<qint64, QString>> anyLink{
        {QZVMeWidgetTagDataCenter, QStringLiteral("data-centre")},
        {QZVMeWidgetTagSportTarget, QStringLiteral("person-centre=target")},
        {QZVMeWidgetTagHelp, QStringLiteral("help")},
        {QZVMeWidgetTagDrinkRemind, QStringLiteral("drink")},
        {QZVMeWidgetTagPhoneStepCount, QStringLiteral("phone-steps")},
        {QZVMeWidgetTagConnectToHealth, QStringLiteral("connect-health")},
        {QZVMeWidgetTagFindPhone, QStringLiteral("find-phone")},
        {QZVMeWidgetTagCamera, QString()},
        {QZVMeWidgetTagAntiLost, QString()},
        {14, QString()},
        {-1, QString()},
    };
    // The link-independent widgets are checked only in the idle and sleep-mode-linked states, not
    // while seeking or linked without sleep mode.
    for (Link link : {Link::Idle, Link::LinkedWithSleepMode})
        for (const auto &[tag, screen] : anyLink)
            cases.append({tag, link, screen, {}});

    for (Link link : allLinks) {
        SCOPED_TRACE(int(link));
        TearDown();
        SetUp();
        arrange(link);
        for (const Case &c : cases) {
            if (c.link != link)
                continue;
            SCOPED_TRACE(c.tag);
            // The notice is cleared before each tap so that lastNotice shows only what this widget
            // raised, and the log capture is scoped to the same tap.
            clearNotice();
            LogCapture log;
            useWidget(c.tag);
            // Advances the clock by 0.6 s so that a pushed screen or a raised notice is in place
            // before the checks.
            advance(0.6);
            EXPECT_EQ(topScreenName(), c.screen);
            EXPECT_EQ(lastNotice(), c.notice);
            if (c.tag == QZVMeWidgetTagHelp) {
                EXPECT_TRUE(log.contains(QStringLiteral("helpButtonClick")));
            }
            if (c.tag == QZVMeWidgetTagDrinkRemind) {
                EXPECT_TRUE(log.contains(QStringLiteral("drinkRemindClick")));
            }
            // Popping back after each case means the next tap starts from the page, with nothing
            // stacked above it.
            popToMePage();
        }
        // The camera's own entry, which a layout may wire.
        clearNotice();
        page->cameraOpen();
        // The camera entry objects with its own texts when idle or seeking; once a band is linked
        // it raises no notice.
        const QString cameraNotice = link == Link::Idle      ? text("connect_device_before")
                                     : link == Link::Seeking ? text("in_connecting_device")
                                                             : QString();
        EXPECT_EQ(lastNotice(), cameraNotice);
    }
}

TEST_F(MePageWidgetsTest, HeaderTapsOpenTheLoginOrThePersonCentre)
{
    startBluetooth();
    showMePage();
    ASSERT_TRUE(page->userNameLabel()->userInteractionEnabled());
    // The bar is hidden without animation so the check below shows that opening the login screen
    // brings it back.
    navigation->setNavigationBarHidden(true, false);
    tapView(page->userNameLabel());
    advance(0.6);
    EXPECT_EQ(topScreenName(), QStringLiteral("login"));
    EXPECT_FALSE(navigation->navigationBarHidden());
    popToMePage();
    tapView(page->avatarImageView());
    advance(0.6);
    EXPECT_EQ(topScreenName(), QStringLiteral("person-centre"));
    popToMePage();

    // Logged in, the name takes no taps.
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("u1"));
    QZVUserInfo::sharedUserInfo()->setUsername(QStringLiteral("Lin"));
    page->userAccountStateCheck();
    EXPECT_FALSE(page->userNameLabel()->userInteractionEnabled());
}

TEST_F(MePageWidgetsTest, WeChatRankingSendsTheEscapedDeviceLinkToTheOfficialAccount)
{
    startBluetooth();
    showMePage();
    WeChatKit *kit = SocialKits::wechat();
    ASSERT_TRUE(kit->registerApp(QStringLiteral("wx5e1f0d3a")));

    // Without a user ID the widget stops at a not-logged-in notice and writes nothing to the
    // outbox.
    useWidget(QZVMeWidgetTagWeChatRank);
    EXPECT_EQ(lastNotice(), text("WeChatAppNotLogin"));
    EXPECT_TRUE(outbox().isEmpty());

    // The ID holds a space and an ampersand, so the expected link shows them escaped as
    // "u%207%26x" after an escaped "#", and the whole URL escaped as one value.
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("u 7&x"));
    LogCapture log;
    useWidget(QZVMeWidgetTagWeChatRank);
    advance(1);
    const QList<QJsonObject> sent = outbox();
    ASSERT_EQ(sent.size(), 1);
    const QString link = QStringLiteral(
        "http%3A%2F%2Fwe.qq.com%2Fd%2FJm3QpT8vWcX2-hRkYe9Lu_0sNbGz6aFoDi4VtE1r%23u%207%26x");
    EXPECT_EQ(sent.first().value(QLatin1String("request")).toString(), QStringLiteral("profileJump"));
    EXPECT_EQ(sent.first().value(QLatin1String("profileType")).toInt(), 1);
    EXPECT_EQ(sent.first().value(QLatin1String("username")).toString(), QStringLiteral("gh_c93e0a417f28"));
    EXPECT_EQ(sent.first().value(QLatin1String("extMsg")).toString(), link);
    EXPECT_TRUE(log.contains(QStringLiteral("codeString:") + link));
    // Every reserved character of an account is escaped too.
    EXPECT_TRUE(QZVMeViewController::wechatRankLink(QStringLiteral("!*'();:@&=+$,/?%#[]"))
                    .endsWith(QStringLiteral("%23%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D")));

    struct Refusal {
        bool installed, apiSupported, refusing;
        QString notice;
    };
    const QList<Refusal> refusals{
        {false, false, false, text("WeChatAppNotInstall")},
        {true, false, false, text("WeChatAppNotSupport")},
        {true, true, true, text("WeChatSportRequestFailed")},
    };
    // Each refusal swaps the kit's settings before the tap: not installed, installed but
    // unsupported, and supported but refusing each map to their own notice.
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.notice.toStdString());
        SocialKitSettings settings;
        settings.installed = r.installed;
        settings.apiSupported = r.apiSupported;
        settings.refusing = r.refusing;
        kit->setSettings(settings);
        clearNotice();
        useWidget(QZVMeWidgetTagWeChatRank);
        EXPECT_EQ(lastNotice(), r.notice);
    }
    // None of the refused requests reaches the outbox, so only the one earlier profile jump
    // remains.
    EXPECT_EQ(outbox().size(), 1);
}

} // namespace
