// Scenes of the sleep pages: a day with a slot night and a segment night, an empty day, the
// longest night in both languages, and today's page pulled down to sync the band.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/UserDefaults.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/ShellScreens.h"
#include "sleep/pattern/QZVSleepPatternViewController.h"
#include "sleep/pattern/SleepRecord.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// This takes an absolute start time and adds no date prefix, unlike storeNight in the monitor
// scenes. Callers add the date themselves where they need it.
void sleepScenesStoreNight(qint64 start, qint64 minutes, const QString &feeling, qint64 sportType)
{
    const QZVMainPageRecordedInfo record = SleepRecord::night(start, minutes, feeling, sportType);
    QZVDataCenter::defaultCenter()->recordedInfoSave(&record);
}

// The sleep screen on the main page's tab, opened on the day `daysBack` before today.
QZVSleepPatternViewController *openSleep(GalleryStage &stage, qint64 daysBack)
{
    // The flag is set to true before the tab controller is built, so that controller reads it when
    // it is created.
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    stage.show(tabs);
    // The tab controller is shown and given 0.1 s before the sleep screen is pushed onto its
    // selected tab.
    stage.advance(0.1);
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    auto *screen = static_cast<QZVSleepPatternViewController *>(
        ShellScreens::createSleepPattern(nullptr, LocalCalendar::dayStartAddingDays(today, -daysBack)));
    // The selected tab's controller is taken to be a BaseNavigationController. The screen is
    // pushed with the bottom bar and no animation, then 0.5 s passes.
    static_cast<BaseNavigationController *>(tabs->selectedViewController())->pushViewControllerWithBottomBar(screen, false);
    stage.advance(0.5);
    return screen;
}

const GalleryRegistration twoNights{{
    QStringLiteral("sleep_pattern_nights"),
    QStringLiteral("Yesterday's sleep page: an Orsk slot night carried over from the evening before and a Velto segment nap"),
    [](GalleryStage &stage) {
        const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
        const qint64 yesterday = LocalCalendar::dayStartAddingDays(today, -1);
        // The slot night starts at 23:00 two days back. Its 455 minutes carry it to 06:35
        // yesterday, which puts it on yesterday's page.
        const qint64 evening = LocalCalendar::clockTimeOnDay(LocalCalendar::dayStartAddingDays(today, -2), 23 * 3600);
        sleepScenesStoreNight(evening, 455, QStringLiteral("40|30|20|12|36|45|22|18|30|41|52|38|20|15|44|"), 0);
        const QString date = BOTimeStampAssistor::localStringWithTimeStamp(double(yesterday));
        // The nap starts at 13:00 yesterday and lasts 95 minutes, so it ends at 14:35. Its date
        // prefix is added here by hand.
        sleepScenesStoreNight(LocalCalendar::clockTimeOnDay(yesterday, 13 * 3600), 95,
                              date + QStringLiteral("|1|1300|2|1320|1|1355|0|1410|2|1420|1|1505|0|1515|"), 1);
        openSleep(stage, 1);
    },
}};

const GalleryRegistrationInBothLanguages longestNight{{
    QStringLiteral("sleep_pattern_largest_figures"),
    QStringLiteral("A sleep page with the longest night a day holds, 23 h 59 min nearly all deep: both durations fit "
                   "beside the ring"),
    [](GalleryStage &stage) {
        const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
        const qint64 yesterday = LocalCalendar::dayStartAddingDays(today, -1);
        // The night starts at the very start of yesterday. The feeling string has 48 entries: 47
        // of "20" and a final "40".
        sleepScenesStoreNight(yesterday, 23 * 60 + 59, QStringLiteral("20|").repeated(47) + QStringLiteral("40|"), 0);
        openSleep(stage, 1);
    },
}};

const GalleryRegistration sleepEmptyDay{{
    QStringLiteral("sleep_pattern_empty"),
    QStringLiteral("A sleep page of a day without nights: zero totals, the ring at 0 %"),
    [](GalleryStage &stage) { openSleep(stage, 40); },
}};

const GalleryRegistration pulled{{
    QStringLiteral("sleep_pattern_today_pulled"),
    QStringLiteral("Today's sleep page pulled down far enough to sync the band"),
    [](GalleryStage &stage) {
        openSleep(stage, 0);
        // A finger pulls the page 160 points down and holds it there.
        ui::Window *window = stage.window();
        // The press point is in window coordinates, and the widget under it gets every event. Each
        // point goes through global coordinates, so every event is expressed in that widget's own
        // coordinates.
        const QPointF from(160, 300);
        QWidget *touched = window->childAt(from.toPoint());
        auto send = [&](QEvent::Type type, const QPointF &point) {
            const QPointF global = window->mapToGlobal(point);
            QMouseEvent event(type, touched->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(touched, &event);
        };
        send(QEvent::MouseButtonPress, from);
        // Eight moves of 20 points, 0.02 s apart, bring the finger 160 points down to (160, 460).
        // No release is sent, so the page stays pulled.
        for (int step = 1; step <= 8; ++step) {
            stage.advance(0.02);
            send(QEvent::MouseMove, from + QPointF(0, 20 * step));
        }
        // A final 0.1 s passes with the finger held, before the picture is taken.
        stage.advance(0.1);
    },
}};

} // namespace
