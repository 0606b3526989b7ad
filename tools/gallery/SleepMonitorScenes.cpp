// Scenes of one night: the monitor of a slot night and of a segment night with a bar under
// the finger, its time picker, and the night's share card of a logged-in user.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/charts/QZVBarChartView.h"
#include "shell/charts/QZVChartSelectionView.h"
#include "shell/screens/ScreenRegistry.h"
#include "sleep/monitor/QZVSleepMonitorViewController.h"
#include "sleep/pattern/SleepRecord.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVUserInfo.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// Stores last night and returns its key.
QString storeNight(qint64 startClock, qint64 minutes, const QString &feeling, qint64 sportType)
{
    // Yesterday is derived from the start of today, and the night begins startClock seconds into
    // yesterday. For example, 23 * 3600 gives 23:00 yesterday.
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    const qint64 yesterday = LocalCalendar::dayStartAddingDays(today, -1);
    const QString date = BOTimeStampAssistor::localStringWithTimeStamp(double(yesterday));
    // For sportType 1 the feeling string gets yesterday's date string in front of it. Any other
    // type stores the feeling unchanged.
    const QZVMainPageRecordedInfo record = SleepRecord::night(LocalCalendar::clockTimeOnDay(yesterday, startClock), minutes,
                                                              sportType == 1 ? date + feeling : feeling, sportType);
    QZVDataCenter::defaultCenter()->recordedInfoSave(&record);
    // The key of the saved record is returned so the caller can pass it to the screen registry as
    // the screen's argument.
    return record.infoKey;
}

QString slotNight()
{
    // 455 minutes from 23:00 is 7 h 35 min, so the night ends at 06:35.
    return storeNight(23 * 3600, 455, QStringLiteral("40|30|20|12|36|45|22|18|30|41|52|38|20|15|44|"), 0);
}

QString segmentNight()
{
    // 22 * 3600 + 50 * 60 is 22:50, and 470 minutes carry the night to 06:40.
    return storeNight(22 * 3600 + 50 * 60, 470,
                      QStringLiteral("|1|2250|2|2330|1|0040|0|0105|2|0115|1|0250|2|0340|1|0510|0|0600|1|0615|0|0640|"), 1);
}

ui::ViewController *show(GalleryStage &stage, const QString &name, const QString &key)
{
    // An empty controller is the root, so the registered screen is pushed onto a stack with a
    // screen below it. The push has no animation, and 3 s of stage time follow.
    auto *navigation = new BaseNavigationController(new ui::ViewController);
    stage.show(navigation);
    ui::ViewController *screen = ScreenRegistry::sharedRegistry()->create(name, key);
    navigation->pushViewController(screen, false);
    stage.advance(3);
    return screen;
}

// A finger resting on the bar at that index.
void touchBar(GalleryStage &stage, QZVSleepMonitorViewController *monitor, qint64 index)
{
    QZVBarChartView *chart = monitor->barChartView();
    // The bar frame is in chart coordinates, like the press point. The press lands at the bar's
    // horizontal centre, 5 points below its top, which is inside any bar taller than that.
    const QRectF bar = chart->barViews().at(index)->frame();
    const QPointF point(bar.center().x(), bar.top() + 5);
    // Only a press is sent, never a release, so the finger stays on the bar while 0.2 s passes.
    QMouseEvent press(QEvent::MouseButtonPress, point, chart->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &press);
    stage.advance(0.2);
}

const GalleryRegistration slotMonitor{{
    QStringLiteral("sleep_monitor_slotNight"),
    QStringLiteral("the monitor of an Orsk slot night, the finger on a deep-sleep bar"),
    [](GalleryStage &stage) {
        auto *monitor = static_cast<QZVSleepMonitorViewController *>(show(stage, QStringLiteral("sleep-monitor"), slotNight()));
        // Index 2 is the deep-sleep bar the description names for this slot night.
        touchBar(stage, monitor, 2);
    },
}};

const GalleryRegistration segmentMonitor{{
    QStringLiteral("sleep_monitor_segmentNight"),
    QStringLiteral("the monitor of a Velto segment night, the finger on a light-sleep bar"),
    [](GalleryStage &stage) {
        auto *monitor =
            static_cast<QZVSleepMonitorViewController *>(show(stage, QStringLiteral("sleep-monitor"), segmentNight()));
        touchBar(stage, monitor, 5);
    },
}};

const GalleryRegistration timePicker{{
    QStringLiteral("sleep_monitor_timePicker"),
    QStringLiteral("the monitor's time picker for the wake time"),
    [](GalleryStage &stage) {
        auto *monitor = static_cast<QZVSleepMonitorViewController *>(show(stage, QStringLiteral("sleep-monitor"), slotNight()));
        // Button action 0 opens the wake-time picker named in the description, and half a second
        // lets it appear.
        monitor->customizeButtonAction(0);
        stage.advance(0.5);
    },
}};

const GalleryRegistration shareCard{{
    QStringLiteral("sleep_share_loggedIn"),
    QStringLiteral("the share card of a segment night, logged in with a built-in avatar"),
    [](GalleryStage &stage) {
        // The shared user info is filled in before the screen is shown, so the share card is built
        // with this user.
        QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
        user->setUserID(QStringLiteral("u1001"));
        user->setUsername(QStringLiteral("Band Tester"));
        user->setAvatarID(QStringLiteral("3"));
        show(stage, QStringLiteral("sleep-share"), segmentNight());
    },
}};

const GalleryRegistrationInBothLanguages shareCardLargest{{
    QStringLiteral("sleep_share_largest_figures"),
    QStringLiteral("the share card of a night of 23 h 59 min with a long name: every line within the card"),
    [](GalleryStage &stage) {
        QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
        user->setUserID(QStringLiteral("u1001"));
        user->setUsername(QStringLiteral("Alexandrina Wolfeschlegel"));
        user->setAvatarID(QStringLiteral("3"));
        // The night starts at clock 0 on yesterday and runs 23 * 60 + 59 = 1439 minutes, which
        // fills yesterday up to 23:59.
        show(stage, QStringLiteral("sleep-share"), storeNight(0, 23 * 60 + 59, QStringLiteral("|2|0000|1|1230|2|2359|"), 1));
    },
}};

} // namespace
