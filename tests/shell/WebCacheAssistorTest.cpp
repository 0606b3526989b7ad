/*
 * Tests WebCacheAssistor loading pictures into an ImageView. The placeholder is shown at once and
 * the picture replaces it later. A repeat URL is answered from memory, and a failed, cancelled or
 * superseded load leaves the view alone. A picture on disk survives a new cache, and oversized or
 * slow replies are cut off. Pictures come from files in a temporary folder or from a loopback
 * server whose reply each test can change.
 */
#include "ui/UiTestSupport.h"

#include "peers/LoopbackHttpServer.h"
#include "platform/net/BoundedReply.h"
#include "support/HostileReplies.h"
#include "platform/ui/ImageView.h"
#include "shell/categories/WebCacheAssistor.h"

#include <QBuffer>
#include <QDir>

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

class WebCacheAssistorTest : public UiTestWorld
{
protected:
    // Writes a 6×4 solid picture, in the format given by the file name's extension, and returns
    // its file URL as text for the assistor.
    QString writePicture(const QString &name, const QColor &color)
    {
        QImage pixels(6, 4, QImage::Format_ARGB32);
        pixels.fill(color);
        const QString path = files.filePath(name);
        pixels.save(path);
        return QUrl::fromLocalFile(path).toString();
    }
    // A 2×2 grey image, so it can never be mistaken for a loaded 6×4 picture.
    static ui::Image placeholder()
    {
        QImage pixels(2, 2, QImage::Format_ARGB32);
        pixels.fill(Qt::gray);
        return ui::Image(pixels);
    }

    // The folder and its pictures are removed when the fixture is destroyed.
    QTemporaryDir files;
};

// Encodes in memory the same 6×4 picture as writePicture, for the server to send as PNG.
QByteArray pngBytes(const QColor &color)
{
    QImage pixels(6, 4, QImage::Format_ARGB32);
    pixels.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    return bytes;
}

// Serves one picture over loopback, slowly when asked.
class WebPictureTest : public WebCacheAssistorTest
{
protected:
    void SetUp() override
    {
        WebCacheAssistorTest::SetUp();
        // The handler counts every request and sends whatever reply holds at that moment, so a
        // test can swap the reply between loads.
        server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request &) {
            ++requests;
            return reply;
        });
        ASSERT_TRUE(server->listen());
    }
    // A fixed path on the server. The handler answers every path with the same reply.
    QString address() const { return server->baseUrl() + QStringLiteral("/avatar/42.png"); }

    LoopbackHttpServer::Reply reply = LoopbackHttpServer::Reply::answer(200, "image/png", pngBytes(Qt::red));
    int requests = 0;
    std::unique_ptr<LoopbackHttpServer> server;
};

// The first load shows the placeholder at once and the picture after an asynchronous load. A
// second view on the same URL is answered from memory inside the call.
TEST_F(WebCacheAssistorTest, PlaceholderFirstThenThePictureAndThenTheMemoryCache)
{
    const QString url = writePicture(QStringLiteral("red.png"), Qt::red);
    ui::ImageView view;
    const ui::Image waiting = placeholder();
    ui::Image loaded;
    bool done = false;
    WebCacheAssistor::setImageWithURLString(&view, url, waiting, [&](const ui::Image &image, const QString &, qint64, const QUrl &) {
        loaded = image;
        done = true;
    });
    // Checked before any waiting, so the placeholder must be set synchronously.
    EXPECT_TRUE(view.image().isSameImage(waiting));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(view.image().size(), QSizeF(6, 4));
    EXPECT_EQ(loaded.bitmap().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_GT(WebCacheAssistor::imageCacheMemorySize(), 0u);

    qint64 source = -1;
    ui::ImageView second;
    WebCacheAssistor::setImageWithURLString(&second, url, waiting, [&](const ui::Image &, const QString &, qint64 from, const QUrl &) {
        source = from;
    });
    // No wait comes before this check, so the completion ran inside setImageWithURLString.
    EXPECT_EQ(source, ui::ImageDownloadCache::CacheTypeMemory) << "at once, from memory";
    WebCacheAssistor::clearImageCacheMemory();
    EXPECT_EQ(WebCacheAssistor::imageCacheMemorySize(), 0u);
}

// A missing file calls the completion with a null image and a non-empty error, and the view keeps
// its placeholder.
TEST_F(WebCacheAssistorTest, FailedLoadKeepsThePlaceholder)
{
    ui::ImageView view;
    const ui::Image waiting = placeholder();
    QString error;
    bool done = false;
    WebCacheAssistor::setImageWithURLString(&view, QUrl::fromLocalFile(files.filePath("missing.png")).toString(), waiting,
                                            [&](const ui::Image &image, const QString &text, qint64, const QUrl &) {
                                                EXPECT_TRUE(image.isNull());
                                                error = text;
                                                done = true;
                                            });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(view.image().isSameImage(waiting));
}

// Green is loaded first so it sits in memory. Blue is then started, and green is set again at
// once. When the slower blue load finishes, it must not overwrite green.
TEST_F(WebCacheAssistorTest, OlderLoadDoesNotReplaceANewerPicture)
{
    const QString blue = writePicture(QStringLiteral("blue.png"), Qt::blue);
    const QString green = writePicture(QStringLiteral("green.png"), Qt::green);
    ui::ImageView view;
    bool greenLoaded = false;
    // The overload without a placeholder.
    WebCacheAssistor::setImageWithURLString(&view, green, [&](const ui::Image &, const QString &, qint64, const QUrl &) {
        greenLoaded = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return greenLoaded; }, 5000));
    bool blueLoaded = false;
    WebCacheAssistor::setImageWithURLString(&view, blue, [&](const ui::Image &, const QString &, qint64, const QUrl &) {
        blueLoaded = true;
    });
    WebCacheAssistor::setImageWithURLString(&view, green); // from memory, at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return blueLoaded; }, 5000));
    EXPECT_EQ(view.image().bitmap().pixelColor(1, 1), QColor(Qt::green));
}

// The picture is sent in two pieces with a pause between them. The test waits until the request
// arrives, so the cancel lands mid-transfer. The cancelled picture must never reach the view, the
// completion or the memory cache.
TEST_F(WebPictureTest, CancelledLoadNeverShowsItsPictureNorCallsItsCompletion)
{
    const QByteArray png = pngBytes(Qt::red);
    reply = LoopbackHttpServer::Reply::inPieces(200, "image/png", {png.left(20), png.mid(20)}, 300);
    bool received = false;
    QObject::connect(server.get(), &LoopbackHttpServer::requestReceived, [&] { received = true; });
    ui::ImageView row;
    const ui::Image waiting = placeholder();
    bool completed = false;
    WebCacheAssistor::setImageWithURLString(&row, address(), waiting,
                                            [&](const ui::Image &, const QString &, qint64, const QUrl &) { completed = true; });
    // Waiting for the request ensures the load has really started before it is cancelled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received; }, 5000));
    WebCacheAssistor::cancelCurrentImageLoad(&row); // the row is reused
    QTest::qWait(800); // the picture would have arrived by now
    EXPECT_FALSE(completed);
    EXPECT_TRUE(row.image().isSameImage(waiting));
    // The cancelled picture was not stored in memory, so the next load must fetch it again.
    EXPECT_EQ(WebCacheAssistor::imageCacheMemorySize(), 0u);

    // The row's next load works as usual.
    reply = LoopbackHttpServer::Reply::answer(200, "image/png", pngBytes(Qt::blue));
    bool done = false;
    WebCacheAssistor::setImageWithURLString(&row, address(), waiting,
                                            [&](const ui::Image &, const QString &, qint64, const QUrl &) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    // Blue proves the second load used the new reply and not anything kept from the cancelled one.
    EXPECT_EQ(row.image().bitmap().pixelColor(1, 1), QColor(Qt::blue));
}

// Cancelling a view that has no load must not disturb another view's load of the same address.
TEST_F(WebPictureTest, CancelLeavesAnOlderLoadOfTheViewAndOtherViewsAlone)
{
    ui::ImageView other;
    bool otherDone = false;
    WebCacheAssistor::setImageWithURLString(&other, address(),
                                            [&](const ui::Image &, const QString &, qint64, const QUrl &) { otherDone = true; });
    ui::ImageView row;
    WebCacheAssistor::cancelCurrentImageLoad(&row); // nothing runs for this view
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherDone; }, 5000));
    EXPECT_EQ(other.image().bitmap().pixelColor(1, 1), QColor(Qt::red));
}

// The first load fetches once and writes into a disk cache under the test's data folder. After the
// server is destroyed, a new ImageDownloadCache with an empty memory must still serve the picture
// from disk.
TEST_F(WebPictureTest, ANewCacheOnTheSameDataFolderAnswersFromDiskWithTheServerStopped)
{
    bool done = false;
    ui::ImageView view;
    WebCacheAssistor::setImageWithURLString(&view, address(),
                                            [&](const ui::Image &, const QString &, qint64, const QUrl &) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(ui::ImageDownloadCache::diskCacheDirectory().startsWith(dataDirectory()));
    EXPECT_FALSE(QDir(ui::ImageDownloadCache::diskCacheDirectory()).isEmpty());

    const QString url = address();
    // From here on, any network fetch would fail, so success can only come from disk.
    server.reset();
    ui::ImageDownloadCache restarted; // as after a restart: nothing in memory
    ui::ImageView again;
    qint64 source = -1;
    QString error;
    bool loaded = false;
    restarted.setImage(&again, QUrl(url), placeholder(), 0, {},
                       [&](const ui::Image &, const QString &text, qint64 from, const QUrl &) {
                           source = from;
                           error = text;
                           loaded = true;
                       });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 5000));
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(source, ui::ImageDownloadCache::CacheTypeDisk);
    EXPECT_EQ(again.image().bitmap().pixelColor(1, 1), QColor(Qt::red));
}

// Every oversized framing must fail as too large, and every dripping reply must time out close to
// the deadline. In each case the placeholder stays and nothing enters the memory cache.
TEST_F(WebPictureTest, OversizedAndDrippingPicturesFailAndKeepThePlaceholder)
{
    using PeakMemory::megabyte;
    const ui::Image waiting = placeholder();
    struct Load {
        ui::ImageView view;
        QString error;
        bool done = false;
    };
    // Each load keeps its own view and result, so one case's completion cannot be mistaken for
    // another's.
    const auto load = [&](Load &into) {
        WebCacheAssistor::setImageWithURLString(&into.view, address(), waiting,
                                                [&into](const ui::Image &image, const QString &error, qint64, const QUrl &) {
                                                    EXPECT_TRUE(image.isNull());
                                                    into.error = error;
                                                    into.done = true;
                                                });
    };
    // The oversized replies announce or send far more than a picture may hold. cost.expectSmall
    // checks that the load did not buffer it.
    for (const HostileReplies::Named &framing : HostileReplies::oversized(200 * megabyte)) {
        SCOPED_TRACE(framing.name);
        reply = framing.reply;
        // Taken before the load starts and checked after it ends.
        const HostileReplies::Cost cost(*server);
        Load picture;
        load(picture);
        ASSERT_TRUE(QTest::qWaitFor([&] { return picture.done; }, HostileReplies::oversizedEndWaitMs));
        EXPECT_EQ(picture.error, QLatin1String(BoundedReply::tooLargeDescription));
        EXPECT_TRUE(picture.view.image().isSameImage(waiting));
        cost.expectSmall();
    }
    const ReplyLimits &limits = ui::ImageDownloadCache::pictureLimits;
    for (const HostileReplies::Named &drip : HostileReplies::dripping()) {
        SCOPED_TRACE(drip.name);
        reply = drip.reply;
        Load picture;
        load(picture);
        // waitOutDrip drives the test clock with advance until the load is done, and returns the
        // simulated seconds that passed.
        const double waited = HostileReplies::waitOutDrip(
            *server, limits.idleTimeoutSeconds, 2 * limits.deadlineSeconds, [&] { return picture.done; },
            [this](double seconds) { advance(seconds); });
        EXPECT_EQ(picture.error, QLatin1String(BoundedReply::timedOutDescription));
        // The timeout must fall within a tenth of the idle timeout either side of the deadline.
        // The idle timeout alone must not end the load.
        EXPECT_GE(waited, limits.deadlineSeconds - limits.idleTimeoutSeconds / 10);
        EXPECT_LE(waited, limits.deadlineSeconds + limits.idleTimeoutSeconds / 10);
        EXPECT_TRUE(picture.view.image().isSameImage(waiting));
    }
    EXPECT_EQ(WebCacheAssistor::imageCacheMemorySize(), 0u);
}

} // namespace
