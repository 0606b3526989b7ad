/*
 * Tests the account-server request helper against a local test server: how it builds the "sign"
 * digest, encodes device info, forms the POST body and reports replies. A request's two callbacks
 * fill an Outcome on whichever thread runs them, and the test waits until one of them fires.
 * signedForm mirrors how callers sign: it hashes the chosen fields in a given order and adds the
 * result as "sign". The server peer checks that sign and records each request, and the script can
 * set its replies to a canned answer, a bad answer, a hang-up or silence.
 */
#include "ServerTestWorld.h"

#include "server/AMPostUrlRequest.h"
#include "server/ServerEndpoints.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/CommonBase64.h"
#include "store/helpers/MD5Encode.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

namespace {

// Filled by exactly one of the request callbacks; done() turns true once either has run.
struct Outcome {
    bool completed = false;
    bool failed = false;
    // Records whether the callback ran on the application's main thread, which every test expects.
    bool onMainThread = false;
    QVariant reply;
    QString failedPath;
    NetworkRequestError error;

    bool done() const { return completed || failed; }
};

// The account constant appended after the joined values before hashing.
const QString signConstant = QString::fromLatin1(ServerEndpoints::accountSignConstant);

} // namespace

class AMPostUrlRequestTest : public ServerTestWorld
{
protected:
    void request(const QString &path, const QVariantMap &params, Outcome &outcome)
    {
        // Both lambdas capture `outcome` by reference, so callers must keep it alive until done()
        // is true; every test waits for that before it goes out of scope.
        AMPostUrlRequest::amRequestWithUrl(
            path, params,
            [&outcome](const QVariant &reply) {
                outcome.completed = true;
                outcome.reply = reply;
                outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            },
            [&outcome](const QString &failedPath, const NetworkRequestError &error) {
                outcome.failed = true;
                outcome.failedPath = failedPath;
                outcome.error = error;
                outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            });
    }

    // A form as the screens build it: the values, then "sign" over the signed ones in order.
    static QVariantMap signedForm(const QVariantMap &values, const QStringList &signedOrder)
    {
        // A field named in the order but absent from values adds an invalid QVariant to the hashed
        // list.
        QVariantList signedValues;
        for (const QString &field : signedOrder)
            signedValues << values.value(field);
        // The sign is added last and is not itself part of the hashed values.
        QVariantMap form = values;
        form.insert(QStringLiteral("sign"), AMPostUrlRequest::amSignInfoCreateWithInfos(signedValues));
        return form;
    }
};

TEST_F(AMPostUrlRequestTest, SignIsTheDigestOfTheValuesThenTheConstant)
{
    // Values are joined as text with no separator: 12 gives "12", 1.5 gives "1.5", true gives "1"
    // and 0 gives "0". The constant is appended before hashing, so an empty list still hashes the
    // constant alone.
    const struct {
        QVariantList values;
        QString joined;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("a"), 12, QStringLiteral("b"), 1.5}, QStringLiteral("a12b1.5")},
        {{QStringLiteral("13800000000"), QStringLiteral("e10adc3949ba59abbe56e057f20f883e"), QStringLiteral("pelmiro"),
          QStringLiteral("xyz")},
         QStringLiteral("13800000000e10adc3949ba59abbe56e057f20f883epelmiroxyz")},
        {{QStringLiteral("张三"), true, 0}, QStringLiteral("张三10")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AMPostUrlRequest::amSignInfoCreateWithInfos(c.values), MD5Encode::MD5String(c.joined + signConstant))
            << qPrintable(c.joined);

    // Fixed answers from an independent MD5.
    EXPECT_EQ(AMPostUrlRequest::amSignInfoCreateWithInfos({}), QStringLiteral("813a999b8d650fec1e149f47c4da5aa5"));
    EXPECT_EQ(AMPostUrlRequest::amSignInfoCreateWithInfos({QStringLiteral("a"), 12, QStringLiteral("b"), 1.5}),
              QStringLiteral("5afd7a25c4486b0d579bbbac4a1521c2"));
}

TEST_F(AMPostUrlRequestTest, DeviceInfoSubstitutesTheBase64Text)
{
    // Device info is the base64 of the text with '=' padding dropped, then each character swapped
    // through the alphabet table.
    const struct {
        QString text;
        QString devinfo;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("abc"), QStringLiteral("!L1B")},
        {QStringLiteral("a"), QStringLiteral("!0")}, // "YQ==": the padding is not in the alphabet and is dropped
        {QStringLiteral("{\"packName\":\"com.qzv.fitband\"}"), QStringLiteral("Dt1F!LnR4MAjqapUpMnuSaN6Dk!oqMbf!MAoq/1T")},
        {QStringLiteral("0123456789abcdef0123456789abcdef"),
         QStringLiteral("~X3t~c0*nB.WhLAY!PZbqBe6~B~fn4!(hXbE!MnxqL!")},
    };
    for (const auto &c : cases) {
        const QString encoded = AMPostUrlRequest::amDeviceInfoEncode(c.text);
        EXPECT_EQ(encoded, c.devinfo) << qPrintable(c.text);
        // Even empty input yields an empty, not null, string.
        EXPECT_FALSE(encoded.isNull());
        // Decoding undoes the substitution, not the base64 step.
        EXPECT_EQ(AMPostUrlRequest::amDeviceInfoDecode(encoded),
                  CommonBase64::base64EncodedString(c.text).remove(QLatin1Char('=')))
            << qPrintable(c.text);
    }
    const QString udid = BOAssistor::deviceUDID();
    EXPECT_EQ(AMPostUrlRequest::amDeviceInfoDecode(AMPostUrlRequest::amDeviceInfoEncode(udid)),
              CommonBase64::base64EncodedString(udid).remove(QLatin1Char('=')));
}

TEST_F(AMPostUrlRequestTest, AlphabetsPairPositionByPosition)
{
    // Exactly two entries: a source and a destination alphabet, matched by position.
    const QVariantMap alphabets = AMPostUrlRequest::deviceInfoCheckList();
    ASSERT_EQ(alphabets.size(), 2);
    for (const QString &key : {QStringLiteral("charCodeSourceString"), QStringLiteral("charCodeDestinationString")}) {
        const QString alphabet = alphabets.value(key).toString();
        EXPECT_EQ(alphabet.size(), 72) << qPrintable(key);
        // 72 distinct characters in each, so the swap is one-to-one.
        EXPECT_EQ(QSet<QChar>(alphabet.cbegin(), alphabet.cend()).size(), 72) << qPrintable(key);
    }
    // Every base64 letter can be sent.
    const QString destination = alphabets.value(QStringLiteral("charCodeDestinationString")).toString();
    // All 64 base64 characters appear in the destination alphabet.
    for (QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
        EXPECT_TRUE(destination.contains(c)) << char(c.unicode());
    EXPECT_EQ(QString::fromLatin1(ServerEndpoints::accountSignConstant).size(), 36);
}

TEST_F(AMPostUrlRequestTest, FormBodyInAscendingKeyOrderWithEscapedValues)
{
    // QVariantMap orders keys, so the body comes out as codetype, data, n, uid regardless of
    // insertion order.
    const QVariantMap params{{QStringLiteral("uid"), QStringLiteral("a b")},
                             {QStringLiteral("data"), QStringLiteral("{\"nickname\":\"张\"}")},
                             {QStringLiteral("codetype"), QStringLiteral("1+1=2&x/?")},
                             {QStringLiteral("n"), 5}};
    // '+', '=', '&', braces, quotes, ':' and non-ASCII bytes are percent-encoded, a space becomes
    // %20, and '/' and '?' are left as is.
    EXPECT_EQ(AMPostUrlRequest::formEncodedBody(params),
              QByteArray("codetype=1%2B1%3D2%26x/?&data=%7B%22nickname%22%3A%22%E5%BC%A0%22%7D&n=5&uid=a%20b"));
    // Parsing the body on the server side gives back every value, with the number 5 as the text
    // "5".
    EXPECT_EQ(AccountServerPeer::parseForm(AMPostUrlRequest::formEncodedBody(params)),
              (QMap<QString, QString>{{QStringLiteral("uid"), QStringLiteral("a b")},
                                      {QStringLiteral("data"), QStringLiteral("{\"nickname\":\"张\"}")},
                                      {QStringLiteral("codetype"), QStringLiteral("1+1=2&x/?")},
                                      {QStringLiteral("n"), QStringLiteral("5")}}));
}

TEST_F(AMPostUrlRequestTest, EveryPathRoundTripsWithAValidSign)
{
    const QString udidInfo = AMPostUrlRequest::amDeviceInfoEncode(BOAssistor::deviceUDID());
    const QString appInfo = AMPostUrlRequest::amDeviceInfoEncode(
        QStringLiteral("{\"packName\":\"%1\"}").arg(BOAssistor::appBundleID()));
    const struct {
        QString path;
        QVariantMap values;
        QStringList signedOrder;
    } cases[] = {
        {QStringLiteral("lapi/login"),
         {{"uid", "user@example.com"}, {"passwd", MD5Encode::MD5String("secret1")}, {"utype", "mail"}, {"devinfo", udidInfo}},
         {"uid", "passwd", "utype", "devinfo"}},
        {QStringLiteral("lapi/auth"),
         {{"uid", "OPENID42"}, {"passwd", "token"}, {"utype", "openqq"}, {"data", "{\"gender\":\"男\",\"nickname\":\"q\"}"}},
         {"uid", "passwd", "utype", "data"}},
        {QStringLiteral("lapi/getrandcode"), {{"uid", "13800000000"}, {"codetype", "userreg"}, {"devinfo", appInfo}},
         {"uid", "codetype"}},
        {QStringLiteral("lapi/signup"),
         {{"passwd", "pass word"}, {"regtype", "randreg"}, {"devinfo", udidInfo}, {"randcode", "1234"}, {"token", "T1"}},
         {"token", "passwd", "regtype", "devinfo", "randcode"}},
        {QStringLiteral("lapi/resetpass"), {{"passwd", "newpass"}, {"randcode", "9876"}, {"token", "T2"}},
         {"token", "passwd", "randcode"}},
        {QStringLiteral("lapi/getmail"), {{"mail", "a@b.cn"}, {"codetype", "findpasswd"}, {"devinfo", udidInfo}},
         {"mail", "codetype", "devinfo"}},
    };
    // Scripted replies, so the made-up tokens and accounts are answered as accepted.
    for (const auto &c : cases)
        accountServer.setReply(c.path, {{QStringLiteral("result"), 0}, {QStringLiteral("openid"), 10001}});
    for (const auto &c : cases) {
        // The test's signing order must match the server's for the sign to verify.
        EXPECT_EQ(AccountServerPeer::signedFields(c.path), c.signedOrder) << qPrintable(c.path);
        LogCapture log;
        const QVariantMap form = signedForm(c.values, c.signedOrder);
        Outcome outcome;
        request(c.path, form, outcome);
        ASSERT_TRUE(waitFor([&] { return outcome.done(); })) << qPrintable(c.path);
        ASSERT_TRUE(outcome.completed) << qPrintable(c.path) << " " << qPrintable(outcome.error.localizedDescription);
        EXPECT_TRUE(outcome.onMainThread);
        // The full URL, base plus path, is logged once per request.
        EXPECT_EQ(log.count(QStringLiteral("wholeURL:") + accountServer.baseUrl() + c.path), 1);

        const AccountServerPeer::Request received = accountServer.requests().last();
        EXPECT_EQ(received.path, c.path);
        EXPECT_TRUE(received.signValid) << qPrintable(c.path);
        // Same field count and each value as its string form, so nothing is added, dropped or
        // reformatted in transit.
        EXPECT_EQ(received.form.size(), form.size());
        for (auto it = form.cbegin(); it != form.cend(); ++it)
            EXPECT_EQ(received.form.value(it.key()), it.value().toString()) << qPrintable(c.path) << " " << qPrintable(it.key());
        EXPECT_EQ(outcome.reply.toMap().value(QStringLiteral("result")), QVariant(0)) << qPrintable(c.path);
    }
    EXPECT_EQ(accountServer.requests().first().form.value(QStringLiteral("uid")), QStringLiteral("user@example.com"));
}

TEST_F(AMPostUrlRequestTest, WrongSignIsAnsweredAsARefusalNotAFailure)
{
    QVariantMap form = signedForm({{"uid", "13800000000"}, {"codetype", "userreg"}}, {"uid", "codetype"});
    // Changing uid after signing makes the sign stale.
    form.insert(QStringLiteral("uid"), QStringLiteral("13900000000"));
    Outcome outcome;
    request(QStringLiteral("lapi/getrandcode"), form, outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.completed);
    EXPECT_FALSE(accountServer.requests().last().signValid);
    // A bad sign still yields an ordinary reply, with result 1, through the success callback; only
    // transport and format problems fail.
    EXPECT_EQ(outcome.reply.toMap().value(QStringLiteral("result")), QVariant(1));
}

TEST_F(AMPostUrlRequestTest, RepliesOutsideTheRulesFailWithThePathAsGiven)
{
    using Reply = LoopbackHttpServer::Reply;
    const QByteArray json = R"({"result":0})";
    const struct {
        const char *name;
        Reply reply;
        const char *errorText;
    } cases[] = {
        {"status 500", Reply::answer(500, "text/html", json), "unacceptable status (500)"},
        {"status 302 without a target", Reply::answer(302, "text/html", json), "unacceptable status (302)"},
        {"served as JSON", Reply::answer(200, "application/json", json), "unacceptable content-type: application/json"},
        {"no content type", Reply::answer(200, QByteArray(), json), "unacceptable content-type"},
        {"not JSON", Reply::answer(200, "text/html; charset=utf-8", "<html>maintenance</html>"), "not JSON"},
        {"a bare number", Reply::answer(200, "text/html", "0"), "not JSON"},
        {"empty", Reply::answer(200, "text/html", QByteArray()), "not JSON"},
        {"hang-up", Reply::hangup(), ""},
    };
    for (const auto &c : cases) {
        LogCapture log;
        accountServer.setScriptedReply(c.reply);
        Outcome outcome;
        request(QStringLiteral("lapi/login"), {{QStringLiteral("uid"), QStringLiteral("x")}}, outcome);
        ASSERT_TRUE(waitFor([&] { return outcome.done(); })) << c.name;
        ASSERT_TRUE(outcome.failed) << c.name;
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_EQ(outcome.failedPath, QStringLiteral("lapi/login")) << c.name;
        // The failure names the path as given and the failing URL as base URL plus path.
        EXPECT_EQ(outcome.error.failingURLString, accountServer.baseUrl() + QStringLiteral("lapi/login")) << c.name;
        EXPECT_TRUE(outcome.error.localizedDescription.contains(QLatin1String(c.errorText)))
            << c.name << ": " << qPrintable(outcome.error.localizedDescription);
        // Only replies that actually arrived are logged with "reply from".
        if (c.reply.kind == Reply::Kind::Answer) {
            EXPECT_TRUE(log.contains(QStringLiteral("AMPostUrlRequest: reply from"))) << c.name;
        }
    }
}

TEST_F(AMPostUrlRequestTest, SilenceTimesOutAndARefusedConnectionFails)
{
    // The server takes the request but never answers, so only the timeout can end it.
    accountServer.setScriptedReply(LoopbackHttpServer::Reply::silence());
    bool received = false;
    QObject::connect(&accountServer.server(), &LoopbackHttpServer::requestReceived, [&] { received = true; });
    Outcome silent;
    request(QStringLiteral("lapi/resetpass"), {}, silent);
    ASSERT_TRUE(waitFor([&] { return received; }));
    // Advanced time reaches 29.9 s and a real 50 ms wait lets pending events run; the request must
    // still be open.
    advance(29.9);
    QTest::qWait(50);
    EXPECT_FALSE(silent.done());
    // The last 0.1 s reaches 30 s, at which point the request fails with a timeout.
    advance(0.1);
    ASSERT_TRUE(waitFor([&] { return silent.done(); }));
    ASSERT_TRUE(silent.failed);
    EXPECT_EQ(silent.failedPath, QStringLiteral("lapi/resetpass"));
    EXPECT_TRUE(silent.error.isTimedOut());

    // Pointing the server URL at a closed port before the next request makes the connection
    // refused, which fails without being reported as a timeout.
    qputenv("QZV_ACCOUNT_SERVER_URL", (closedPortUrl() + QLatin1Char('/')).toUtf8());
    Outcome refused;
    request(QStringLiteral("lapi/getmail"), {}, refused);
    ASSERT_TRUE(waitFor([&] { return refused.done(); }));
    ASSERT_TRUE(refused.failed);
    EXPECT_EQ(refused.failedPath, QStringLiteral("lapi/getmail"));
    EXPECT_FALSE(refused.error.isTimedOut());
}
