/*
 * Tests URLConnection against a LoopbackHttpServer started in SetUp, whose handler answers each
 * request with whatever the fixture's reply member holds at that moment, so a test sets reply
 * before creating a connection. RecordingDelegate writes down each callback and keeps the
 * response, the data pieces, the error and an ended flag, and tests wait on that flag with
 * QTest::qWaitFor, which processes events while it waits. The cases cover whole and piecewise
 * answers, hang-ups, a closed port, cancelling, byte and time limits passed as ReplyLimits, and
 * the blocking sendSynchronousRequest called from a worker thread.
 */
#include "peers/LoopbackHttpServer.h"
#include "support/HostileReplies.h"
#include "support/TestWorld.h"

#include "platform/net/URLConnection.h"
#include "platform/net/URLConnectionDelegate.h"

#include <QTest>
#include <QThread>

#include <memory>

namespace {

using Reply = LoopbackHttpServer::Reply;

// Writes down every callback in order.
class RecordingDelegate : public URLConnectionDelegate
{
public:
    // Callback names in arrival order: response, data, finish or fail.
    QStringList calls;
    URLResponse response;
    QList<QByteArray> pieces;
    URLConnectionError error;
    bool ended = false;
    // Called after each piece is stored and given the connection, so a test can act from inside
    // the callback, as the cancelling test does.
    std::function<void(URLConnection *)> onData;

    void connectionDidReceiveResponse(URLConnection *, const URLResponse &r) override
    {
        calls << QStringLiteral("response");
        response = r;
    }
    void connectionDidReceiveData(URLConnection *connection, const QByteArray &data) override
    {
        calls << QStringLiteral("data");
        pieces << data;
        if (onData)
            onData(connection);
    }
    // Both finish and fail set ended, so waiting on it covers either way a connection ends.
    void connectionDidFinishLoading(URLConnection *) override
    {
        calls << QStringLiteral("finish");
        ended = true;
    }
    void connectionDidFailWithError(URLConnection *, const URLConnectionError &e) override
    {
        calls << QStringLiteral("fail");
        error = e;
        ended = true;
    }
    // The whole body: every piece joined with no separator.
    QByteArray body() const { return pieces.join(); }
};

class URLConnectionTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The handler captures this and reads reply when each request comes, so changing reply
        // between connections changes the next answer. A failed listen is a fatal failure of
        // SetUp.
        server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request &) { return reply; });
        ASSERT_TRUE(server->listen());
    }
    // Appends the path to the server's base URL; most tests use the default path.
    QUrl address(const QString &path = QStringLiteral("/firmware.bin")) const
    {
        return QUrl(server->baseUrl() + path);
    }

    // Default answer for tests that don't set one: status 200 with the seven-byte body "payload".
    Reply reply = Reply::answer(200, "application/octet-stream", "payload");
    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_F(URLConnectionTest, AnswersReachTheDelegateInOrder)
{
    const QList<QByteArray> pieces{"first-", "second-", "third"};
    // expectedLength is the content length the delegate sees: the body's size in bytes when it is
    // sent, for example 10 for "hello band" and 18 for the three pieces, and -1 when withoutLength
    // leaves it out. Status 404 and 500 still end in finish, not fail.
    const struct {
        const char *name;
        Reply reply;
        int status;
        qint64 expectedLength;
        QByteArray body;
    } cases[] = {
        {"known length", Reply::answer(200, "text/plain", "hello band"), 200, 10, "hello band"},
        {"unknown length", Reply::answer(200, "text/plain", "to the end").withoutLength(), 200, -1, "to the end"},
        {"pieces with pauses", Reply::inPieces(200, "application/octet-stream", pieces, 60), 200, 18,
         "first-second-third"},
        {"pieces, no length", Reply::inPieces(200, "application/octet-stream", pieces, 60).withoutLength(), 200, -1,
         "first-second-third"},
        {"not found is a response", Reply::answer(404, "text/html", "<p>none</p>"), 404, 11, "<p>none</p>"},
        {"server error is a response", Reply::answer(500, "text/html", "oops"), 500, 4, "oops"},
    };
    for (const auto &c : cases) {
        reply = c.reply;
        RecordingDelegate delegate;
        URLConnection connection(address(), &delegate);
        // Each case waits up to 5 s for finish or fail; the name in the message shows which case
        // failed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.ended; }, 5000)) << c.name;
        ASSERT_EQ(delegate.calls.first(), QStringLiteral("response")) << c.name;
        EXPECT_EQ(delegate.calls.last(), QStringLiteral("finish")) << c.name;
        // Exactly one ending callback, finish or fail, per connection.
        EXPECT_EQ(delegate.calls.count(QStringLiteral("finish")) + delegate.calls.count(QStringLiteral("fail")), 1);
        EXPECT_EQ(delegate.response.statusCode, c.status) << c.name;
        EXPECT_EQ(delegate.response.expectedContentLength, c.expectedLength) << c.name;
        EXPECT_EQ(delegate.body(), c.body) << c.name;
    }
}

TEST_F(URLConnectionTest, PiecesSentApartArriveApartAndInOrder)
{
    // A second apart: two pieces run together only when the reading stalls that long.
    reply = Reply::inPieces(200, "text/plain", {"aa", "bb", "cc"}, 1000).withoutLength();
    RecordingDelegate delegate;
    URLConnection connection(address(), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.ended; }, 10000));
    // At least three data callbacks, since the pieces come a second apart; more are allowed, and
    // only the joined body has to be exact.
    EXPECT_GE(delegate.pieces.size(), 3);
    EXPECT_EQ(delegate.body(), QByteArray("aabbcc"));
    EXPECT_EQ(delegate.response.MIMEType, QStringLiteral("text/plain"));
}

TEST_F(URLConnectionTest, HangUpMidBodyIsAFailureAfterTheFirstPieces)
{
    // The reply sends its length but hangs up after two of the three pieces, so the body ends
    // short and the delegate gets fail after response.
    reply = Reply::inPieces(200, "application/octet-stream", {"0123456789", "abcdefghij", "never sent"}, 80)
                .hangingUpAfter(2);
    RecordingDelegate delegate;
    // The path carries a query; the error's failingURLString must hold the URL without it, and the
    // description must not contain the query's value.
    URLConnection connection(address(QStringLiteral("/app.hex?access_token=secret")), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.ended; }, 5000));
    EXPECT_EQ(delegate.calls.first(), QStringLiteral("response"));
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("fail"));
    EXPECT_FALSE(delegate.body().contains("never sent"));
    EXPECT_EQ(delegate.error.failingURLString, server->baseUrl() + QStringLiteral("/app.hex"));
    EXPECT_FALSE(delegate.error.localizedDescription.contains(QLatin1String("secret")));
}

TEST_F(URLConnectionTest, NothingListeningIsAFailureWithoutResponse)
{
    const QString url = server->baseUrl();
    // The URL is kept first, then the server is destroyed, so nothing answers: the delegate gets
    // only fail, with a nonzero error code and no response.
    server.reset(); // the port closes
    RecordingDelegate delegate;
    URLConnection connection(QUrl(url + QStringLiteral("/x")), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.ended; }, 5000));
    EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("fail")}));
    EXPECT_NE(delegate.error.code, 0);
}

TEST_F(URLConnectionTest, CancelMidBodySilencesEverything)
{
    // A second apart, so that the first piece comes alone even on a busy machine.
    reply = Reply::inPieces(200, "application/octet-stream", {"one", "two", "three", "four"}, 1000);
    RecordingDelegate delegate;
    // Cancelling from inside the first data callback must stop every later callback, finish
    // included.
    delegate.onData = [](URLConnection *connection) { connection->cancel(); };
    URLConnection connection(address(), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.pieces.isEmpty(); }, 5000));
    // The three pieces left, a second apart, would need about three more seconds; 3.5 s covers
    // them and the end.
    QTest::qWait(3500); // the rest of the body and the end would have come by now
    EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("response"), QStringLiteral("data")}));
    EXPECT_EQ(delegate.body(), QByteArray("one"));
}

TEST_F(URLConnectionTest, CancelBeforeTheResponseAndStartLater)
{
    RecordingDelegate silent;
    URLConnection cancelled(address(), &silent);
    // Cancelled straight after construction, before any answer; its delegate must hear nothing at
    // all.
    cancelled.cancel();
    RecordingDelegate later;
    // With false the connection waits for start(); the 200 ms wait shows no callback comes before
    // it.
    URLConnection deferred(address(), &later, false);
    QTest::qWait(200);
    EXPECT_TRUE(later.calls.isEmpty()) << "not started";
    deferred.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.ended; }, 5000));
    EXPECT_EQ(later.body(), QByteArray("payload"));
    EXPECT_TRUE(silent.calls.isEmpty());
}

TEST_F(URLConnectionTest, RepliesPastTheByteLimitFailQuicklyAndTheProcessStaysSmall)
{
    using PeakMemory::megabyte;
    // A one-megabyte byte limit against 200 MB replies, once for each framing that
    // HostileReplies::oversized offers.
    const ReplyLimits limits{megabyte, 30, 120};
    for (const HostileReplies::Named &framing : HostileReplies::oversized(200 * megabyte)) {
        SCOPED_TRACE(framing.name);
        reply = framing.reply;
        // The cost is measured from here, before the connection starts, and expectSmall checks it
        // after the case.
        const HostileReplies::Cost cost(*server);
        RecordingDelegate delegate;
        URLConnection connection(address(), limits, &delegate);
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.ended; }, HostileReplies::oversizedEndWaitMs));
        EXPECT_EQ(delegate.calls.last(), QStringLiteral("fail"));
        EXPECT_EQ(delegate.error.localizedDescription, QLatin1String(BoundedReply::tooLargeDescription));
        // The delegate may hold bytes up to the limit but never past it.
        EXPECT_LE(delegate.body().size(), limits.maximumBytes);
        cost.expectSmall();
    }
}

TEST_F(URLConnectionTest, DrippingRepliesFailAtTheDeadline)
{
    // A one-megabyte byte limit, so only the time limits can end these replies.
    const ReplyLimits limits{1024 * 1024, 10, 60};
    for (const HostileReplies::Named &drip : HostileReplies::dripping()) {
        SCOPED_TRACE(drip.name);
        reply = drip.reply;
        RecordingDelegate delegate;
        URLConnection connection(address(), limits, &delegate);
        // waitOutDrip waits until ended or twice the deadline, moving test time through advance,
        // and returns the seconds waited; the checks below want that within a second of the
        // deadline.
        const double waited = HostileReplies::waitOutDrip(
            *server, limits.idleTimeoutSeconds, 2 * limits.deadlineSeconds, [&] { return delegate.ended; },
            [this](double seconds) { advance(seconds); });
        EXPECT_EQ(delegate.calls.value(0), QStringLiteral("response"));
        EXPECT_EQ(delegate.calls.last(), QStringLiteral("fail"));
        EXPECT_EQ(delegate.error.localizedDescription, QLatin1String(BoundedReply::timedOutDescription));
        EXPECT_GE(waited, limits.deadlineSeconds - 1);
        EXPECT_LE(waited, limits.deadlineSeconds + 1);
        EXPECT_FALSE(delegate.body().isEmpty()); // it was dripping all along
    }
}

TEST_F(URLConnectionTest, ASynchronousRequestFromAnotherThreadGetsTheBodyOrTheFailure)
{
    // Runs sendSynchronousRequest on a new QThread with a 16-byte limit while this thread waits in
    // qWaitFor, which keeps processing events. The body is captured by reference, so the worker is
    // deleted only after it has finished.
    const auto fetch = [this](URLResponse *response, URLConnectionError *error) {
        QByteArray body;
        QThread *worker = QThread::create(
            [&] { body = URLConnection::sendSynchronousRequest(address(), ReplyLimits{16, 30, 120}, response, error); });
        worker->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }, 10000));
        delete worker;
        return body;
    };
    URLResponse response;
    URLConnectionError error;
    // The seven-byte "payload" fits the 16-byte limit, so the body comes back and the error
    // description stays empty.
    EXPECT_EQ(fetch(&response, &error), QByteArray("payload"));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_TRUE(error.localizedDescription.isEmpty());

    // Seventeen bytes with no length: one over the limit, so the result is empty and the error is
    // the too-large description.
    reply = Reply::answer(200, "application/octet-stream", QByteArray(17, 'x')).withoutLength();
    EXPECT_TRUE(fetch(&response, &error).isEmpty());
    EXPECT_EQ(error.localizedDescription, QLatin1String(BoundedReply::tooLargeDescription));
}

} // namespace
