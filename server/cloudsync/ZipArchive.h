#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QDateTime;

// A zip archive over minizip, one archive at a time: create one, add files to it (deflate
// at the default level, no password) and close it; or open one, extract every entry into
// a directory and close it.
//
// Extraction takes nothing on trust from the archive: before anything is written, every
// entry is checked, and the archive is refused as a whole when an entry's name is absolute,
// climbs out with "..", holds a backslash or a zero character, when an entry is a link,
// or when the declared sizes exceed the extraction limit. The bytes actually inflated are
// counted against the same limit, so an archive that lies about its sizes stops there.
class ZipArchive
{
public:
    // Uncompressed bytes one extraction may write, in total.
    static constexpr qint64 defaultExtractionLimit = 256LL * 1024 * 1024;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Writing. A new archive replaces a file of the same path.
    bool createZipFile(const QString &path);
    // Adds the file's bytes under the entry name, stamped with the file's modification time.
    bool addFileToZip(const QString &filePath, const QString &entryName);
    // Adds bytes held in memory under the entry name, stamped with the given time.
    bool addDataToZip(const QByteArray &data, const QString &entryName, const QDateTime &modified);

    // An entry's bytes deflated as addDataToZip deflates them, made apart from an archive
    // (on any thread), so that several entries can be deflated at the same time.
    struct Deflated {
        QByteArray stream; // the raw deflate stream
        quint32 crc = 0;   // of the bytes
        qint64 size = 0;   // of the bytes
        bool text = false; // zlib took the bytes for text, which the archive notes
        bool ok = false;
    };
    static Deflated deflate(const QByteArray &data);
    // Adds an entry deflate() made: the archive gets the bytes addDataToZip would write.
    bool addDeflatedToZip(const Deflated &entry, const QString &entryName, const QDateTime &modified);
    bool closeZipFile();

    // Reading.
    bool unzipOpenFile(const QString &path);
    // Extracts every entry below the directory, making sub-directories as needed; an
    // existing file is replaced when `overwrite` is set and kept otherwise. False (with a
    // log line) when the archive is refused or an entry cannot be read or written.
    bool unzipFileTo(const QString &directory, bool overwrite);
    bool unzipCloseFile();

    void setExtractionLimit(qint64 bytes) { m_extractionLimit = bytes; }

private:
    struct Entry;
    // Adds the bytes as an entry: deflated here, or already deflated by deflate().
    bool addEntry(const QByteArray &bytes, const Deflated *deflated, const QString &entryName,
                  const QDateTime &modified);
    bool readEntries(QList<Entry> &entries);
    bool extractEntry(const Entry &entry, const QString &directory, bool overwrite, qint64 &written);

    void *m_zipFile = nullptr;   // zipFile of minizip
    void *m_unzipFile = nullptr; // unzFile of minizip
    qint64 m_extractionLimit = defaultExtractionLimit;
};
