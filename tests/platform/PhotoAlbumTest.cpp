/*
 * Tests the assets library against a picture folder in the test data directory. It covers writing
 * pictures, listing them, looking them up by assets-library URL, and the refused-access and
 * failing-write modes. The write() and lookup() helpers turn the asynchronous callbacks into plain
 * results by waiting on the event loop. They also record the callback's thread: writes and saves
 * answer on the main thread, and lookups answer off it. The shared PhotoAlbum carries the refusal
 * and failure flags, which tests set directly or have read from the environment when the
 * singletons are rebuilt.
 */
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TestPictures.h"
#include "support/TestWorld.h"

#include "platform/Singletons.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/photos/PhotoAlbum.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

namespace {

// What one lookup answered, and on which thread.
struct LookupAnswer
{
    // Set last, under the lookup's mutex, so that a true value means the other fields are already
    // filled.
    bool answered = false;
    bool onMainThread = false;
    std::optional<Asset> asset;
    std::optional<AssetsLibraryError> failure;
};

class PhotoAlbumTest : public TestWorld
{
protected:
    // Writes the picture and waits for the completion. It returns the asset URL, which is empty
    // when the write fails. The error is copied out only when a destination pointer is given.
    QUrl write(const QImage &image, ui::ImageOrientation orientation, std::optional<AssetsLibraryError> *error = nullptr)
    {
        bool done = false;
        QUrl url;
        library.writeImageToSavedPhotosAlbum(image, orientation,
                                             [&](const QUrl &assetURL, const std::optional<AssetsLibraryError> &e) {
                                                 done = true;
                                                 url = assetURL;
                                                 writeAnsweredOnMainThread = QThread::currentThread() == qApp->thread();
                                                 if (error)
                                                     *error = e;
                                             });
        // The completion must not run inside the write call itself. It has to arrive later, from
        // the event loop.
        EXPECT_FALSE(done) << "the album answers later";
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return url;
    }

    LookupAnswer lookup(const QUrl &url)
    {
        // The state lives in shared pointers captured by value. A callback that arrives after
        // waitUntil has given up therefore still writes to live objects.
        auto answer = std::make_shared<LookupAnswer>();
        auto mutex = std::make_shared<QMutex>();
        auto mainThread = qApp->thread();
        library.assetForURL(
            url,
            [=](const std::optional<Asset> &asset) {
                QMutexLocker lock(mutex.get());
                answer->asset = asset;
                answer->onMainThread = QThread::currentThread() == mainThread;
                answer->answered = true;
            },
            [=](const AssetsLibraryError &error) {
                QMutexLocker lock(mutex.get());
                answer->failure = error;
                answer->onMainThread = QThread::currentThread() == mainThread;
                answer->answered = true;
            });
        // Polls under the same mutex the callbacks take, because they may run on another thread.
        EXPECT_TRUE(waitUntil([&] {
            QMutexLocker lock(mutex.get());
            return answer->answered;
        }));
        QMutexLocker lock(mutex.get());
        return *answer;
    }

    // The album keeps its files here. Deleting or adding files in this folder changes what the
    // library lists and finds.
    QString picturesFolder() const { return QDir(dataDirectory()).filePath(QStringLiteral("Pictures")); }

    AssetsLibrary library;
    bool writeAnsweredOnMainThread = false;
};

TEST_F(PhotoAlbumTest, AWrittenPictureIsFoundUprightAndFittedForTheFullScreen)
{
    struct Case {
        QSize size;
        ui::ImageOrientation orientation;
        QSize fullScreen;  // upright, fitted within 1920 x 1920
        QPointF redAt;     // where the red half lies in the upright picture (fractions of its size)
    };
    // First case: 4000 x 3000 scaled by 1920/4000 gives 1920 x 1440. Turned Right, the upright
    // picture is 3000 x 4000, which fits as 1440 x 1920. An 800 x 600 picture already fits and
    // keeps its size. The red left half moves to the top for Right and to the bottom for Left.
    const Case cases[] = {
        {{4000, 3000}, ui::ImageOrientation::Up, {1920, 1440}, {0.1, 0.5}},
        {{4000, 3000}, ui::ImageOrientation::Right, {1440, 1920}, {0.5, 0.1}},
        {{800, 600}, ui::ImageOrientation::Up, {800, 600}, {0.1, 0.5}},
        {{800, 600}, ui::ImageOrientation::Left, {600, 800}, {0.5, 0.9}},
    };
    // Expects an id of 36 uppercase hexadecimal digits and dashes, with extension JPG.
    const QRegularExpression form(QStringLiteral("^assets-library://asset/asset\\.JPG\\?id=[0-9A-F-]{36}&ext=JPG$"));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " orientation " << int(c.orientation));
        const QUrl url = write(redBlueHalves(c.size.width(), c.size.height()), c.orientation);
        EXPECT_TRUE(writeAnsweredOnMainThread);
        EXPECT_TRUE(form.match(url.toString()).hasMatch()) << url.toString().toStdString();

        const LookupAnswer answer = lookup(url);
        EXPECT_FALSE(answer.onMainThread);
        ASSERT_TRUE(answer.asset.has_value());
        EXPECT_EQ(answer.asset->type(), Asset::Type::Photo);
        EXPECT_EQ(answer.asset->url(), url);
        const QImage full = answer.asset->fullScreenImage().bitmap();
        EXPECT_EQ(full.size(), c.fullScreen);
        // Multiplies each fraction by the picture's size. Subtracting redAt from (1, 1) mirrors
        // the point into the other half, where blue must lie.
        const auto pixelAt = [&](QPointF f) { return full.pixelColor(int(f.x() * full.width()), int(f.y() * full.height())); };
        EXPECT_TRUE(nearColour(pixelAt(c.redAt), Qt::red));
        EXPECT_TRUE(nearColour(pixelAt(QPointF(1, 1) - c.redAt), Qt::blue));
        // Thumbnails are expected at 150 x 150 whatever the picture's shape.
        EXPECT_EQ(answer.asset->thumbnail().bitmap().size(), QSize(150, 150));
    }
    // The four writes in the loop leave four pictures listed.
    EXPECT_EQ(library.savedPhotos().size(), 4);
}

TEST_F(PhotoAlbumTest, LookupsAnswerNoAssetForDeletedAndUnservedPicturesAndKnowVideos)
{
    const QUrl deleted = write(redBlueHalves(40, 30), ui::ImageOrientation::Up);
    QString identifier;
    // The id taken from the URL names the stored file, id plus .JPG. Removing that file deletes
    // the picture behind the album's back.
    ASSERT_TRUE(Asset::parseURL(deleted, &identifier, nullptr));
    ASSERT_TRUE(QFile::remove(QDir(picturesFolder()).filePath(identifier + QStringLiteral(".JPG"))));

    // A .MOV file placed in the folder is expected to be listed as a video, even though its bytes
    // are not a film.
    QFile video(QDir(picturesFolder()).filePath(QStringLiteral("CLIP0001.MOV")));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.write("not really a film");
    video.close();

    // A shared picture the album lists but cannot hand out.
    ASSERT_TRUE(QDir(picturesFolder()).mkpath(PhotoAlbum::photoStreamFolderName()));
    ASSERT_TRUE(redBlueHalves(40, 30).save(QDir(picturesFolder()).filePath(QStringLiteral("Photo Stream/shared.JPG"))));
    const QList<Asset> listed = library.savedPhotos();
    // The deleted picture is gone. The video comes first and the shared picture second.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).type(), Asset::Type::Video);
    EXPECT_EQ(listed.at(1).url(), Asset::urlFor(QStringLiteral("shared"), QStringLiteral("JPG")));

    EXPECT_FALSE(lookup(deleted).asset.has_value());
    EXPECT_FALSE(lookup(listed.at(1).url()).asset.has_value());
    // An id carrying path segments and a URL with a foreign scheme must both answer with no asset.
    EXPECT_FALSE(lookup(QUrl(QStringLiteral("assets-library://asset/asset.JPG?id=../../etc&ext=JPG"))).asset.has_value());
    EXPECT_FALSE(lookup(QUrl(QStringLiteral("https://example.com/a.jpg"))).asset.has_value());

    // The video lookup succeeds without a failure and still yields a thumbnail.
    const LookupAnswer film = lookup(Asset::urlFor(QStringLiteral("CLIP0001"), QStringLiteral("MOV")));
    ASSERT_TRUE(film.asset.has_value());
    EXPECT_FALSE(film.failure.has_value());
    EXPECT_EQ(film.asset->type(), Asset::Type::Video);
    EXPECT_FALSE(film.asset->thumbnail().isNull());
}

TEST_F(PhotoAlbumTest, RefusedAccessAndFailingWritesAnswerWithErrorsAndStoreNothing)
{
    const QUrl kept = write(redBlueHalves(40, 30), ui::ImageOrientation::Up);

    // With access refused, a write fails with AccessUserDeniedError and an empty URL. A lookup of
    // the earlier picture fails the same way, still off the main thread, and the listing comes
    // back empty.
    PhotoAlbum::shared().setAccessRefused(true);
    std::optional<AssetsLibraryError> error;
    EXPECT_TRUE(write(redBlueHalves(40, 30), ui::ImageOrientation::Up, &error).isEmpty());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, AssetsLibraryError::AccessUserDeniedError);
    const LookupAnswer refused = lookup(kept);
    EXPECT_FALSE(refused.onMainThread);
    ASSERT_TRUE(refused.failure.has_value());
    EXPECT_EQ(refused.failure->code, AssetsLibraryError::AccessUserDeniedError);
    EXPECT_TRUE(library.savedPhotos().isEmpty());

    PhotoAlbum::shared().setAccessRefused(false);
    // Failing writes report WriteFailedError and still answer on the main thread.
    PhotoAlbum::shared().setWritesFail(true);
    error.reset();
    EXPECT_TRUE(write(redBlueHalves(40, 30), ui::ImageOrientation::Up, &error).isEmpty());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, AssetsLibraryError::WriteFailedError);
    EXPECT_TRUE(writeAnsweredOnMainThread);

    // The outer optional says the save has answered. The inner one holds its error, which is
    // expected here because writes still fail.
    std::optional<std::optional<AssetsLibraryError>> saved;
    AssetsLibrary::saveImageToPhotosAlbum(ui::Image(redBlueHalves(40, 30)), [&](const std::optional<AssetsLibraryError> &e) {
        saved = e;
    });
    ASSERT_TRUE(waitUntil([&] { return saved.has_value(); }));
    EXPECT_TRUE(saved->has_value());
    // Only the first picture remains, and once access is restored a lookup finds it again.
    EXPECT_EQ(library.savedPhotos().size(), 1);
    EXPECT_TRUE(lookup(kept).asset.has_value());
}

TEST_F(PhotoAlbumTest, ARunTakesRefusalAndFailingWritesFromTheEnvironment)
{
    struct Case {
        const char *access;
        const char *writes;
        bool refused, failing;
    };
    // Empty values leave both flags off. "denied" refuses access and "fail" makes writes fail.
    const Case cases[] = {{"", "", false, false}, {"denied", "", true, false}, {"", "fail", false, true}};
    for (const Case &c : cases) {
        qputenv("QZV_PHOTO_ACCESS", c.access);
        qputenv("QZV_PHOTO_WRITES", c.writes);
        // Rebuilds the singletons so that PhotoAlbum::shared() reads the variables just set.
        Singletons::resetAll();
        EXPECT_EQ(PhotoAlbum::shared().accessRefused(), c.refused);
        EXPECT_EQ(PhotoAlbum::shared().writesFail(), c.failing);
    }
    // Both variables are removed so that later tests start from the default album.
    qunsetenv("QZV_PHOTO_ACCESS");
    qunsetenv("QZV_PHOTO_WRITES");
}

TEST_F(PhotoAlbumTest, APlainSaveStoresThePictureAsItLooks)
{
    std::optional<std::optional<AssetsLibraryError>> saved;
    bool onMainThread = false;
    // Stored pixels turned to the left: as it looks, the blue half is on top.
    AssetsLibrary::saveImageToPhotosAlbum(ui::Image(redBlueHalves(60, 40), 1.0, ui::ImageOrientation::Right),
                                          [&](const std::optional<AssetsLibraryError> &e) {
                                              saved = e;
                                              onMainThread = QThread::currentThread() == qApp->thread();
                                          });
    ASSERT_TRUE(waitUntil([&] { return saved.has_value(); }));
    // The save must succeed and answer on the main thread.
    EXPECT_FALSE(saved->has_value());
    EXPECT_TRUE(onMainThread);
    const QList<Asset> listed = library.savedPhotos();
    ASSERT_EQ(listed.size(), 1);
    const QImage picture = listed.first().originalImage().bitmap();
    // The 60 x 40 pixels are stored turned to 40 x 60. The checks expect red near the top at (20,
    // 5) and blue near the bottom at (20, 55).
    EXPECT_EQ(picture.size(), QSize(40, 60));
    EXPECT_TRUE(nearColour(picture.pixelColor(20, 5), Qt::red));
    EXPECT_TRUE(nearColour(picture.pixelColor(20, 55), Qt::blue));
}

} // namespace
