/*
 * Checks PostUrlRequest, which posts a message code with parameters to the data server and passes
 * the decoded reply body to a completion, or the code and an error to a failure block.
 * DataServerPeer deciphers each request into head and body and answers with a scripted body or raw
 * reply. zeroPadded builds enciphered replies so bodyFromReplyData can be driven directly. The
 * tests cover the envelope and common parameters, reply decoding and its failure modes, the
 * request timeout, refused and dropped connections, null blocks, the reachability override, and
 * how NetworkRequestError picks its notice key.
 */
#include "ServerTestWorld.h"

#include "platform/UserDefaults.h"
#include "server/PostUrlRequest.h"
#include "server/ServerEndpoints.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/DESUtil.h"
#include "support/LogCapture.h"
#include "store/profile/QZVUserInfo.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Like GetOutcome without a report count; failedCode is the message code the failure block was
// handed back.
struct PostOutcome {
    bool completed = false;
    bool failed = false;
    bool onMainThread = false;
    QVariant body;
    quint64 failedCode = 0;
    NetworkRequestError error;

    bool done() const { return completed || failed; }
};

} // namespace

class PostUrlRequestTest : public ServerTestWorld
{
protected:
    // Sends a message; the outcome fills in when one of the blocks runs.
    void post(quint64 code, const QVariantMap &params, PostOutcome &outcome)
    {
        PostUrlRequest::postUrlRequestWithMessageCode(
            code, params,
            [&outcome](const QVariant &body) {
                outcome.completed = true;
                outcome.body = body;
                // Recorded in each block so tests can tell which thread delivered the result.
                outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            },
            [&outcome](quint64 failedCode, const NetworkRequestError &error) {
                outcome.failed = true;
                outcome.failedCode = failedCode;
                outcome.error = error;
                outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            });
    }

    // Builds an enciphered reply padded with zero bytes to a multiple of 8: a 13-byte text gains 3
    // zero bytes to reach 16, while a 16-byte text gains none.
    static QByteArray zeroPadded(QByteArray plain)
    {
        if (plain.size() % 8)
            plain.append(8 - plain.size() % 8, '\0');
        // Dropping the last 8 cipher bytes leaves only the zero-padded blocks, without the padding
        // DESEncryptWithKey's own output carries, which the "PKCS#7 padding" cases show is
        // refused.
        return DESUtil::DESEncryptWithKey(plain, QString::fromLatin1(ServerEndpoints::dataServerKey)).chopped(8);
    }
};

TEST_F(PostUrlRequestTest, EnvelopeCarriesHeadAndBodyAsJsonTexts)
{
    LogCapture log;
    PostOutcome outcome;
    // A scripted answer in place of the peer's kept profiles.
    dataServer.setReplyBody(QZVMessageCodeUserInfoDownload, {{QStringLiteral("result"), 0}});
    // The caller's "account" collides with a common parameter, while "extra" is new.
    post(QZVMessageCodeUserInfoDownload, {{QStringLiteral("account"), QStringLiteral("42")}, {QStringLiteral("extra"), 7}},
         outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));

    ASSERT_EQ(dataServer.messages().size(), 1);
    const DataServerPeer::Message message = dataServer.messages().first();
    // The head carries fixed version and type texts, the endpoint's lsb and msb, and the message
    // code under "mcd" as a number rather than a string.
    EXPECT_EQ(message.head, (QVariantMap{{QStringLiteral("ver"), QStringLiteral("1")},
                                         {QStringLiteral("lsb"), QString::fromLatin1(ServerEndpoints::dataServerLsb)},
                                         {QStringLiteral("msb"), QString::fromLatin1(ServerEndpoints::dataServerMsb)},
                                         {QStringLiteral("type"), QStringLiteral("1")},
                                         {QStringLiteral("mcd"), 102001}}));
    // The caller's "account" replaces the common one; other keys are added.
    EXPECT_EQ(message.body, (QVariantMap{{QStringLiteral("imsi"), QStringLiteral("")},
                                         {QStringLiteral("udid"), BOAssistor::deviceUDID()},
                                         {QStringLiteral("account"), QStringLiteral("42")},
                                         {QStringLiteral("extra"), 7}}));
    // Head and body are strings holding JSON, so their quotes are escaped in the envelope.
    EXPECT_TRUE(message.envelopeText.contains(QStringLiteral("\"head\":\"{\\\"")));
    EXPECT_TRUE(message.envelopeText.contains(QStringLiteral("\"body\":\"{\\\"")));
    // No space anywhere shows that head, body and envelope are all written as compact JSON.
    EXPECT_FALSE(message.envelopeText.contains(QLatin1Char(' ')));
    // The whole envelope is logged exactly once, after the "infoJsonString:" prefix.
    EXPECT_EQ(log.count(QStringLiteral("infoJsonString:") + message.envelopeText), 1);

    // The peer managed to decipher every request it received.
    EXPECT_EQ(dataServer.undecipherableRequests(), 0);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.body.toMap().value(QStringLiteral("result")), QVariant(0));
}

TEST_F(PostUrlRequestTest, CommonParametersFollowTheSignedInAccount)
{
    // With nobody signed in, the common parameters are an empty imsi, the device UDID and an empty
    // account.
    QVariantMap params = PostUrlRequest::urlPostRequestAdditionalParams();
    EXPECT_EQ(params, (QVariantMap{{QStringLiteral("imsi"), QStringLiteral("")},
                                   {QStringLiteral("udid"), BOAssistor::deviceUDID()},
                                   {QStringLiteral("account"), QStringLiteral("")}}));

    // Signing in changes the account sent on the next request; nothing is kept from the call
    // above.
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("10086"));
    PostOutcome outcome;
    post(QZVMessageCodeRanking, {}, outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_EQ(dataServer.messages().size(), 1);
    const QVariantMap body = dataServer.messages().first().body;
    // QVariantMap keeps keys sorted, so this list shows the body holds exactly the three common
    // keys when the caller passes none.
    EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("account"), QStringLiteral("imsi"), QStringLiteral("udid")}));
    EXPECT_EQ(body.value(QStringLiteral("account")), QVariant(QStringLiteral("10086")));
}

TEST_F(PostUrlRequestTest, ReplyBodyReachesTheCompletionOnTheMainThread)
{
    // A nested list of maps with non-ASCII text must come back unchanged through encipherment and
    // JSON.
    const QVariantMap ranking{{QStringLiteral("result"), 0},
                              {QStringLiteral("list"), QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("张三")},
                                                                               {QStringLiteral("steps"), 12345}}}}};
    dataServer.setReplyBody(QZVMessageCodeTodayRanking, ranking);
    PostOutcome outcome;
    post(QZVMessageCodeTodayRanking, {}, outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.completed);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.body, QVariant(ranking));
}

TEST_F(PostUrlRequestTest, HttpErrorStatusWithABodyIsStillAReply)
{
    // A 500 status with a readable body still reaches the completion; the status alone does not
    // fail the request.
    dataServer.setHttpStatus(500);
    dataServer.setReplyBody(QZVMessageCodeFirmwareState, {{QStringLiteral("result"), 3}});
    PostOutcome outcome;
    post(QZVMessageCodeFirmwareState, {}, outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.body.toMap().value(QStringLiteral("result")), QVariant(3));
}

TEST_F(PostUrlRequestTest, UnreadableRepliesCompleteWithNothingAndALogLine)
{
    // Each reply below reaches the completion with an invalid QVariant, not the failure block, and
    // logs a line naming the message code (103001 for the ranking code): PKCS#7-padded cipher
    // text, no bytes, 17 bytes of HTML (not whole 8-byte blocks), and a readable envelope with no
    // body.
    const struct {
        const char *name;
        LoopbackHttpServer::Reply reply;
    } cases[] = {
        {"PKCS#7 padding", LoopbackHttpServer::Reply::answer(
                               200, "application/octet-stream",
                               DataServerPeer::encipheredReply({}, QVariantMap{{QStringLiteral("result"), 0}},
                                                               DataServerPeer::Padding::Pkcs7))},
        {"no bytes", LoopbackHttpServer::Reply::answer(200, "application/octet-stream", QByteArray())},
        {"not whole blocks", LoopbackHttpServer::Reply::answer(200, "text/html", QByteArray("<html>oops</html>"))},
        {"no body", LoopbackHttpServer::Reply::answer(200, "application/octet-stream", zeroPadded(R"({"head":"{}"})"))},
    };
    for (const auto &c : cases) {
        // A fresh capture per case, so each case must log its own line.
        LogCapture log;
        dataServer.setScriptedReply(c.reply);
        PostOutcome outcome;
        post(QZVMessageCodeRanking, {}, outcome);
        ASSERT_TRUE(waitFor([&] { return outcome.done(); })) << c.name;
        EXPECT_TRUE(outcome.completed) << c.name;
        EXPECT_FALSE(outcome.body.isValid()) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("PostUrlRequest: unreadable reply to msgCode:103001"))) << c.name;
    }
}

TEST_F(PostUrlRequestTest, ReplyDecipherTable)
{
    // Used only by the PKCS#7 case, which enciphers without zero padding.
    const QByteArray key = QByteArray(ServerEndpoints::dataServerKey);
    // An outer JSON object whose "body" is a string holding JSON yields that JSON, scalars
    // included ("12" gives 12), and a zero byte inside the text does not cut it short. Anything
    // else yields an invalid QVariant: PKCS#7 padding, a body that is an object instead of text,
    // an outer array, unparseable body text, bytes that are not UTF-8, less than one 8-byte block,
    // or nothing.
    const struct {
        const char *name;
        QByteArray reply;
        QVariant body;
    } cases[] = {
        {"zero padding", zeroPadded(R"({"head":"{}","body":"{\"result\":0}"})"), QVariantMap{{QStringLiteral("result"), 0}}},
        {"already whole blocks", zeroPadded(R"({"body":"{\"a\":12345}"})"), QVariantMap{{QStringLiteral("a"), 12345}}},
        {"zero bytes inside", zeroPadded(QByteArray(R"({"body":"[1,)") + '\0' + QByteArray(R"(2]"})")),
         QVariantList{1, 2}},
        {"scalar body", zeroPadded(R"({"body":"12"})"), QVariant(12)},
        {"PKCS#7 padding", DESUtil::DESEncryptWithKey(QByteArray(R"({"body":"{}"})"), key), QVariant()},
        {"body not a text", zeroPadded(R"({"body":{"result":0}})"), QVariant()},
        {"outer not an object", zeroPadded(R"(["body"])"), QVariant()},
        {"body text not JSON", zeroPadded(R"({"body":"{result"})"), QVariant()},
        {"not UTF-8", zeroPadded("{\"body\":\"\xff\xfe\"}"), QVariant()},
        {"seven bytes", QByteArray(7, 'x'), QVariant()},
        {"nothing", QByteArray(), QVariant()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PostUrlRequest::bodyFromReplyData(c.reply), c.body) << c.name;
}

TEST_F(PostUrlRequestTest, SilentServerTimesOutAfterThirtySeconds)
{
    // A reply that never comes, so only the timer can end the request.
    dataServer.setScriptedReply(LoopbackHttpServer::Reply::silence());
    bool received = false;
    QObject::connect(&dataServer.server(), &LoopbackHttpServer::requestReceived, [&] { received = true; });
    PostOutcome outcome;
    post(QZVMessageCodeUserInfoUpload, {}, outcome);
    ASSERT_TRUE(waitFor([&] { return received; }));

    // 0.1 s short of the timeout the request must still be pending; the remaining 0.1 s must end
    // it.
    advance(ServerEndpoints::requestTimeoutSeconds - 0.1);
    QTest::qWait(50);
    EXPECT_FALSE(outcome.done());
    advance(0.1);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.failedCode, quint64(QZVMessageCodeUserInfoUpload));
    // The exact text that noticeKey maps to "network_timeout".
    EXPECT_EQ(outcome.error.localizedDescription, QStringLiteral("The request timed out."));
    // For this channel the failing URL is the data server's base URL itself.
    EXPECT_EQ(outcome.error.failingURLString, dataServer.baseUrl());
    EXPECT_EQ(outcome.error.noticeKey(), QStringLiteral("network_timeout"));
}

TEST_F(PostUrlRequestTest, ConnectionFailuresGoToTheFailureBlock)
{
    // closedPortUrl binds a loopback port, closes it and returns its address, so connecting there
    // is refused.
    const QString refusedUrl = closedPortUrl();
    // The next request goes to the address now in QZV_DATA_SERVER_URL, so changing it mid-test
    // redirects later requests.
    qputenv("QZV_DATA_SERVER_URL", refusedUrl.toUtf8());
    PostOutcome refused;
    post(QZVMessageCodeRanking, {}, refused);
    ASSERT_TRUE(waitFor([&] { return refused.done(); }));
    ASSERT_TRUE(refused.failed);
    EXPECT_EQ(refused.failedCode, quint64(QZVMessageCodeRanking));
    EXPECT_EQ(refused.error.failingURLString, refusedUrl);
    // A refused connection is not a timeout, so its notice key is the generic one.
    EXPECT_EQ(refused.error.noticeKey(), QStringLiteral("network_error"));

    // Points back at the peer, which now drops the connection without answering.
    qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
    dataServer.setScriptedReply(LoopbackHttpServer::Reply::hangup());
    PostOutcome hungUp;
    post(QZVMessageCodeRanking, {}, hungUp);
    ASSERT_TRUE(waitFor([&] { return hungUp.done(); }));
    ASSERT_TRUE(hungUp.failed);
    EXPECT_FALSE(hungUp.error.isTimedOut());
    EXPECT_EQ(hungUp.error.noticeKey(), QStringLiteral("network_error"));
}

TEST_F(PostUrlRequestTest, MissingBlocksAreSimplyNotCalled)
{
    // Both blocks are null; the request still goes out, and the peer holding two messages once the
    // second request completes shows the first was sent and its reply handled with nothing to
    // call.
    PostUrlRequest::postUrlRequestWithMessageCode(QZVMessageCodeRanking, {}, nullptr, nullptr);
    PostOutcome second;
    post(QZVMessageCodeTodayRanking, {}, second);
    ASSERT_TRUE(waitFor([&] { return second.done() && dataServer.messages().size() == 2; }));
    // A short real wait lets any late handling of the null-block request run before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(second.completed);

    // The same with a refused connection: the null-block request fails with nothing to call, and
    // the next request still reaches its failure block.
    qputenv("QZV_DATA_SERVER_URL", closedPortUrl().toUtf8());
    PostUrlRequest::postUrlRequestWithMessageCode(QZVMessageCodeRanking, {}, nullptr, nullptr);
    PostOutcome third;
    post(QZVMessageCodeRanking, {}, third);
    ASSERT_TRUE(waitFor([&] { return third.done(); }));
    EXPECT_TRUE(third.failed);
}

TEST_F(PostUrlRequestTest, ReachabilityCanBeForced)
{
    // Setting QZV_NETWORK_REACHABLE to "0" or "1" overrides the platform's answer.
    qputenv("QZV_NETWORK_REACHABLE", "0");
    EXPECT_FALSE(PostUrlRequest::networkConnectionIsAvailable());
    qputenv("QZV_NETWORK_REACHABLE", "1");
    EXPECT_TRUE(PostUrlRequest::networkConnectionIsAvailable());
    // Unset so the platform decides, and so later tests do not inherit the override.
    qunsetenv("QZV_NETWORK_REACHABLE");
    // The platform's own answer: whichever it is, it comes back at once.
    const bool platformAnswer = PostUrlRequest::networkConnectionIsAvailable();
    EXPECT_EQ(PostUrlRequest::networkConnectionIsAvailable(), platformAnswer);
}

TEST(NetworkRequestErrorTest, NoticeKeyFollowsTheErrorText)
{
    // noticeKey compares the description with the exact timeout text, letter case included;
    // anything else, even empty, gives "network_error".
    const struct {
        const char *description;
        const char *key;
    } cases[] = {
        {"The request timed out.", "network_timeout"},
        {"the request timed out.", "network_error"},
        {"Connection refused", "network_error"},
        {"", "network_error"},
    };
    for (const auto &c : cases) {
        // The second field is left empty; only the description decides the key.
        const NetworkRequestError error{QString::fromLatin1(c.description), QString()};
        EXPECT_EQ(error.noticeKey(), QLatin1String(c.key)) << c.description;
    }
}
