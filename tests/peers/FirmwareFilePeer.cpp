/*
 * Serves firmware files from a loopback HTTP server and builds the sample firmware used for
 * updates. answer() looks up the request's path, without its query, among the files that setFile()
 * stored, and shapes the reply from that file's Serving. The sample comes from sampleSegments():
 * sampleImage() lays out the segments from the second one on, and hexText() writes every segment
 * as Intel HEX records through hexRecord(). initPacketFor() ends the packet with the image's
 * CRC-16 from SimulatedOrskDfuLoader.
 */
#include "FirmwareFilePeer.h"

#include "SimulatedOrskDfuLoader.h"

#include <QUrl>

namespace {

// Intel HEX record types and the data length per record; gaps in the binary image are filled with
// 0xFF.
constexpr qsizetype bytesPerRecord = 16;
constexpr quint8 dataRecord = 0x00;
constexpr quint8 endOfFileRecord = 0x01;
constexpr quint8 extendedLinearAddressRecord = 0x04;
constexpr quint8 fillByte = 0xFF;

// Repeatable bytes: seed 1 gives 13, 20, 27 for i of 0, 1 and 2. The i >> 8 term shifts the
// sequence every 256 bytes, so long runs do not repeat.
QByteArray pattern(qsizetype length, int seed)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < length; ++i)
        bytes.append(char((i * 7 + seed * 13 + (i >> 8)) & 0xFF));
    return bytes;
}

// Little-endian: 0x1234 appends 0x34, then 0x12.
void appendUInt16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

} // namespace

FirmwareFilePeer::FirmwareFilePeer()
    : m_server([this](const LoopbackHttpServer::Request &request) { return answer(request); })
{
}

void FirmwareFilePeer::setFile(const QString &path, const QByteArray &body, const Serving &serving)
{
    // Setting a path again replaces its earlier body and serving.
    m_files.insert(path, File{body, serving});
}

void FirmwareFilePeer::setFile(const QString &path, const QByteArray &body)
{
    setFile(path, body, Serving());
}

void FirmwareFilePeer::serveSample()
{
    setFile(QString::fromLatin1(sampleHexPath), sampleHex());
    setFile(QString::fromLatin1(sampleBinPath), sampleImage());
    setFile(QString::fromLatin1(sampleInitPacketPath), initPacketFor(sampleImage()));
}

LoopbackHttpServer::Reply FirmwareFilePeer::answer(const LoopbackHttpServer::Request &request)
{
    // The raw path, query included, is recorded before the lookup, so requests that get 404 are
    // recorded too.
    m_requests.append(request.path);
    const QString path = QUrl(QString::fromUtf8(request.path)).path();
    const auto found = m_files.constFind(path);
    if (request.method != "GET" || found == m_files.constEnd())
        return LoopbackHttpServer::Reply::answer(404, "text/html", "not found");
    const File &file = *found;
    // The body is cut into pieces of ceil(size / pieces) bytes: 10 bytes in 3 pieces gives 4, 4
    // and 2, while 2 bytes asked in 5 pieces gives only 2 pieces of 1 byte.
    const int pieces = qMax(1, file.serving.pieces);
    QList<QByteArray> parts;
    const qsizetype pieceLength = (file.body.size() + pieces - 1) / pieces;
    for (qsizetype offset = 0; offset < file.body.size(); offset += qMax<qsizetype>(pieceLength, 1))
        parts.append(file.body.mid(offset, pieceLength));
    // A single piece, or an empty body, goes out as a plain answer, so pauseMs has no effect
    // there.
    LoopbackHttpServer::Reply reply =
        parts.size() > 1
            ? LoopbackHttpServer::Reply::inPieces(file.serving.status, "application/octet-stream", parts,
                                                  file.serving.pauseMs)
            : LoopbackHttpServer::Reply::answer(file.serving.status, "application/octet-stream", file.body);
    if (!file.serving.announceLength)
        reply = reply.withoutLength();
    if (file.serving.hangUpAfterPieces >= 0)
        reply = reply.hangingUpAfter(file.serving.hangUpAfterPieces);
    return reply;
}

QList<FirmwareFilePeer::Segment> FirmwareFilePeer::sampleSegments()
{
    // The master boot record's area (never sent), then code from 0xFC00 that runs across the
    // 64 KiB boundary, a gap of 0x80 bytes, and more code.
    return {
        Segment{0x0000, pattern(0x40, 1)},
        Segment{0xFC00, pattern(0x600, 2)},
        Segment{0x10280, pattern(0x185, 3)},
    };
}

QByteArray FirmwareFilePeer::sampleImage()
{
    const QList<Segment> segments = sampleSegments();
    // The image starts at the second segment's address, so the first segment is left out. For the
    // sample it spans 0xFC00 to 0x10405, which is 0x805 bytes, with 0x80 bytes of 0xFF between the
    // last two segments.
    const quint32 origin = segments.at(1).address;
    const Segment &last = segments.constLast();
    QByteArray image(qsizetype(last.address - origin) + last.bytes.size(), char(fillByte));
    for (qsizetype i = 1; i < segments.size(); ++i)
        image.replace(qsizetype(segments.at(i).address - origin), segments.at(i).bytes.size(), segments.at(i).bytes);
    return image;
}

QByteArray FirmwareFilePeer::sampleHex()
{
    return hexText(sampleSegments());
}

QByteArray FirmwareFilePeer::initPacketFor(const QByteArray &image)
{
    QByteArray packet;
    appendUInt16(packet, 0xFFFF); // device type: any
    appendUInt16(packet, 0xFFFF); // device revision: any
    appendUInt16(packet, 0xFFFF); // application version (32 bits): any
    appendUInt16(packet, 0xFFFF);
    appendUInt16(packet, 1); // one soft device in the list
    appendUInt16(packet, 0xFFFE); // any soft device
    appendUInt16(packet, SimulatedOrskDfuLoader::crc16(image));
    return packet;
}

QByteArray FirmwareFilePeer::hexRecord(quint8 type, quint16 offset, const QByteArray &data)
{
    // Byte count, big-endian offset, type and data, then a checksum that makes all bytes sum to 0
    // mod 256. The end-of-file record 00 00 00 01 sums to 1, so it becomes ":00000001FF". Data
    // must stay under 256 bytes.
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char(offset >> 8));
    bytes.append(char(offset & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    quint8 sum = 0;
    for (const char byte : bytes)
        sum += quint8(byte);
    bytes.append(char(quint8(-sum)));
    return ':' + bytes.toHex().toUpper();
}

QByteArray FirmwareFilePeer::hexText(const QList<Segment> &segments)
{
    QByteArray text;
    // upper starts at -1, so the first record is always preceded by an extended linear address
    // record, even for block 0.
    qint64 upper = -1;
    for (const Segment &segment : segments) {
        for (qsizetype offset = 0; offset < segment.bytes.size(); offset += bytesPerRecord) {
            const quint32 address = segment.address + quint32(offset);
            // A record never runs across a 64 KiB boundary.
            const qsizetype room = qsizetype(0x10000 - (address & 0xFFFF));
            // room cuts a record at the boundary: 16 bytes at 0xFFF8 give an 8-byte record, then
            // an address record for block 1, then the other 8 bytes at offset 0.
            const qsizetype length = qMin(qMin(bytesPerRecord, segment.bytes.size() - offset), room);
            if (qint64(address >> 16) != upper) {
                upper = address >> 16;
                QByteArray value;
                value.append(char(upper >> 8));
                value.append(char(upper & 0xFF));
                text += hexRecord(extendedLinearAddressRecord, 0, value) + "\r\n";
            }
            text += hexRecord(dataRecord, quint16(address & 0xFFFF), segment.bytes.mid(offset, length)) + "\r\n";
            // The loop then adds bytesPerRecord, so offset advances by exactly the record's actual
            // length.
            offset += length - bytesPerRecord;
        }
    }
    // The end-of-file record is always appended, even when there are no segments.
    return text + hexRecord(endOfFileRecord, 0, QByteArray()) + "\r\n";
}
