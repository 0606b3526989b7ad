/*
 * Checks HttpGetRequest, a JSON GET, against a loopback server standing in for the weather
 * service. It also holds AMPostUrlRequest to the same reply rule by giving the account server
 * identical scripted replies. Each request fills a GetOutcome through its completion or failure
 * callback. The tests wait on done() and then check that exactly one report came, on the main
 * thread. Other cases cover the virtual-time timeout, teardown of a request still waiting,
 * query-free failure texts and logs, the reply size limit, and sending from a worker thread.
 */
#include "ServerTestWorld.h"

#include "server/AMPostUrlRequest.h"
#include "platform/Singletons.h"
#include "server/HttpGetRequest.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QThread>

#include <memory>

namespace {

using GetReply = LoopbackHttpServer::Reply;

// Collects what one request reported: which callback ran, how many times either ran, and the reply
// or error; every field is written only from the callbacks.
struct GetOutcome {
    bool completed = false;
    bool failed = false;
    int reports = 0;
    bool onMainThread = false;
    QVariant reply;
    NetworkRequestError error;

    // True once either callback has run; the tests poll this through waitFor before reading the
    // other fields.
    bool done() const { return completed || failed; }
    // Called from each callback after its own fields are set; onMainThread is overwritten on every
    // call, so it reflects the latest report, and reports above one shows a request answered
    // twice.
    void note()
    {
        ++reports;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }
};

class HttpGetRequestTest : public ServerTestWorld
{
protected:
    void SetUp() override
    {
        ServerTestWorld::SetUp();
        // The handler reads weatherReply when each request arrives, not when SetUp runs, so a test
        // may replace weatherReply at any point before sending; lastPath keeps the path with its
        // query as the server received it.
        weather = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request &request) {
            lastPath = request.path;
            return weatherReply;
        });
        ASSERT_TRUE(weather->listen());
    }

    // The callbacks capture outcome by reference, so the outcome must stay alive until the request
    // has reported; every test here waits on done() before its outcome leaves scope.
    void get(const QString &path, GetOutcome &outcome)
    {
        HttpGetRequest::send(
            QUrl(weather->baseUrl() + path),
            [&outcome](const QVariant &reply) {
                outcome.completed = true;
                outcome.reply = reply;
                outcome.note();
            },
            [&outcome](const NetworkRequestError &error) {
                outcome.failed = true;
                outcome.error = error;
                outcome.note();
            });
    }
    void post(GetOutcome &outcome)
    {
        // Sends to the account server at "lapi/auth" with no parameters; the failure callback's
        // string argument is ignored so both channels fill GetOutcome the same way.
        AMPostUrlRequest::amRequestWithUrl(
            QStringLiteral("lapi/auth"), {},
            [&outcome](const QVariant &reply) {
                outcome.completed = true;
                outcome.reply = reply;
                outcome.note();
            },
            [&outcome](const QString &, const NetworkRequestError &error) {
                outcome.failed = true;
                outcome.error = error;
                outcome.note();
            });
    }

    // Default answer is status 200, text/html, a JSON object; tests that leave weatherReply alone,
    // such as the worker-thread one, rely on it completing.
    GetReply weatherReply = GetReply::answer(200, "text/html", R"({"pm25":{"aqi":42}})");
    QByteArray lastPath;
    std::unique_ptr<LoopbackHttpServer> weather;
};

TEST_F(HttpGetRequestTest, OneReplyRuleForBothChannels)
{
    const QByteArray json = R"({"result":0,"pm25":{"aqi":"57"}})";
    // Each case is served unchanged by both the account server and the weather server; an empty
    // errorText together with no hang-up means both requests must complete with the parsed body.
    const struct {
        const char *name;
        GetReply reply;
        const char *errorText; // empty: accepted
    } cases[] = {
        {"accepted", GetReply::answer(200, "text/html", json), ""},
        {"accepted with charset", GetReply::answer(200, "text/html; charset=UTF-8", json), ""},
        {"accepted, 299", GetReply::answer(299, "TEXT/HTML", json), ""},
        {"accepted, no length", GetReply::answer(200, "text/html", json).withoutLength(), ""},
        {"accepted in pieces", GetReply::inPieces(200, "text/html", {json.left(9), json.mid(9)}, 30), ""},
        {"array", GetReply::answer(200, "text/html", "[1,2]"), ""},
        {"status 404", GetReply::answer(404, "text/html", json), "unacceptable status (404)"},
        {"status 503", GetReply::answer(503, "text/html", json), "unacceptable status (503)"},
        {"served as JSON", GetReply::answer(200, "application/json", json),
         "unacceptable content-type: application/json"},
        {"not JSON", GetReply::answer(200, "text/html", "<html>busy</html>"), "not JSON"},
        {"a bare number", GetReply::answer(200, "text/html", "57"), "not JSON"},
        {"hang-up mid-body", GetReply::inPieces(200, "text/html", {json.left(9), json.mid(9)}, 60).hangingUpAfter(1),
         ""},
        // The part that came is JSON of its own, but the announced body never arrived.
        {"whole JSON, then a hang-up", GetReply::inPieces(200, "text/html", {"[0]", "[1]"}, 60).hangingUpAfter(1), ""},
    };
    // Taken together the table pins the accept rule: statuses 200 through 299 pass while 404 and
    // 503 fail; text/html matches whatever its letter case or charset parameter, application/json
    // is refused; the body must parse as a JSON object or array, so "57" fails; and a reply cut
    // off by a hang-up fails even when the part received is JSON on its own.
    for (const auto &c : cases) {
        // hangUpAfterPieces is negative for replies that run to their end; zero or more means the
        // server drops the connection after that many pieces.
        const bool hangUp = c.reply.hangUpAfterPieces >= 0;
        accountServer.setScriptedReply(c.reply);
        weatherReply = c.reply;
        GetOutcome posted;
        GetOutcome got;
        // Both channels are started before waiting, so they run side by side against their own
        // servers.
        post(posted);
        get(QStringLiteral("/=/pm2_5?cityid=101280601&mode=new&format=json"), got);
        ASSERT_TRUE(waitFor([&] { return posted.done() && got.done(); })) << c.name;
        // Gives any second callback time to arrive before reports is checked for exactly one.
        QTest::qWait(20);
        for (const GetOutcome *outcome : {&posted, &got}) {
            // For hang-up cases errorText is empty, so the contains() check below passes on any
            // text and only the failure itself is checked.
            const bool accepted = QByteArray(c.errorText).isEmpty() && !hangUp;
            EXPECT_EQ(outcome->reports, 1) << c.name;
            EXPECT_TRUE(outcome->onMainThread) << c.name;
            EXPECT_EQ(outcome->completed, accepted) << c.name;
            // The expected reply is the body parsed by QJsonDocument, so "57" inside the object
            // stays a string and "[1,2]" stays a list.
            if (accepted)
                EXPECT_EQ(outcome->reply, QJsonDocument::fromJson(c.reply.body).toVariant()) << c.name;
            else
                EXPECT_TRUE(outcome->error.localizedDescription.contains(QLatin1String(c.errorText)))
                    << c.name << ": " << qPrintable(outcome->error.localizedDescription);
        }
    }
    // lastPath holds the final case's path, showing the query reaches the server whole even though
    // failure texts drop it.
    EXPECT_EQ(lastPath, QByteArray("/=/pm2_5?cityid=101280601&mode=new&format=json"));
}

TEST_F(HttpGetRequestTest, SilenceTimesOutAfterThirtySecondsOfVirtualTime)
{
    // silence() never answers, so only the timeout can end the request.
    weatherReply = GetReply::silence();
    bool received = false;
    QObject::connect(weather.get(), &LoopbackHttpServer::requestReceived, [&] { received = true; });
    GetOutcome outcome;
    get(QStringLiteral("/=/pm2_5?cityid=101010100"), outcome);
    // Virtual time is moved only once the server holds the request, so the clock advances while it
    // is in flight.
    ASSERT_TRUE(waitFor([&] { return received; }));
    // advance moves the virtual clock and the short real wait lets any timer that fell due run; at
    // 29.9 s the request must still be waiting, and the next 0.1 s brings it to 30.
    advance(29.9);
    QTest::qWait(50);
    EXPECT_FALSE(outcome.done());
    advance(0.1);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.error.isTimedOut());
    // The failing URL keeps scheme, host and path but drops the query.
    EXPECT_EQ(outcome.error.failingURLString, weather->baseUrl() + QStringLiteral("/=/pm2_5"));
    // Another 60 s of virtual time checks that the timed-out request reports nothing more.
    advance(60);
    QTest::qWait(50);
    EXPECT_EQ(outcome.reports, 1);
}

TEST_F(HttpGetRequestTest, ARequestStillWaitingGoesWithTheProcessWideObjects)
{
    weatherReply = GetReply::silence();
    bool received = false;
    QObject::connect(weather.get(), &LoopbackHttpServer::requestReceived, [&] { received = true; });
    // The completion lives exactly as long as the request that holds it.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> held = token;
    HttpGetRequest::send(QUrl(weather->baseUrl() + QStringLiteral("/=/pm2_5?cityid=101010100")),
                         [token](const QVariant &) {}, {});
    // After the reset the completion's copy is the only owner, so held expires exactly when the
    // completion is destroyed.
    token.reset();
    ASSERT_TRUE(waitFor([&] { return received; }));
    // The request still waits on the silent server, so its completion is alive.
    ASSERT_FALSE(held.expired());
    // Resetting the process-wide objects must take the pending request with it; sendPostedEvents
    // flushes deferred deletions so they happen before the check.
    Singletons::resetAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(held.expired());
}

TEST_F(HttpGetRequestTest, FailureTextsAndLogLinesLeaveTheQueryOut)
{
    // A 500 status makes the request fail, producing both a failure text and a log line with the
    // query in play.
    weatherReply = GetReply::answer(500, "text/html", "{}");
    LogCapture log;
    GetOutcome outcome;
    get(QStringLiteral("/2/users/show.json?access_token=2.00secret&uid=1"), outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error.failingURLString, weather->baseUrl() + QStringLiteral("/2/users/show.json"));
    EXPECT_FALSE(outcome.error.localizedDescription.contains(QLatin1String("2.00secret")));
    // A log line does appear, so the next check concerns its content rather than its absence.
    EXPECT_TRUE(log.contains(QStringLiteral("HttpGetRequest:")));
    EXPECT_FALSE(log.contains(QStringLiteral("2.00secret")));
}

TEST_F(HttpGetRequestTest, AnOversizedReplyFails)
{
    // One byte over maximumReplyBytes; the spaces would also fail as JSON, so the check looks for
    // "too large" to tell that the size rule fired.
    weatherReply = GetReply::answer(200, "text/html", QByteArray(HttpGetRequest::maximumReplyBytes + 1, ' '));
    GetOutcome outcome;
    get(QStringLiteral("/big"), outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.error.localizedDescription.contains(QLatin1String("too large")));
}

TEST_F(HttpGetRequestTest, SentFromAnotherThreadRunsOnTheMainThread)
{
    GetOutcome outcome;
    // The worker only sends; it returns and is deleted before the reply arrives, so the callbacks
    // cannot run on it.
    QThread *worker = QThread::create([&] { get(QStringLiteral("/=/pm2_5?cityid=1"), outcome); });
    worker->start();
    worker->wait();
    delete worker;
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    EXPECT_TRUE(outcome.completed);
    EXPECT_TRUE(outcome.onMainThread);
}

} // namespace
