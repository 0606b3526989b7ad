// Scenes of the main page library: a day page on a full day, on an empty past day, on the
// largest day in both languages, a mood photo opened full screen, and the main page in the
// first tab.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "mainpage/QZVMainPageTableView.h"
#include "mainpage/QZVMainViewController.h"
#include "mainpage/calendar/QZVMainPageTitleView.h"
#include "mainpage/cells/QZVMainPageFeelingTableViewCell.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Each scene starts from an empty data folder of its own.
void useFreshDataFolder()
{
    // Static, so the folder lives until the next scene replaces it; replacing the QTemporaryDir
    // deletes it, and by default that also removes the previous scene's folder.
    static std::unique_ptr<QTemporaryDir> folder;
    folder = std::make_unique<QTemporaryDir>();
    Environment::setDataDirectory(folder->path());
}

// The local midnight of a day in May 2016; for example, galleryDay(10) is May 10, the gallery's
// "today".
qint64 galleryDay(int dayOfMonth)
{
    return LocalCalendar::midnight(2016, 5, dayOfMonth);
}

// Saves one record with a fresh key, the type, its day and a clock time on that day, letting fill
// set the type's own fields before it is written directly to the database.
void store(qint64 type, qint64 day, int hour, int minute, const std::function<void(QZVMainPageRecordedInfo &)> &fill)
{
    QZVMainPageRecordedInfo record;
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = type;
    record.timeDate = day;
    // The time of day in seconds: 7:10 gives 7 * 3600 + 10 * 60 = 25800.
    record.timeStart = LocalCalendar::clockTimeOnDay(day, hour * 3600 + minute * 60);
    fill(record);
    QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&record);
}

// A lake at dusk, as a phone photo of 1600 x 1200 pixels.
QString writeSamplePhoto()
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The gradient spans the top 700 rows, down to the horizon where the water begins.
    QLinearGradient sky(0, 0, 0, 700);
    sky.setColorAt(0, QColor(0x2B, 0x4C, 0x7E));
    sky.setColorAt(1, QColor(0xF4, 0xA2, 0x61));
    painter.fillRect(QRect(0, 0, 1600, 700), sky);
    painter.fillRect(QRect(0, 700, 1600, 500), QColor(0x1D, 0x3A, 0x5F));
    painter.setBrush(QColor(0xFF, 0xD6, 0x8A));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(1100, 620), 110, 110);
    painter.setBrush(QColor(0x16, 0x2B, 0x3F));
    // Two dark triangles stand on the horizon at y = 700 as hills.
    painter.drawPolygon(QPolygonF({QPointF(0, 700), QPointF(350, 420), QPointF(700, 700)}));
    painter.drawPolygon(QPolygonF({QPointF(500, 700), QPointF(850, 500), QPointF(1250, 700)}));
    painter.end();
    AssetsLibraryError error;
    const std::optional<Asset> asset = PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error);
    // Returns the saved asset's URL as a string, or an empty string when the album write gives no
    // asset.
    return asset ? asset->url().toString() : QString();
}

void writeWeather(const QByteArray &json)
{
    // The documents folder is created first because each scene starts in a new, empty data folder;
    // when the file cannot be opened, nothing is written.
    QDir().mkpath(Environment::documentsDirectory());
    QFile file(QDir(Environment::documentsDirectory()).filePath(QStringLiteral("weatherFile.txt")));
    if (file.open(QIODevice::WriteOnly))
        file.write(json);
}

// Today with air quality, a day total, band segments, a sport, a weight and a mood entry
// with a photo.
void storeFullDay()
{
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(10000);
    // The JSON keys are days written as yyyymmdd: May 10 gets 68 and May 9 gets 132.
    writeWeather("{\"20160510\":68,\"20160509\":132}");
    const qint64 today = galleryDay(10);
    // An all-sources step total on May 2, a different day from the one the page shows.
    store(QZVRecordTypeStepStatistics, galleryDay(2), 0, 0, [](QZVMainPageRecordedInfo &r) {
        r.statistics = QZVRecordStatisticsAllSources;
        r.stepCount = 12040;
    });
    // The day's totals of the band and of the health store; the store sums them.
    const struct {
        const char *source;
        qint64 steps;
        double distance;
        double calorie;
    } totals[] = {{"QZVBand", 4362, 3050, 140}, {"AppleHealth", 2980, 2070, 91.6}};
    for (const auto &t : totals) {
        QZVMainPageRecordedInfo total;
        total.infoType = QZVRecordTypeStepStatistics;
        total.statistics = QZVRecordStatisticsSource;
        total.dataSource = QString::fromLatin1(t.source);
        total.timeDate = today;
        total.stepCount = t.steps;
        total.distance = t.distance;
        total.calorie = t.calorie;
        QZVDataCenter::defaultCenter()->stepStatisticsInfoSaveToDataBase(&total);
    }
    // The post-increment puts the four weights on May 6, 7, 8 and 9 at 07:10; today's 65.8 follows
    // at 07:05.
    int dayOfMonth = 6;
    for (const char *weight : {"66.4", "66.1", "66.3", "65.9"}) {
        store(QZVRecordTypeWeight, galleryDay(dayOfMonth++), 7, 10, [weight](QZVMainPageRecordedInfo &r) { r.weight = QString::fromLatin1(weight); });
    }
    store(QZVRecordTypeWeight, today, 7, 5, [](QZVMainPageRecordedInfo &r) { r.weight = QStringLiteral("65.8"); });
    const struct {
        int hour, minute;
        qint64 steps;
    } segments[] = {{8, 10, 2200}, {12, 30, 1800}, {17, 40, 3342}};
    for (const auto &s : segments) {
        store(QZVRecordTypeSport, today, s.hour, s.minute, [&s](QZVMainPageRecordedInfo &r) {
            r.stepCount = s.steps;
            r.timeDuration = 30;
            // Distance and calories scale with the steps: 2200 steps give 1540 distance and 77
            // calories.
            r.distance = double(s.steps) * 0.7;
            r.calorie = double(s.steps) * 0.035;
        });
    }
    // A sport record of type 2 at 19:30 that carries duration and calories but no step count.
    store(QZVRecordTypeSport, today, 19, 30, [](QZVMainPageRecordedInfo &r) {
        r.sportType = 2;
        r.timeDuration = 45;
        r.calorie = 312.4;
    });
    // The photo is written first, so its URL can go into the mood record; an empty URL means the
    // write gave no asset.
    const QString photo = writeSamplePhoto();
    store(QZVRecordTypeFeeling, today, 21, 0, [&photo](QZVMainPageRecordedInfo &r) {
        r.feeling = QStringLiteral("Walked by the lake after dinner. The sunset was lovely.");
        r.imgUrl = photo;
    });
}

QZVMainPageTableView *dayPage(GalleryStage &stage, qint64 day)
{
    QZVMainPageTableView *page = nullptr;
    // The setup lambda writes the new page into page through its reference capture, and the date
    // is set only after the page is in the view.
    stage.show(new SampleScreen(QStringLiteral("Today"), [&page, day](SampleScreen *, ui::View *view) {
        page = new QZVMainPageTableView(QRectF(QPointF(0, 0), view->bounds().size()));
        page->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        view->addSubview(page);
        page->setDateTimeStamp(day);
    }));
    // The album answers from its own thread.
    for (int i = 0; i < 20; ++i) {
        QThread::msleep(10);
        stage.advance(0.05);
    }
    return page;
}

const GalleryRegistration fullDay{{
    QStringLiteral("mainpage_day_full"),
    QStringLiteral("a day page: air quality, steps and ring, summary, health card, mood with photo, sport, weight and band segments"),
    [](GalleryStage &stage) {
        useFreshDataFolder();
        storeFullDay();
        dayPage(stage, galleryDay(10));
    },
}};

const GalleryRegistration fullDayScrolled{{
    QStringLiteral("mainpage_day_full_scrolled"),
    QStringLiteral("the same day page scrolled to its band segments"),
    [](GalleryStage &stage) {
        useFreshDataFolder();
        storeFullDay();
        QZVMainPageTableView *page = dayPage(stage, galleryDay(10));
        // Row {0, 7} is scrolled to the bottom edge without animation, and a tenth of a second
        // lets the page lay out there.
        page->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, 7}, ui::TableViewScrollPosition::Bottom, false);
        stage.advance(0.1);
    },
}};

// The largest day a user can have: 99,999 steps over 99.99 km and 9,999 kcal, in a language.
void largestDay(GalleryStage &stage, const QString &language)
{
    useFreshDataFolder();
    // The language is set before the page is built, so its texts appear in that language; the
    // stage puts back the default when it is destroyed.
    stage.useLanguage(language);
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(10000);
    QZVMainPageRecordedInfo total;
    total.infoType = QZVRecordTypeStepStatistics;
    total.statistics = QZVRecordStatisticsSource;
    total.dataSource = QStringLiteral("QZVBand");
    total.timeDate = galleryDay(9);
    total.stepCount = 99999;
    // 99990 and 9999.4 are the figures the scene shows as 99.99 km and 9,999 kcal; the day has
    // only this single band total.
    total.distance = 99990;
    total.calorie = 9999.4;
    QZVDataCenter::defaultCenter()->stepStatisticsInfoSaveToDataBase(&total);
    dayPage(stage, galleryDay(9));
}

const GalleryRegistration largestEnglish{{
    QStringLiteral("mainpage_day_largest_figures_en"),
    QStringLiteral("the largest day, 99,999 steps, 99.99 km and 9,999 kcal: each figure fits the header"),
    [](GalleryStage &stage) { largestDay(stage, QStringLiteral("en")); },
}};

const GalleryRegistration largestChinese{{
    QStringLiteral("mainpage_day_largest_figures_zh"),
    QStringLiteral("the same day page in Chinese"),
    [](GalleryStage &stage) { largestDay(stage, QStringLiteral("zh-Hans")); },
}};

const GalleryRegistration emptyDay{{
    QStringLiteral("mainpage_day_empty"),
    QStringLiteral("a past day without records or air quality: zeros, the first summary grade and the health card"),
    [](GalleryStage &stage) {
        useFreshDataFolder();
        // A fresh folder with nothing stored and no weather file, so May 3 shows only zeros and
        // defaults.
        dayPage(stage, galleryDay(3));
    },
}};

const GalleryRegistration photoFullScreen{{
    QStringLiteral("mainpage_day_photo_full_screen"),
    QStringLiteral("a mood photo opened full screen over the day page"),
    [](GalleryStage &stage) {
        useFreshDataFolder();
        storeFullDay();
        QZVMainPageTableView *page = dayPage(stage, galleryDay(10));
        // If the cell at {0, 2} is not a mood cell, or the table gives back no cell, the cast
        // yields null and nothing is tapped.
        if (auto *cell = dynamic_cast<QZVMainPageFeelingTableViewCell *>(page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 2})))
            cell->tapView()->sendActionsForControlEvents(ui::TouchUpInside);
        // The same wait as in dayPage, so the full-size photo can arrive from the album's thread.
        for (int i = 0; i < 20; ++i) {
            QThread::msleep(10);
            stage.advance(0.05);
        }
    },
}};


// The first tab with the main page on today, after the full day was stored.
QZVMainViewController *mainPage(GalleryStage &stage)
{
    useFreshDataFolder();
    storeFullDay();
    // Marks the first launch as already done before the tabs are built.
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    stage.show(tabs);
    for (int i = 0; i < 20; ++i) {
        QThread::msleep(10);
        stage.advance(0.05);
    }
    // The selected tab is taken to be a navigation controller; its first controller becomes the
    // result only if it is a QZVMainViewController, and null otherwise, which the scenes below
    // check.
    auto *navigation = static_cast<ui::NavigationController *>(tabs->selectedViewController());
    return dynamic_cast<QZVMainViewController *>(navigation->viewControllers().first());
}

const GalleryRegistration mainPageToday{{
    QStringLiteral("mainpage_main_today"),
    QStringLiteral("the first tab: the main page on a day with records"),
    [](GalleryStage &stage) { mainPage(stage); },
}};

const GalleryRegistration mainPageCalendar{{
    QStringLiteral("mainpage_main_calendar"),
    QStringLiteral("the main page with the month calendar open under its title"),
    [](GalleryStage &stage) {
        if (QZVMainViewController *screen = mainPage(stage)) {
            // A tap on the title, the same path a user takes, opens the month calendar under it.
            screen->titleView()->tapOnMainPageTitleView();
            stage.advance(0.5);
        }
    },
}};

const GalleryRegistration mainPagePull{{
    QStringLiteral("mainpage_main_pull"),
    QStringLiteral("the main page waiting for the band after a pull"),
    [](GalleryStage &stage) {
        if (QZVMainViewController *screen = mainPage(stage)) {
            // The progress overlay shown with no text, then given 0.3 s to appear.
            screen->progressHUDShowWithText(QString());
            stage.advance(0.3);
        }
    },
}};

const GalleryRegistration mainPageCloudSync{{
    QStringLiteral("mainpage_main_cloudSync"),
    QStringLiteral("the main page with the cloud arrow turning"),
    [](GalleryStage &stage) {
        if (QZVMainViewController *screen = mainPage(stage)) {
            // The still cloud is hidden so only the animated cloud shows while it turns.
            screen->staticCloudSyncImageView()->setHidden(true);
            screen->cloudSyncImagView()->startAnimating();
            stage.advance(0.5);
        }
    },
}};

} // namespace
