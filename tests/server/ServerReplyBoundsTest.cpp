// Every server channel bounds its replies: a reply past the channel's size limit, and a
// reply that trickles in past the request's deadline, fail the request quickly, keep the
// process small and leave the record store alone.

#include "CloudSyncTestWorld.h"

#include "peers/AccountServerPeer.h"
#include "peers/DataServerPeer.h"
#include "server/AMPostUrlRequest.h"
#include "server/HttpGetRequest.h"
#include "server/HttpPostRequest.h"
#include "server/PostUrlRequest.h"
#include "server/ServerEndpoints.h"

#include "support/HostileReplies.h"

namespace {

using BoundsReply = LoopbackHttpServer::Reply;
using BoundsStep = FileServicePeer::Step;
using PeakMemory::megabyte;

// The five routes a reply can arrive by; the last two both go through the file service during a
// cloud sync.
enum class Channel { DataServer, AccountServer, JsonGet, FileServiceReply, RecordArchive };
// Every channel, so each hostile reply runs across all five.
const Channel everyChannel[] = {Channel::DataServer, Channel::AccountServer, Channel::JsonGet,
                                Channel::FileServiceReply, Channel::RecordArchive};

const char *nameOf(Channel channel)
{
    switch (channel) {
    case Channel::DataServer: return "data server";
    case Channel::AccountServer: return "account server";
    case Channel::JsonGet: return "JSON GET";
    case Channel::FileServiceReply: return "file service reply";
    case Channel::RecordArchive: return "record archive";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

} // namespace

class ServerReplyBoundsTest : public CloudSyncTestWorld
{
protected:
    void SetUp() override
    {
        CloudSyncTestWorld::SetUp();
        ASSERT_TRUE(dataServer.start());
        ASSERT_TRUE(accountServer.start());
        ASSERT_TRUE(jsonServer.listen());
        qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
        qputenv("QZV_ACCOUNT_SERVER_URL", accountServer.baseUrl().toUtf8());
        // The recorder collects the sync delegate's calls, which is where a file-service channel's
        // outcome is read.
        recorder.registerWith(manager());
        // Two stored records, flagged 1 and 0, give the store content a misbehaving reply could
        // alter; storeBefore is the snapshot each case compares against.
        addRecord({{"infoKey", "1462800000000008"}, {"infoType", 3}, {"timeDate", "2016-05-08"}, {"infoStatusFlag", 1}});
        addRecord({{"infoKey", "1462800000000009"}, {"infoType", 3}, {"timeDate", "2016-05-09"}, {"infoStatusFlag", 0}});
        storeBefore = storedRecords();
    }

    void TearDown() override
    {
        qunsetenv("QZV_DATA_SERVER_URL");
        qunsetenv("QZV_ACCOUNT_SERVER_URL");
        CloudSyncTestWorld::TearDown();
    }

    LoopbackHttpServer &serverOf(Channel channel)
    {
        switch (channel) {
        case Channel::DataServer: return dataServer.server();
        case Channel::AccountServer: return accountServer.server();
        case Channel::JsonGet: return jsonServer;
        // FileServiceReply and RecordArchive share the file service's server.
        default: return fileService.server();
        }
    }

    // Makes the channel's server answer with `reply` and sends one request through the
    // channel (for the file service: a normal sync, whose end tells the outcome).
    void send(Channel channel, const BoundsReply &reply)
    {
        // Clears the previous request's outcome so ended() and failedWith() see only this one.
        failure.reset();
        answered = false;
        recorder.calls.clear();
        // Keeps only the failure's description, which failedWith compares with the expected text.
        const auto failed = [this](const NetworkRequestError &error) { failure = error.localizedDescription; };
        switch (channel) {
        case Channel::DataServer:
            dataServer.setScriptedReply(reply);
            // Posts message code 102001 with no parameters; any completion counts as an answer
            // whatever its body.
            PostUrlRequest::postUrlRequestWithMessageCode(
                102001, {}, [this](const QVariant &) { answered = true; },
                [failed](quint64, const NetworkRequestError &error) { failed(error); });
            break;
        case Channel::AccountServer:
            accountServer.setScriptedReply(reply);
            AMPostUrlRequest::amRequestWithUrl(
                QStringLiteral("lapi/login"), {}, [this](const QVariant &) { answered = true; },
                [failed](const QString &, const NetworkRequestError &error) { failed(error); });
            break;
        case Channel::JsonGet:
            jsonReply = reply;
            HttpGetRequest::send(
                QUrl(jsonServer.baseUrl() + QStringLiteral("/=/pm2_5")), [this](const QVariant &) { answered = true; },
                failed);
            break;
        case Channel::FileServiceReply:
        case Channel::RecordArchive:
            // The reply is scripted for one step of the sync, the record download for
            // RecordArchive and the upload requirement for FileServiceReply; cloudSynchronize then
            // runs a normal sync into it.
            fileService.script(
                channel == Channel::RecordArchive ? BoundsStep::RecordDownload : BoundsStep::RequireUpload, reply);
            manager()->cloudSynchronize();
            break;
        }
    }

    // A request has ended once a failure is recorded, a completion ran, or the sync delegate was
    // called.
    bool ended() const { return failure || answered || !recorder.calls.isEmpty(); }

    // The request failed (the sync ended without success), as the channel reports it.
    bool failedWith(Channel channel, const char *description) const
    {
        // The three request channels must call the failure callback with the expected text and
        // never the completion.
        if (channel == Channel::DataServer || channel == Channel::AccountServer || channel == Channel::JsonGet)
            return !answered && failure == QLatin1String(description);
        // A sync-based channel has failed when the delegate got exactly one call, a normal sync
        // without success; its description is not checked.
        return recorder.calls == QStringList{QStringLiteral("normal:no")};
    }

    DataServerPeer dataServer;
    AccountServerPeer accountServer;
    BoundsReply jsonReply;
    // Reads jsonReply at request time, so send() sets it before each GET.
    LoopbackHttpServer jsonServer{[this](const LoopbackHttpServer::Request &) { return jsonReply; }};
    SyncDelegateRecorder recorder;
    QList<QVariantMap> storeBefore;
    // Empty until a failure callback runs, then its localizedDescription.
    std::optional<QString> failure;
    bool answered = false;
};

TEST_F(ServerReplyBoundsTest, OversizedRepliesFailQuicklyAndTheProcessStaysSmall)
{
    // However the body's end is told: by its length, by the connection's close, or by the
    // last chunk of a chunked body (which announces nothing, and may never come).
    const QList<HostileReplies::Named> framings = HostileReplies::oversized(200 * megabyte);
    for (const Channel channel : everyChannel) {
        for (const HostileReplies::Named &framing : framings) {
            SCOPED_TRACE(std::string(nameOf(channel)) + ", " + framing.name);
            // Taken before the send so expectSmall covers everything this request costs.
            const HostileReplies::Cost cost(serverOf(channel));
            send(channel, framing.reply);
            // Real-time wait capped at oversizedEndWaitMs; the request must end on its own within
            // it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, HostileReplies::oversizedEndWaitMs));
            // Every channel reports the same too-large text that HttpPostRequest defines.
            EXPECT_TRUE(failedWith(channel, HttpPostRequest::tooLargeDescription));
            cost.expectSmall();
            // Nothing from the oversized reply may reach the record store.
            EXPECT_EQ(storedRecords(), storeBefore);
        }
    }
    // The oversized record archive must leave no downloaded file behind.
    EXPECT_FALSE(QFile::exists(manager()->filePathWithFileName(QStringLiteral("downloadFile.zip"))));
}

TEST_F(ServerReplyBoundsTest, DrippingRepliesEndAtTheRequestsDeadline)
{
    struct Case {
        Channel channel;
        double idleTimeout;
        double deadline;
    };
    // The request channels use the general idle timeout and deadline; the file-service channels
    // use their own pair.
    const QList<Case> cases = {
        {Channel::DataServer, ServerEndpoints::requestTimeoutSeconds, ServerEndpoints::requestDeadlineSeconds},
        {Channel::AccountServer, ServerEndpoints::requestTimeoutSeconds, ServerEndpoints::requestDeadlineSeconds},
        {Channel::JsonGet, ServerEndpoints::requestTimeoutSeconds, ServerEndpoints::requestDeadlineSeconds},
        {Channel::FileServiceReply, ServerEndpoints::fileServiceTimeoutSeconds, ServerEndpoints::fileServiceDeadlineSeconds},
        {Channel::RecordArchive, ServerEndpoints::fileServiceTimeoutSeconds, ServerEndpoints::fileServiceDeadlineSeconds},
    };
    for (const Case &c : cases) {
        for (const HostileReplies::Named &drip : HostileReplies::dripping()) {
            SCOPED_TRACE(std::string(nameOf(c.channel)) + ", " + drip.name);
            const qint64 streamedBefore = serverOf(c.channel).streamedBytes();
            send(c.channel, drip.reply);
            // waitOutDrip returns the virtual seconds it took for ended() to hold, giving up at
            // twice the deadline.
            const double waited = HostileReplies::waitOutDrip(
                serverOf(c.channel), c.idleTimeout, 2 * c.deadline, [this] { return ended(); },
                [this](double seconds) { advance(seconds); });
            // The tolerance is a tenth of the idle timeout: with an idle timeout of 30 s the
            // request must end between deadline − 3 s and deadline + 3 s.
            const double step = c.idleTimeout / 10;
            // The reply never goes idle, yet the request must still fail with the timeout text.
            EXPECT_TRUE(failedWith(c.channel, NetworkRequestError::timedOutDescription));
            EXPECT_GE(waited, c.deadline - step);
            EXPECT_LE(waited, c.deadline + step);
            // More than 10 bytes streamed shows the reply kept arriving, so the end came from the
            // deadline rather than from idle silence.
            EXPECT_GT(serverOf(c.channel).streamedBytes() - streamedBefore, 10); // it was dripping all along
            EXPECT_EQ(storedRecords(), storeBefore);
        }
    }
}
