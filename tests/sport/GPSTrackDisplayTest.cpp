/*
 * Opens stored GPS workouts on the GPS screen in display mode and checks what it shows. That
 * covers the figures worked out from the record, the smoothed track drawn as one polyline with
 * pins at its ends, the failure notice when nothing can be drawn, and the share bar with the
 * requests its buttons send. Workouts go into the shared data center through storeWorkout.
 * openStored hands the record to the screen before pushing it. Share requests land in the social
 * outbox directory, which tests clear before each tap. The notice bar is shared, so its text is
 * reset before each case that reads it.
 */
#include "GPSScreenWorld.h"

#include "support/LabelFit.h"
#include "support/LogCapture.h"
#include "support/ShareOutbox.h"
#include "support/Watchdog.h"

#include "platform/Localization.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/MapView.h"
#include "platform/map/Polyline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/notice/BONoticeBar.h"
#include "sport/gps/GPSTrackSmoothing.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/JsonParse.h"

#include <QJsonObject>

namespace {

QZVDataCenter *displayCenter()
{
    return QZVDataCenter::defaultCenter();
}

// A track of `count` points walking north-east, as the GPS screen stores it.
QString walkedTrack(int count)
{
    // Each point lies 0.0002 degrees north and 0.0001 east of the one before, from the same start
    // as the screen world's home. All values are strings under the keys the stored track uses,
    // with one shared time stamp.
    QVariantList points;
    for (int index = 0; index < count; ++index)
        points.append(QVariantMap{{"latitude", QString::asprintf("%f", 22.5125 + 0.0002 * index)},
                                  {"longtitude", QString::asprintf("%f", 113.947 + 0.0001 * index)},
                                  {"accuracy", "8.000000"},
                                  {"speed", "1.500000"},
                                  {"altitude", "12.000000"},
                                  {"gps_number", QString::number(index)},
                                  {"point_state", "1"},
                                  {"location_time", "20160510120000"}});
    return JsonParse::jsonStringFromObject(QVariantMap{{"points", points}});
}

QList<LocationCoordinate2D> drawnTrack(MapView *map)
{
    // Only the first polyline found is returned; an empty list means no track is drawn.
    for (const auto &overlay : map->overlays())
        if (const auto line = std::dynamic_pointer_cast<Polyline>(overlay))
            return line->coordinates();
    return {};
}

qsizetype polylineCount(MapView *map)
{
    qsizetype count = 0;
    for (const auto &overlay : map->overlays())
        count += std::dynamic_pointer_cast<Polyline>(overlay) ? 1 : 0;
    return count;
}

} // namespace

class GPSTrackDisplayTest : public GPSScreenWorld
{
protected:
    void SetUp() override
    {
        GPSScreenWorld::SetUp();
        ShareOutbox::registerKits();
    }

    // Stores a GPS workout; its key.
    static QString storeWorkout(const QString &track, double distance = 2000, qint64 complete = 600)
    {
        QZVMainPageRecordedInfo record;
        // A new key from the data center; feeling repeats it and imgCloud holds the track text.
        record.infoKey = displayCenter()->infoKeyCreate();
        record.infoType = 5;
        record.timeDate = qint64(localTime(2016, 5, 10, 0, 0, 0));
        record.timeStart = qint64(localTime(2016, 5, 10, 12, 0, 0));
        // Minutes are the whole part of the seconds, so 600 s gives 10 and 86399 s gives 1439.
        record.timeDuration = complete / 60;
        record.complete = complete;
        record.distance = distance;
        record.calorie = 141.7;
        record.stepCount = 2500;
        record.weight = QStringLiteral("广东省南山区科技园路1号");
        record.BMI = QStringLiteral("广东省南山区高新南路9号");
        record.dataSource = QStringLiteral("GPS");
        record.feeling = record.infoKey;
        record.imgCloud = track;
        displayCenter()->recordedInfoSave(&record);
        return record.infoKey;
    }

    QZVGPSSportViewController *openStored(const QZVMainPageRecordedInfo &record)
    {
        screen = new QZVGPSSportViewController;
        // Setting the record before the push opens the screen in display mode for that workout.
        // The key overload dereferences the lookup, so the record must exist.
        screen->setGPSSportInfo(record);
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }

    QZVGPSSportViewController *openStored(const QString &key)
    {
        return openStored(*displayCenter()->gpsInfoWithInfoKey(key));
    }

    // Another screen over the workout and back: the workout appears again.
    void showAgain()
    {
        // Covering and uncovering the screen makes it appear a second time, which tests use to
        // check what a repeat appearance draws.
        navigation->pushViewController(new ui::ViewController, false);
        settle();
        navigation->popViewController(false);
        settle();
    }

    static QString notice() { return BONoticeBar::defaultBar()->noticeText(); }
    static QString text(const char *key) { return LocalizedString(QString::fromLatin1(key)); }
};

TEST_F(GPSTrackDisplayTest, FiguresTrackAndPinsOfTheStoredWorkout)
{
    const QString track = walkedTrack(12);
    const QString key = storeWorkout(track, 2000, 600);
    const QZVMainPageRecordedInfo before = *displayCenter()->gpsInfoWithInfoKey(key);
    openStored(key);

    // 2000 m shows as 2.00 km and 600 s as 00:10:00. 2 km over a sixth of an hour gives 12.00
    // km/h, and 141.7 kcal shows as 141.
    EXPECT_EQ(screen->kilometer()->text(), "2.00");
    EXPECT_EQ(screen->stepCount()->text(), "2500");
    EXPECT_EQ(screen->calorie()->text(), "141");
    EXPECT_EQ(screen->time()->text(), "00:10:00");
    EXPECT_EQ(screen->speed()->text(), "12.00");
    // In display mode the recording buttons are hidden and only sharing remains.
    EXPECT_TRUE(screen->startButton()->hidden());
    EXPECT_TRUE(screen->stopButton()->hidden());
    EXPECT_TRUE(screen->finishButton()->hidden());
    EXPECT_FALSE(screen->shareButton()->hidden());

    MapView *map = screen->mapView();
    // The map spans the full width and leaves the bottom 180 points of the view for the figures.
    EXPECT_EQ(map->frame(), QRectF(0, 0, screen->view()->bounds().width(), screen->view()->bounds().height() - 180));
    EXPECT_FALSE(map->showsUserLocation());
    EXPECT_EQ(map->userTrackingMode(), MapView::UserTrackingMode::None);

    // The expected line comes from running the stored track through GPSTrackSmoothing's parse and
    // coordinate steps, and the drawn line must equal it exactly.
    const QList<LocationCoordinate2D> expected =
        GPSTrackSmoothing::coordinates(GPSTrackSmoothing::parseLocationPointInfoWithArray(GPSTrackSmoothing::storedPoints(track)));
    ASSERT_GE(expected.size(), 2);
    EXPECT_EQ(drawnTrack(map), expected);
    ASSERT_NE(screen->startAnnotation(), nullptr);
    ASSERT_NE(screen->endAnnotation(), nullptr);
    EXPECT_EQ(screen->startAnnotation()->coordinate(), expected.first());
    EXPECT_EQ(screen->endAnnotation()->coordinate(), expected.last());
    EXPECT_EQ(screen->startAnnotation()->title(), text("gps_startAddress"));
    // There are exactly two annotations, the start and the end, each with a view and both inside
    // the map's bounds.
    EXPECT_EQ(map->annotations().size(), 2);
    for (const auto &pin : map->annotations()) {
        EXPECT_NE(map->viewForAnnotation(pin), nullptr) << "a pin view for each end";
        EXPECT_TRUE(map->bounds().contains(map->pointForCoordinate(pin->coordinate()))) << "the map shows both pins";
    }

    // Shown again: the same track, drawn once.
    showAgain();
    // A second appearance must not add another polyline or more pins.
    EXPECT_EQ(polylineCount(map), 1);
    EXPECT_EQ(map->annotations().size(), 2);
    EXPECT_EQ(drawnTrack(map), expected);

    // Nothing is stored in this mode: addresses and every other field stay as they were.
    const QZVMainPageRecordedInfo after = *displayCenter()->gpsInfoWithInfoKey(key);
    EXPECT_EQ(after.weight, before.weight);
    EXPECT_EQ(after.BMI, before.BMI);
    EXPECT_EQ(after.imgCloud, before.imgCloud);
    EXPECT_EQ(after.complete, before.complete);
    EXPECT_EQ(after.infoStatusFlag, before.infoStatusFlag);
}

// The longest workout a day holds: every figure fits its column and keeps clear of the next,
// in both languages.
TEST_F(GPSTrackDisplayTest, TheLongestWorkoutsFiguresFitTheirColumns)
{
    // Step count and calories are raised on the in-memory copy only, which openStored(record)
    // shows without reading the store again.
    QZVMainPageRecordedInfo longest =
        *displayCenter()->gpsInfoWithInfoKey(storeWorkout(walkedTrack(12), 199990, 86399));
    longest.stepCount = 299999;
    longest.calorie = 19999;
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        openStored(longest);
        // 86399 s, one second short of a day, shows as 23:59:59.
        EXPECT_EQ(screen->time()->text(), "23:59:59");
        EXPECT_EQ(screen->kilometer()->text(), "199.99");
        for (const ui::Label *figure : {screen->kilometer(), screen->time(), screen->stepCount(), screen->speed(), screen->calorie()})
            EXPECT_EQ(LabelFit::overflow(*figure), QString()) << figure->text().toStdString();
        EXPECT_EQ(LabelFit::crowding({screen->time(), screen->stepCount(), screen->speed(), screen->calorie()}, 0), QString());
        // Popping between languages lets the next pass open a fresh screen.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(GPSTrackDisplayTest, AverageSpeedOfAWorkoutWithoutSecondsIsZero)
{
    openStored(storeWorkout(walkedTrack(12), 2000, 0));
    // With no seconds recorded, the average speed still comes out as 0.00.
    EXPECT_EQ(screen->speed()->text(), "0.00");
    EXPECT_EQ(screen->time()->text(), "00:00:00");
}

TEST_F(GPSTrackDisplayTest, NothingToDrawShowsTheNoticeAndKeepsTheFigures)
{
    const struct {
        const char *what;
        QString track;
    } cases[] = {
        {"no points", "{\"points\":[]}"},
        {"not JSON", "points: 1,2,3"},
        {"points not a list", "{\"points\":\"22.5,113.9\"}"},
        {"points without a readable position",
         "{\"points\":[{\"latitude\":\"22.5\"},{\"latitude\":\"north\",\"longtitude\":\"113.9\"},{\"accuracy\":\"5\"}]}"},
        {"a track that smooths to nothing", walkedTrack(1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The shared notice bar is cleared so each case must set the failure text again.
        BONoticeBar::defaultBar()->setNoticeText(QString());
        openStored(storeWorkout(c.track));
        EXPECT_EQ(notice(), text("update_failed"));
        EXPECT_TRUE(screen->mapView()->overlays().isEmpty());
        EXPECT_TRUE(screen->mapView()->annotations().isEmpty());
        // The distance comes from the record. Time and speed stay at 00:00:00 and a bare 0 even
        // though the record holds 600 s.
        EXPECT_EQ(screen->kilometer()->text(), "2.00") << "the figures of the record stay";
        EXPECT_EQ(screen->time()->text(), "00:00:00");
        EXPECT_EQ(screen->speed()->text(), "0");
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(GPSTrackDisplayTest, AStoredTrackWithPointsOffTheEarthOpensAndDrawsOnlyItsReadablePoints)
{
    // The walk with three points no place on the earth has, as a damaged store or a hostile
    // download could hold them.
    QVariantList points = JsonParse::objectFromJsonString(walkedTrack(12)).toMap().value("points").toList();
    const struct {
        int at;
        const char *latitude;
        const char *longitude;
    } offTheEarth[] = {{1, "22.5127", "1e20"}, {5, "1e14", "113.9475"}, {9, "nan", "nan"}};
    for (const auto &bad : offTheEarth) {
        QVariantMap point = points.at(bad.at).toMap();
        point["latitude"] = bad.latitude;
        point["longtitude"] = bad.longitude;
        points.insert(bad.at, point);
    }
    const QString track = JsonParse::jsonStringFromObject(QVariantMap{{"points", points}});
    // Expected is the smoothed track of the untouched 12-point walk, so the three unreadable
    // entries must not change what is drawn.
    const QList<LocationCoordinate2D> expected = GPSTrackSmoothing::coordinates(
        GPSTrackSmoothing::parseLocationPointInfoWithArray(GPSTrackSmoothing::storedPoints(walkedTrack(12))));

    LogCapture log;
    QImage picture;
    {
        // A drawing that never ends would stop the whole run: this part fails instead.
        Watchdog watchdog(60, "opening and drawing the stored workout");
        openStored(storeWorkout(track));
        // Rendering the view inside the watchdog's limit shows that drawing finishes with the bad
        // entries present.
        picture = screen->view()->renderedImage();
    }
    EXPECT_FALSE(picture.isNull());
    // The log must count all three unreadable entries.
    EXPECT_TRUE(log.contains("3 stored points without a readable position"));
    MapView *map = screen->mapView();
    EXPECT_EQ(drawnTrack(map), expected) << "the track of the readable points alone";
    EXPECT_EQ(map->annotations().size(), 2);
    for (const auto &pin : map->annotations())
        EXPECT_TRUE(map->bounds().contains(map->pointForCoordinate(pin->coordinate())));
    EXPECT_EQ(screen->kilometer()->text(), "2.00");
}

TEST_F(GPSTrackDisplayTest, ARecordNoLongerStoredShowsTheNotice)
{
    const QString key = storeWorkout(walkedTrack(12));
    const QZVMainPageRecordedInfo record = *displayCenter()->gpsInfoWithInfoKey(key);
    // Deleting the record after reading it leaves the test holding a record the store no longer
    // has.
    displayCenter()->recordedInfoDelete(&record);
    openStored(record);
    EXPECT_EQ(notice(), text("update_failed"));
    EXPECT_TRUE(screen->mapView()->overlays().isEmpty());
}

TEST_F(GPSTrackDisplayTest, ATrackThatLandedMeanwhileIsDrawnWhenShownAgain)
{
    // An empty track opens with the notice and nothing drawn.
    const QString key = storeWorkout(QString());
    openStored(key);
    EXPECT_EQ(notice(), text("update_failed"));
    EXPECT_TRUE(screen->mapView()->overlays().isEmpty());

    QZVMainPageRecordedInfo downloaded = *displayCenter()->gpsInfoWithInfoKey(key);
    downloaded.imgCloud = walkedTrack(12);
    // The track is saved into the stored record while the screen is open, and the screen's next
    // appearance must read it and draw it.
    displayCenter()->recordedInfoModified(&downloaded);
    showAgain();
    EXPECT_EQ(drawnTrack(screen->mapView()).size(), 3) << "12 points smooth to 3";
    // The speed of 12.00 comes from 2000 m over the default 600 s.
    EXPECT_EQ(screen->speed()->text(), "12.00");
}

TEST_F(GPSTrackDisplayTest, ShareBarsStackAndTheirButtonsSitOnTheBar)
{
    openStored(storeWorkout(walkedTrack(12)));
    // The layout numbers below hold only for a 320 point wide window.
    ASSERT_EQ(window->bounds().width(), 320);
    EXPECT_EQ(screen->shareBar(), nullptr);
    tapView(screen->shareButton());
    settle();
    ui::View *first = screen->shareBar();
    ASSERT_NE(first, nullptr);
    const QRectF view = screen->view()->bounds();
    // The bar is 80 points high along the bottom of the view. Each button is 40 points square and
    // sits 28 points below the bar's top.
    EXPECT_EQ(first->frame(), QRectF(0, view.height() - 80, 320, 80));
    ASSERT_EQ(screen->shareButtons().size(), 4);
    const double lefts[] = {17, 99, 181, 263}; // gaps of (320 - 2 x 17 - 4 x 40) / 3 = 42
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(screen->shareButtons().at(index)->frame(), QRectF(lefts[index], 28, 40, 40)) << index;

    tapView(screen->shareButton());
    settle();
    ui::View *second = screen->shareBar();
    ASSERT_NE(second, first) << "each tap builds a new bar";
    EXPECT_FALSE(first->hidden());
    // The first button's kit is marked as not installed, and the test checks only which bar the
    // tap hides.
    SocialKits::wechat()->setSettings([] { SocialKitSettings s; s.installed = false; return s; }());
    tapView(screen->shareButtons().first());
    settle();
    EXPECT_TRUE(second->hidden()) << "a share hides the bar on top";
    EXPECT_FALSE(first->hidden()) << "and only that one";
}

TEST_F(GPSTrackDisplayTest, EachShareButtonSendsThePictureOfTheScreen)
{
    openStored(storeWorkout(walkedTrack(12)));
    const QSizeF viewSize = screen->view()->bounds().size();
    const double scale = ui::Window::screenScale();
    const struct {
        int button;
        const char *kit;
        int scene;
    } cases[] = {{0, "wechat", 0}, {1, "wechat", 1}, {2, "qq", -1}, {3, "weibo", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kit);
        // Clearing the outbox directory means exactly one request should be found after each tap.
        QDir(SocialOutbox::directory()).removeRecursively();
        LogCapture log;
        tapView(screen->shareButton());
        settle();
        tapView(screen->shareButtons().at(c.button));
        settle();
        const QList<QJsonObject> sent = ShareOutbox::records();
        ASSERT_EQ(sent.size(), 1);
        const QJsonObject &request = sent.first();
        EXPECT_EQ(request.value("kit").toString(), c.kit);
        const QImage picture = ShareOutbox::image(request, "image");
        ASSERT_FALSE(picture.isNull()) << "the JPEG decodes";
        // The picture is the whole view in device pixels: its size in points times the screen
        // scale.
        EXPECT_EQ(picture.size(), (viewSize * scale).toSize());
        // The bar was hidden before the picture was taken: no orange line where it was.
        const QColor barLine = picture.pixelColor(picture.width() / 2, int((viewSize.height() - 80) * scale));
        EXPECT_GT(barLine.blue(), 0xC0) << "the share bar is not in the picture";
        if (c.scene >= 0) {
            EXPECT_EQ(request.value("scene").toInt(), c.scene);
            const QImage thumbnail = ShareOutbox::image(request, "thumbnail");
            ASSERT_FALSE(thumbnail.isNull());
            EXPECT_LE(thumbnail.width(), qRound(200 * scale));
            EXPECT_LE(thumbnail.height(), qRound(200 * scale));
            // The thumbnail fits within 200 by 200 points scaled. The view is taller than it is
            // wide, so the thumbnail's height reaches that limit.
            EXPECT_EQ(thumbnail.height(), qRound(200 * scale)) << "the taller side fits 200 points";
        } else if (QLatin1String(c.kit) == QLatin1String("weibo")) {
            // The fourth button's kit receives a user info map holding this single entry.
            EXPECT_EQ(request.value("userInfo").toObject().toVariantMap(),
                      (QVariantMap{{"ShareMessage", "kovra"}}));
        } else {
            // For the third button the thumbnail is the full picture, the title is empty and the
            // log reports success.
            EXPECT_EQ(ShareOutbox::image(request, "thumbnail").size(), picture.size()) << "the preview is the picture";
            EXPECT_EQ(request.value("title").toString(), QString());
            EXPECT_TRUE(log.contains("ShareImageToQQ SendRequest Succeed!"));
        }
    }

    // QQ not installed: the request is not taken and the console says so.
    SocialKitSettings missing;
    missing.installed = false;
    SocialKits::qq()->setSettings(missing);
    QDir(SocialOutbox::directory()).removeRecursively();
    LogCapture log;
    tapView(screen->shareButton());
    settle();
    tapView(screen->shareButtons().at(2));
    settle();
    EXPECT_TRUE(log.contains("ShareImageToQQ SendRequest Failed!"));
    EXPECT_TRUE(ShareOutbox::records().isEmpty());
}

TEST_F(GPSTrackDisplayTest, QQRepliesReachTheScreenOnlyWhileItIsVisible)
{
    TencentSDKHelper *helper = TencentSDKHelper::sharedSDKHelper();
    // No screen is open yet, so the SDK helper has no share delegate.
    EXPECT_EQ(helper->shareDelegate(), nullptr);
    openStored(storeWorkout(walkedTrack(12)));
    // The delegate is set while the screen is visible, cleared when another screen covers it, set
    // again when the screen returns, and cleared after it is popped.
    EXPECT_NE(helper->shareDelegate(), nullptr);
    navigation->pushViewController(new ui::ViewController, false);
    settle();
    EXPECT_EQ(helper->shareDelegate(), nullptr);
    navigation->popViewController(false);
    settle();
    EXPECT_NE(helper->shareDelegate(), nullptr);
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(helper->shareDelegate(), nullptr);
}
