#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

constexpr qsizetype maximumHeaderBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            m_pending.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LoopbackHttpServer::readFrom(QTcpSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return; // already answered
    QByteArray &buffer = it.value();
    buffer += socket->readAll();

    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > maximumHeaderBytes)
            socket->abort();
        return;
    }
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    const qsizetype contentLength = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() - (headerEnd + 4) < contentLength)
        return; // wait for the rest of the body
    request.body = buffer.mid(headerEnd + 4, contentLength);
    m_pending.erase(it);
    respond(socket, request);
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const Request &request)
{
    emit requestReceived(request);
    const Reply reply = m_handler ? m_handler(request) : Reply::answer(404, "text/plain", "no handler");
    switch (reply.kind) {
    case Reply::Kind::Silence:
        return;
    case Reply::Kind::Hangup:
        socket->abort();
        return;
    case Reply::Kind::Stream:
        stream(socket, reply);
        return;
    case Reply::Kind::Answer:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    if (reply.announceLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n");
    sendPieces(socket, reply);
}

void LoopbackHttpServer::sendPieces(QTcpSocket *socket, const Reply &reply)
{
    QList<QByteArray> pieces = reply.pieces.isEmpty() ? QList<QByteArray>{reply.body} : reply.pieces;
    const bool hangUp = reply.hangUpAfterPieces >= 0 && reply.hangUpAfterPieces < pieces.size();
    if (hangUp)
        pieces.resize(reply.hangUpAfterPieces);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // each piece leaves at once
    const QPointer<QTcpSocket> target(socket);
    for (qsizetype index = 0; index <= pieces.size(); ++index) {
        const bool last = index == pieces.size();
        const QByteArray piece = last ? QByteArray() : pieces.at(index);
        QTimer::singleShot(int(index) * reply.pauseMs, socket, [target, piece, last, hangUp] {
            if (!target || target->state() != QAbstractSocket::ConnectedState)
                return;
            if (!last) {
                target->write(piece);
                target->flush();
            } else if (hangUp) {
                target->abort();
            } else {
                target->disconnectFromHost();
            }
        });
    }
}

void LoopbackHttpServer::stream(QTcpSocket *socket, const Reply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n"
                      + "Content-Type: " + reply.contentType + "\r\n";
    if (reply.announceLength)
        head += "Content-Length: " + QByteArray::number(reply.streamBytes) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n");

    auto remaining = std::make_shared<qint64>(reply.streamBytes);
    const QByteArray chunk(qsizetype(qMax<qint64>(1, reply.chunkBytes)), ' ');
    const auto sendChunk = [this, socket, remaining, chunk] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (*remaining <= 0) {
            socket->disconnectFromHost();
            return;
        }
        const qint64 size = qMin<qint64>(*remaining, chunk.size());
        socket->write(chunk.constData(), size);
        *remaining -= size;
        m_streamedBytes += size;
    };
    if (reply.chunkIntervalMs > 0) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // each drop leaves at once
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, sendChunk);
        timer->start(reply.chunkIntervalMs);
        return;
    }
    // As fast as the client reads: a little more whenever the last chunk has left.
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, sendChunk] {
        if (socket->bytesToWrite() < 4 * 1024 * 1024)
            sendChunk();
    });
    sendChunk();
}
