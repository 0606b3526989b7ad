// The QQ sign-in of the login screen through the local QQ kit: its outcomes, the "lapi/auth"
// form, and the road on to the account's profile.

#include "account/LoginTestWorld.h"

#include "platform/app/Application.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/UserDefaults.h"
#include "platform/social/LocalSocialKit.h"
#include "platform/social/QQKit.h"
#include "platform/social/SocialKitDelegate.h"
#include "platform/social/WeiboKit.h"
#include "platform/social/SinaWeiboRequest.h"
#include "platform/social/SocialKits.h"
#include "platform/social/TencentOAuth.h"
#include "server/social/TencentSDKHelper.h"
#include "store/helpers/JsonParse.h"

namespace {

// Hands URLs that the local kits open back: QQ's to the QQ wrapper, the microblog's
// authorisation answers to the login screen, as the application delegate does.
class RoutingDelegate : public ApplicationDelegate, public SocialKitDelegate
{
public:
    // Offers the URL to the QQ helper first and to the microblog kit only when QQ declines it; the
    // microblog kit reports back through this object's didReceiveResponse. Returns true when
    // either one takes the URL.
    bool openURL(const QUrl &url, const QString &, const QVariant &) override
    {
        return TencentSDKHelper::handleOpenURL(url) || SocialKits::weibo()->handleOpenURL(url, this);
    }
    void didReceiveResponse(const SocialKitResponse &response) override
    {
        // Only authorisation answers are passed on, and only while a login screen is set, so
        // microblog tests must set routing.screen after opening the login screen or the answer is
        // dropped.
        if (screen && response.kind == SocialKitResponse::Kind::Authorize)
            screen->setSinaWeiboAuthResponse(response);
    }
    // A QPointer, so a login screen destroyed between cases reads as null here.
    QPointer<QZVLoginViewController> screen;
};

// Adds routing to the login world: the routing delegate becomes the application's delegate, and
// both kits are registered, so the buttons' trips to the local kits come back to the screen.
class SocialLoginTest : public LoginTestWorld
{
protected:
    void SetUp() override
    {
        LoginTestWorld::SetUp();
        // Set before any tap, because the local kits answer by opening a URL through the
        // application.
        Application::sharedApplication()->setDelegate(&routing);
        TencentSDKHelper::sharedSDKHelper()->registerApp(QStringLiteral("3846150273"), QStringLiteral("www.qq.com"));
        SocialKits::weibo()->registerApp(QStringLiteral("2573049318"));
    }
    void TearDown() override
    {
        // Cleared before the base TearDown, so the application keeps no pointer to routing, a
        // member that dies with the fixture.
        Application::sharedApplication()->setDelegate(nullptr);
        LoginTestWorld::TearDown();
    }

    // Taps the QQ button and lets the trip to the QQ app and back run.
    void tapQQ(QZVLoginViewController *screen)
    {
        tapView(screen->qqButton());
        // Moves the test clock past the trip to the QQ kit and back; the wait below then ends once
        // no indeterminate HUD is on the window, and it fails without stopping the test after 5
        // seconds.
        advance(1.0);
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !waiting(); }, 5000));
    }

    // The peer's recorded requests to "lapi/auth", in the order they arrived; empty when no social
    // sign-in reached the account server.
    QList<AccountServerPeer::Request> authRequests() const
    {
        QList<AccountServerPeer::Request> found;
        for (const AccountServerPeer::Request &request : accountServer.requests())
            if (request.path == QStringLiteral("lapi/auth"))
                found << request;
        return found;
    }

    RoutingDelegate routing;
};

// Each case changes one QQ kit setting and checks the notice it leaves, that the spinner is gone
// and that nothing reached "lapi/auth". All cases share one login screen.
TEST_F(SocialLoginTest, KitOutcomesEndWithTheirNotices)
{
    using Authorization = SocialKitSettings::Authorization;
    struct Case {
        const char *name;
        SocialKitSettings settings;
        // nullptr means the bar must be empty afterwards, as in the "failed" case.
        const char *notice; // nullptr: none
    };
    // Starts from default settings and applies one change, so each case differs from the defaults
    // in a single field.
    auto settings = [](auto change) {
        SocialKitSettings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"cancelled", settings([](SocialKitSettings &s) { s.authorization = Authorization::Cancelled; }), "user_cancel_login"},
        {"failed", settings([](SocialKitSettings &s) { s.authorization = Authorization::Failed; }), nullptr},
        {"no network", settings([](SocialKitSettings &s) { s.authorization = Authorization::NoNetwork; }),
         "net_connect_fail_reset_network"},
        {"empty token", settings([](SocialKitSettings &s) { s.emptyAccessToken = true; }), "login_not_success"},
        {"user info refused", settings([](SocialKitSettings &s) { s.userInfoRefused = true; }), "login_not_success"},
        {"user info code", settings([](SocialKitSettings &s) { s.userInfoReturnCode = 100030; }), "user_info_get_fail"},
    };
    QZVLoginViewController *screen = openLogin();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, or a case that expects no notice would see the text left by the case
        // before it.
        BONoticeBar::defaultBar()->setNoticeText(QString());
        SocialKits::qq()->setSettings(c.settings);
        tapQQ(screen);
        EXPECT_EQ(notice(), c.notice ? text(c.notice) : QString());
        EXPECT_FALSE(waiting());
        // authRequests covers every request since SetUp, so a case that reached the server also
        // fails every later case.
        EXPECT_TRUE(authRequests().isEmpty());
    }
}

TEST_F(SocialLoginTest, QQSignInSendsTheAuthFormAndLogsIn)
{
    QZVLoginViewController *screen = openLogin();
    tapQQ(screen);
    // A non-empty completion text marks the end of the login; the longer wait covers the auth, the
    // profile and the first sync.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));

    ASSERT_EQ(authRequests().size(), 1);
    const AccountServerPeer::Request request = authRequests().first();
    const QVariantMap account = LocalSocialKit::simulatedAccount();
    EXPECT_TRUE(request.signValid);
    EXPECT_EQ(request.form.value("uid"), account.value("uid").toString());
    // The test requires only that passwd is non-empty; it does not compare its value.
    EXPECT_FALSE(request.form.value("passwd").isEmpty());
    EXPECT_EQ(request.form.value("utype"), "openqq");
    const QVariantMap data = JsonParse::objectFromJsonString(request.form.value("data")).toMap();
    EXPECT_EQ(data.value("nickname"), account.value("screen_name"));
    EXPECT_EQ(data.value("avatarurl"), account.value("profile_image_url"));
    EXPECT_TRUE(data.contains("gender"));
    // After the sign-in, the helper's OAuth object holds no access token.
    EXPECT_TRUE(TencentSDKHelper::sharedSDKHelper()->tencentOAuth()->accessToken().isEmpty()) << "not kept";

    // No profile existed for this account, so the sign-in created one: avatar id 1000, the
    // service's picture address, and one 101001 message carrying both.
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleQQ);
    EXPECT_EQ(profile()->username().toString(), account.value("screen_name").toString());
    EXPECT_EQ(profile()->avatarID().toLongLong(), 1000);
    EXPECT_EQ(profile()->avatarPath().toString(), account.value("profile_image_url").toString());
    ASSERT_EQ(messages(101001).size(), 1);
    EXPECT_EQ(messages(101001).first().body.value("headimgId").toInt(), 1000);
    EXPECT_EQ(messages(101001).first().body.value("headImgUrl"), account.value("profile_image_url"));
    // Gives the login screen time to pop itself, leaving the plain root on top.
    advance(2.0);
    settle();
    EXPECT_EQ(navigation->topViewController(), root);

    // Again, now that the server holds the profile: the picture's address is kept as the
    // service's, and nothing is uploaded.
    auto *again = new QZVLoginViewController;
    // Pushed without animation, so settle is enough before the tap.
    navigation->pushViewController(again, false);
    settle();
    tapQQ(again);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));
    EXPECT_EQ(profile()->QQOrWeiboAvatarUrl().toString(), account.value("profile_image_url").toString());
    EXPECT_EQ(profile()->avatarPath().toString(), account.value("profile_image_url").toString());
    // Still one 101001 message: the second sign-in uploads nothing.
    EXPECT_EQ(messages(101001).size(), 1);
}

TEST_F(SocialLoginTest, FirstSocialSignInKeepsThePicturesAddress)
{
    // Each a first sign-in on a phone without a profile: the data server holds none for the
    // account, so the sign-in creates it.
    const QString picture = LocalSocialKit::simulatedAccount().value("profile_image_url").toString();
    ASSERT_FALSE(picture.isEmpty());
    const struct {
        const char *name;
        ui::Button *(QZVLoginViewController::*button)() const;
        QZVUserLogStyle style;
    } cases[] = {
        {"QQ", &QZVLoginViewController::qqButton, QZVUserLogStyleQQ},
        {"microblog", &QZVLoginViewController::sinaWeiboButton, QZVUserLogStyleSinaWeibo},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Logging out before each case makes each one a first sign-in; the count is taken now
        // because messages pile up across cases.
        profile()->logout();
        const qsizetype uploads = messages(101001).size();
        QZVLoginViewController *screen = openLogin();
        // Needed by the microblog case; the QQ case does not use it.
        routing.screen = screen;
        tapView((screen->*c.button)());
        advance(1.0);
        settle();
        // Waits for the success text in particular, so a failure notice also ends in a failed
        // assertion rather than a pass.
        ASSERT_TRUE(QTest::qWaitFor([&] { return completionText() == text("login_success"); }, 10000));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(profile()->userLogStyle(), c.style);
        ASSERT_EQ(messages(101001).size(), uploads + 1) << "the profile was created";
        EXPECT_EQ(messages(101001).last().body.value("headImgUrl").toString(), picture);
        EXPECT_EQ(profile()->QQOrWeiboAvatarUrl().toString(), picture);
        // A separately constructed UserDefaults must also read the address under "userInfoDicKey".
        UserDefaults reloaded;
        const QVariantMap stored = reloaded.objectForKey(QStringLiteral("userInfoDicKey")).toMap();
        EXPECT_EQ(stored.value(QStringLiteral("sUserQQOrWeiboAvatarUrlKey")).toString(), picture);
        // Lets the screen pop before the next case opens another login screen.
        advance(2.0);
        settle();
    }
}

TEST_F(SocialLoginTest, SocialProfileWithoutPictureGetsOnlyItsAddress)
{
    // The account exists at both servers; its profile lacks the picture's address.
    const QVariantMap account = LocalSocialKit::simulatedAccount();
    // Authorises at the peer directly to learn the openid that a QQ sign-in with this uid gets, so
    // the data server's profile can be stored under it.
    const QString openId = accountServer.accounts()
                               .authorize({{"uid", account.value("uid").toString()}, {"passwd", "t"}, {"utype", "openqq"}})
                               .value("openid")
                               .toString();
    // The stored profile has an empty picture address; the other fields must reach the 101001
    // message unchanged.
    dataServer.setProfile(openId, {{"name", "Kept Name"}, {"headimgId", 1000}, {"headImgUrl", ""}, {"height", 182},
                                   {"calorie", 321}});
    QZVLoginViewController *screen = openLogin();
    tapQQ(screen);
    // Waits for both the completion and the single 101001 message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty() && messages(101001).size() == 1; }, 10000));
    const QVariantMap sent = messages(101001).first().body;
    EXPECT_EQ(sent.value("headImgUrl"), account.value("profile_image_url"));
    EXPECT_EQ(sent.value("headimgId").toInt(), 1000);
    EXPECT_EQ(sent.value("name"), "Kept Name");
    EXPECT_EQ(sent.value("height").toInt(), 182);
    EXPECT_EQ(sent.value("calorie").toInt(), 321) << "passed on as received";
    // Fields missing from the stored profile are not filled with defaults.
    EXPECT_FALSE(sent.contains("birthday")) << "no defaults";
    EXPECT_EQ(dataServer.profile(openId).value("height").toInt(), 182);
    EXPECT_EQ(profile()->username().toString(), "Kept Name");
    EXPECT_EQ(profile()->height().toLongLong(), 182);
    EXPECT_EQ(profile()->avatarPath().toString(), account.value("profile_image_url").toString());
    // Exactly one RequireUpload step reached the file service.
    EXPECT_EQ(fileService.calls(FileServicePeer::Step::RequireUpload).size(), 1) << "one login sync";
}

// The notice comes from the reply's desc whenever it has one, even without a result. An accepted
// reply without an account id falls back to the "login_fail" text.
TEST_F(SocialLoginTest, AuthRefusalShowsTheServerText)
{
    const struct {
        QVariantMap reply;
        QString notice;
    } cases[] = {
        {{{"result", 5}, {"desc", "授权已失效"}}, QStringLiteral("授权已失效")},
        {{{"desc", "no result"}}, QStringLiteral("no result")},
        {{{"result", 0}}, text("login_fail")}, // accepted without an account id
    };
    QZVLoginViewController *screen = openLogin();
    for (const auto &c : cases) {
        accountServer.setReply(QStringLiteral("lapi/auth"), c.reply);
        tapQQ(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting(); }, 5000));
        EXPECT_EQ(notice(), c.notice);
        // No case may reach the data server; this holds across all cases because messages are
        // never cleared.
        EXPECT_TRUE(dataServer.messages().isEmpty());
    }
}

TEST_F(SocialLoginTest, SignUpAfterAQQTryLogsInByAccount)
{
    // The account exists at the peer, so the sign-up's automatic login can succeed.
    accountServer.accounts().addAccount(QStringLiteral("13900139000"), QStringLiteral("fresh12"), QStringLiteral("phone"));
    QZVLoginViewController *screen = openLogin();
    SocialKits::qq()->setSettings([] {
        SocialKitSettings s;
        s.authorization = SocialKitSettings::Authorization::Cancelled;
        return s;
    }());
    tapQQ(screen);
    // A cancelled QQ attempt still leaves the screen marked as using QQ.
    EXPECT_TRUE(screen->isUseQQLogin());
    // Calls the delegate method that the sign-up screen calls, then viewDidAppear, as on the
    // screen's return. The login that follows must use the account, not QQ.
    screen->enrollSucceed(QStringLiteral("13900139000"), QStringLiteral("fresh12"));
    screen->viewDidAppear(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleAccount);
}

TEST_F(SocialLoginTest, MicroblogOutcomesEndWithTheirNotices)
{
    using Authorization = SocialKitSettings::Authorization;
    auto settings = [](auto change) {
        SocialKitSettings s;
        change(s);
        return s;
    };
    // Unlike the QQ outcomes, every case here expects a notice.
    const struct {
        const char *name;
        SocialKitSettings settings;
        const char *notice;
    } cases[] = {
        {"cancelled", settings([](SocialKitSettings &s) { s.authorization = Authorization::Cancelled; }), "user_cancel_login"},
        {"refused", settings([](SocialKitSettings &s) { s.authorization = Authorization::Refused; }), "login_authorize_refuse"},
        {"failed", settings([](SocialKitSettings &s) { s.authorization = Authorization::Failed; }), "login_fail"},
        {"20003", settings([](SocialKitSettings &s) { s.userInfoReturnCode = 20003; }), "user_weibo_account_exception"},
        {"user request fails", settings([](SocialKitSettings &s) { s.userRequestFails = true; }), "login_fail"},
    };
    QZVLoginViewController *screen = openLogin();
    routing.screen = screen;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SocialKits::weibo()->setSettings(c.settings);
        // Sent to the same screen each time; routing.screen is set once before the loop.
        tapView(screen->sinaWeiboButton());
        advance(1.0);
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !waiting(); }, 5000));
        EXPECT_EQ(notice(), text(c.notice));
        EXPECT_TRUE(authRequests().isEmpty());
    }
}

TEST_F(SocialLoginTest, MicroblogSignInLogsOutAfterTheAuthReply)
{
    QZVLoginViewController *screen = openLogin();
    routing.screen = screen;
    tapView(screen->sinaWeiboButton());
    advance(1.0);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));
    ASSERT_EQ(authRequests().size(), 1);
    const AccountServerPeer::Request request = authRequests().first();
    const QVariantMap account = LocalSocialKit::simulatedAccount();
    EXPECT_TRUE(request.signValid);
    EXPECT_EQ(request.form.value("uid"), account.value("uid").toString());
    EXPECT_EQ(request.form.value("utype"), "openweibo");
    const QVariantMap data = JsonParse::objectFromJsonString(request.form.value("data")).toMap();
    EXPECT_EQ(data.value("gender"), QStringLiteral("男")) << "from \"m\"";
    EXPECT_EQ(data.value("nickname"), account.value("screen_name"));
    // The logout comes after the auth reply; this extra second lets it run before the token is
    // checked.
    advance(1.0);
    settle();
    // passwd carries the kit's token, and the kit no longer accepts it once the screen has logged
    // out.
    EXPECT_FALSE(SocialKits::weibo()->isTokenValid(request.form.value("passwd"))) << "logged out after the reply";
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleSinaWeibo);
    EXPECT_EQ(profile()->username().toString(), account.value("screen_name").toString());
}

TEST_F(SocialLoginTest, MicroblogUserRepliesToTheAuthFormOrToNothing)
{
    const QVariantMap account = LocalSocialKit::simulatedAccount();
    // The open API's user as the kit answers it.
    const QVariantMap kitUser{{"id", account.value("uid").toLongLong()},
                              {"idstr", account.value("uid")},
                              {"screen_name", account.value("screen_name")},
                              {"profile_image_url", account.value("profile_image_url")},
                              {"gender", "m"}};
    // Starts from the kit's user, removes the keys in without, then inserts or overwrites the keys
    // in with; for example, "no gender" is the kit's user without "gender".
    const auto reply = [&](const QStringList &without, const QVariantMap &with) {
        QVariantMap user = kitUser;
        for (const QString &key : without)
            user.remove(key);
        for (auto it = with.cbegin(); it != with.cend(); ++it)
            user.insert(it.key(), it.value());
        return user;
    };
    const struct {
        const char *name;
        QVariantMap user;
        // Expected gender text in the form; an empty or missing gender gets the same value as "f".
        const char *gender; // sent; nullptr when nothing goes out
    } cases[] = {
        {"male", reply({}, {{"gender", "m"}}), "男"},
        {"female", reply({}, {{"gender", "f"}}), "女"},
        {"empty gender", reply({}, {{"gender", ""}}), "女"},
        {"no gender", reply({"gender"}, {}), "女"},
        {"no id", reply({"idstr", "id"}, {}), nullptr},
        {"no name", reply({"screen_name"}, {}), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own login screen and points routing at it.
        QZVLoginViewController *screen = openLogin();
        routing.screen = screen;
        const qsizetype sentBefore = authRequests().size();
        tapView(screen->sinaWeiboButton());
        // At 0.6 seconds the authorisation is back and the user request is still open, so it can
        // be cancelled and replaced.
        advance(0.6); // the authorisation is back and the user request out
        settle();
        // The user request is answered with the case's reply in place of the kit's.
        SocialKits::weibo()->cancelRequests(screen);
        SinaWeiboRequest request;
        request.tag = QStringLiteral("sinaWeiboGetUserInfo");
        // The tag makes the screen take the data as the user's information.
        screen->requestDidFinishLoadingWithDataResult(request, JsonParse::jsonStringFromObject(c.user).toUtf8());
        advance(1.0);
        settle();
        ASSERT_TRUE(waitForEnd());
        // Without an id or a name nothing is sent, the login fails and no account is enabled.
        if (!c.gender) {
            EXPECT_EQ(authRequests().size(), sentBefore) << "nothing sent";
            EXPECT_EQ(notice(), text("login_fail"));
            EXPECT_FALSE(profile()->isUserAccountEnable());
            continue;
        }
        ASSERT_EQ(authRequests().size(), sentBefore + 1);
        const AccountServerPeer::Request sent = authRequests().last();
        EXPECT_EQ(sent.form.value("uid"), account.value("uid").toString());
        const QVariantMap data = JsonParse::objectFromJsonString(sent.form.value("data")).toMap();
        EXPECT_EQ(data.value("gender").toString(), QString::fromUtf8(c.gender));
        EXPECT_EQ(data.value("nickname"), account.value("screen_name"));
        EXPECT_EQ(completionText(), text("login_success"));
        EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleSinaWeibo);
        // Logged out so the next case starts from a phone without an account.
        profile()->logout();
    }
}

} // namespace
