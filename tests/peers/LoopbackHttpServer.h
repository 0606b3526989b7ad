#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// A minimal HTTP/1.1 server on the loopback interface for the local server peers: it
// reads one request per connection (request line, headers, a body of Content-Length
// bytes), asks its handler what to do, and answers with "Connection: close".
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
        QByteArray body;
        // A streamed body: `streamBytes` bytes of filler in chunks of `chunkBytes`.
        qint64 streamBytes = 0;
        qint64 chunkBytes = 0;
        int chunkIntervalMs = 0;
        bool announceLength = false;

        static Reply answer(int status, const QByteArray &contentType, const QByteArray &body)
        {
            return Reply{Kind::Answer, status, contentType, body};
        }
        // Keeps the connection open and never answers (the client times out).
        static Reply silence() { return Reply{Kind::Silence, 0, {}, {}}; }
        // Closes the connection without an answer.
        static Reply hangup() { return Reply{Kind::Hangup, 0, {}, {}}; }
        // A body of `bytes` filler bytes made as it is sent, so the server holds little of
        // it: as fast as the client takes it, or one chunk every `intervalMs` (a server that
        // drips). Its length is announced in Content-Length only when asked; otherwise the
        // body ends with the connection.
        static Reply stream(qint64 bytes, qint64 chunkBytes, int intervalMs, bool announceLength)
        {
            Reply reply{Kind::Stream, 200, "text/html", {}};
            reply.streamBytes = bytes;
            reply.chunkBytes = chunkBytes;
            reply.chunkIntervalMs = intervalMs;
            reply.announceLength = announceLength;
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

    Handler m_handler;
    QTcpServer *m_server = nullptr;
    QMap<QTcpSocket *, QByteArray> m_pending;
    qint64 m_streamedBytes = 0;
};
