// The zip archive object: building archives, and extracting them without trusting them.

#include "peers/PeerZipBytes.h"
#include "server/cloudsync/ZipArchive.h"
#include "support/TestWorld.h"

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
        const QString path = folder.filePath("in.zip");
        writeBytes(path, archiveBytes);
        ZipArchive archive;
        archive.setExtractionLimit(limit);
        if (!archive.unzipOpenFile(path))
            return false;
        const bool ok = archive.unzipFileTo(work(), true);
        archive.unzipCloseFile();
        return ok;
    }

    QString work() const { return folder.filePath("work"); }

    QTemporaryDir folder;
};

TEST_F(ZipArchiveTest, BuiltArchiveHoldsEachFileDeflatedUnderItsNameAndExtractsBack)
{
    writeBytes(folder.filePath("a"), QByteArray(5000, 'a'));
    writeBytes(folder.filePath("empty"), QByteArray());
    ZipArchive archive;
    ASSERT_TRUE(archive.createZipFile(folder.filePath("out.zip")));
    EXPECT_TRUE(archive.addFileToZip(folder.filePath("a"), "first"));
    EXPECT_TRUE(archive.addFileToZip(folder.filePath("empty"), "second"));
    EXPECT_FALSE(archive.addFileToZip(folder.filePath("missing"), "third"));
    EXPECT_TRUE(archive.closeZipFile());

    const QByteArray bytes = readBytes(folder.filePath("out.zip"));
    const auto entries = PeerZipBytes::entries(bytes);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ(entries->at(0).name, "first");
    EXPECT_EQ(entries->at(0).bytes, QByteArray(5000, 'a'));
    EXPECT_TRUE(entries->at(0).deflated);
    EXPECT_LT(bytes.size(), 1000); // compressed
    EXPECT_EQ(entries->at(1).name, "second");

    ASSERT_TRUE(extract(bytes));
    EXPECT_EQ(readBytes(QDir(work()).filePath("first")), QByteArray(5000, 'a'));
    EXPECT_EQ(readBytes(QDir(work()).filePath("second")), QByteArray());
}

TEST_F(ZipArchiveTest, ExtractionMakesSubfoldersAndReplacesFilesAndLinks)
{
    QDir().mkpath(work());
    writeBytes(QDir(work()).filePath("old"), "old text");
    writeBytes(folder.filePath("target"), "must stay");
    ASSERT_TRUE(QFile::link(folder.filePath("target"), QDir(work()).filePath("linked")));

    ASSERT_TRUE(extract(PeerZipBytes::archive({{"old", "new text"}, {"linked", "new file"}, {"sub/dir/file", "deep"}})));
    EXPECT_EQ(readBytes(QDir(work()).filePath("old")), "new text");
    EXPECT_EQ(readBytes(QDir(work()).filePath("sub/dir/file")), "deep");
    EXPECT_FALSE(QFileInfo(QDir(work()).filePath("linked")).isSymLink());
    EXPECT_EQ(readBytes(folder.filePath("target")), "must stay");
}

TEST_F(ZipArchiveTest, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char *what;
        QList<PeerZipBytes::Entry> entries;
    };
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
        QDir(work()).removeRecursively();
        EXPECT_FALSE(extract(PeerZipBytes::archive(c.entries), 1024));
        EXPECT_FALSE(QFile::exists(QDir(work()).filePath("good")));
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
    ASSERT_EQ(bytes.count(real), 2);
    bytes.replace(real, fake);
    EXPECT_FALSE(extract(bytes, 50000));
    EXPECT_FALSE(QFile::exists(QDir(work()).filePath("big")));
}

TEST_F(ZipArchiveTest, BytesThatAreNoArchiveDoNotOpen)
{
    EXPECT_FALSE(extract("this is not a zip archive"));
    EXPECT_FALSE(extract(QByteArray()));
}
