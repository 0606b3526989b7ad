// Every server channel bounds its replies: a reply past the channel's size limit, and a
// reply that trickles in past the request's deadline, fail the request quickly, keep the
// process small and leave the record store alone.

#include "CloudSyncTestWorld.h"

#include "peers/AccountServerPeer.h"
#include "peers/DataServerPeer.h"
#include "server/AMPostUrlRequest.h"
#include "server/HttpPostRequest.h"
#include "server/PostUrlRequest.h"
#include "server/ServerEndpoints.h"

#include <QElapsedTimer>

namespace {

using Reply = LoopbackHttpServer::Reply;
using Step = FileServicePeer::Step;

constexpr qint64 megabyte = 1024 * 1024;

// Peak resident memory of this process since the last reset, from the kernel's count.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

enum class Channel { DataServer, AccountServer, FileServiceReply, RecordArchive };

const char *nameOf(Channel channel)
{
    switch (channel) {
    case Channel::DataServer: return "data server";
    case Channel::AccountServer: return "account server";
    case Channel::FileServiceReply: return "file service reply";
    case Channel::RecordArchive: return "record archive";
    }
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
        qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
        qputenv("QZV_ACCOUNT_SERVER_URL", accountServer.baseUrl().toUtf8());
        recorder.registerWith(manager());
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
        default: return fileService.server();
        }
    }

    // Makes the channel's server answer with `reply` and sends one request through the
    // channel (for the file service: a normal sync, whose end tells the outcome).
    void send(Channel channel, const Reply &reply)
    {
        failure.reset();
        answered = false;
        recorder.calls.clear();
        const auto failed = [this](const NetworkRequestError &error) { failure = error.localizedDescription; };
        switch (channel) {
        case Channel::DataServer:
            dataServer.setScriptedReply(reply);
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
        case Channel::FileServiceReply:
        case Channel::RecordArchive:
            fileService.script(channel == Channel::RecordArchive ? Step::RecordDownload : Step::RequireUpload, reply);
            manager()->cloudSynchronize();
            break;
        }
    }

    bool ended() const { return failure || answered || !recorder.calls.isEmpty(); }

    // The request failed (the sync ended without success), as the channel reports it.
    bool failedWith(Channel channel, const char *description) const
    {
        if (channel == Channel::DataServer || channel == Channel::AccountServer)
            return !answered && failure == QLatin1String(description);
        return recorder.calls == QStringList{QStringLiteral("normal:no")};
    }

    DataServerPeer dataServer;
    AccountServerPeer accountServer;
    SyncDelegateRecorder recorder;
    QList<QVariantMap> storeBefore;
    std::optional<QString> failure;
    bool answered = false;
};

TEST_F(ServerReplyBoundsTest, OversizedRepliesFailQuicklyAndTheProcessStaysSmall)
{
    constexpr qint64 hugeReply = 200 * megabyte;
    // However the body's end is told: by its length, by the connection's close, or by the
    // last chunk of a chunked body (which announces nothing, and may never come).
    const struct {
        const char *framing;
        Reply reply;
    } framings[] = {
        {"length announced", Reply::stream(hugeReply, megabyte, 0, true)},
        {"ended by the close", Reply::stream(hugeReply, megabyte, 0, false)},
        {"chunked", Reply::stream(hugeReply, megabyte, 0, false).inChunks()},
        {"chunked without end", Reply::stream(Reply::endless, megabyte, 0, false).inChunks()},
    };
    for (const Channel channel : {Channel::DataServer, Channel::AccountServer, Channel::FileServiceReply, Channel::RecordArchive}) {
        for (const auto &framing : framings) {
            SCOPED_TRACE(std::string(nameOf(channel)) + ", " + framing.framing);
            const qint64 streamedBefore = serverOf(channel).streamedBytes();
            resetPeakResident();
            const qint64 peakBefore = peakResidentBytes();
            QElapsedTimer clock;
            clock.start();
            send(channel, framing.reply);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 60000));
            const qint64 elapsedMs = clock.elapsed();
            QTest::qWait(50); // the server notices the closed connection

            EXPECT_TRUE(failedWith(channel, HttpPostRequest::tooLargeDescription));
            EXPECT_LT(elapsedMs, 10000);
            EXPECT_LT(peakResidentBytes() - peakBefore, 48 * megabyte);
            // The request was cut short, not read to its end.
            EXPECT_LT(serverOf(channel).streamedBytes() - streamedBefore, 100 * megabyte);
            EXPECT_EQ(storedRecords(), storeBefore);
        }
    }
    EXPECT_FALSE(QFile::exists(manager()->filePathWithFileName(QStringLiteral("downloadFile.zip"))));
}

TEST_F(ServerReplyBoundsTest, DrippingRepliesEndAtTheRequestsDeadline)
{
    struct Case {
        Channel channel;
        double idleTimeout;
        double deadline;
    };
    const QList<Case> cases = {
        {Channel::DataServer, ServerEndpoints::requestTimeoutSeconds, ServerEndpoints::requestDeadlineSeconds},
        {Channel::AccountServer, ServerEndpoints::requestTimeoutSeconds, ServerEndpoints::requestDeadlineSeconds},
        {Channel::FileServiceReply, ServerEndpoints::fileServiceTimeoutSeconds, ServerEndpoints::fileServiceDeadlineSeconds},
        {Channel::RecordArchive, ServerEndpoints::fileServiceTimeoutSeconds, ServerEndpoints::fileServiceDeadlineSeconds},
    };
    // One byte every 10 ms: never silent for long, never done.
    const struct {
        const char *framing;
        Reply reply;
    } drips[] = {
        {"ended by the close", Reply::stream(megabyte, 1, 10, false)},
        {"chunked without end", Reply::stream(Reply::endless, 1, 10, false).inChunks()},
    };
    for (const Case &c : cases) {
        for (const auto &drip : drips) {
            SCOPED_TRACE(std::string(nameOf(c.channel)) + ", " + drip.framing);
            const qint64 streamedBefore = serverOf(c.channel).streamedBytes();
            send(c.channel, drip.reply);
            // Virtual time moves a tenth of the idle time-out at a time, and only once the
            // server has dripped again, however slowly a loaded machine lets it: the idle
            // time-out never passes without a drop, so only the deadline can end a request.
            const double step = c.idleTimeout / 10;
            double waited = 0;
            while (!ended() && waited < 2 * c.deadline) {
                const qint64 streamed = serverOf(c.channel).streamedBytes();
                QTest::qWaitFor([&] { return ended() || serverOf(c.channel).streamedBytes() > streamed; }, 10000);
                QTest::qWait(20); // the drop reaches the request
                advance(step);
                waited += step;
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return ended(); }, 10000));
            EXPECT_TRUE(failedWith(c.channel, NetworkRequestError::timedOutDescription));
            EXPECT_GE(waited, c.deadline - step);
            EXPECT_LE(waited, c.deadline + step);
            EXPECT_GT(serverOf(c.channel).streamedBytes() - streamedBefore, 10); // it was dripping all along
            EXPECT_EQ(storedRecords(), storeBefore);
        }
    }
}
