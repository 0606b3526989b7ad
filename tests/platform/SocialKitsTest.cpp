/*
 * Tests the WeChat, Weibo and QQ kits as the application sees them. Each accepted share is written
 * as a JSON record plus image files into SocialOutbox::directory. Replies come as scheduled trips:
 * the kit makes the application inactive, then after a delay opens a reply URL through the
 * ApplicationDelegate and makes it active again. TripRecorder acts as that delegate, offers each
 * URL to every kit's handler in turn and records events, URLs and responses; RecordingSession and
 * RecordingRequests record QQ login callbacks and Weibo request results. SocialKitSettings script
 * install state, API support, refusals, reply status and authorisation outcomes, and can be read
 * from a JSON file in the data folder.
 */
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include "platform/app/Application.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/social/QQKit.h"
#include "platform/social/SinaWeiboRequestDelegate.h"
#include "platform/social/SocialKitDelegate.h"
#include "platform/social/SocialKits.h"
#include "platform/social/SocialOutbox.h"
#include "platform/social/TencentOAuth.h"
#include "platform/social/TencentSessionDelegate.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

const QString weiboKey = QStringLiteral("2573049318");
const QString wechatId = QStringLiteral("wx5f3c8a2b1d4e6f70");
const QString qqId = QStringLiteral("3846150273");

// Encodes a solid-colour image of the given size as JPEG at quality 100, so tests can compare the
// bytes in the outbox with the bytes handed in.
QByteArray jpeg(const QSize &size, const QColor &color)
{
    QImage pixels(size, QImage::Format_RGB32);
    pixels.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "JPEG", 100);
    return bytes;
}

// The application's side of a trip: the URLs the apps open, with the state at that moment,
// and every change of state.
class TripRecorder : public ApplicationDelegate
{
public:
    QList<QUrl> urls;
    QStringList events;
    QList<SocialKitResponse> responses;

    // Records the URL and an event named after its host, adding " while away" if the application
    // is inactive at this moment. It then offers the URL to Weibo, WeChat, TencentOAuth and QQ in
    // that order; the || chain stops at the first handler that accepts it.
    bool openURL(const QUrl &url, const QString &, const QVariant &) override
    {
        urls << url;
        events << QStringLiteral("open:%1").arg(url.host());
        const bool inactive = Application::sharedApplication()->applicationState() == Application::State::Inactive;
        events.last() += inactive ? QStringLiteral(" while away") : QString();
        Replies replies(this);
        return SocialKits::weibo()->handleOpenURL(url, &replies) || SocialKits::wechat()->handleOpenURL(url, &replies)
               || TencentOAuth::HandleOpenURL(url) || QQApiInterface::handleOpenURL(url, &qqReplies);
    }
    void applicationWillResignActive() override { events << QStringLiteral("resign"); }
    void applicationDidBecomeActive() override { events << QStringLiteral("active"); }

    // Forwards Weibo and WeChat responses into the owner's list through a non-owning pointer back
    // to the recorder.
    class Replies : public SocialKitDelegate
    {
    public:
        explicit Replies(TripRecorder *owner)
            : m_owner(owner)
        {
        }
        void didReceiveResponse(const SocialKitResponse &response) override { m_owner->responses << response; }

    private:
        TripRecorder *m_owner;
    };
    // QQ replies arrive through their own delegate type and are kept apart in qqReplies.responses.
    class QQReplies : public QQApiInterfaceDelegate
    {
    public:
        QList<SocialKitResponse> responses;
        void onResp(const SocialKitResponse &response) override { responses << response; }
    } qqReplies;
};

// Keeps the TencentOAuth callbacks as strings such as notLogin:1, which the QQ authorisation cases
// compare as a list.
class RecordingSession : public TencentSessionDelegate
{
public:
    QStringList calls;
    void tencentDidLogin() override { calls << QStringLiteral("login"); }
    // The bool is formatted as 1 or 0.
    void tencentDidNotLogin(bool cancelled) override { calls << QStringLiteral("notLogin:%1").arg(cancelled); }
    void tencentDidNotNetWork() override { calls << QStringLiteral("noNetwork"); }
    void getUserInfoResponse(const SocialKitResponse &response) override
    {
        calls << QStringLiteral("userInfo:%1").arg(response.statusCode);
    }
};

class RecordingRequests : public SinaWeiboRequestDelegate
{
public:
    QList<QPair<SinaWeiboRequest, QVariantMap>> finished;
    QList<QPair<SinaWeiboRequest, URLConnectionError>> failed;
    void requestDidFinishLoadingWithDataResult(const SinaWeiboRequest &request, const QByteArray &data) override
    {
        // The body is parsed as a JSON object into a map; a body that is not an object yields an
        // empty map.
        finished.append({request, QJsonDocument::fromJson(data).object().toVariantMap()});
    }
    void requestDidFailWithError(const SinaWeiboRequest &request, const URLConnectionError &error) override
    {
        failed.append({request, error});
    }
};

class SocialKitsTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The recorder is installed and the application made active before events are cleared, so
        // each test's event list starts empty.
        Application::sharedApplication()->setDelegate(&trip);
        Application::sharedApplication()->becomeActive();
        trip.events.clear();
        // Each kit is registered with its key or id before every test; an unregistered kit refuses
        // to authorise, as the outcomes test checks.
        SocialKits::weibo()->registerApp(weiboKey);
        SocialKits::wechat()->registerApp(wechatId);
        SocialKits::qq()->registerApp(qqId);
    }
    void TearDown() override
    {
        // Detaches the delegate before the recorder, a member, is destroyed.
        Application::sharedApplication()->setDelegate(nullptr);
        TestWorld::TearDown();
    }

    // The JSON records of the outbox, oldest first.
    static QList<QJsonObject> outboxRecords()
    {
        const QDir outbox(SocialOutbox::directory());
        QList<QJsonObject> records;
        // Only *.json files are read, sorted by file name; the image files beside them are reached
        // through the keys in each record.
        for (const QString &name : outbox.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(outbox.filePath(name));
            file.open(QIODevice::ReadOnly);
            records << QJsonDocument::fromJson(file.readAll()).object();
        }
        return records;
    }
    static QImage outboxImage(const QJsonObject &record, const char *key)
    {
        // The record holds a file name relative to the outbox directory.
        return QImage(QDir(SocialOutbox::directory()).filePath(record.value(QLatin1String(key)).toString()));
    }
    // A weibo authorisation that went through; the token it handed out.
    QString authorizeWeibo()
    {
        // One second of virtual time lets the authorisation reply arrive; an empty string comes
        // back if no response did.
        EXPECT_TRUE(SocialKits::weibo()->authorize({QStringLiteral("all"), WeiboKit::defaultRedirectURI(), {}}));
        advance(1);
        return trip.responses.isEmpty() ? QString()
                                        : trip.responses.last().values.value(QStringLiteral("access_token")).toString();
    }

    TripRecorder trip;
    // The uid the kit gives the authorised user; user requests are answered only for this uid.
    const QString uid = QStringLiteral("5120330001");
};

TEST_F(SocialKitsTest, SharesLandInTheOutboxOrAreRefused)
{
    const QByteArray picture = jpeg(QSize(640, 1136), Qt::darkGreen);
    const QByteArray thumbnail = jpeg(QSize(113, 200), Qt::darkGreen);
    enum Kit { WeChat, Weibo, QQ };
    // Each case adjusts one kit's settings and says whether the share should be taken; a refused
    // share must leave the outbox empty.
    const struct {
        const char *name;
        Kit kit;
        void (*adjust)(SocialKitSettings &);
        bool taken;
    } cases[] = {
        {"messenger", WeChat, [](SocialKitSettings &) {}, true},
        {"messenger not installed", WeChat, [](SocialKitSettings &s) { s.installed = false; }, false},
        {"messenger too old", WeChat, [](SocialKitSettings &s) { s.apiSupported = false; }, false},
        {"messenger refusing", WeChat, [](SocialKitSettings &s) { s.refusing = true; }, false},
        {"microblog", Weibo, [](SocialKitSettings &) {}, true},
        {"microblog not installed", Weibo, [](SocialKitSettings &s) { s.installed = false; }, false},
        {"QQ", QQ, [](SocialKitSettings &) {}, true},
        {"QQ refusing", QQ, [](SocialKitSettings &s) { s.refusing = true; }, false},
    };
    for (const auto &c : cases) {
        // Empties the outbox so each case sees only its own record.
        QDir(SocialOutbox::directory()).removeRecursively();
        SocialKitSettings settings;
        c.adjust(settings);
        bool taken = false;
        switch (c.kit) {
        case WeChat:
            SocialKits::wechat()->setSettings(settings);
            // Fields are thumbnail, image, a text flag and scene; the record is expected to carry
            // scene 1 and bText false.
            taken = SocialKits::wechat()->sendImageMessage({thumbnail, picture, false, WeChatImageMessage::sceneTimeline});
            break;
        case Weibo:
            SocialKits::weibo()->setSettings(settings);
            taken = SocialKits::weibo()->sendImageMessage(
                {picture, {{QStringLiteral("ShareMessage"), QStringLiteral("VoskHealth")}}, false});
            break;
        case QQ:
            SocialKits::qq()->setSettings(settings);
            // QQ's sendImage returns a result code instead of a bool; only Sent counts as taken.
            // The picture is passed as both the data and the preview.
            taken = SocialKits::qq()->sendImage({picture, picture, {}, {}}) == QQSendResult::Sent;
            break;
        }
        EXPECT_EQ(taken, c.taken) << c.name;
        const QList<QJsonObject> records = outboxRecords();
        if (!c.taken) {
            EXPECT_TRUE(records.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(records.size(), 1) << c.name;
        const QJsonObject record = records.first();
        QFile sent(QDir(SocialOutbox::directory()).filePath(record.value(QLatin1String("image")).toString()));
        ASSERT_TRUE(sent.open(QIODevice::ReadOnly)) << c.name;
        // The outbox holds the JPEG byte for byte, not re-encoded.
        EXPECT_EQ(sent.readAll(), picture) << c.name << ": the JPEG as sent";
        EXPECT_EQ(outboxImage(record, "image").size(), QSize(640, 1136)) << c.name;
        switch (c.kit) {
        case WeChat:
            EXPECT_EQ(record.value(QLatin1String("kit")).toString(), QStringLiteral("wechat"));
            EXPECT_EQ(record.value(QLatin1String("scene")).toInt(), 1);
            EXPECT_FALSE(record.value(QLatin1String("bText")).toBool());
            EXPECT_EQ(outboxImage(record, "thumbnail").size(), QSize(113, 200));
            break;
        case Weibo:
            EXPECT_EQ(record.value(QLatin1String("kit")).toString(), QStringLiteral("weibo"));
            EXPECT_EQ(record.value(QLatin1String("userInfo")).toObject().value(QLatin1String("ShareMessage")).toString(),
                      QStringLiteral("VoskHealth"));
            // toBool(true) reads a missing key as true, so this check passes only if the key is
            // present and false.
            EXPECT_FALSE(record.value(QLatin1String("shouldOpenWeiboAppInstallPageIfNotInstalled")).toBool(true));
            break;
        case QQ:
            EXPECT_EQ(record.value(QLatin1String("kit")).toString(), QStringLiteral("qq"));
            EXPECT_EQ(record.value(QLatin1String("title")).toString(), QString());
            EXPECT_EQ(record.value(QLatin1String("description")).toString(), QString());
            EXPECT_EQ(outboxImage(record, "thumbnail").size(), QSize(640, 1136)) << "the preview data";
            break;
        }
        // Lets this share's reply trip finish before the next case clears the outbox.
        advance(1);
    }
}

TEST_F(SocialKitsTest, KitAnswersReportTheAppAndItsInterface)
{
    SocialKitSettings missing;
    missing.installed = false;
    SocialKits::qq()->setSettings(missing);
    // A missing app gives NotInstalled and an unsupported API gives NotSupported; with
    // apiSupported false the app still reports itself installed.
    EXPECT_EQ(SocialKits::qq()->sendImage({"x", "x", {}, {}}), QQSendResult::NotInstalled);
    SocialKitSettings old;
    old.apiSupported = false;
    SocialKits::qq()->setSettings(old);
    EXPECT_EQ(SocialKits::qq()->sendImage({"x", "x", {}, {}}), QQSendResult::NotSupported);
    EXPECT_TRUE(SocialKits::qq()->isAppInstalled());
    EXPECT_FALSE(SocialKits::qq()->isAppSupportApi());

    // The install page opens for a missing microblog app only when request and kit allow it.
    SocialKits::weibo()->setSettings(missing);
    EXPECT_FALSE(SocialKits::weibo()->isAppInstalled());
    // Of three sends, the install page opens only for the one whose request asks for it while
    // setShouldOpenInstallPage has not turned it off; none of the sends writes a record.
    SocialKits::weibo()->sendImageMessage({"x", {}, false});
    EXPECT_EQ(SocialKits::weibo()->installPagesOpened(), 0);
    SocialKits::weibo()->sendImageMessage({"x", {}, true});
    EXPECT_EQ(SocialKits::weibo()->installPagesOpened(), 1);
    SocialKits::weibo()->setShouldOpenInstallPage(false);
    SocialKits::weibo()->sendImageMessage({"x", {}, true});
    EXPECT_EQ(SocialKits::weibo()->installPagesOpened(), 1);
    EXPECT_TRUE(outboxRecords().isEmpty());
}

TEST_F(SocialKitsTest, AShareIsATripAndItsReplyCarriesTheScriptedStatus)
{
    SocialKitSettings cancelling;
    // A scripted reply status of -2 comes back unchanged in the share response.
    cancelling.replyStatus = -2;
    SocialKits::wechat()->setSettings(cancelling);
    ASSERT_TRUE(SocialKits::wechat()->sendImageMessage({"t", "i", false, 0}));
    // The application is inactive as soon as the share is sent, before any virtual time passes.
    EXPECT_EQ(Application::sharedApplication()->applicationState(), Application::State::Inactive);
    advance(1);
    EXPECT_EQ(trip.events, QStringList({QStringLiteral("resign"), QStringLiteral("open:share while away"),
                                        QStringLiteral("active")}));
    ASSERT_EQ(trip.responses.size(), 1);
    EXPECT_EQ(trip.responses.first().kind, SocialKitResponse::Kind::Share);
    EXPECT_EQ(trip.responses.first().statusCode, -2);
    // The reply URL's scheme is the registered WeChat app id.
    EXPECT_EQ(trip.urls.first().scheme(), wechatId);

    // QQ's reply: the result text, an error description, a type and extended information.
    const struct {
        qint64 status;
        const char *result;
    } qqCases[] = {{0, "0"}, {-4, "-4"}, {-1, "-1"}};
    for (const auto &c : qqCases) {
        SocialKitSettings settings;
        settings.replyStatus = c.status;
        SocialKits::qq()->setSettings(settings);
        ASSERT_EQ(SocialKits::qq()->sendImage({"d", "p", {}, {}}), QQSendResult::Sent);
        advance(1);
        ASSERT_FALSE(trip.qqReplies.responses.isEmpty());
        // takeLast removes the reply, so each case checks only the reply it caused.
        const SocialKitResponse reply = trip.qqReplies.responses.takeLast();
        EXPECT_EQ(reply.values.value(QStringLiteral("result")).toString(), QLatin1String(c.result));
        EXPECT_EQ(reply.values.value(QStringLiteral("errorDescription")).toString().isEmpty(), c.status == 0);
        EXPECT_TRUE(reply.values.contains(QStringLiteral("type")));
        EXPECT_TRUE(reply.values.contains(QStringLiteral("extendInfo")));
    }
}

TEST_F(SocialKitsTest, ProfileJumpAndThePlainImageShareAreRecorded)
{
    // The fields are the profile type, the username and an extension already percent-encoded.
    ASSERT_TRUE(SocialKits::wechat()->sendProfileJump({1, QStringLiteral("gh_c93e0a417f28"), QStringLiteral("http%3A%2F%2Fx")}));
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(SocialKits::weibo()->shareImage(picture, QStringLiteral("8 532 steps")));
    const QList<QJsonObject> records = outboxRecords();
    ASSERT_EQ(records.size(), 2);
    // The two records come from different kits and their order by file name is not tied to the
    // kit, so each one is picked by its kit field.
    const QJsonObject jump = records.value(records.first().value(QLatin1String("kit")) == QLatin1String("wechat") ? 0 : 1);
    EXPECT_EQ(jump.value(QLatin1String("request")).toString(), QStringLiteral("profileJump"));
    EXPECT_EQ(jump.value(QLatin1String("profileType")).toInt(), 1);
    EXPECT_EQ(jump.value(QLatin1String("username")).toString(), QStringLiteral("gh_c93e0a417f28"));
    EXPECT_FALSE(jump.contains(QLatin1String("image")));
    const QJsonObject share = records.value(records.first().value(QLatin1String("kit")) == QLatin1String("wechat") ? 1 : 0);
    EXPECT_EQ(share.value(QLatin1String("text")).toString(), QStringLiteral("8 532 steps"));
    EXPECT_EQ(outboxImage(share, "image").size(), QSize(300, 150));
    // The thumbnail is expected at 200 × 100, two thirds of the 300 × 150 picture.
    EXPECT_EQ(outboxImage(share, "thumbnail").size(), QSize(200, 100));
}

TEST_F(SocialKitsTest, MicroblogAuthorisationIsATripThatKeepsWhatItWasAsked)
{
    const WeiboKit::AuthorizeRequest asked{QStringLiteral("all"), WeiboKit::defaultRedirectURI(),
                                           {{QStringLiteral("SSO_Authorize"), QStringLiteral("Kovra")}}};
    ASSERT_TRUE(SocialKits::weibo()->authorize(asked));
    EXPECT_EQ(Application::sharedApplication()->applicationState(), Application::State::Inactive);
    // No URL has arrived yet: the reply waits replyDelay of virtual time.
    EXPECT_TRUE(trip.urls.isEmpty());
    advance(LocalSocialKit::replyDelay);
    EXPECT_EQ(trip.events, QStringList({QStringLiteral("resign"), QStringLiteral("open:authorize while away"),
                                        QStringLiteral("active")}));
    ASSERT_EQ(trip.urls.size(), 1);
    // The reply scheme is "wb" followed by the registered app key.
    EXPECT_EQ(trip.urls.first().scheme(), QStringLiteral("wb") + weiboKey);
    const QUrlQuery query(trip.urls.first());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("status")), QStringLiteral("0"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("uid")), uid);
    EXPECT_FALSE(query.queryItemValue(QStringLiteral("access_token")).isEmpty());
    EXPECT_EQ(SocialKits::weibo()->lastAuthorizeRequest().scope, QStringLiteral("all"));
    // defaultRedirectURI resolves to this address, and the kit keeps it as asked.
    EXPECT_EQ(SocialKits::weibo()->lastAuthorizeRequest().redirectURI,
              QStringLiteral("https://api.weibo.com/oauth2/default.html"));
    EXPECT_EQ(SocialKits::weibo()->lastAuthorizeRequest().userInfo, asked.userInfo);
}

TEST_F(SocialKitsTest, MicroblogAuthorisationOutcomes)
{
    using Authorization = SocialKitSettings::Authorization;
    // Each scripted authorisation maps to a status code; only Granted, status 0, carries an access
    // token.
    const struct {
        Authorization authorization;
        qint64 status;
    } cases[] = {{Authorization::Granted, 0}, {Authorization::Cancelled, -1}, {Authorization::Refused, -3},
                 {Authorization::Failed, -2}};
    for (const auto &c : cases) {
        SocialKitSettings settings;
        settings.authorization = c.authorization;
        SocialKits::weibo()->setSettings(settings);
        // An empty request is enough for a registered kit.
        ASSERT_TRUE(SocialKits::weibo()->authorize({}));
        advance(1);
        ASSERT_FALSE(trip.responses.isEmpty());
        EXPECT_EQ(trip.responses.last().kind, SocialKitResponse::Kind::Authorize);
        EXPECT_EQ(trip.responses.last().statusCode, c.status);
        EXPECT_EQ(trip.responses.last().values.contains(QStringLiteral("access_token")), c.status == 0);
    }
    // Restores default settings so later steps and tests are unaffected.
    SocialKits::weibo()->setSettings({});
    // A newly built kit that was never registered refuses to authorise.
    LocalSocialKit unregistered(QStringLiteral("weibo"), QStringLiteral("wb"), QStringLiteral("com.sina.weibo"));
    EXPECT_FALSE(unregistered.authorize());
}

TEST_F(SocialKitsTest, MicroblogUserRequestAnswersARightTokenOnly)
{
    const QString token = authorizeWeibo();
    ASSERT_FALSE(token.isEmpty());
    RecordingRequests requests;
    // Four requests: right token and uid, a wrong token, a wrong uid, and an unknown path with its
    // own tag. Every answer arrives as a finished call with a JSON body, and errors show as
    // error_code in that body, 21332 for a token the kit does not know.
    SocialKits::weibo()->requestUserInfo(token, uid, &requests);
    SocialKits::weibo()->requestUserInfo(token + QStringLiteral("x"), uid, &requests);
    SocialKits::weibo()->requestUserInfo(token, QStringLiteral("1"), &requests);
    SocialKits::weibo()->requestWithAccessToken(QStringLiteral("2/statuses/update.json"), QStringLiteral("GET"),
                                                {{QStringLiteral("access_token"), token}}, &requests,
                                                QStringLiteral("other"));
    EXPECT_TRUE(requests.finished.isEmpty()) << "answers come later";
    advance(1);
    ASSERT_EQ(requests.finished.size(), 4);
    const SinaWeiboRequest &first = requests.finished.at(0).first;
    EXPECT_EQ(first.tag, QStringLiteral("sinaWeiboGetUserInfo"));
    EXPECT_EQ(first.url, QUrl(QStringLiteral("https://api.weibo.com/2/users/show.json")));
    EXPECT_EQ(first.httpMethod, QStringLiteral("GET"));
    const QVariantMap user = requests.finished.at(0).second;
    EXPECT_EQ(user.value(QStringLiteral("idstr")).toString(), uid);
    EXPECT_EQ(user.value(QStringLiteral("screen_name")).toString(), QStringLiteral("Band Tester"));
    EXPECT_EQ(user.value(QStringLiteral("gender")).toString(), QStringLiteral("m"));
    EXPECT_FALSE(user.value(QStringLiteral("profile_image_url")).toString().isEmpty());
    EXPECT_FALSE(user.contains(QStringLiteral("error_code")));
    EXPECT_EQ(requests.finished.at(1).second.value(QStringLiteral("error_code")).toInt(), 21332) << "wrong token";
    EXPECT_TRUE(requests.finished.at(2).second.contains(QStringLiteral("error_code"))) << "another uid";
    EXPECT_EQ(requests.finished.at(3).first.tag, QStringLiteral("other"));
    EXPECT_TRUE(requests.finished.at(3).second.contains(QStringLiteral("error_code"))) << "unknown path";
}

TEST_F(SocialKitsTest, LogoutTakesTheTokenBackAndANewAuthorisationGivesAnother)
{
    const QString token = authorizeWeibo();
    RecordingRequests requests;
    // Logging out revokes the token; afterwards both a user request and a second logout with it
    // answer 21332.
    SocialKits::weibo()->logOutWithToken(token, &requests, QStringLiteral("sinaWeiboAccountLogout"));
    advance(1);
    ASSERT_EQ(requests.finished.size(), 1);
    EXPECT_EQ(requests.finished.first().first.tag, QStringLiteral("sinaWeiboAccountLogout"));
    EXPECT_FALSE(requests.finished.first().second.contains(QStringLiteral("error_code")));

    SocialKits::weibo()->requestUserInfo(token, uid, &requests);
    SocialKits::weibo()->logOutWithToken(token, &requests, QStringLiteral("sinaWeiboAccountLogout"));
    advance(1);
    EXPECT_EQ(requests.finished.at(1).second.value(QStringLiteral("error_code")).toInt(), 21332);
    EXPECT_EQ(requests.finished.at(2).second.value(QStringLiteral("error_code")).toInt(), 21332);

    // A new authorisation issues a different token, and user requests with it work again.
    const QString second = authorizeWeibo();
    EXPECT_NE(second, token);
    SocialKits::weibo()->requestUserInfo(second, uid, &requests);
    advance(1);
    EXPECT_EQ(requests.finished.last().second.value(QStringLiteral("idstr")).toString(), uid);
}

TEST_F(SocialKitsTest, ScriptedMicroblogUserAnswersAndFailuresKeepTheTokenOutOfLogs)
{
    const QString token = authorizeWeibo();
    RecordingRequests requests;
    SocialKitSettings unusable;
    // userInfoReturnCode makes the user request finish with that error code in its body rather
    // than fail.
    unusable.userInfoReturnCode = 20003;
    SocialKits::weibo()->setSettings(unusable);
    SocialKits::weibo()->requestUserInfo(token, uid, &requests);
    advance(1);
    ASSERT_EQ(requests.finished.size(), 1);
    EXPECT_EQ(requests.finished.first().second.value(QStringLiteral("error_code")).toInt(), 20003);

    SocialKitSettings offline;
    // userRequestFails turns the answer into a failure callback whose URL has no query; neither
    // the description nor the log may contain the token.
    offline.userRequestFails = true;
    SocialKits::weibo()->setSettings(offline);
    LogCapture log;
    SocialKits::weibo()->requestUserInfo(token, uid, &requests);
    advance(1);
    ASSERT_EQ(requests.failed.size(), 1);
    EXPECT_EQ(requests.failed.first().first.tag, QStringLiteral("sinaWeiboGetUserInfo"));
    const URLConnectionError error = requests.failed.first().second;
    EXPECT_EQ(error.failingURLString, QStringLiteral("https://api.weibo.com/2/users/show.json"));
    EXPECT_FALSE(error.localizedDescription.contains(token));
    EXPECT_TRUE(log.contains(QStringLiteral("weibo request")));
    EXPECT_FALSE(log.contains(token));

    // A delegate that goes away first hears nothing.
    SocialKits::weibo()->setSettings({});
    SocialKits::weibo()->requestUserInfo(token, uid, &requests);
    // cancelRequests withdraws the pending answer for this delegate, so finished stays at one.
    SocialKits::weibo()->cancelRequests(&requests);
    advance(1);
    EXPECT_EQ(requests.finished.size(), 1);
}

TEST_F(SocialKitsTest, QQAuthorisationOutcomesReachTheSession)
{
    using Authorization = SocialKitSettings::Authorization;
    // Expected session calls for each scripted outcome; "refused" is added by the test itself when
    // getUserInfo returns false. With an empty access token the login still succeeds, but the user
    // request answers 100030.
    const struct {
        const char *name;
        void (*adjust)(SocialKitSettings &);
        QStringList calls;
    } cases[] = {
        {"granted", [](SocialKitSettings &) {}, {QStringLiteral("login"), QStringLiteral("userInfo:0")}},
        {"cancelled", [](SocialKitSettings &s) { s.authorization = Authorization::Cancelled; },
         {QStringLiteral("notLogin:1")}},
        {"failed", [](SocialKitSettings &s) { s.authorization = Authorization::Failed; }, {QStringLiteral("notLogin:0")}},
        {"no network", [](SocialKitSettings &s) { s.authorization = Authorization::NoNetwork; },
         {QStringLiteral("noNetwork")}},
        {"user information refused", [](SocialKitSettings &s) { s.userInfoRefused = true; },
         {QStringLiteral("login"), QStringLiteral("refused")}},
        {"user information code", [](SocialKitSettings &s) { s.userInfoReturnCode = 100030; },
         {QStringLiteral("login"), QStringLiteral("userInfo:100030")}},
        {"empty token", [](SocialKitSettings &s) { s.emptyAccessToken = true; },
         {QStringLiteral("login"), QStringLiteral("userInfo:100030")}},
    };
    for (const auto &c : cases) {
        SocialKitSettings settings;
        c.adjust(settings);
        SocialKits::qq()->setSettings(settings);
        RecordingSession session;
        // Built per case with the QQ id and the recording session; authorize passes its
        // permissions on to the QQ kit.
        TencentOAuth oauth(qqId, &session);
        ASSERT_TRUE(oauth.authorize({QStringLiteral("get_simple_userinfo")})) << c.name;
        EXPECT_EQ(SocialKits::qq()->permissions(), QStringList({QStringLiteral("get_simple_userinfo")}));
        advance(1);
        // Only after a plain login does the test ask for user information, which takes another
        // second to answer.
        if (session.calls == QStringList({QStringLiteral("login")})) {
            EXPECT_EQ(oauth.accessToken().isEmpty(), settings.emptyAccessToken) << c.name;
            if (!oauth.getUserInfo())
                session.calls << QStringLiteral("refused");
            advance(1);
        }
        EXPECT_EQ(session.calls, c.calls) << c.name;
    }
}

TEST_F(SocialKitsTest, RunsReadTheSettingsFromTheDataFolder)
{
    // Kits read this file when they are constructed, so the kits built after writing it pick the
    // values up.
    QFile file(SocialKitSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // userInfoErrorCode in the file sets userInfoReturnCode; an unknown authorisation value falls
    // back to Granted with a log line; keys not given keep their defaults, such as weibo's
    // installed.
    file.write(R"({"wechat": {"installed": false},
                   "weibo": {"authorization": "refused", "userInfoErrorCode": 20003, "userRequestFails": true},
                   "qq": {"apiSupported": false, "replyStatus": -4, "authorization": "sometimes"}})");
    file.close();
    LogCapture log;
    const WeChatKit wechat;
    const WeiboKit weibo;
    const QQKit qq;
    EXPECT_FALSE(wechat.settings().installed);
    EXPECT_EQ(weibo.settings().authorization, SocialKitSettings::Authorization::Refused);
    EXPECT_EQ(weibo.settings().userInfoReturnCode, 20003);
    EXPECT_TRUE(weibo.settings().userRequestFails);
    EXPECT_TRUE(weibo.settings().installed);
    EXPECT_FALSE(qq.settings().apiSupported);
    EXPECT_EQ(qq.settings().replyStatus, -4);
    EXPECT_EQ(qq.settings().authorization, SocialKitSettings::Authorization::Granted);
    EXPECT_TRUE(log.contains(QStringLiteral("unknown authorization")));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A file that does not parse gives default settings and a log line.
    file.write("{ not json");
    file.close();
    const WeiboKit defaults;
    EXPECT_TRUE(defaults.settings().installed);
    EXPECT_EQ(defaults.settings().authorization, SocialKitSettings::Authorization::Granted);
    EXPECT_TRUE(log.contains(QStringLiteral("is not a JSON object")));
}

} // namespace
