/*
 * Tests how the day page's mood row loads its picture from the photo album. The cases cover
 * scaling large photos under a pixel cap, the failure picture for a missing asset or a malformed
 * address, nothing shown for videos or refused access, dropping a late answer for a reused row,
 * and the full-screen cover opened by a tap. MoodPhotoTest uninstalls the fake album and writes
 * real files into the shared album folder. moodRow then stores a mood, shows the page and polls
 * with waitUntil until the asynchronous answer shows on the row. The reused-row test instead
 * drives FakePhotoAlbum so it can decide when the answers arrive.
 */
#include "DayPageTestSupport.h"

#include "mainpage/cells/QZVMainPageFeelingTableViewCell.h"
#include "platform/Localization.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "store/model/QZVRecordEnumerations.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>

namespace {

// Mood rows against the album of the test world's data folder.
class MoodPhotoTest : public DayPageTest
{
protected:
    void SetUp() override
    {
        DayPageTest::SetUp();
        // Without the fake album, the shared PhotoAlbum answers from the files actually written to
        // its folder.
        FakePhotoAlbum::shared().uninstall();
    }
    // Writes a solid picture of the given size. It returns the asset's URL, or an empty string
    // after recording a test failure when the write gives no asset.
    static QString writePhoto(const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        AssetsLibraryError error;
        const std::optional<Asset> asset = PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error);
        EXPECT_TRUE(asset.has_value());
        return asset ? asset->url().toString() : QString();
    }
    // Writes bytes that are no image under a .MOV name and returns the album URL built for that
    // name, so the row is handed a video entry.
    static QString writeVideo()
    {
        // Creates the folder first, because this path writes the file directly instead of going
        // through PhotoAlbum::write.
        QDir().mkpath(PhotoAlbum::shared().folder());
        QFile file(QDir(PhotoAlbum::shared().folder()).filePath(QStringLiteral("CLIP0001.MOV")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        return Asset::urlFor(QStringLiteral("CLIP0001"), QStringLiteral("MOV")).toString();
    }
    // The first mood row of today, once the album has answered.
    QZVMainPageFeelingTableViewCell *moodRow(const QString &imgUrl, const std::function<bool(QZVMainPageFeelingTableViewCell *)> &answered,
                                             qint64 dayStart = today())
    {
        // Stores the mood at 20:00 on the given day, with no note and the given picture address.
        storeMood(dayStart, 20, 0, QString(), imgUrl);
        showPage(dayStart);
        // Row 2 is where the day's first mood row lands.
        auto *cell = cellAs<QZVMainPageFeelingTableViewCell>(2);
        EXPECT_NE(cell, nullptr);
        // Callers that pass no predicate do their own waiting, because for them the row changes
        // nothing that can be polled.
        if (cell && answered) {
            EXPECT_TRUE(waitUntil([&] { return answered(cell); }));
        }
        settle();
        return cell;
    }
    static bool pictureShown(QZVMainPageFeelingTableViewCell *cell) { return !cell->feelingImageView()->image().isNull(); }
};

} // namespace

// Pictures above 600000 pixels are scaled down keeping their shape; the tap area covers
// the picture as shown.
TEST_F(MoodPhotoTest, PhotoIsShownWithinThePixelCap)
{
    // 1000×1000 is 1,000,000 pixels, above the 600000 cap, so each side scales by √0.6 ≈ 0.7746 to
    // 774.6, and the scaled size is logged. 800×600 is 480000 pixels, under the cap, so it is
    // shown as is and nothing is logged.
    const struct {
        QSize size;
        double side; // the shown picture's width
        double height;
        bool logged;
    } cases[] = {{QSize(1000, 1000), 774.6, 774.6, true}, {QSize(800, 600), 800, 600, false}};
    // Each case uses a different May 2016 day, so its page holds only that case's mood.
    int dayOfMonth = 1;
    for (const auto &c : cases) {
        LogCapture log;
        const QString url = writePhoto(c.size);
        QZVMainPageFeelingTableViewCell *cell = moodRow(url, pictureShown, day(2016, 5, dayOfMonth++));
        ASSERT_TRUE(cell && pictureShown(cell));
        const QSizeF shown = cell->feelingImageView()->image().size();
        EXPECT_NEAR(shown.width(), c.side, 1.0);
        EXPECT_NEAR(shown.height(), c.height, 1.0);
        EXPECT_EQ(log.contains(QStringLiteral("image.size:(774.60, 774.60)")), c.logged);
        EXPECT_TRUE(cell->label()->hidden());
        const QRectF view = cell->feelingImageView()->frame();
        // The image view fits the picture by the smaller of the two ratios. The tap area must
        // match the fitted picture exactly and be centred on the view.
        const double scale = std::min(view.width() / shown.width(), view.height() / shown.height());
        EXPECT_NEAR(cell->tapView()->frame().width(), shown.width() * scale, 1e-6);
        EXPECT_NEAR(cell->tapView()->frame().height(), shown.height() * scale, 1e-6);
        EXPECT_EQ(cell->tapView()->center(), view.center());
        // Deletes the page so that the next case's showPage builds a fresh one.
        delete page;
        page = nullptr;
    }
}

TEST_F(MoodPhotoTest, DeletedPhotoShowsTheFailurePicture)
{
    const QString url = writePhoto(QSize(40, 30));
    // Empties the album folder, so the stored URL points to an asset that no longer exists.
    for (const QFileInfo &file : QDir(PhotoAlbum::shared().folder()).entryInfoList(QDir::Files))
        QFile::remove(file.absoluteFilePath());
    // The failure label becoming visible is the sign that the album has answered.
    QZVMainPageFeelingTableViewCell *cell = moodRow(url, [](auto *c) { return !c->label()->hidden(); });
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->feelingImageView()->image().bitmap() == ui::Image::named(QStringLiteral("mainPage_loadFail")).bitmap());
    EXPECT_EQ(cell->label()->text(), LocalizedString(QStringLiteral("failed_to_load_pictures")));
    // The failure text sits 100 points below the centre of the failure picture.
    EXPECT_DOUBLE_EQ(cell->label()->center().y(), cell->feelingImageView()->center().y() + 100);
    EXPECT_TRUE(cell->tapView()->frame().size().isEmpty());
}

// An address that is no album URL, or no URL at all, is a picture the album cannot find.
TEST_F(MoodPhotoTest, AddressThatIsNoAssetUrlShowsTheFailurePicture)
{
    QZVMainPageFeelingTableViewCell *cell = moodRow(QStringLiteral(":: not a url %%"), [](auto *c) { return !c->label()->hidden(); });
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->label()->hidden());
}

// A video's answer changes nothing visible, so there is nothing to poll for.
TEST_F(MoodPhotoTest, VideoShowsNothing)
{
    const QString url = writeVideo();
    QZVMainPageFeelingTableViewCell *cell = moodRow(url, {});
    ASSERT_NE(cell, nullptr);
    // The predicate never holds, so this waits out the whole timeout to give the album's answer
    // time to arrive.
    waitUntil([] { return false; }, 200); // the album's answer, which shows nothing
    settle();
    EXPECT_TRUE(cell->feelingImageView()->image().isNull());
    EXPECT_TRUE(cell->label()->hidden());
    EXPECT_TRUE(cell->tapView()->frame().size().isEmpty());
}

// A refused album leaves the row empty, with neither the picture nor the failure label; only the
// log line shows the refusal.
TEST_F(MoodPhotoTest, RefusedAccessIsOnlyLogged)
{
    const QString url = writePhoto(QSize(40, 30));
    PhotoAlbum::shared().setAccessRefused(true);
    LogCapture log;
    QZVMainPageFeelingTableViewCell *cell = moodRow(url, {});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("eror Error Domain=ALAssetsLibraryErrorDomain Code=-3311")); }));
    settle();
    EXPECT_TRUE(cell->feelingImageView()->image().isNull());
    EXPECT_TRUE(cell->label()->hidden());
    // The shared album outlives this test, so access is given back before the test ends.
    PhotoAlbum::shared().setAccessRefused(false);
}

// A picture that arrives after the row was given another entry is dropped, and the row
// keeps no tap area over a picture it does not show.
TEST_F(DayPageTest, LateAnswerForAReusedRowIsDropped)
{
    // The fake album holds every request until answerAll, so the request for OLD is still open
    // when the row is reused. OLD is a 300×200 photo and NEW is missing.
    FakePhotoAlbum &album = FakePhotoAlbum::shared();
    album.put(QStringLiteral("assets-library://asset/asset.JPG?id=OLD&ext=JPG"), {FakePhotoAlbum::Kind::Photo, QSize(300, 200)});
    album.put(QStringLiteral("assets-library://asset/asset.JPG?id=NEW&ext=JPG"), {FakePhotoAlbum::Kind::Missing, {}});
    const struct {
        QString newUrl;
    } cases[] = {{QString()}, {QStringLiteral("assets-library://asset/asset.JPG?id=NEW&ext=JPG")}};
    for (const auto &c : cases) {
        QZVMainPageFeelingTableViewCell cell;
        cell.setFrame(QRectF(0, 0, 320, 280));
        QZVMainPageRecordedInfo mood;
        mood.infoType = QZVRecordTypeFeeling;
        mood.imgUrl = QStringLiteral("assets-library://asset/asset.JPG?id=OLD&ext=JPG");
        cell.setFeelingRecordedInfo(mood);
        mood.imgUrl = c.newUrl;
        // Both requests are answered only after this second call.
        cell.setFeelingRecordedInfo(mood); // the row is reused before the album answers
        album.answerAll();
        settle();
        if (c.newUrl.isEmpty()) {
            // With no new picture, OLD's photo must not appear, and the image view stays hidden.
            EXPECT_TRUE(cell.feelingImageView()->image().isNull());
            EXPECT_TRUE(cell.feelingImageView()->hidden());
        } else {
            // Only the new entry's answer shows: its picture is gone.
            EXPECT_FALSE(cell.label()->hidden());
        }
        // In either case the row keeps no tap area for OLD's photo.
        EXPECT_TRUE(cell.tapView()->frame().size().isEmpty());
    }
}

// A tap on the photo lays the black cover over the window with the picture across the
// screen's width; a tap on the cover closes it over 0.35 s.
TEST_F(MoodPhotoTest, PhotoOpensFullScreenAndATapClosesIt)
{
    const QString url = writePhoto(QSize(600, 400));
    QZVMainPageFeelingTableViewCell *cell = moodRow(url, pictureShown);
    ASSERT_TRUE(cell && pictureShown(cell));
    tapView(cell->tapView());
    // QPointer turns null once the cover is deleted, which is how its removal is checked.
    QPointer<ui::Control> mask = page->maskView();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->window(), window.get());
    EXPECT_EQ(mask->backgroundColor(), QColor(Qt::black));
    EXPECT_EQ(mask->frame(), ui::Window::screenBounds());
    auto *imageView = static_cast<ui::ImageView *>(mask->viewWithTag(1));
    ASSERT_TRUE(waitUntil([&] { return !imageView->image().isNull(); }));
    // The picture is stretched to a width of 320, and its height keeps the 600:400 shape: 320 ×
    // 400 / 600 ≈ 213.3.
    EXPECT_DOUBLE_EQ(imageView->frame().width(), 320);
    EXPECT_NEAR(imageView->frame().height(), 320.0 * 400 / 600, 1e-9);
    EXPECT_EQ(imageView->center(), mask->bounds().center());

    tapView(mask);
    // At 0.3 s, within the 0.35 s close, the cover is still attached to a view.
    advance(0.3);
    EXPECT_TRUE(mask && mask->superview() != nullptr);
    advance(0.1);
    settle();
    // Runs the pending deferred deletions, so the cover's QPointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mask);
    EXPECT_EQ(page->maskView(), nullptr);
}

// The cover stays, black, when the album cannot hand out the photo; a tap still closes it.
TEST_F(MoodPhotoTest, FullScreenCoverStaysWhenThePhotoCannotBeLoaded)
{
    LogCapture log;
    PhotoAlbum::shared().setAccessRefused(true);
    showPage(today());
    // Opens the cover directly through the page with an address the album will refuse.
    page->feelingImageViewTap(QUrl(QStringLiteral("assets-library://asset/asset.JPG?id=X&ext=JPG")));
    QPointer<ui::Control> mask = page->maskView();
    ASSERT_TRUE(mask);
    EXPECT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("eror ")); }));
    // The picture view, found by tag 1, stays empty while the cover stays up.
    EXPECT_TRUE(static_cast<ui::ImageView *>(mask->viewWithTag(1))->image().isNull());
    tapView(mask);
    advance(0.5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mask);
    PhotoAlbum::shared().setAccessRefused(false);
}
