#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Zip archives held in memory, for the local file service and for tests that look into
// or forge an archive. Written straight on minizip, apart from the application's own
// archive class.
namespace PeerZipBytes {

struct Entry {
    QString name;
    QByteArray bytes;
    bool deflated = true;
    quint32 unixMode = 0; // with a mode, the entry is marked as made on Unix with it
};

QByteArray archive(const QList<Entry> &entries);

// The entries in archive order (names, bytes, compression); nothing when the bytes are no
// readable archive.
std::optional<QList<Entry>> entries(const QByteArray &archive);

} // namespace PeerZipBytes
