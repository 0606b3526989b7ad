#include "ui/UiTestSupport.h"

#include "platform/ui/ImageView.h"
#include "shell/categories/WebCacheAssistor.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

class WebCacheAssistorTest : public UiTestWorld
{
protected:
    QString writePicture(const QString &name, const QColor &color)
    {
        QImage pixels(6, 4, QImage::Format_ARGB32);
        pixels.fill(color);
        const QString path = files.filePath(name);
        pixels.save(path);
        return QUrl::fromLocalFile(path).toString();
    }
    static ui::Image placeholder()
    {
        QImage pixels(2, 2, QImage::Format_ARGB32);
        pixels.fill(Qt::gray);
        return ui::Image(pixels);
    }

    QTemporaryDir files;
};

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
    EXPECT_EQ(source, ui::ImageDownloadCache::CacheTypeMemory) << "at once, from memory";
    WebCacheAssistor::clearImageCacheMemory();
    EXPECT_EQ(WebCacheAssistor::imageCacheMemorySize(), 0u);
}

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

TEST_F(WebCacheAssistorTest, OlderLoadDoesNotReplaceANewerPicture)
{
    const QString blue = writePicture(QStringLiteral("blue.png"), Qt::blue);
    const QString green = writePicture(QStringLiteral("green.png"), Qt::green);
    ui::ImageView view;
    bool greenLoaded = false;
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

} // namespace
