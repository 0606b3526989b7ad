// Scenes of the reminder screens: the alarm list with a linked simulated band and without
// one, the alarm editor on a custom alarm, the custom day chooser with days marked, the
// sedentary reminder on and off and with its pickers open, and the anti-loss sound chooser
// with the anti-loss screen it returns to.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/alarms/QZVAlarmClockDetail.h"
#include "peers/SimulatedBandLink.h"
#include "platform/UserDefaults.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "reminders/bell/QZVChoseBellViewController.h"
#include "reminders/sedentary/QZVRemindAlertRecord.h"
#include "reminders/sedentary/QZVRemindTimeEditController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/screens/ScreenRegistry.h"

namespace {

// Alarms of every kind: a smart workday alarm, a switched-off once alarm, custom days.
void storeSampleAlarms()
{
    // Stores three alarm strings followed by the week-begin timestamp as one list under the
    // smart-alarm key. Every scene that calls this replaces whatever alarm list an earlier scene
    // left in the defaults. The last entry is whatever alarmWeekBeginTimeStamp returns when the
    // scene runs, not a fixed value.
    UserDefaults::standard().setObject(QVariantList{QStringLiteral("0,06:30,1,1,2,1,1,1,1,1,0,0"),
                                                    QStringLiteral("1,07:45,0,0,0,0,0,1,0,0,0,0"),
                                                    QStringLiteral("2,09:00,1,0,3,1,0,1,0,0,1,1"),
                                                    QZVAlarmClockDetail::alarmWeekBeginTimeStamp()},
                                       QZVAlarmClockDetail::smartAlarmClockDetailKey);
}

using GalleryStack::showStack;

const GalleryRegistration listLinked{{
    QStringLiteral("reminders_alarms_linked"),
    QStringLiteral("the alarm list with a linked K-Loop band: smart workdays, an alarm off, custom days"),
    [](GalleryStage &stage) {
        // The alarms are stored before the band is linked and before the stack is shown, so the
        // list screen finds them when it is built.
        storeSampleAlarms();
        // The result of addBand goes straight to linkAsCurrentBand, so the band named K-Loop is
        // both added and made the current band.
        SimulatedBandLink::linkAsCurrentBand(SimulatedBandLink::addBand(QStringLiteral("K-Loop")));
        // showStack takes a list of screen name and argument pairs. An empty QString means that
        // screen gets no argument.
        showStack(stage, {{QStringLiteral("alarms"), QString()}});
        stage.advance(4); // the notices of the link fade
    },
}};

const GalleryRegistration listNotLinked{{
    QStringLiteral("reminders_alarms_notLinked"),
    QStringLiteral("the alarm list of a fresh installation without a band: default alarms and the bottom bar"),
    [](GalleryStage &stage) {
        // The key is removed rather than given an empty list. The list screen therefore has no
        // stored alarms and shows the defaults the description names.
        UserDefaults::standard().removeObjectForKey(QZVAlarmClockDetail::smartAlarmClockDetailKey);
        showStack(stage, {{QStringLiteral("alarms"), QString()}});
    },
}};

const GalleryRegistration editorCustom{{
    QStringLiteral("reminders_alarmEdit_custom"),
    QStringLiteral("the editor of alarm 2: plain, custom days selected, 09:00 on the picker"),
    [](GalleryStage &stage) {
        storeSampleAlarms();
        // The list comes first and the editor second, so the editor is pushed over the list with a
        // way back. Its argument "2" is the alarm the description calls alarm 2.
        showStack(stage, {{QStringLiteral("alarms"), QString()}, {QStringLiteral("alarm-edit"), QStringLiteral("2")}});
    },
}};

const GalleryRegistration editorSmartChinese{{
    QStringLiteral("reminders_alarmEdit_smart_zh"),
    QStringLiteral("the editor of alarm 0 in Chinese: the smart-alarm switch with the words of what it does"),
    [](GalleryStage &stage) {
        // The language is chosen before anything is stored or shown, so every screen in the stack
        // is built with Chinese text.
        stage.useLanguage(QStringLiteral("zh-Hans"));
        storeSampleAlarms();
        showStack(stage, {{QStringLiteral("alarms"), QString()}, {QStringLiteral("alarm-edit"), QStringLiteral("0")}});
    },
}};

const GalleryRegistration chooserMarked{{
    QStringLiteral("reminders_alarmDays_marked"),
    QStringLiteral("the custom days of alarm 2: Monday, Wednesday, Saturday and Sunday marked"),
    [](GalleryStage &stage) {
        storeSampleAlarms();
        // There are three levels: the list, the editor and the day chooser. The last two both get
        // "2", so the chooser on top leads back to the editor of the same alarm.
        showStack(stage, {{QStringLiteral("alarms"), QString()},
                          {QStringLiteral("alarm-edit"), QStringLiteral("2")},
                          {QStringLiteral("alarm-days"), QStringLiteral("2")}});
    },
}};

// A Velto band paired (not linked) with a sedentary record, or none.
void pairBandWithSedentaryRecord(const QVariantList &record)
{
    // Each call makes a new device and hands it to the shared assistor as the current device. That
    // replaces any band an earlier scene left there.
    auto device = std::make_shared<QZVBLEDeviceInfo>();
    device->setDeviceName(QStringLiteral("Velto 1"));
    device->setDeviceUUID(QStringLiteral("5B1D2C7E-0A31-4F0B-9D1E-6A7C3B2E9F01"));
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(device);
    // The record key is cleared before anything is written. An empty record then leaves no
    // sedentary settings from an earlier scene, which is what the scene without settings needs.
    UserDefaults::standard().removeObjectForKey(QZVRemindAlertRecord::remindAlertMarkKey);
    // Records are kept in a map keyed by the device UUID, so only the band just made current gets
    // this record.
    if (!record.isEmpty())
        UserDefaults::standard().setObject(QVariantMap{{device->deviceUUID(), record}},
                                           QZVRemindAlertRecord::remindAlertMarkKey);
}

// The sedentary screen with the picker of a row of the time section open.
void showSedentaryPicker(GalleryStage &stage, qint64 row)
{
    // The values are seconds, as the scene texts below show. 3600 is the 60 minutes the interval
    // wheel opens on, and 72000 is the 20:00 the end picker opens on.
    pairBandWithSedentaryRecord({3600, 32400, 72000, true});
    showStack(stage, {{QStringLiteral("sedentary"), QString()}});
    // The top screen of the window's root navigation controller should be the sedentary screen. If
    // some other screen is on top, dynamic_cast gives null and no picker is opened.
    auto *screen = dynamic_cast<QZVRemindTimeEditController *>(
        static_cast<ui::NavigationController *>(stage.window()->rootViewController())->topViewController());
    if (!screen)
        return;
    // This stands in for a tap. Section 1 is the time section, and the row chooses the picker: 0
    // opens the interval wheel and 2 opens the end time picker in the scenes below.
    screen->tableViewDidSelectRowAtIndexPath(screen->tableView(), ui::IndexPath{1, row});
    // The wait covers the screen's own prompt animation plus 0.2 s, so the picture shows the
    // picker fully open.
    stage.advance(QZVRemindTimeEditController::promptAnimationDuration + 0.2);
}

const GalleryRegistration sedentaryOn{{
    QStringLiteral("reminders_sedentary_on"),
    QStringLiteral("the sedentary reminder on: every 90 minutes from 08:30 to 21:00"),
    [](GalleryStage &stage) {
        // The record holds the interval, start, end and on flag: 5400 s is 90 minutes, 30600 s is
        // 08:30 and 75600 s is 21:00.
        pairBandWithSedentaryRecord({5400, 30600, 75600, true});
        showStack(stage, {{QStringLiteral("sedentary"), QString()}});
    },
}};

const GalleryRegistration sedentaryOff{{
    QStringLiteral("reminders_sedentary_off"),
    QStringLiteral("the sedentary reminder of a band without settings: off, 30 minutes, 09:00 to 20:00"),
    [](GalleryStage &stage) {
        // An empty record stores nothing, so the screen falls back on what it shows for a band
        // without settings.
        pairBandWithSedentaryRecord({});
        showStack(stage, {{QStringLiteral("sedentary"), QString()}});
    },
}};

const GalleryRegistration sedentaryInterval{{
    QStringLiteral("reminders_sedentary_intervalWheel"),
    QStringLiteral("the sedentary reminder with the interval wheel open on 60 minutes"),
    [](GalleryStage &stage) { showSedentaryPicker(stage, 0); },
}};

const GalleryRegistration sedentaryEnd{{
    QStringLiteral("reminders_sedentary_endPicker"),
    QStringLiteral("the sedentary reminder with the end time picker open on 20:00"),
    [](GalleryStage &stage) { showSedentaryPicker(stage, 2); },
}};

const GalleryRegistration bellChecked{{
    QStringLiteral("reminders_bell_checked"),
    QStringLiteral("the anti-loss sound chooser with the third sound checked"),
    [](GalleryStage &stage) {
        // Index 3 is stored before the stack is shown, so the chooser finds it when it loads.
        UserDefaults::standard().setInteger(3, QZVChoseBellViewController::bellIndexKey);
        showStack(stage, {{QStringLiteral("alarms"), QString()}, {QStringLiteral("bell"), QString()}});
    },
}};

const GalleryRegistration bellChosenAndBack{{
    QStringLiteral("reminders_bell_chosenAndBack"),
    QStringLiteral("the anti-loss screen just after the fourth sound was picked in its chooser and the chooser left"),
    [](GalleryStage &stage) {
        // The stored index is removed, so the row picked below is the only choice the chooser
        // holds.
        UserDefaults::standard().removeObjectForKey(QZVChoseBellViewController::bellIndexKey);
        // The anti-loss screen lies under the chooser, so leaving the chooser returns to it.
        showStack(stage, {{QStringLiteral("anti-loss"), QString()}, {QStringLiteral("bell"), QString()}});
        // Both casts are checked. The scene stops quietly, without a pick, if the key window's
        // root or top screen is not the expected type.
        auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
        auto *chooser = navigation ? dynamic_cast<QZVChoseBellViewController *>(navigation->topViewController()) : nullptr;
        if (!chooser)
            return;
        // Rows count from zero, so row 3 of section 0 is the fourth sound.
        chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), ui::IndexPath{0, 3});
        // The chooser's back-event hook is called right after the pick. The one second that
        // follows lets the screen settle after the chooser is left.
        chooser->popBackEventWillHappen();
        stage.advance(1);
    },
}};

} // namespace
