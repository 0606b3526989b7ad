/*
 * Tests what the GPS screen stores when a workout is finished. This covers the record read back
 * from QZVDataCenter and its compact JSON track text, the map picture scaled for the photo album,
 * and the start and end addresses answered by scripted geocoding. It also covers late answers, a
 * refused album, the day the workout is filed on, steps measured since Start and their effect on
 * the day total, and the screen registry opening a new or a stored workout. Geocoding answers are
 * scripted in request order, start first, before the walk that triggers them.
 */
#include "GPSScreenWorld.h"

#include "platform/Clock.h"
#include "platform/location/ScriptedGeoAnswer.h"
#include "platform/location/SimulatedGeocoding.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/screens/ScreenRegistry.h"
#include "sport/gps/GPSMapPicture.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/JsonParse.h"
#include "store/profile/QZVUserInfo.h"
#include "store/steps/QZVStepCountRecord.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

GeoPlace place(const char *province, const char *district, const char *street, const char *number)
{
    GeoPlace p;
    p.province = QString::fromUtf8(province);
    p.district = QString::fromUtf8(district);
    p.street = QString::fromUtf8(street);
    p.streetNumber = QString::fromUtf8(number);
    return p;
}

QZVDataCenter *center()
{
    return QZVDataCenter::defaultCenter();
}

// Steps, distance and kilocalories of the day's total over all sources.
QVariantList dayTotal(double day)
{
    // The first three values of the day's statistics list: steps, distance and kilocalories.
    return center()->dailyStepStatisticsInfoWithTimeStamp(day).mid(0, 3);
}

} // namespace

class GPSSavingTest : public GPSScreenWorld
{
protected:
    // A walk of 11 fixes 12.15 m apart (121.5 m of chords) over `seconds` of clock, then Finish.
    QZVMainPageRecordedInfo walkAndFinish(qint64 seconds = 119)
    {
        if (!screen)
            openScreen();
        pushFix(home);
        walkNorth(home, 10, 12.15, 4);
        advance(double(seconds - 40));
        tapFinishAnswersFirst();
        letSaveFinish();
        return screen ? screen->record() : QZVMainPageRecordedInfo();
    }
    // Only valid while a screen is open; tests read it before finishing.
    QString key() const { return screen->record().infoKey; }
    static std::optional<QZVMainPageRecordedInfo> stored(const QString &key) { return center()->gpsInfoWithInfoKey(key); }
};

// The stored record field by field, read back through the store, and its track text.
TEST_F(GPSSavingTest, SavedRecordFieldByFieldAndItsTrackText)
{
    QZVUserInfo::sharedUserInfo()->setWeight(QStringLiteral("60"));
    SimulatedGeocoding::shared().scriptAnswer(ScriptedGeoAnswer::placeAnswer(place("广东省", "南山区", "科技园路", "1号"), 0));
    SimulatedGeocoding::shared().scriptAnswer(ScriptedGeoAnswer::placeAnswer(place("广东省", "南山区", "高新南路", "9号"), 0));
    openScreen();
    // openScreen starts the workout at once, so the current clock is the start time.
    const double started = localTime(2016, 5, 10, 12, 0, 0);
    const QString infoKey = key();
    walkAndFinish(119);
    ASSERT_FALSE(screenOnTop());

    const auto record = stored(infoKey);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->infoType, 5);
    EXPECT_EQ(record->infoStatusFlag, 0);
    EXPECT_EQ(record->dataSource, QStringLiteral("GPS"));
    EXPECT_EQ(record->timeDate, qint64(localTime(2016, 5, 10)));
    EXPECT_EQ(record->timeStart, qint64(started));
    EXPECT_EQ(record->timeDuration, 1);
    EXPECT_EQ(record->complete, 119);
    EXPECT_EQ(record->distance, 121);
    // The calorie figure is 60 × 121 × 1.175 / 1000 = 8.53, stored as 8.
    EXPECT_EQ(record->calorie, 8); // 60 × 121 × 1.175 / 1000 = 8.53
    EXPECT_EQ(record->stepCount, 0);
    // The start and end addresses are carried in the weight and BMI fields, and the info key is
    // carried in feeling.
    EXPECT_EQ(record->weight, QStringLiteral("广东省南山区科技园路1号"));
    EXPECT_EQ(record->BMI, QStringLiteral("广东省南山区高新南路9号"));
    EXPECT_EQ(record->feeling, infoKey);
    EXPECT_EQ(record->sportType, 0);
    EXPECT_EQ(record->statistics, 0);
    const auto asset = PhotoAlbum::assetForURL(PhotoAlbum::shared().folder(), QUrl(record->imgUrl));
    EXPECT_TRUE(asset.has_value()) << record->imgUrl.toStdString();

    // The track text has no spaces: a single "points" array of 11 points, each with 8 members that
    // are all strings.
    EXPECT_FALSE(record->imgCloud.contains(QLatin1Char(' ')));
    const QJsonObject track = QJsonDocument::fromJson(record->imgCloud.toUtf8()).object();
    EXPECT_EQ(track.keys(), QStringList{QStringLiteral("points")});
    const QJsonArray points = track.value(QStringLiteral("points")).toArray();
    ASSERT_EQ(points.size(), 11);
    for (qsizetype index = 0; index < points.size(); ++index) {
        const QJsonObject point = points[index].toObject();
        EXPECT_EQ(point.size(), 8);
        for (const QString &name : point.keys())
            EXPECT_TRUE(point.value(name).isString()) << name.toStdString();
        EXPECT_EQ(point.value(QStringLiteral("gps_number")).toString(), QString::number(index));
        EXPECT_EQ(point.value(QStringLiteral("point_state")).toString(), QStringLiteral("1"));
    }
    const QJsonObject first = points[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("latitude")).toString(), QStringLiteral("22.512500"));
    EXPECT_EQ(first.value(QStringLiteral("longtitude")).toString(), QStringLiteral("113.947000"));
    EXPECT_EQ(first.value(QStringLiteral("speed")).toString(), QStringLiteral("1.500000"));
    EXPECT_EQ(first.value(QStringLiteral("accuracy")).toString(), QStringLiteral("8.000000"));
    EXPECT_EQ(first.value(QStringLiteral("altitude")).toString(), QStringLiteral("12.500000"));
    // Local time as yyyyMMddHHmmss; the second point is 4 s later, matching the walk's spacing.
    EXPECT_EQ(first.value(QStringLiteral("location_time")).toString(), QStringLiteral("20160510120000"));
    EXPECT_EQ(points[1].toObject().value(QStringLiteral("location_time")).toString(), QStringLiteral("20160510120004"));
}

TEST_F(GPSSavingTest, TrackTextKeepsNegativeValuesAndLocalTime)
{
    // Runs in another time zone to check that values keep their signs and times are written in
    // local time.
    setTimeZone("America/New_York");
    openScreen();
    Location fix;
    fix.coordinate = {-33.8688, 151.2093};
    fix.horizontalAccuracy = 5;
    fix.altitude = -12.25;
    fix.speed = -1;
    pushFix(fix);
    tapFinish();
    answerAlert(QStringLiteral("Save"));
    const QString infoKey = screen->record().infoKey;
    letSaveFinish();
    const auto record = stored(infoKey);
    ASSERT_TRUE(record.has_value());
    const QJsonObject point =
        QJsonDocument::fromJson(record->imgCloud.toUtf8()).object().value(QStringLiteral("points")).toArray()[0].toObject();
    EXPECT_EQ(point.value(QStringLiteral("latitude")).toString(), QStringLiteral("-33.868800"));
    EXPECT_EQ(point.value(QStringLiteral("speed")).toString(), QStringLiteral("-1.000000"));
    EXPECT_EQ(point.value(QStringLiteral("altitude")).toString(), QStringLiteral("-12.250000"));
    // 2016-05-10 12:00 in Shanghai is midnight in New York.
    EXPECT_EQ(point.value(QStringLiteral("location_time")).toString(), QStringLiteral("20160510000000"));
}

// Saved through "Save" on the short-workout question without a fix: an empty track, no
// distance, and the map picture all the same.
TEST_F(GPSSavingTest, ShortWorkoutSavedWithoutFixes)
{
    // No fix at all, so Finish asks the short-workout question; Save stores it with an empty
    // points list and addresses still at "未知".
    openScreen();
    advance(30);
    tapFinish();
    const QString infoKey = key();
    answerAlert(QStringLiteral("Save"));
    letSaveFinish();
    const auto record = stored(infoKey);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->imgCloud, QStringLiteral("{\"points\":[]}"));
    EXPECT_EQ(record->distance, 0);
    EXPECT_EQ(record->complete, 30);
    EXPECT_EQ(record->weight, QStringLiteral("未知"));
    EXPECT_EQ(record->BMI, QStringLiteral("未知"));
    EXPECT_FALSE(record->imgUrl.isEmpty());
    EXPECT_FALSE(screenOnTop());
}

TEST_F(GPSSavingTest, MapPictureIsReducedTo600000SquarePoints)
{
    const ui::Image large(QImage(1000, 1000, QImage::Format_ARGB32));
    const ui::Image reduced = GPSMapPicture::reducedForAlbum(large);
    // 1000 × 1000 is over 600000 points, so both sides shrink by √0.6: 1000 × 0.7746 ≈ 774.6, at
    // scale 1.
    EXPECT_NEAR(reduced.size().width(), 774.6, 0.5);
    EXPECT_NEAR(reduced.size().height(), 774.6, 0.5);
    EXPECT_EQ(reduced.scale(), 1.0);
    const ui::Image small(QImage(375, 409, QImage::Format_ARGB32));
    // 375 × 409 = 153375 points is under the limit, so the same image comes back.
    EXPECT_TRUE(GPSMapPicture::reducedForAlbum(small).isSameImage(small));
}

// Addresses: the tag tells start from end whatever order the answers come in; an empty
// answer becomes "Address unknown", a failure or no result keeps "未知"; equal start and end
// points take both answers as the start address.
TEST_F(GPSSavingTest, StartAndEndAddresses)
{
    using A = ScriptedGeoAnswer;
    const GeoPlace start = place("广东省", "南山区", "科技园路", "1号");
    const GeoPlace end = place("广东省", "福田区", "深南大道", "8号");
    const struct {
        const char *what;
        // The second value of placeAnswer is a delay: in "end first", the end's answer at 0.01
        // arrives before the start's at 0.02.
        QList<A> answers; // start's request first
        bool backHome;
        const char *weight;
        const char *BMI;
    } cases[] = {
        {"in order", {A::placeAnswer(start, 0), A::placeAnswer(end, 0)}, false, "广东省南山区科技园路1号", "广东省福田区深南大道8号"},
        {"end first", {A::placeAnswer(start, 0.02), A::placeAnswer(end, 0.01)}, false, "广东省南山区科技园路1号",
         "广东省福田区深南大道8号"},
        {"empty components", {A::placeAnswer(GeoPlace{}, 0), A::noResult()}, false, "Address unknown", "未知"},
        {"failure", {A::failure(LocationError::Network), A::placeAnswer(end, 0)}, false, "未知", "广东省福田区深南大道8号"},
        {"equal start and end", {A::placeAnswer(start, 0), A::placeAnswer(end, 0)}, true, "广东省福田区深南大道8号", "未知"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const A &answer : c.answers)
            SimulatedGeocoding::shared().scriptAnswer(answer);
        openScreen();
        const QString infoKey = key();
        pushFix(home);
        // walkNorth returns where the walk ended, so the second leg continues from there.
        LocationCoordinate2D at = walkNorth(home, 5, 15);
        if (c.backHome) {
            // Walks back to home so the last fix equals the first. Both answers then go to the
            // start address, the later one wins, and the end address keeps "未知".
            walkNorth(at, 4, -15);
            pushFix(home);
        } else {
            walkNorth(at, 5, 15);
        }
        // 1 + 5 + 5 or 1 + 5 + 4 + 1 fixes: enough to draw the track and ask for both addresses.
        ASSERT_EQ(screen->track().fixCount(), 11);
        tapFinishAnswersFirst();
        letSaveFinish();
        const auto record = stored(infoKey);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->weight, QString::fromUtf8(c.weight));
        EXPECT_EQ(record->BMI, QString::fromUtf8(c.BMI));
    }
}

// An answer that comes after the record is stored changes nothing stored, and one that
// comes after the screen has gone reaches nothing.
TEST_F(GPSSavingTest, LateAddressAnswers)
{
    // Both answers are delayed 30 s, so they arrive only after walkAndFinish has stored the record
    // and the screen has left.
    SimulatedGeocoding::shared().scriptAnswer(ScriptedGeoAnswer::placeAnswer(place("A", "B", "C", "D"), 30));
    SimulatedGeocoding::shared().scriptAnswer(ScriptedGeoAnswer::placeAnswer(place("E", "F", "G", "H"), 30));
    openScreen();
    const QString infoKey = key();
    walkAndFinish();
    EXPECT_FALSE(screenOnTop());
    advance(40);
    const auto record = stored(infoKey);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->weight, QStringLiteral("未知"));
    EXPECT_EQ(record->BMI, QStringLiteral("未知"));
}

// The album refuses the picture: a notice, the workout stays on screen unsaved, and Finish
// saves it once the album takes it; never twice.
TEST_F(GPSSavingTest, RefusedPictureKeepsTheWorkoutForAnotherFinish)
{
    PhotoAlbum::shared().setAccessRefused(true);
    openScreen();
    const QString infoKey = key();
    walkAndFinish();
    ASSERT_TRUE(screenOnTop());
    EXPECT_FALSE(stored(infoKey).has_value());
    EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(),
              QStringLiteral("The route picture could not be saved to the photo album. Allow photo access and tap Finish again"));
    // The figures stay on screen, rounded (121 m shows as 0.12), ready for another Finish.
    EXPECT_EQ(screen->kilometer()->text(), QStringLiteral("0.12"));

    PhotoAlbum::shared().setAccessRefused(false);
    tapFinish();
    // A second tap while the first save writes must not store the workout again. The day total's
    // distance is exactly 121, not 242.
    tapFinish(); // while the album writes: no second save
    letSaveFinish();
    const auto record = stored(infoKey);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->distance, 121);
    EXPECT_EQ(record->complete, 119);
    EXPECT_EQ(dayTotal(localTime(2016, 5, 10)).value(1).toDouble(), 121);
}

// The workout files on the day Start was pressed, not the day the screen opened, and a
// workout that runs past midnight stays on its first day.
TEST_F(GPSSavingTest, DayOfTheWorkoutIsTheDayOfStart)
{
    const struct {
        const char *what;
        double opened;
        double startAfter;
        double day;
    } cases[] = {
        {"opened before midnight, started after", localTime(2016, 5, 10, 23, 59, 0), 120, localTime(2016, 5, 11)},
        {"started before midnight, finished after", localTime(2016, 5, 11, 23, 58, 0), 0, localTime(2016, 5, 11)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the clock to the case's opening time before opening the screen.
        advance(c.opened - Clock::now());
        openScreen(false);
        // In the first case Start comes 120 s after opening at 23:59, after midnight. In the
        // second, a 300 s workout started at 23:58 runs past midnight and stays on its start day.
        advance(c.startAfter);
        tapStart();
        const QString infoKey = key();
        walkAndFinish(300);
        const auto record = stored(infoKey);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->timeDate, qint64(c.day));
    }
}

// The workout's steps are those since Start; with the phone counter running, the counter
// files the walk itself and the workout leaves the day total alone.
TEST_F(GPSSavingTest, StepsSinceStartAndTheDayTotal)
{
    QZVUserInfo::sharedUserInfo()->setWeight(QStringLiteral("60"));
    const double today = localTime(2016, 5, 10);
    for (bool counting : {false, true}) {
        SCOPED_TRACE(counting);
        QZVStepCountRecord *counter = QZVStepCountRecord::sharedStepCountRecord();
        if (counting)
            counter->getStepCountRecord();
        // The 500 steps counted before Start become the baseline.
        counter->setStepCount(500); // made before Start
        openScreen();
        const QString infoKey = key();
        const QVariantList before = dayTotal(today);
        advance(1);
        EXPECT_EQ(screen->stepCount()->text(), QStringLiteral("0"));
        counter->setStepCount(530);
        advance(1);
        EXPECT_EQ(screen->stepCount()->text(), QStringLiteral("30"));
        // The counter starts again from 10 after filing its period. The workout adds those 10 to
        // the 30 already counted, giving 40.
        counter->setStepCount(10); // the counter filed its period and counts on
        advance(1);
        EXPECT_EQ(screen->stepCount()->text(), QStringLiteral("40"));
        walkAndFinish(119);
        const auto record = stored(infoKey);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->stepCount, 40);
        const QVariantList after = dayTotal(today);
        // With the phone counter running, the counter files the walk itself, so the workout leaves
        // the day total as it was. Otherwise the total gains the workout's 40 steps, 121 m and 8
        // kcal.
        if (counting) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.value(0).toLongLong() - before.value(0).toLongLong(), 40);
            EXPECT_EQ(after.value(1).toDouble() - before.value(1).toDouble(), 121);
            EXPECT_EQ(after.value(2).toDouble() - before.value(2).toDouble(), 8);
        }
    }
}

// The registry's `gps` opens a new workout; with the key of a stored workout, that workout's
// display, and with an unknown key a new workout again.
TEST_F(GPSSavingTest, RegistryOpensANewOrAStoredWorkout)
{
    openScreen();
    const QString infoKey = key();
    walkAndFinish();
    ASSERT_TRUE(stored(infoKey).has_value());
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    const struct {
        QString argument;
        bool recording;
    } cases[] = {{QString(), true}, {infoKey, false}, {QStringLiteral("0000000000000001"), true}};
    for (const auto &c : cases) {
        // The created controller is owned here and freed at the end of each case.
        std::unique_ptr<ui::ViewController> opened(registry->create(QStringLiteral("gps"), c.argument));
        auto *gps = dynamic_cast<QZVGPSSportViewController *>(opened.get());
        ASSERT_NE(gps, nullptr) << c.argument.toStdString();
        EXPECT_EQ(gps->isDisplayMode(), !c.recording) << c.argument.toStdString();
        if (gps->isDisplayMode()) {
            EXPECT_EQ(gps->GPSSportInfo()->infoKey, infoKey);
        }
    }
}
