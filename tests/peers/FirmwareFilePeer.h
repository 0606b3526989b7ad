#pragma once

#include "LoopbackHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The firmware file server on loopback: a GET of a path answers the file put there, with a
// chosen status, with or without a content length, in pieces with pauses, or hanging up
// mid-body; an unknown path gets 404. It also makes the sample firmware: a known binary
// image, its Intel HEX text (with data below 0x1000 that the loader never takes, a gap and
// a crossing of a 64 KiB block) and its legacy init packet, which the simulated Orsk
// loader accepts.
class FirmwareFilePeer
{
public:
    // How a file is served.
    struct Serving {
        int status = 200;
        bool announceLength = true;
        int pieces = 1;  // the body cut into this many pieces ...
        int pauseMs = 0; // ... this far apart (real time)
        qsizetype hangUpAfterPieces = -1; // drop the connection after this many pieces
    };

    // A run of bytes at an address, for writing HEX texts.
    struct Segment {
        quint32 address = 0;
        QByteArray bytes;
    };

    // Paths of the sample files that serveSample() puts up.
    static constexpr const char *sampleHexPath = "/firmware/K-Loop_V13.HEX";
    static constexpr const char *sampleBinPath = "/firmware/K-Loop_V13.bin";
    static constexpr const char *sampleInitPacketPath = "/firmware/K-Loop_V13.dat";

    FirmwareFilePeer();

    bool start(quint16 port = 0) { return m_server.listen(port); }
    LoopbackHttpServer &server() { return m_server; }
    QString baseUrl() const { return m_server.baseUrl(); }
    // The address of a path on this server.
    QString url(const QString &path) const { return baseUrl() + path; }

    void setFile(const QString &path, const QByteArray &body, const Serving &serving);
    void setFile(const QString &path, const QByteArray &body);
    void removeFile(const QString &path) { m_files.remove(path); }
    // The sample image as HEX text and as binary, and its init packet.
    void serveSample();

    // The paths requested, oldest first.
    const QList<QByteArray> &requests() const { return m_requests; }

    // The sample's binary image: what the loader must hold after the update.
    static QByteArray sampleImage();
    // The sample's HEX text and the image's parts in it.
    static QList<Segment> sampleSegments();
    static QByteArray sampleHex();
    // The legacy init packet of an image: device type, device revision, application
    // version, one soft device, and the image's CRC-16 (14 bytes, little-endian).
    static QByteArray initPacketFor(const QByteArray &image);

    // An Intel HEX text of the segments (16 data bytes a record, extended linear address
    // records where an upper address changes, CR LF line ends, end-of-file record).
    static QByteArray hexText(const QList<Segment> &segments);
    // One record with its checksum, without line end.
    static QByteArray hexRecord(quint8 type, quint16 offset, const QByteArray &data);

private:
    struct File {
        QByteArray body;
        Serving serving;
    };
    LoopbackHttpServer::Reply answer(const LoopbackHttpServer::Request &request);

    LoopbackHttpServer m_server;
    QHash<QString, File> m_files;
    QList<QByteArray> m_requests;
};
