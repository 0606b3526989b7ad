/*
 * Converts between zip archive bytes and lists of entries through minizip, which works on file
 * paths. Each direction therefore goes through a temporary file that is removed when the function
 * returns. archive writes each entry with its name, compression and Unix mode. entries reads them
 * back in archive order, and any read failure means no result at all.
 */
#include "PeerZipBytes.h"

#include <QFile>
#include <QTemporaryFile>

#include <unzip.h>
#include <zip.h>

namespace PeerZipBytes {

QByteArray archive(const QList<Entry> &entries)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    // Opening creates the file and fixes its name; it is closed so minizip can create it afresh at
    // that path.
    file.close();
    zipFile zip = zipOpen64(QFile::encodeName(file.fileName()).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    for (const Entry &entry : entries) {
        zip_fileinfo info = {};
        // Every entry gets the same fixed timestamp, so the bytes do not depend on when the
        // archive is made.
        info.tmz_date = {0, 0, 12, 10, 4, 2016};
        // The Unix mode goes in the upper 16 bits of the external attributes, where entries reads
        // it back with the same shift.
        info.external_fa = uLong(entry.unixMode) << 16;
        // With a mode the entry is stamped as made on Unix, so readers look at that mode.
        const uLong versionMadeBy = entry.unixMode ? (3u << 8) | 20u : 0;
        // Method 0 stores the bytes uncompressed. Negative window bits give the raw deflate that
        // zip entries hold.
        zipOpenNewFileInZip4_64(zip, entry.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                entry.deflated ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, versionMadeBy, 0, 0);
        zipWriteInFileInZip(zip, entry.bytes.constData(), unsigned(entry.bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    QFile written(file.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

std::optional<QList<Entry>> entries(const QByteArray &archive)
{
    QTemporaryFile file;
    if (!file.open() || file.write(archive) != archive.size())
        return std::nullopt;
    file.close();
    unzFile unzip = unzOpen64(QFile::encodeName(file.fileName()).constData());
    if (!unzip)
        return std::nullopt;
    QList<Entry> result;
    bool ok = true;
    for (int rc = unzGoToFirstFile(unzip); ok && rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(unzip)) {
        unz_file_info64 info = {};
        // Passing one byte less than the buffer size leaves room for the terminating zero.
        char name[1024] = {};
        ok = rc == UNZ_OK && unzGetCurrentFileInfo64(unzip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK
            && unzOpenCurrentFile(unzip) == UNZ_OK;
        if (!ok)
            break;
        Entry entry;
        entry.name = QString::fromUtf8(name);
        entry.deflated = info.compression_method == Z_DEFLATED;
        entry.unixMode = quint32(info.external_fa >> 16);
        char buffer[65536];
        // A read of 0 marks the end of the entry and a negative one an error.
        for (int read = 0; (read = unzReadCurrentFile(unzip, buffer, sizeof buffer)) != 0;) {
            if (read < 0) {
                ok = false;
                break;
            }
            entry.bytes.append(buffer, read);
        }
        ok = unzCloseCurrentFile(unzip) == UNZ_OK && ok;
        result << entry;
    }
    unzClose(unzip);
    // One failed entry discards the whole result.
    if (!ok)
        return std::nullopt;
    return result;
}

} // namespace PeerZipBytes
