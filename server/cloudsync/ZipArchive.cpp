/*
 * Wraps minizip, with at most one archive open for writing and one for reading, both closed by the
 * destructor. Writing creates an archive and adds entries, deflated by minizip or as a raw stream
 * made earlier by deflate() with its CRC and size, then closes it. Extraction runs in two passes:
 * readEntries walks the archive's directory, refuses it whole on a bad name, a link or too large
 * declared sizes, and records each entry's position; extractEntry then seeks to each position and
 * inflates it, counting the real bytes against the same limit.
 */
#include "ZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <unzip.h>
#include <zip.h>

#include <sys/stat.h>

// The declared size counts only toward the up-front check; the position lets extraction seek back
// without walking the directory again.
struct ZipArchive::Entry {
    QString name;
    quint64 declaredSize = 0;
    unz64_file_pos position{};
};

namespace {

// Both writing and extraction pass at most this many bytes per minizip call.
constexpr qint64 chunkSize = 64 * 1024;
constexpr int unixHost = 3; // "version made by" high byte of archives made on Unix

zipFile asZip(void *handle)
{
    return static_cast<zipFile>(handle);
}

unzFile asUnzip(void *handle)
{
    return static_cast<unzFile>(handle);
}

// Why an entry name may not be extracted, or nothing when it may.
const char *nameRefusal(const QString &name)
{
    if (name.isEmpty())
        return "empty name";
    if (name.contains(QChar(0)) || name.contains(u'\\'))
        return "zero character or backslash in the name";
    // A second character ':' is taken as a drive letter, so "C:x" and also "a:b" are refused.
    if (name.startsWith(u'/') || (name.size() > 1 && name.at(1) == u':'))
        return "absolute path";
    // Only whole ".." components are refused: "a..b/c" passes, "a/../b" does not.
    const QStringList parts = name.split(u'/');
    for (const QString &part : parts)
        if (part == QLatin1String(".."))
            return "path climbs out of the directory";
    return nullptr;
}

bool isLink(const unz_file_info64 &info)
{
    // Unix mode bits sit in the upper 16 bits of the external attributes only for archives made on
    // Unix; entries from other hosts are never taken as links.
    if ((info.version >> 8) != unixHost)
        return false;
    const quint32 mode = quint32(info.external_fa >> 16);
    return (mode & S_IFMT) == S_IFLNK;
}

} // namespace

ZipArchive::~ZipArchive()
{
    closeZipFile();
    unzipCloseFile();
}

bool ZipArchive::createZipFile(const QString &path)
{
    // An archive still open is finished first; removing the path lets the new archive start from
    // an empty file.
    closeZipFile();
    QFile::remove(path);
    m_zipFile = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!m_zipFile)
        qWarning("ZipArchive: cannot create %s", qPrintable(path));
    return m_zipFile != nullptr;
}

bool ZipArchive::addFileToZip(const QString &filePath, const QString &entryName)
{
    if (!m_zipFile)
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("ZipArchive: cannot read %s: %s", qPrintable(filePath), qPrintable(file.errorString()));
        return false;
    }
    const QDateTime modified = QFileInfo(file).lastModified();
    // The whole file is read into memory before it is added.
    return addDataToZip(file.readAll(), entryName, modified);
}

bool ZipArchive::addDataToZip(const QByteArray &data, const QString &entryName, const QDateTime &modified)
{
    return addEntry(data, nullptr, entryName, modified);
}

ZipArchive::Deflated ZipArchive::deflate(const QByteArray &data)
{
    // The stream minizip makes: raw deflate at the default level and memory level.
    Deflated result;
    z_stream stream = {};
    // A negative window size makes a raw stream without the zlib header, as zip entries store it.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return result;
    // deflateBound sizes the output so that one Z_FINISH call can finish; ok is set only when the
    // stream truly ended.
    result.stream.resize(qsizetype(deflateBound(&stream, uLong(data.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(result.stream.data());
    stream.avail_out = uInt(result.stream.size());
    result.ok = ::deflate(&stream, Z_FINISH) == Z_STREAM_END;
    result.stream.resize(qsizetype(stream.total_out));
    result.text = stream.data_type == Z_TEXT;
    deflateEnd(&stream);
    result.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef *>(data.constData()), size_t(data.size())));
    result.size = data.size();
    return result;
}

bool ZipArchive::addDeflatedToZip(const Deflated &entry, const QString &entryName, const QDateTime &modified)
{
    if (!entry.ok) {
        qWarning("ZipArchive: cannot deflate %s", qPrintable(entryName));
        return false;
    }
    return addEntry(entry.stream, &entry, entryName, modified);
}

bool ZipArchive::addEntry(const QByteArray &bytes, const Deflated *deflated, const QString &entryName,
                          const QDateTime &modified)
{
    if (!m_zipFile)
        return false;
    zip_fileinfo info = {};
    info.tmz_date.tm_year = uInt(modified.date().year());
    info.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    info.tmz_date.tm_mday = uInt(modified.date().day());
    info.tmz_date.tm_hour = uInt(modified.time().hour());
    info.tmz_date.tm_min = uInt(modified.time().minute());
    info.tmz_date.tm_sec = uInt(modified.time().second());
    // Zip64 is chosen by the uncompressed size, from 4 GiB up.
    const int zip64 = (deflated ? deflated->size : bytes.size()) >= 0xffffffffLL ? 1 : 0;
    // A deflated entry is written as it stands ("raw"); its size and check sum are given
    // when it is closed, and its text mark here, as minizip notes it after deflating.
    if (deflated && deflated->text)
        info.internal_fa = Z_TEXT;
    // The raw flag is set for pre-deflated entries, so minizip writes their bytes as given instead
    // of compressing again.
    if (zipOpenNewFileInZip2_64(asZip(m_zipFile), entryName.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, deflated ? 1 : 0, zip64)
        != ZIP_OK) {
        qWarning("ZipArchive: cannot add %s", qPrintable(entryName));
        return false;
    }
    bool ok = true;
    // Empty data writes no chunk, yet the entry is still opened and closed; the loop stops at the
    // first failed write.
    for (qsizetype offset = 0; ok && offset < bytes.size(); offset += chunkSize) {
        const qsizetype length = std::min<qsizetype>(chunkSize, bytes.size() - offset);
        ok = zipWriteInFileInZip(asZip(m_zipFile), bytes.constData() + offset, unsigned(length)) == ZIP_OK;
    }
    // The entry is closed even after a failed write, and either failure makes the result false.
    const int closed = deflated
        ? zipCloseFileInZipRaw64(asZip(m_zipFile), ZPOS64_T(deflated->size), uLong(deflated->crc))
        : zipCloseFileInZip(asZip(m_zipFile));
    ok = closed == ZIP_OK && ok;
    if (!ok)
        qWarning("ZipArchive: writing %s failed", qPrintable(entryName));
    return ok;
}

bool ZipArchive::closeZipFile()
{
    if (!m_zipFile)
        return false;
    const bool ok = zipClose(asZip(m_zipFile), nullptr) == ZIP_OK;
    // The handle is dropped even when closing fails, so it is never closed twice.
    m_zipFile = nullptr;
    return ok;
}

bool ZipArchive::unzipOpenFile(const QString &path)
{
    // Opening a new archive closes the one open before.
    unzipCloseFile();
    m_unzipFile = unzOpen64(QFile::encodeName(path).constData());
    if (!m_unzipFile)
        qWarning("ZipArchive: %s is not a zip archive", qPrintable(path));
    return m_unzipFile != nullptr;
}

bool ZipArchive::unzipCloseFile()
{
    if (!m_unzipFile)
        return false;
    const bool ok = unzClose(asUnzip(m_unzipFile)) == UNZ_OK;
    m_unzipFile = nullptr;
    return ok;
}

bool ZipArchive::readEntries(QList<Entry> &entries)
{
    unzFile archive = asUnzip(m_unzipFile);
    quint64 declaredTotal = 0;
    // Any code other than the end of the list stops the walk and refuses the archive.
    for (int rc = unzGoToFirstFile(archive); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(archive)) {
        if (rc != UNZ_OK) {
            qWarning("ZipArchive: the archive's directory cannot be read (%d)", rc);
            return false;
        }
        unz_file_info64 info = {};
        QByteArray name(1024, '\0');
        if (unzGetCurrentFileInfo64(archive, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK) {
            qWarning("ZipArchive: an entry of the archive cannot be read");
            return false;
        }
        // size_filename reports the full stored length, so a name of 1024 bytes or more is refused
        // rather than cut short.
        if (info.size_filename >= uLong(name.size())) {
            qWarning("ZipArchive: refused the archive: an entry name of %lu bytes", info.size_filename);
            return false;
        }
        name.truncate(qsizetype(info.size_filename));
        Entry entry;
        entry.name = QString::fromUtf8(name);
        entry.declaredSize = info.uncompressed_size;
        if (const char *refusal = nameRefusal(entry.name)) {
            qWarning("ZipArchive: refused the archive: entry \"%s\": %s", qPrintable(entry.name), refusal);
            return false;
        }
        if (isLink(info)) {
            qWarning("ZipArchive: refused the archive: entry \"%s\" is a link", qPrintable(entry.name));
            return false;
        }
        // The sum is checked before anything is written: with a 256 MiB limit, two entries
        // declaring 200 MiB each refuse the archive at the second.
        declaredTotal += entry.declaredSize;
        if (declaredTotal > quint64(m_extractionLimit)) {
            qWarning("ZipArchive: refused the archive: its entries exceed %lld bytes", m_extractionLimit);
            return false;
        }
        unzGetFilePos64(archive, &entry.position);
        entries << entry;
    }
    return true;
}

bool ZipArchive::unzipFileTo(const QString &directory, bool overwrite)
{
    if (!m_unzipFile)
        return false;
    QList<Entry> entries;
    if (!readEntries(entries))
        return false;
    if (!QDir().mkpath(directory)) {
        qWarning("ZipArchive: cannot make %s", qPrintable(directory));
        return false;
    }
    qint64 written = 0;
    // One counter runs across all entries, so the limit holds for the whole archive; an entry that
    // fails stops extraction, and the entries already written stay.
    for (const Entry &entry : std::as_const(entries))
        if (!extractEntry(entry, directory, overwrite, written))
            return false;
    return true;
}

bool ZipArchive::extractEntry(const Entry &entry, const QString &directory, bool overwrite, qint64 &written)
{
    const QDir root(directory);
    const QString target = root.filePath(entry.name);
    // A name ending in "/" is a directory entry and is only made.
    if (entry.name.endsWith(u'/'))
        return root.mkpath(entry.name);

    const QString parent = QFileInfo(target).path();
    if (!QDir().mkpath(parent))
        return false;
    // A link already standing in the directory must not lead the entry elsewhere.
    const QString canonicalRoot = QFileInfo(directory).canonicalFilePath();
    const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
    // Canonical paths resolve links already on disk; the added "/" keeps a root "/tmp/x" from
    // accepting a parent "/tmp/xy".
    if (canonicalParent != canonicalRoot && !canonicalParent.startsWith(canonicalRoot + u'/')) {
        qWarning("ZipArchive: refused entry \"%s\": it leads out of the directory", qPrintable(entry.name));
        return false;
    }
    const QFileInfo existing(target);
    // isSymLink also catches a dangling link, for which exists() is false; without overwrite, an
    // existing file is kept and counts as success.
    if (existing.exists() || existing.isSymLink()) {
        if (!overwrite)
            return true;
        // A directory in the way is never replaced.
        if (existing.isDir() || !QFile::remove(target)) {
            qWarning("ZipArchive: cannot replace %s", qPrintable(target));
            return false;
        }
    }

    unzFile archive = asUnzip(m_unzipFile);
    unz64_file_pos position = entry.position;
    if (unzGoToFilePos64(archive, &position) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) {
        qWarning("ZipArchive: cannot open entry \"%s\"", qPrintable(entry.name));
        return false;
    }
    QFile file(target);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    while (ok) {
        const int read = unzReadCurrentFile(archive, buffer.data(), unsigned(buffer.size()));
        if (read == 0)
            break;
        if (read < 0) {
            qWarning("ZipArchive: entry \"%s\" is damaged (%d)", qPrintable(entry.name), read);
            ok = false;
            break;
        }
        written += read;
        // The count is checked before writing, so the read that crosses the limit is not written
        // and the partial file is removed.
        if (written > m_extractionLimit) {
            qWarning("ZipArchive: stopped: the archive inflates beyond %lld bytes", m_extractionLimit);
            ok = false;
            break;
        }
        ok = file.write(buffer.constData(), read) == read;
    }
    // Closing checks the entry's CRC once it was read to the end.
    const bool crcOk = unzCloseCurrentFile(archive) == UNZ_OK;
    if (ok && !crcOk)
        qWarning("ZipArchive: entry \"%s\" fails its check sum", qPrintable(entry.name));
    ok = ok && crcOk;
    file.close();
    // A failed entry leaves no partial file behind.
    if (!ok)
        file.remove();
    return ok;
}
