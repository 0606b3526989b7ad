/*
 * Serves one HTTP request per loopback connection. The newConnection handler gives each socket an
 * empty buffer in m_pending. readFrom gathers bytes until the headers and a Content-Length body
 * have arrived, and respond then asks the handler for a Reply and carries it out. An answer is
 * built with headOf and framed and is sent either all at once or as timed pieces in sendPieces. A
 * streamed body either drips from a timer the socket owns in stream, or runs on a thread over a
 * blocking duplicate descriptor in streamFromThread. Those threads and descriptors stay in
 * m_threadStreams until the destructor shuts them down and joins them.
 */
#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include <zlib.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// If the headers are still unterminated past this many buffered bytes, the connection is aborted
// rather than buffered without end.
constexpr qsizetype maximumHeaderBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // A status outside the listed ones still gets a well-formed status line, with this generic
    // phrase.
    default: return "Status";
    }
}

// The status line and headers of a reply whose body has `bodyBytes` bytes.
QByteArray headOf(const LoopbackHttpServer::Reply &reply, qint64 bodyBytes)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.contentEncoding.isEmpty())
        head += "Content-Encoding: " + reply.contentEncoding + "\r\n";
    // Chunked framing takes precedence over Content-Length. With announceLength false and no
    // chunking, neither header is sent, so the client finds the body's end only when the
    // connection closes.
    if (reply.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (reply.announceLength)
        head += "Content-Length: " + QByteArray::number(bodyBytes) + "\r\n";
    // Every reply closes its connection, which is what lets an unannounced body end at close.
    return head + "Connection: close\r\n\r\n";
}

// Body bytes as they go on the wire: one chunk of a chunked body, or as they are.
QByteArray framed(const char *data, qint64 size, bool chunked)
{
    if (!chunked)
        return QByteArray(data, size);
    // The chunk size is written in hex: a 300-byte piece is headed by 12c and CRLF and followed by
    // CRLF.
    return QByteArray::number(size, 16) + "\r\n" + QByteArray(data, size) + "\r\n";
}

// This zero-size chunk with an empty trailer ends a chunked body.
const QByteArray lastChunk = "0\r\n\r\n";

// `data` deflated without a wrapper, the stream ended with `flush`.
QByteArray rawDeflateForBomb(const QByteArray &data, int flush)
{
    z_stream stream{};
    // Window bits of -15 ask zlib for raw deflate with no zlib header or checksum, because
    // gzipBomb writes the gzip framing itself.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray compressed;
    QByteArray out(64 * 1024, Qt::Uninitialized);
    do {
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        compressed.append(out.constData(), out.size() - qsizetype(stream.avail_out));
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    return compressed;
}

} // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::gzipBomb(qint64 inflatedBytes)
{
    // A megabyte of filler deflated once and ended by a full flush (byte-aligned, nothing
    // carried over to what follows) is a block that may follow itself any number of times,
    // so a body of any size is made in a moment.
    constexpr qint64 fillerPiece = 1024 * 1024;
    const QByteArray filler(fillerPiece, ' ');
    // For 2621440 bytes this gives two whole pieces and a rest of 524288 bytes, and the rest is
    // deflated as a block of its own.
    const qint64 wholePieces = inflatedBytes / fillerPiece;
    const qint64 rest = inflatedBytes % fillerPiece;
    const QByteArray block = rawDeflateForBomb(filler, Z_FULL_FLUSH);
    QByteArray body = QByteArray::fromHex("1f8b08000000000000ff"); // gzip, deflated, no name
    uLong crc = crc32(0, nullptr, 0);
    const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef *>(filler.constData()), uInt(fillerPiece));
    for (qint64 index = 0; index < wholePieces; ++index) {
        body += block;
        // crc32_combine derives the checksum of the concatenation from the two parts' checksums,
        // so the filler is hashed once instead of once per piece.
        crc = crc32_combine(crc, pieceCrc, z_off_t(fillerPiece));
    }
    if (rest > 0) {
        body += rawDeflateForBomb(filler.left(rest), Z_FULL_FLUSH);
        crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef *>(filler.constData()), uInt(rest)),
                            z_off_t(rest));
    }
    // Z_FINISH on no input emits a final block, which marks the end of the deflate stream.
    body += rawDeflateForBomb({}, Z_FINISH); // the empty last block
    // This writes the gzip trailer: the CRC-32 and then the inflated size modulo 2^32, each as
    // four little-endian bytes. The mask keeps sizes of 4 GiB and more within that field.
    for (const quint32 word : {quint32(crc), quint32(inflatedBytes & 0xffffffff)}) {
        for (int shift = 0; shift < 32; shift += 8)
            body += char((word >> shift) & 0xff);
    }
    // As an ordinary Answer, the compressed body goes out with its Content-Length.
    Reply reply = answer(200, "text/html", body);
    reply.contentEncoding = "gzip";
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_server(new QTcpServer(this))
{
    // All waiting connections are drained in one go, since a single signal can stand for several
    // of them.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // Parenting to the server deletes any socket still open when the server goes.
            socket->setParent(this);
            // The empty buffer marks the socket as not yet answered; readFrom ignores sockets that
            // have no entry here.
            m_pending.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Removing the entry before the socket is deleted keeps the map free of dangling
                // pointers.
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // A stream that still runs ends with its connection.
    for (ThreadStream &stream : m_threadStreams)
        ::shutdown(stream.descriptor, SHUT_RDWR);
    // Joining starts only after every shutdown, so no join waits on a thread still blocked in
    // send. Each descriptor is closed only after its thread ends, because the thread writes to it
    // until then.
    for (ThreadStream &stream : m_threadStreams) {
        stream.sender.join();
        ::close(stream.descriptor);
    }
}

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
    // A request may arrive over several readyRead signals, so bytes pile up in the socket's
    // buffer.
    buffer += socket->readAll();

    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > maximumHeaderBytes)
            socket->abort();
        return;
    }
    Request request;
    // Splitting on LF alone leaves a CR at the end of each line, which the trimmed calls remove.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // Names are lower-cased, and a repeated header keeps its last value.
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    // A missing or unparseable Content-Length counts as zero, so the request is complete once the
    // headers end.
    const qsizetype contentLength = request.headers.value("content-length", "0").toLongLong();
    // If the headers end at index 100, the body starts at 104. With Content-Length 10, the buffer
    // needs at least 114 bytes, and anything beyond them is dropped.
    if (buffer.size() - (headerEnd + 4) < contentLength)
        return; // wait for the rest of the body
    request.body = buffer.mid(headerEnd + 4, contentLength);
    // The entry is erased before respond, so later data on this connection is ignored; this keeps
    // a Silence reply silent.
    m_pending.erase(it);
    respond(socket, request);
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const Request &request)
{
    emit requestReceived(request);
    // Without a handler, every request gets a 404.
    const Reply reply = m_handler ? m_handler(request) : Reply::answer(404, "text/plain", "no handler");
    switch (reply.kind) {
    // The socket stays open until the client leaves, and the disconnected handler then frees it.
    case Reply::Kind::Silence:
        return;
    case Reply::Kind::Hangup:
        // abort drops the connection at once and discards anything not yet sent.
        socket->abort();
        return;
    case Reply::Kind::Stream:
        stream(socket, reply);
        return;
    case Reply::Kind::Answer:
        break;
    }
    socket->write(headOf(reply, reply.body.size()));
    sendPieces(socket, reply);
}

void LoopbackHttpServer::sendPieces(QTcpSocket *socket, const Reply &reply)
{
    // Without pieces, the whole body is sent as a single piece.
    QList<QByteArray> pieces = reply.pieces.isEmpty() ? QList<QByteArray>{reply.body} : reply.pieces;
    // Hanging up applies only when the count is below the number of pieces. With three pieces, a
    // count of 2 sends two of them and then aborts, while 3 or more sends them all.
    const bool hangUp = reply.hangUpAfterPieces >= 0 && reply.hangUpAfterPieces < pieces.size();
    if (hangUp)
        pieces.resize(reply.hangUpAfterPieces);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // each piece leaves at once
    const QPointer<QTcpSocket> target(socket);
    // One more timer than there are pieces ends the reply. With three pieces and pauseMs 200, the
    // pieces leave at 0, 200 and 400 ms and the ending comes at 600 ms.
    for (qsizetype index = 0; index <= pieces.size(); ++index) {
        const bool last = index == pieces.size();
        const QByteArray piece = last ? QByteArray() : pieces.at(index);
        const bool chunked = reply.chunked;
        QTimer::singleShot(int(index) * reply.pauseMs, socket, [target, piece, last, hangUp, chunked] {
            // The client may have left or the socket may be gone by the time a timer fires.
            if (!target || target->state() != QAbstractSocket::ConnectedState)
                return;
            if (!last) {
                if (!piece.isEmpty()) // an empty chunk would end a chunked body
                    target->write(framed(piece.constData(), piece.size(), chunked));
                target->flush();
            } else if (hangUp) {
                // Aborting skips the last chunk, so the body stays short of what its length or
                // chunked framing promised.
                target->abort();
            } else {
                if (chunked)
                    target->write(lastChunk);
                target->disconnectFromHost();
            }
        });
    }
}

void LoopbackHttpServer::stream(QTcpSocket *socket, const Reply &reply)
{
    // A non-positive interval means the body is sent as fast as the client takes it, which needs
    // the thread.
    if (reply.chunkIntervalMs <= 0) {
        streamFromThread(socket, reply);
        return;
    }
    socket->write(headOf(reply, reply.streamBytes));

    // The count is shared because the connection keeps its own copy of the lambda, and every tick
    // must see the same remainder.
    auto remaining = std::make_shared<qint64>(reply.streamBytes);
    // At least one byte, so a chunkBytes of 0 cannot stall the stream.
    const QByteArray chunk(qsizetype(qMax<qint64>(1, reply.chunkBytes)), ' ');
    const bool chunked = reply.chunked;
    const auto sendChunk = [this, socket, remaining, chunk, chunked] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        // With streamBytes 10 and chunkBytes 4, the ticks send 4, 4 and 2 bytes and the fourth
        // tick ends the body. With endless, the count never reaches zero.
        if (*remaining <= 0) {
            if (chunked)
                socket->write(lastChunk);
            socket->disconnectFromHost();
            return;
        }
        const qint64 size = qMin<qint64>(*remaining, chunk.size());
        socket->write(framed(chunk.constData(), size, chunked));
        *remaining -= size;
        m_streamedBytes += size;
    };
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // each drop leaves at once
    // The timer is the socket's child and dies with it, so sendChunk never runs on a deleted
    // socket.
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, sendChunk);
    timer->start(reply.chunkIntervalMs);
}

void LoopbackHttpServer::streamFromThread(QTcpSocket *socket, const Reply &reply)
{
    // The connection goes on under a descriptor of its own, in blocking mode; the socket
    // object lets go of it without a word on the wire.
    const int descriptor = ::dup(int(socket->socketDescriptor()));
    socket->abort();
    // If dup fails, the connection is already gone and nothing is sent.
    if (descriptor < 0)
        return;
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    const auto sendAll = [descriptor](const QByteArray &bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE.
            const ssize_t written = ::send(descriptor, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (written <= 0)
                return false; // the client hung up, or the server is going
            sent += written;
        }
        return true;
    };
    const QByteArray head = headOf(reply, reply.streamBytes);
    const QByteArray chunk(qsizetype(qMax<qint64>(1, reply.chunkBytes)), ' ');
    const bool chunked = reply.chunked;
    qint64 remaining = reply.streamBytes;
    // The thread works on copies, and mutable lets it count down its own remaining.
    // m_streamedBytes is atomic because this thread and the main thread both touch it.
    m_threadStreams.push_back({descriptor, std::thread([=, this]() mutable {
        if (!sendAll(head))
            return;
        while (remaining > 0) {
            const qint64 size = qMin<qint64>(remaining, chunk.size());
            if (!sendAll(framed(chunk.constData(), size, chunked)))
                return;
            remaining -= size;
            m_streamedBytes += size;
        }
        if (chunked && !sendAll(lastChunk))
            return;
        ::shutdown(descriptor, SHUT_WR);
    })});
}
