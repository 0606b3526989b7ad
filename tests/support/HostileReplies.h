#pragma once

#include "peers/LoopbackHttpServer.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QList>
#include <QTest>

#include <functional>

// What a hostile or broken server sends to hold a client: bodies far past any limit, however
// their end is told, and bodies that drip for ever.
namespace HostileReplies {

struct Named {
    const char *name;
    LoopbackHttpServer::Reply reply;
};

// A body of `bytes` told by its length, by the connection's close, or by the last chunk of
// a chunked body (which announces nothing); a chunked body that never ends; and a small
// gzip-encoded body that inflates to `bytes` (its length announced, or in chunks).
inline QList<Named> oversized(qint64 bytes)
{
    using Reply = LoopbackHttpServer::Reply;
    constexpr qint64 piece = 1024 * 1024;
    const Reply bomb = Reply::gzipBomb(bytes);
    return {
        {"length announced", Reply::stream(bytes, piece, 0, true)},
        {"ended by the close", Reply::stream(bytes, piece, 0, false)},
        {"chunked", Reply::stream(bytes, piece, 0, false).inChunks()},
        {"chunked without end", Reply::stream(Reply::endless, piece, 0, false).inChunks()},
        {"gzip bomb", bomb},
        {"gzip bomb in chunks", bomb.inChunks()},
    };
}

// How long (real time) a test waits for a request cut short by its size to end: far more
// than a loaded machine needs, far less than an idle time-out, so a request that only a
// time-out would end fails the test without waiting for it.
constexpr int oversizedEndWaitMs = 20000;

// One byte every 10 ms: never silent for long, never done.
inline QList<Named> dripping()
{
    using Reply = LoopbackHttpServer::Reply;
    return {
        {"ended by the close", Reply::stream(1024 * 1024, 1, 10, false)},
        {"chunked without end", Reply::stream(Reply::endless, 1, 10, false).inChunks()},
    };
}

// Lets a dripping reply go on while virtual time moves a tenth of `idleTimeout` at a time,
// each step only once the server has dripped again, however slowly a loaded machine lets
// it: the idle time-out never passes without a drop, so only a deadline can end the
// request. Returns the virtual seconds moved until `ended` held (or `limit` passed).
inline double waitOutDrip(const LoopbackHttpServer &server, double idleTimeout, double limit,
                          const std::function<bool()> &ended, const std::function<void(double)> &advance)
{
    const double step = idleTimeout / 10;
    double waited = 0;
    while (!ended() && waited < limit) {
        const qint64 streamed = server.streamedBytes();
        (void)QTest::qWaitFor([&] { return ended() || server.streamedBytes() > streamed; }, 10000);
        QTest::qWait(20); // the drop reaches the request
        advance(step);
        waited += step;
    }
    (void)QTest::qWaitFor(ended, 10000); // the caller checks how it ended
    return waited;
}

// What meeting a hostile reply costs, from the meter's start: real time, memory at the
// peak, and the body bytes the server got out.
class Cost
{
public:
    explicit Cost(const LoopbackHttpServer &server)
        : m_server(server)
        , m_streamedBefore(server.streamedBytes())
    {
        PeakMemory::resetPeakResident();
        m_peakBefore = PeakMemory::peakResidentBytes();
        m_clock.start();
    }

    // Once the request has ended: it ended in seconds, holding far less than the reply, and
    // cut the reply short.
    void expectSmall() const
    {
        using PeakMemory::megabyte;
        EXPECT_LT(m_clock.elapsed(), 10000);
        EXPECT_LT(PeakMemory::peakResidentBytes() - m_peakBefore, 48 * megabyte);
        QTest::qWait(50); // the server notices the closed connection
        EXPECT_LT(m_server.streamedBytes() - m_streamedBefore, 100 * megabyte);
    }

private:
    const LoopbackHttpServer &m_server;
    qint64 m_streamedBefore = 0;
    qint64 m_peakBefore = 0;
    QElapsedTimer m_clock;
};

} // namespace HostileReplies
