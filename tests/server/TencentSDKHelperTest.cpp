/*
 * Exercises the QQ login and share path of TencentSDKHelper against the local social kits. SetUp
 * registers the app with the shared helper and installs a routing delegate. URLs a kit opens then
 * come back through TencentSDKHelper::handleOpenURL, which passes login and share answers to
 * whichever login or share delegate is set at that moment. The recording delegates keep what
 * reached them as short texts or status codes, and each advance(1) gives a kit's answer time to
 * arrive before it is checked.
 */
#include "support/TestWorld.h"

#include "platform/Clock.h"
#include "platform/app/Application.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/social/LocalSocialKit.h"
#include "platform/social/QQKit.h"
#include "platform/social/SocialKits.h"
#include "platform/social/TencentOAuth.h"
#include "server/social/TencentSDKHelper.h"
#include "server/social/TencentSDKLoginDelegate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class RecordingLogin : public TencentSDKLoginDelegate
{
public:
    QStringList calls;
    void tencentDidLogin() override { calls << QStringLiteral("login"); }
    void tencentDidNotLogin(bool cancelled) override { calls << QStringLiteral("notLogin:%1").arg(cancelled); }
    void getUserInfoResponse(const SocialKitResponse &response) override
    {
        calls << QStringLiteral("userInfo:%1").arg(response.statusCode);
    }
};

class RecordingShare : public TencentSDKShareDelegate
{
public:
    QList<qint64> results;
    void onResp(const SocialKitResponse &response) override { results << response.statusCode; }
};

// Hands URLs that the local kits open back to the QQ wrapper, as the application delegate does.
class RoutingDelegate : public ApplicationDelegate
{
public:
    // Every URL the application is asked to open goes straight to the helper, and the helper's
    // return value says whether it took the URL.
    bool openURL(const QUrl &url, const QString &, const QVariant &) override { return TencentSDKHelper::handleOpenURL(url); }
};

class TencentSDKHelperTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The delegate is set before registration, so any URL opened from here on is routed.
        // TearDown clears it before the member it points to is destroyed.
        Application::sharedApplication()->setDelegate(&routing);
        helper = TencentSDKHelper::sharedSDKHelper();
        helper->registerApp(QStringLiteral("3846150273"), QStringLiteral("www.qq.com"));
    }
    void TearDown() override
    {
        Application::sharedApplication()->setDelegate(nullptr);
        TestWorld::TearDown();
    }

    RoutingDelegate routing;
    TencentSDKHelper *helper = nullptr;
};

TEST_F(TencentSDKHelperTest, RegistrationLeavesOneFreshAuthorisation)
{
    TencentOAuth *oauth = helper->tencentOAuth();
    ASSERT_NE(oauth, nullptr);
    EXPECT_EQ(oauth->appId(), QStringLiteral("3846150273"));
    EXPECT_EQ(oauth->redirectURI(), QStringLiteral("www.qq.com"));
    // Registration hands the app id and redirect URI to the authorisation and makes the helper its
    // session delegate.
    EXPECT_EQ(oauth->sessionDelegate(), helper);
}

TEST_F(TencentSDKHelperTest, ExpiredAuthorisationIsReplacedAndAValidOneKept)
{
    helper->tencentOAuth()->setOpenId(QStringLiteral("old"));
    helper->tencentOAuth()->setExpirationDate(Clock::now() - 1);
    // An expiry one second in the past makes checkTencentOAuthValid replace the authorisation, so
    // the open id set on it is gone. One still in the future keeps the same open id.
    helper->checkTencentOAuthValid();
    EXPECT_TRUE(helper->tencentOAuth()->openId().isEmpty());

    helper->tencentOAuth()->setOpenId(QStringLiteral("valid"));
    helper->tencentOAuth()->setExpirationDate(Clock::now() + 100);
    helper->checkTencentOAuthValid();
    EXPECT_EQ(helper->tencentOAuth()->openId(), QStringLiteral("valid"));
}

TEST_F(TencentSDKHelperTest, LoginCallbacksReachOnlyAListeningLoginScreen)
{
    // Without a login delegate the authorisation still completes and takes the simulated account's
    // uid as its open id.
    helper->tencentOAuth()->authorize();
    advance(1);
    EXPECT_EQ(helper->tencentOAuth()->openId(), LocalSocialKit::simulatedAccount().value(QStringLiteral("uid")).toString());

    RecordingLogin login;
    helper->setLoginDelegate(&login);
    helper->tencentOAuth()->authorize();
    advance(1);
    helper->tencentOAuth()->getUserInfo();
    advance(1);
    // Once a delegate listens, login and user-info answers arrive in call order. A status of -2 in
    // the authorize URL is reported as a cancelled login.
    EXPECT_EQ(login.calls, QStringList({QStringLiteral("login"), QStringLiteral("userInfo:0")}));
    EXPECT_TRUE(TencentSDKHelper::handleOpenURL(QUrl(QStringLiteral("tencent3846150273://authorize?status=-2"))));
    EXPECT_EQ(login.calls.last(), QStringLiteral("notLogin:1"));
    helper->setLoginDelegate(nullptr);
}

TEST_F(TencentSDKHelperTest, ShareIsWrittenToTheOutboxAndItsResultReachesTheShareScreen)
{
    RecordingShare share;
    helper->setShareDelegate(&share);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // shareImage writes a qq-*.json record holding the text and the name of an image file in the
    // outbox. Its answer of 0 then reaches the share delegate.
    ASSERT_TRUE(SocialKits::qq()->shareImage(picture, QStringLiteral("8 532 steps today")));
    advance(1);
    EXPECT_EQ(share.results, QList<qint64>({0}));

    const QDir outbox(LocalSocialKit::outboxDirectory());
    const QStringList records = outbox.entryList({QStringLiteral("qq-*.json")});
    ASSERT_EQ(records.size(), 1);
    QFile record(outbox.filePath(records.first()));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QJsonObject fields = QJsonDocument::fromJson(record.readAll()).object();
    EXPECT_EQ(fields.value(QLatin1String("text")).toString(), QStringLiteral("8 532 steps today"));
    // The image entry is a name inside the outbox, and the stored picture keeps the shared size of
    // 40 by 30.
    EXPECT_EQ(QImage(outbox.filePath(fields.value(QLatin1String("image")).toString())).size(), QSize(40, 30));

    // Without a share screen the result is dropped.
    helper->setShareDelegate(nullptr);
    SocialKits::qq()->shareImage(picture, QStringLiteral("again"));
    advance(1);
    EXPECT_EQ(share.results.size(), 1);
}

TEST_F(TencentSDKHelperTest, UrlsOfOtherAppsOrWithoutStatusAreHandledSafely)
{
    RecordingShare share;
    helper->setShareDelegate(&share);
    // URLs whose scheme is not "tencent" plus the registered app id are refused. A matching one
    // with no status is taken and reported as -1.
    EXPECT_FALSE(TencentSDKHelper::handleOpenURL(QUrl(QStringLiteral("wb2573049318://share?status=0"))));
    EXPECT_FALSE(TencentSDKHelper::handleOpenURL(QUrl(QStringLiteral("tencent999://share?status=0"))));
    EXPECT_TRUE(TencentSDKHelper::handleOpenURL(QUrl(QStringLiteral("tencent3846150273://share"))));
    EXPECT_EQ(share.results, QList<qint64>({-1}));
    helper->setShareDelegate(nullptr);
}

TEST_F(TencentSDKHelperTest, UnregisteredKitRefusesToShare)
{
    LocalSocialKit kit(QStringLiteral("weibo"), QStringLiteral("wb"), QStringLiteral("com.sina.weibo"));
    // A kit that was never registered refuses to share and refuses an empty app id, and the outbox
    // is left with no files.
    EXPECT_FALSE(kit.shareImage(QImage(), QStringLiteral("text")));
    EXPECT_FALSE(kit.registerApp(QString()));
    EXPECT_TRUE(QDir(LocalSocialKit::outboxDirectory()).entryList(QDir::Files).isEmpty());
}

} // namespace
