/*
 * Checks the card that lists a recorded GPS workout: its time span, distance and calorie lines
 * with their fonts and colours, and how its lines fit beside the map picture in both languages. It
 * also covers the replacement of unknown addresses and the loading of the route picture from the
 * photo album. One card is a fixture member that each setGPSRecordedInfo call reuses. Album
 * lookups answer asynchronously, so tests wait with waitUntil or letAlbumAnswer before checking
 * the picture. The pictures are plain colour fills written to the album and recognised later by
 * their centre pixel.
 */
#include "ui/UiTestSupport.h"

#include "support/EventLoopWait.h"
#include "support/LabelFit.h"
#include "support/LogCapture.h"

#include "platform/Localization.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "sport/gps/QZVGPSSportTableViewCell.h"

#include <QDir>

#include <cmath>
#include <QFile>

namespace {

QString writePhoto(const QColor &colour)
{
    // A 300 by 200 fill of one colour. On a failed write the test records a failure and an empty
    // string is returned as the URL.
    QImage picture(QSize(300, 200), QImage::Format_RGB32);
    picture.fill(colour);
    AssetsLibraryError error;
    const std::optional<Asset> asset = PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error);
    EXPECT_TRUE(asset.has_value());
    return asset ? asset->url().toString() : QString();
}

// Lets the album's answers (if any) arrive.
void letAlbumAnswer()
{
    // The condition never holds, so this always waits out the whole limit of 200, giving late
    // answers their chance to change the card.
    waitUntil([] { return false; }, 200);
}

// Whether the card shows a picture of about that colour (the album keeps JPEG).
bool shows(QZVGPSSportTableViewCell *card, const QColor &colour)
{
    const QImage bitmap = card->mapImageView()->image().bitmap();
    if (bitmap.isNull())
        return false;
    // Only the centre pixel is compared, and each channel must be within 7 of the wanted colour so
    // a flat fill passes through JPEG compression.
    const QColor shown = bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
    return std::abs(shown.red() - colour.red()) < 8 && std::abs(shown.green() - colour.green()) < 8
        && std::abs(shown.blue() - colour.blue()) < 8;
}

} // namespace

class GPSSportCardTest : public UiTestWorld
{
protected:
    // The default record starts at 07:30, lasts 45 minutes and covers 1500 m, so the card shows
    // 07:30 - 08:15 and 1.50. Its weight and BMI fields carry the start and end addresses the card
    // shows.
    QZVMainPageRecordedInfo workout(const QString &imgUrl = QString())
    {
        QZVMainPageRecordedInfo record;
        record.infoKey = QStringLiteral("1462852800000001");
        record.infoType = 5;
        record.timeStart = qint64(localTime(2016, 5, 10, 7, 30));
        record.timeDuration = 45;
        record.distance = 1500;
        record.calorie = 106;
        record.weight = QStringLiteral("广东省南山区科技园路1号");
        record.BMI = QStringLiteral("广东省南山区高新南路9号");
        record.imgUrl = imgUrl;
        return record;
    }

    // One card serves the whole test, so every setGPSRecordedInfo call reuses it.
    QZVGPSSportTableViewCell card;
};

// The longest workout with long addresses: every line fits the text column beside the
// picture, in both languages.
TEST_F(GPSSportCardTest, TheLongestWorkoutFitsTheTextColumnInBothLanguages)
{
    QZVMainPageRecordedInfo longest = workout();
    // 23 h 59 min and 199990 m, shown as 199.99, are the largest figures tried, paired with long
    // addresses in both scripts.
    longest.timeDuration = 23 * 60 + 59;
    longest.distance = 199990;
    longest.calorie = 19999;
    longest.weight = QStringLiteral("广东省深圳市南山区粤海街道科技园科技南十二路2号金蝶软件园");
    longest.BMI = QStringLiteral("Shenzhen Bao'an Sports Centre, 1 Chuangye First Road, Xin'an, Bao'an District");
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        card.setGPSRecordedInfo(longest);
        // The text column starts at the picture's right edge. Each line must start strictly right
        // of that edge and end within the card's width.
        const double columnLeft = card.mapImageView()->frame().right();
        QList<const ui::View *> lines;
        for (const ui::Label *line : {card.GPSTimeLabel(), card.GPSStartLocationLabel(), card.GPSEndLocationLabel(),
                                      card.GPSDistanceLabel(), card.GPSCalorieLabel()}) {
            SCOPED_TRACE(line->text().toStdString());
            EXPECT_GT(line->frame().left(), columnLeft);
            EXPECT_LE(line->frame().right(), card.frame().width());
            lines << line;
        }
        // The figures are whole; the addresses may be cut at the floor, but stay in the column.
        for (const ui::Label *figure : {card.GPSTimeLabel(), card.GPSDistanceLabel(), card.GPSCalorieLabel()})
            EXPECT_EQ(LabelFit::overflow(*figure), QString());
        // A spacing of 0 lets lines touch but not overlap.
        EXPECT_EQ(LabelFit::crowding(lines, 0), QString()) << "no line runs into the next";
        EXPECT_TRUE(card.GPSDistanceLabel()->text().contains(QStringLiteral("199.99")));
    }
}

TEST_F(GPSSportCardTest, TimeSpanDistanceAndCalories)
{
    // Each case gives the start time, minutes, metres and kilocalories with the expected texts.
    // 23:00 plus 90 minutes wraps to 00:30, 12345 m shows as 12.35, 999 m rounds up to 1.00, 141.6
    // kcal rounds to 142 and 0.4 gives 0.
    const struct {
        int hour, minute;
        qint64 minutes;
        double distance, calorie;
        const char *span, *kilometres, *kilocalories;
    } cases[] = {
        {7, 30, 45, 1500, 106, "07:30 - 08:15", "1.50", "106"},
        {23, 0, 90, 0, 0.4, "23:00 - 00:30", "0.00", "0"},
        {23, 59, 1, 12345, 2.4, "23:59 - 00:00", "12.35", "2"},
        {0, 5, 0, 999, 141.6, "00:05 - 00:05", "1.00", "142"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.span);
        QZVMainPageRecordedInfo record = workout();
        record.timeStart = qint64(localTime(2016, 5, 10, c.hour, c.minute));
        record.timeDuration = c.minutes;
        record.distance = c.distance;
        record.calorie = c.calorie;
        card.setGPSRecordedInfo(record);
        EXPECT_EQ(card.GPSTimeLabel()->text(), c.span);
        const QString kilometres = QString::fromLatin1(c.kilometres);
        const QString distanceLine = LocalizedString("walk") + kilometres + LocalizedString("km");
        const QString calorieLine = QString::fromLatin1(c.kilocalories) + LocalizedString("calories");
        const struct {
            ui::Label *label;
            QString line, figure;
        } lines[] = {{card.GPSDistanceLabel(), distanceLine, kilometres},
                     {card.GPSCalorieLabel(), calorieLine, QString::fromLatin1(c.kilocalories)}};
        for (const auto &line : lines) {
            const ui::AttributedString shown = line.label->attributedText();
            ASSERT_EQ(shown.string(), line.line);
            // Position of the figure inside the full line. Every character from there for the
            // figure's length must use the 20 point number font, and every other character the 12
            // point text font.
            const int figure = int(line.line.indexOf(line.figure));
            const QFont fallback;
            for (int index = 0; index < shown.length(); ++index) {
                const bool inFigure = index >= figure && index < figure + line.figure.size();
                const QFont font = shown.fontAt(index, fallback);
                EXPECT_EQ(font, inFigure ? ShellFonts::numberFont(20) : ShellFonts::textFont(12)) << index;
            }
            const QList<QTextLayout::FormatRange> runs = shown.formatRanges(fallback, Qt::red);
            for (const QTextLayout::FormatRange &run : runs) {
                // A run counts as part of the figure when it starts inside it. Those runs must be
                // 0x1E7DD9 and all others black.
                const bool inFigure = run.start >= figure && run.start < figure + line.figure.size();
                EXPECT_EQ(run.format.foreground().color(), inFigure ? QColor(0x1E7DD9) : QColor(Qt::black)) << run.start;
            }
        }
    }
}

TEST_F(GPSSportCardTest, UnknownAddressesAreReplacedInTheRecord)
{
    QZVMainPageRecordedInfo record = workout();
    // The same placeholder on both ends must become the localized unknown-address text, both in
    // the labels and in the record the card keeps.
    record.weight = QStringLiteral("未知");
    record.BMI = QStringLiteral("未知");
    card.setGPSRecordedInfo(record);
    EXPECT_EQ(card.GPSStartLocationLabel()->text(), LocalizedString("gps_addressunknow"));
    EXPECT_EQ(card.GPSEndLocationLabel()->text(), LocalizedString("gps_addressunknow"));
    EXPECT_EQ(card.GPSRecordedInfo()->weight, LocalizedString("gps_addressunknow"));
    EXPECT_EQ(card.GPSRecordedInfo()->BMI, LocalizedString("gps_addressunknow"));

    // A record with real addresses that follows the unknown one shows them again, so the
    // replacement does not carry over on the reused card.
    card.setGPSRecordedInfo(workout());
    EXPECT_EQ(card.GPSStartLocationLabel()->text(), QStringLiteral("广东省南山区科技园路1号"));
    EXPECT_EQ(card.GPSEndLocationLabel()->text(), QStringLiteral("广东省南山区高新南路9号"));
}

TEST_F(GPSSportCardTest, RoutePictureFromTheAlbum)
{
    const QString kept = writePhoto(Qt::darkGreen);
    const QString deleted = writePhoto(Qt::blue);
    // The second photo's file is removed after writing, so its URL still names an album asset
    // whose picture can no longer be read.
    const std::optional<Asset> deletedAsset = PhotoAlbum::assetForURL(PhotoAlbum::shared().folder(), QUrl(deleted));
    ASSERT_TRUE(deletedAsset.has_value());
    ASSERT_TRUE(QFile::remove(deletedAsset->filePath()));
    // A file with a movie extension in the album folder gives a URL for an asset that is not a
    // picture.
    QFile video(QDir(PhotoAlbum::shared().folder()).filePath(QStringLiteral("CLIP0001.MOV")));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.write("not a picture");
    video.close();
    const QString film = Asset::urlFor(QStringLiteral("CLIP0001"), QStringLiteral("MOV")).toString();

    // Found: the picture, the caption hidden.
    card.setGPSRecordedInfo(workout(kept));
    // The picture loads asynchronously, so the test waits for a non-null image before checking its
    // colour and the hidden caption.
    ASSERT_TRUE(waitUntil([this] { return !card.mapImageView()->image().isNull(); }));
    EXPECT_TRUE(shows(&card, Qt::darkGreen));
    EXPECT_TRUE(card.label()->hidden());
    EXPECT_EQ(card.assetURL(), QUrl(kept));

    // Deleted from the album: the load-fail picture with the caption 40 points under its centre.
    card.setGPSRecordedInfo(workout(deleted));
    ASSERT_TRUE(waitUntil([this] { return !card.label()->hidden(); }));
    EXPECT_EQ(card.mapImageView()->image().bitmap(), ui::Image::named("mainPage_loadFail").bitmap());
    EXPECT_EQ(card.label()->text(), LocalizedString("failed_to_load_pictures"));
    const QPointF centre = card.mapImageView()->frame().center();
    // The caption is centred horizontally on the picture and sits 40 points below its centre.
    EXPECT_EQ(card.label()->center(), QPointF(centre.x(), centre.y() + 40));

    // Another kind of asset, and no address at all: no picture, no caption.
    for (const QString &url : {film, QString()}) {
        SCOPED_TRACE(url.toStdString());
        card.setGPSRecordedInfo(workout(url));
        // There is no answer to wait for, so the card gets the full wait. The green picture from
        // the first step must have been cleared rather than left showing.
        letAlbumAnswer();
        EXPECT_TRUE(card.mapImageView()->image().isNull()) << "the last workout's picture is gone";
        EXPECT_TRUE(card.label()->hidden());
    }

    // The album refused: a console line, the card unchanged.
    PhotoAlbum::shared().setAccessRefused(true);
    LogCapture log;
    card.setGPSRecordedInfo(workout(kept));
    ASSERT_TRUE(waitUntil([&log] { return log.contains(QStringLiteral("eror")); }));
    letAlbumAnswer();
    EXPECT_TRUE(card.mapImageView()->image().isNull());
    EXPECT_TRUE(card.label()->hidden());
}

TEST_F(GPSSportCardTest, AReusedCardShowsOnlyItsLastWorkoutsPicture)
{
    const QString green = writePhoto(Qt::darkGreen);
    const QString red = writePhoto(Qt::red);
    // Answers come from the album's threads in any order: each round sets two workouts at once.
    for (int round = 0; round < 10; ++round) {
        // Even rounds set red then green and odd rounds green then red, so the wanted colour
        // alternates. A stale answer from an earlier request would show the wrong colour.
        const bool greenLast = round % 2 == 0;
        card.setGPSRecordedInfo(workout(greenLast ? red : green));
        card.setGPSRecordedInfo(workout(greenLast ? green : red));
        const QColor last = greenLast ? QColor(Qt::darkGreen) : QColor(Qt::red);
        // The last picture comes (seconds on a busy machine), then the other answer may show.
        EXPECT_TRUE(waitUntil([&] { return shows(&card, last); })) << round;
        // After the last picture appears, the full wait lets the earlier request answer too, and
        // the card must still show the last one.
        letAlbumAnswer();
        EXPECT_TRUE(shows(&card, last)) << round;
    }
}

TEST_F(GPSSportCardTest, LaidOutForARowOf140Points)
{
    EXPECT_EQ(card.reuseIdentifier(), "GPSSportCell");
    EXPECT_EQ(card.frame().height(), 140);
    // Before any record the card is 140 points high, and its picture takes half the window width
    // less 10 points: (320 - 10) / 2 = 155 on a 320 point window.
    EXPECT_EQ(card.mapImageView()->frame().width(), (window->bounds().width() - 10) / 2);
    EXPECT_TRUE(card.label()->hidden());
    // The caption already holds the load-failure text while hidden, before any load fails.
    EXPECT_EQ(card.label()->text(), LocalizedString("failed_to_load_pictures"));
}
