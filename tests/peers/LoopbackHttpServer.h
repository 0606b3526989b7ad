#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <limits>
#include <list>
#include <thread>

class QTcpServer;
class QTcpSocket;

// A minimal HTTP/1.1 server on the loopback interface for the local server peers: it
// reads one request per connection (request line, headers, a body of Content-Length
// bytes), asks its handler what to do, and answers with "Connection: close". An answer may
// leave out its length (the body then ends when the connection closes), come in the chunks
// of "Transfer-Encoding: chunked", come in pieces with pauses between them, or stop mid-body
// by hanging up. A long body streamed as fast as the client takes it goes from a thread of
// its own, as a remote server sends: unhurried by this process's main loop, which the client
// needs to read it.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    // What the server does with a request.
    struct Reply {
        enum class Kind { Answer, Silence, Hangup, Stream };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray contentType;
        // Sent as "Content-Encoding" when not empty: the body is compressed as it says.
        QByteArray contentEncoding;
        QByteArray body;
        // A streamed body: `streamBytes` bytes of filler in chunks of `chunkBytes`.
        qint64 streamBytes = 0;
        qint64 chunkBytes = 0;
        int chunkIntervalMs = 0;
        // When not empty, the body is sent as these pieces, `pauseMs` apart (real time).
        QList<QByteArray> pieces;
        int pauseMs = 0;
        bool announceLength = true;
        // The body goes as "Transfer-Encoding: chunked", one chunk a piece (or a streamed
        // chunk), ended by the last chunk unless the connection is dropped first.
        bool chunked = false;
        // The connection is dropped after this many pieces although the length announced
        // the whole body; negative: every piece is sent.
        qsizetype hangUpAfterPieces = -1;

        static Reply answer(int status, const QByteArray &contentType, const QByteArray &body)
        {
            Reply reply;
            reply.status = status;
            reply.contentType = contentType;
            reply.body = body;
            return reply;
        }
        // Keeps the connection open and never answers (the client times out).
        static Reply silence() { return withKind(Kind::Silence); }
        // Closes the connection without an answer.
        static Reply hangup() { return withKind(Kind::Hangup); }
        // A body of `bytes` filler bytes made as it is sent, so the server holds little of
        // it: as fast as the client takes it, or one chunk every `intervalMs` (a server that
        // drips). Its length is announced in Content-Length only when asked; otherwise the
        // body ends with the connection (or, `chunked()`, with the last chunk). A body of
        // `endless` bytes never ends.
        static Reply stream(qint64 bytes, qint64 chunkBytes, int intervalMs, bool announceLength)
        {
            Reply reply = withKind(Kind::Stream);
            reply.status = 200;
            reply.contentType = "text/html";
            reply.streamBytes = bytes;
            reply.chunkBytes = chunkBytes;
            reply.chunkIntervalMs = intervalMs;
            reply.announceLength = announceLength;
            return reply;
        }
        // A gzip-encoded body, its length announced, that inflates to `inflatedBytes` filler
        // bytes: about a kilobyte on the wire for every megabyte it inflates to.
        static Reply gzipBomb(qint64 inflatedBytes);
        static Reply inPieces(int status, const QByteArray &contentType, const QList<QByteArray> &pieces, int pauseMs)
        {
            Reply reply = answer(status, contentType, pieces.join());
            reply.pieces = pieces;
            reply.pauseMs = pauseMs;
            return reply;
        }
        static constexpr qint64 endless = std::numeric_limits<qint64>::max();
        // The body ends with the connection instead of a Content-Length header.
        Reply withoutLength() const
        {
            Reply reply = *this;
            reply.announceLength = false;
            return reply;
        }
        // The body comes in the chunks of "Transfer-Encoding: chunked", its length unannounced.
        Reply inChunks() const
        {
            Reply reply = withoutLength();
            reply.chunked = true;
            return reply;
        }
        Reply hangingUpAfter(qsizetype pieceCount) const
        {
            Reply reply = *this;
            reply.hangUpAfterPieces = pieceCount;
            return reply;
        }

    private:
        static Reply withKind(Kind kind)
        {
            Reply reply;
            reply.kind = kind;
            reply.status = 0;
            return reply;
        }
    };
    using Handler = std::function<Reply(const Request &request)>;

    explicit LoopbackHttpServer(Handler handler, QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    // Listens on 127.0.0.1; port 0 picks a free port.
    bool listen(quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // Bytes of streamed bodies handed to the connections so far.
    qint64 streamedBytes() const { return m_streamedBytes; }

signals:
    // A complete request arrived (emitted before the handler answers it).
    void requestReceived(const LoopbackHttpServer::Request &request);

private:
    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);
    void stream(QTcpSocket *socket, const Reply &reply);
    void streamFromThread(QTcpSocket *socket, const Reply &reply);
    void sendPieces(QTcpSocket *socket, const Reply &reply);

    Handler m_handler;
    QTcpServer *m_server = nullptr;
    QMap<QTcpSocket *, QByteArray> m_pending;
    std::atomic<qint64> m_streamedBytes = 0;
    // The connections streamed from threads of their own: each descriptor stays open until
    // the server goes, so that it can end a stream that still runs.
    struct ThreadStream {
        int descriptor = -1;
        std::thread sender;
    };
    std::list<ThreadStream> m_threadStreams;
};
