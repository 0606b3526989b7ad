// The zip archive object: building archives, and extracting them without trusting them.

#include "peers/PeerZipBytes.h"
#include "server/cloudsync/ZipArchive.h"
#include "support/TestWorld.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class ZipArchiveTest : public TestWorld
{
protected:
    // Extracts the archive's bytes into the work folder; the extraction's result.
    bool extract(const QByteArray &archiveBytes, qint64 limit = ZipArchive::defaultExtractionLimit)
    {
        // Writes the bytes to in.zip inside the temporary folder, so each call overwrites the
        // archive left by the previous call in the same test.
        const QString path = folder.filePath("in.zip");
        writeBytes(path, archiveBytes);
        ZipArchive archive;
        archive.setExtractionLimit(limit);
        // If the archive does not open, this returns false without calling unzipCloseFile.
        if (!archive.unzipOpenFile(path))
            return false;
        const bool ok = archive.unzipFileTo(work(), true);
        // The archive is closed after extraction whether extraction succeeded or failed, so the
        // result is read before closing.
        archive.unzipCloseFile();
        return ok;
    }

    // The extraction target is a subfolder of the temporary folder, so files that escape it can be
    // detected as siblings inside that folder.
    QString work() const { return folder.filePath("work"); }

    // Each test fixture owns a fresh QTemporaryDir, which is removed when the fixture is
    // destroyed, so tests never see each other's files.
    QTemporaryDir folder;
};

TEST_F(ZipArchiveTest, BuiltArchiveHoldsEachFileDeflatedUnderItsNameAndExtractsBack)
{
    writeBytes(folder.filePath("a"), QByteArray(5000, 'a'));
    writeBytes(folder.filePath("empty"), QByteArray());
    ZipArchive archive;
    // The archive is built in three steps: createZipFile, then addFileToZip calls, then
    // closeZipFile.
    ASSERT_TRUE(archive.createZipFile(folder.filePath("out.zip")));
    EXPECT_TRUE(archive.addFileToZip(folder.filePath("a"), "first"));
    EXPECT_TRUE(archive.addFileToZip(folder.filePath("empty"), "second"));
    // A missing source file is refused, and the entry count of 2 below shows that the failed add
    // leaves no entry behind.
    EXPECT_FALSE(archive.addFileToZip(folder.filePath("missing"), "third"));
    EXPECT_TRUE(archive.closeZipFile());

    const QByteArray bytes = readBytes(folder.filePath("out.zip"));
    const auto entries = PeerZipBytes::entries(bytes);
    ASSERT_TRUE(entries.has_value());
    // PeerZipBytes parses the archive independently of ZipArchive, so names, contents and the
    // deflate flag are checked by a second reader.
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ(entries->at(0).name, "first");
    EXPECT_EQ(entries->at(0).bytes, QByteArray(5000, 'a'));
    EXPECT_TRUE(entries->at(0).deflated);
    // The 5000 repeated bytes deflate to far less than 1000, so an archive this small can only be
    // compressed.
    EXPECT_LT(bytes.size(), 1000); // compressed
    EXPECT_EQ(entries->at(1).name, "second");

    ASSERT_TRUE(extract(bytes));
    EXPECT_EQ(readBytes(QDir(work()).filePath("first")), QByteArray(5000, 'a'));
    // readBytes returns "(missing)" for an absent file, so this comparison with empty bytes passes
    // only if the empty entry was really written as a file.
    EXPECT_EQ(readBytes(QDir(work()).filePath("second")), QByteArray());
}

TEST_F(ZipArchiveTest, ExtractionMakesSubfoldersAndReplacesFilesAndLinks)
{
    QDir().mkpath(work());
    writeBytes(QDir(work()).filePath("old"), "old text");
    writeBytes(folder.filePath("target"), "must stay");
    // The link in the work folder points at a file outside it, so writing through the link would
    // change target.
    ASSERT_TRUE(QFile::link(folder.filePath("target"), QDir(work()).filePath("linked")));

    // The "sub/dir/file" entry requires both intermediate folders to be created during extraction.
    ASSERT_TRUE(extract(PeerZipBytes::archive({{"old", "new text"}, {"linked", "new file"}, {"sub/dir/file", "deep"}})));
    EXPECT_EQ(readBytes(QDir(work()).filePath("old")), "new text");
    EXPECT_EQ(readBytes(QDir(work()).filePath("sub/dir/file")), "deep");
    EXPECT_FALSE(QFileInfo(QDir(work()).filePath("linked")).isSymLink());
    // The link's target is unchanged, so the link itself was replaced rather than followed.
    EXPECT_EQ(readBytes(folder.filePath("target")), "must stay");
}

TEST_F(ZipArchiveTest, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char *what;
        QList<PeerZipBytes::Entry> entries;
    };
    // Every case puts a harmless "good" entry first, so finding no "good" file afterwards shows
    // the whole archive is checked before any entry is written.
    const QList<Case> cases = {
        {"parent folder", {{"good", "x"}, {"../evil", "x"}}},
        {"parent folder further down", {{"good", "x"}, {"a/b/../../../evil", "x"}}},
        {"absolute path", {{"good", "x"}, {"/tmp/evil", "x"}}},
        {"backslash", {{"good", "x"}, {"..\\evil", "x"}}},
        {"link", {{"good", "x"}, {"evil", "/etc/passwd", true, 0120777}}},
        {"declared size beyond the limit", {{"good", "x"}, {"evil", QByteArray(4096, 'z')}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Work is cleared between cases so that a file left by one case cannot hide a failure in
        // the next.
        QDir(work()).removeRecursively();
        // The limit of 1024 admits the one-byte "x" entries but not the 4096-byte entry.
        EXPECT_FALSE(extract(PeerZipBytes::archive(c.entries), 1024));
        EXPECT_FALSE(QFile::exists(QDir(work()).filePath("good")));
        // This checks both the sibling of the work folder, where "../evil" would land, and inside
        // work. QFileInfo::exists also detects a dangling link.
        EXPECT_FALSE(QFile::exists(folder.filePath("evil")));
        EXPECT_FALSE(QFileInfo::exists(QDir(work()).filePath("evil")));
    }
}

TEST_F(ZipArchiveTest, ArchiveThatLiesAboutItsSizeIsRefused)
{
    QByteArray bytes = PeerZipBytes::archive({{"big", QByteArray(100000, 'z')}});
    // Make both size fields (local header and central directory) claim 10 bytes.
    const QByteArray real = QByteArray::fromHex("a0860100"); // 100000, little-endian
    const QByteArray fake = QByteArray::fromHex("0a000000");
    // Exactly two occurrences means the replacement touches only the two size fields and no other
    // bytes.
    ASSERT_EQ(bytes.count(real), 2);
    bytes.replace(real, fake);
    // The limit of 50000 is above the claimed 10 bytes but below the real 100000, so only counting
    // the bytes actually inflated can refuse this archive.
    EXPECT_FALSE(extract(bytes, 50000));
    EXPECT_FALSE(QFile::exists(QDir(work()).filePath("big")));
}

TEST_F(ZipArchiveTest, BytesThatAreNoArchiveDoNotOpen)
{
    EXPECT_FALSE(extract("this is not a zip archive"));
    EXPECT_FALSE(extract(QByteArray()));
}

TEST_F(ZipArchiveTest, EntriesDeflatedApartGiveTheArchiveDeflatedInPlace)
{
    // Empty, tiny, repetitive, many chunks of lines, and incompressible bytes.
    QByteArray lines;
    // There are 6000 rows of repetitive comma-separated text, with zero-padded counters and values
    // cycling modulo 400.
    for (int i = 0; i < 6000; ++i)
        lines += QStringLiteral("14627000%1,u1001,2016-05-01,15,08:00,,%2,,,,\r\n")
                     .arg(i, 8, 10, QLatin1Char('0'))
                     .arg(i * 7 % 400)
                     .toUtf8();
    // The buffer is allocated uninitialised because every byte is overwritten by the loop that
    // follows.
    QByteArray noise(300000, Qt::Uninitialized);
    quint32 state = 7;
    for (char &byte : noise) {
        // This is a linear congruential step with a fixed seed, so the noise is the same on every
        // run. Only the top 8 bits of each state become a byte.
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    const QList<QByteArray> contents = {QByteArray(), "x", QByteArray(5000, 'a'), lines, noise, lines + noise};
    // More than four 64 KiB chunks, so deflating the lines takes several passes.
    ASSERT_GT(lines.size(), 4 * 64 * 1024);
    // Both archives get the same fixed modification time, without which their timestamps could
    // differ and break the byte comparison below.
    const QDateTime modified(QDate(2016, 5, 10), QTime(7, 20, 30));

    ZipArchive inPlace;
    ASSERT_TRUE(inPlace.createZipFile(folder.filePath("inPlace.zip")));
    ZipArchive apart;
    ASSERT_TRUE(apart.createZipFile(folder.filePath("apart.zip")));
    for (qsizetype i = 0; i < contents.size(); ++i) {
        const QString name = QStringLiteral("entry_%1").arg(i);
        EXPECT_TRUE(inPlace.addDataToZip(contents.at(i), name, modified));
        // Each entry is compressed on its own first and then stored pre-deflated in the second
        // archive.
        const ZipArchive::Deflated deflated = ZipArchive::deflate(contents.at(i));
        EXPECT_TRUE(deflated.ok);
        EXPECT_TRUE(apart.addDeflatedToZip(deflated, name, modified));
    }
    ASSERT_TRUE(inPlace.closeZipFile());
    ASSERT_TRUE(apart.closeZipFile());

    const QByteArray expected = readBytes(folder.filePath("inPlace.zip"));
    // Adding data directly and adding it pre-deflated must produce byte-identical archives.
    EXPECT_EQ(readBytes(folder.filePath("apart.zip")), expected);
    const auto entries = PeerZipBytes::entries(readBytes(folder.filePath("apart.zip")));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), contents.size());
    for (qsizetype i = 0; i < contents.size(); ++i)
        EXPECT_TRUE(entries->at(i).bytes == contents.at(i)) << i;
}
