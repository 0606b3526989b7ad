// Scenes of a stored GPS workout: its smoothed track with both pins, the share bar open,
// and the main page's workout card with its route picture or the load-fail picture.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "sport/gps/QZVGPSSportTableViewCell.h"
#include "sport/gps/QZVGPSSportViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/JsonParse.h"

#include <QPainter>
#include <QThread>

#include <cmath>

namespace {

// Half a loop round a park: 120 points about 12 m apart, as the GPS screen stores them.
QString parkTrack()
{
    // The angle runs from 0 up to 119/120 π. Latitude rises and falls along a sine, while
    // longitude grows through 1 − cos by up to 0.0048 degrees: half a loop ending near its
    // starting latitude.
    QVariantList points;
    for (int index = 0; index < 120; ++index) {
        const double angle = double(index) / 120 * M_PI;
        // Every value is a %f string. Points 5, 22, 39 … (index % 17 == 5) get accuracy 90, the
        // rest 6.
        points.append(QVariantMap{{"latitude", QString::asprintf("%f", 22.5405 + 0.0016 * std::sin(angle))},
                                  {"longtitude", QString::asprintf("%f", 113.9345 + 0.0024 * (1 - std::cos(angle)))},
                                  {"accuracy", QString::asprintf("%f", index % 17 == 5 ? 90.0 : 6.0)},
                                  {"speed", "1.600000"},
                                  {"gps_number", QString::number(index)},
                                  {"point_state", "1"}});
    }
    // The points go under a points key in one JSON string, which storedWorkout puts in imgCloud.
    return JsonParse::jsonStringFromObject(QVariantMap{{"points", points}});
}

// The figures of a stored workout: an evening walk, or the longest a user can record.
struct WorkoutFigures {
    // The defaults are the evening walk. walkWithUnknownEnd changes only the end address, and
    // longestWorkout replaces every field.
    qint64 seconds = 1290;
    double metres = 2870;
    double calorie = 202;
    qint64 steps = 3650;
    QString startAddress = QStringLiteral("广东省南山区科技园路1号");
    QString endAddress = QStringLiteral("广东省南山区高新南路9号");
};

// The evening walk whose end the geocoder could not name.
WorkoutFigures walkWithUnknownEnd()
{
    WorkoutFigures figures;
    figures.endAddress = QStringLiteral("未知");
    return figures;
}

WorkoutFigures longestWorkout()
{
    // 23·3600 + 59·60 + 59 = 86399 seconds, shown as 23:59:59. 199990 metres is the 199.99 km of
    // the description.
    return {23 * 3600 + 59 * 60 + 59, 199990, 19999, 299999,
            QStringLiteral("广东省深圳市南山区粤海街道科技园科技南十二路2号金蝶软件园"),
            QStringLiteral("广东省深圳市宝安区新安街道宝安中心区创业一路1号宝安体育中心")};
}

// Gives the record a fresh infoKey, fills it, saves it through the data center and returns the
// filled record. weight and BMI carry the start and end addresses, and feeling carries the key.
QZVMainPageRecordedInfo storedWorkout(const QString &imgUrl, const WorkoutFigures &figures = {})
{
    QZVMainPageRecordedInfo record;
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = 5;
    record.timeStart = 1462852800 + 6 * 3600; // 2016-05-10 18:00 in Shanghai
    // timeStart is six hours after the gallery's moment, and timeDate is 18 hours before
    // timeStart, which is twelve hours before the gallery's moment.
    record.timeDate = record.timeStart - 18 * 3600;
    record.timeDuration = 21;
    record.complete = figures.seconds;
    record.distance = figures.metres;
    record.calorie = figures.calorie;
    record.stepCount = figures.steps;
    record.weight = figures.startAddress;
    record.BMI = figures.endAddress;
    record.dataSource = QStringLiteral("GPS");
    record.feeling = record.infoKey;
    record.imgCloud = parkTrack();
    record.imgUrl = imgUrl;
    QZVDataCenter::defaultCenter()->recordedInfoSave(&record);
    return record;
}

QZVGPSSportViewController *showWorkout(GalleryStage &stage, const WorkoutFigures &figures = {})
{
    // The record is stored and set on the screen before it is pushed, without animation, over a
    // plain root.
    auto *screen = new QZVGPSSportViewController;
    screen->setGPSSportInfo(storedWorkout(QString(), figures));
    auto *navigation = new BaseNavigationController(new ui::ViewController);
    stage.show(navigation);
    navigation->pushViewController(screen, false);
    stage.advance(0.5);
    return screen;
}

// A route picture in the album: a green map with the loop in red.
QString routePicture()
{
    // The picture is drawn and written into the album's folder. If writing fails, an empty URL
    // comes back and is stored as it is.
    QImage picture(QSize(640, 760), QImage::Format_RGB32);
    picture.fill(QColor(0xE8F0E0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(220, 40, 40), 10));
    painter.drawEllipse(QRectF(120, 160, 400, 440));
    painter.end();
    AssetsLibraryError error;
    const std::optional<Asset> asset = PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error);
    return asset ? asset->url().toString() : QString();
}

// The card on a plain screen with the main page's grey background, as one row of the day.
void showCard(GalleryStage &stage, const QString &imgUrl, const WorkoutFigures &figures)
{
    auto *root = new ui::ViewController;
    auto *navigation = new BaseNavigationController(root);
    stage.show(navigation);
    root->view()->setBackgroundColor(QColor(0xF4F3F3));
    auto *card = new QZVGPSSportTableViewCell;
    // The card spans the root's width, 20 points down, at the cell's own fixed height.
    card->setFrame(QRectF(0, 20, root->view()->bounds().width(), QZVGPSSportTableViewCell::cellHeight));
    root->view()->addSubview(card);
    card->setGPSRecordedInfo(storedWorkout(imgUrl, figures));
    // The album answers from its own thread.
    for (int round = 0; round < 50 && card->mapImageView()->image().isNull(); ++round) {
        // Up to 50 rounds of a 10 ms real sleep plus 0.05 s of virtual time, until the card's map
        // image is set. If the image never arrives, as in the load-fail scene, the loop ends after
        // those rounds.
        QThread::msleep(10);
        stage.advance(0.05);
    }
}

const GalleryRegistration track{{
    QStringLiteral("sport_gpsTrack_stored"),
    QStringLiteral("a stored GPS workout: figures, average speed and the smoothed loop with both pins"),
    [](GalleryStage &stage) { showWorkout(stage); },
}};

const GalleryRegistration shareBar{{
    QStringLiteral("sport_gpsTrack_shareBar"),
    QStringLiteral("the stored workout with its share bar open"),
    [](GalleryStage &stage) {
        QZVGPSSportViewController *screen = showWorkout(stage);
        // Sends the share button a touch-up-inside event, as a tap does.
        screen->shareButton()->sendActionsForControlEvents(ui::TouchUpInside);
        stage.advance(0.2);
    },
}};

const GalleryRegistrationInBothLanguages longestTrack{{
    QStringLiteral("sport_gpsTrack_largest_figures"),
    QStringLiteral("the longest stored workout, 23:59:59 over 199.99 km with 299,999 steps: every figure in its column"),
    [](GalleryStage &stage) { showWorkout(stage, longestWorkout()); },
}};

const GalleryRegistrationInBothLanguages longestCard{{
    QStringLiteral("sport_gpsCard_largest_figures"),
    QStringLiteral("the GPS card of the longest workout with long addresses"),
    [](GalleryStage &stage) { showCard(stage, routePicture(), longestWorkout()); },
}};

const GalleryRegistration cardWithPicture{{
    QStringLiteral("sport_gpsCard_picture"),
    QStringLiteral("the main page's GPS card with its route picture, the end address unknown"),
    [](GalleryStage &stage) { showCard(stage, routePicture(), walkWithUnknownEnd()); },
}};

const GalleryRegistration cardLoadFail{{
    QStringLiteral("sport_gpsCard_loadFail"),
    QStringLiteral("the GPS card whose picture the album no longer has"),
    [](GalleryStage &stage) {
        // The URL names an asset the album does not hold, so the card is left with its load-fail
        // picture.
        showCard(stage, Asset::urlFor(QStringLiteral("GONE0001"), QStringLiteral("JPG")).toString(), walkWithUnknownEnd());
    },
}};

} // namespace
