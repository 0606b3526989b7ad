/*
 * Sets up the alarm screens for each test and drives them as a user would, by taps, drags and
 * advancing time, then reads back what the screens show and what the stored alarm list holds. The
 * list lives in user defaults under the alarm detail key as record strings followed by one week
 * stamp. showList must come before the helpers that read list or navigation, such as row, reappear
 * and topScreen. openChooser, turnPicker and editAlarm act on whichever editor is on top of the
 * stack, so one must already be pushed.
 */
#include "AlarmScreensWorld.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "peers/SimulatedBandLink.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "reminders/alarms/QZVAlarmclockEditViewController.h"
#include "reminders/alarms/QZVChooseAlarmclockDayViewController.h"
#include "reminders/alarms/QZVSmartAlarmclockCell.h"
#include "reminders/alarms/QZVSmatAlarmclockViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/views/QZVSegmentView.h"

void AlarmScreensWorld::SetUp()
{
    UiTestWorld::SetUp();
    TestWorld::useLanguage(QStringLiteral("en"));
    QZVBLERetrieveConnectManager::registerSharedInstance();
}

void AlarmScreensWorld::TearDown()
{
    // The guard covers a world that made no window; the stack is detached before the link
    // instances are forgotten and the base world is torn down.
    if (window)
        window->setRootViewController(nullptr);
    SimulatedBandLink::forgetSharedInstances();
    UiTestWorld::TearDown();
    // Reloads the texts after the base teardown, so a language a test chose does not follow it
    // into the next test.
    Localization::reload();
}

template <typename Band>
Band *AlarmScreensWorld::addPairedBand(const QString &name)
{
    Band *band = SimulatedRadio::instance().addBand<Band>(name);
    SimulatedBandLink::pairBand(band);
    return band;
}
// The template is defined in this file, so only these two band families can be added from the
// tests.
template SimulatedOrskBand *AlarmScreensWorld::addPairedBand<SimulatedOrskBand>(const QString &);
template SimulatedVeltoBand *AlarmScreensWorld::addPairedBand<SimulatedVeltoBand>(const QString &);

void AlarmScreensWorld::startBandLink()
{
    // The device manager is fetched only to create it, before the reconnection manager is told its
    // preparation is complete.
    QZVBLEDeviceManager::sharedManager();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
}

bool AlarmScreensWorld::linkBand()
{
    return SimulatedBandLink::linkCurrentBand();
}

bool AlarmScreensWorld::advanceUntil(const std::function<bool()> &done, double limit, double step)
{
    return SimulatedBandLink::advanceUntil(done, limit, step);
}

bool AlarmScreensWorld::isLinked()
{
    return SimulatedBandLink::linkState() == BLEDeviceManagerStateConnected;
}

QZVSmatAlarmclockViewController *AlarmScreensWorld::showList()
{
    // Each call builds a new list and navigation and makes them the window's root.
    list = new QZVSmatAlarmclockViewController;
    navigation = new BaseNavigationController(list);
    window->setRootViewController(navigation);
    settle();
    return list;
}

QZVSmartAlarmclockCell *AlarmScreensWorld::row(int index) const
{
    return static_cast<QZVSmartAlarmclockCell *>(list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, index}));
}

void AlarmScreensWorld::reappear()
{
    // Pushing a plain screen and popping it makes the list disappear and appear again, which
    // reruns its appearance code, such as the expiry check.
    navigation->pushViewController(new BaseViewController, false);
    settle();
    navigation->popViewController(false);
    settle();
}

ui::ViewController *AlarmScreensWorld::topScreen() const
{
    return navigation->topViewController();
}

bool AlarmScreensWorld::listOnTop() const
{
    return topScreen() == static_cast<ui::ViewController *>(list);
}

QZVAlarmclockEditViewController *AlarmScreensWorld::openEditor(int index)
{
    tapView(row(index));
    // Time is advanced so the push can finish before the top is read; the cast gives null when the
    // tap pushed no editor.
    advance(0.6);
    settle();
    return dynamic_cast<QZVAlarmclockEditViewController *>(topScreen());
}

QZVChooseAlarmclockDayViewController *AlarmScreensWorld::openChooser()
{
    auto *editor = dynamic_cast<QZVAlarmclockEditViewController *>(topScreen());
    if (!editor)
        return nullptr;
    // Segment 3 is the custom segment, the fourth of the editor's titles.
    tapView(editor->segmentView()->titleLabels().at(3));
    advance(0.6);
    settle();
    return dynamic_cast<QZVChooseAlarmclockDayViewController *>(topScreen());
}

void AlarmScreensWorld::tapBack(ui::ViewController *screen)
{
    // The back button may sit on either kind of base screen; when neither has one, the assertion
    // fails and the function returns without tapping.
    auto *base = dynamic_cast<BaseScreen<ui::ViewController> *>(screen);
    auto *table = dynamic_cast<BaseScreen<ui::TableViewController> *>(screen);
    ui::Button *button = base ? base->backButton() : table ? table->backButton() : nullptr;
    ASSERT_NE(button, nullptr);
    tapView(button);
    advance(0.6);
    settle();
}

void AlarmScreensWorld::tapSwitch(int index)
{
    tapView(row(index)->clockSwitch());
    settle();
}

void AlarmScreensWorld::turnPicker(int component, int row)
{
    auto *editor = dynamic_cast<QZVAlarmclockEditViewController *>(topScreen());
    ASSERT_NE(editor, nullptr);
    ui::PickerView *picker = editor->smartClockPickerView();
    const QRectF wheel = picker->convertRectToView(picker->subviews().at(component)->frame(), nullptr);
    // A few rows per drag, slowly enough that the wheel does not fling on.
    for (int turns = 0; turns < 40 && picker->selectedRowInComponent(component) != row; ++turns) {
        // At most three rows per drag: a turn from row 0 to row 7 takes drags of 3, 3 and 1 rows,
        // and the loop gives up after 40 drags.
        const qint64 rows = qBound(qint64(-3), row - picker->selectedRowInComponent(component), qint64(3));
        // The drag starts one and a half rows off centre toward the side it moves from and moves
        // the wheel by the row count.
        const QPointF from(wheel.center().x(), wheel.center().y() + (rows > 0 ? 1.5 : -1.5) * ui::PickerView::defaultRowHeight);
        drag(from, from - QPointF(0, rows * ui::PickerView::defaultRowHeight), 4, 0.2);
        advance(2.0);
    }
    ASSERT_EQ(picker->selectedRowInComponent(component), row);
}

void AlarmScreensWorld::editAlarm(int hour, int minute, int segment, bool flipSmart)
{
    auto *editor = dynamic_cast<QZVAlarmclockEditViewController *>(topScreen());
    ASSERT_NE(editor, nullptr);
    turnPicker(0, hour);
    turnPicker(1, minute);
    // A segment of -1 leaves the repeat state as it is.
    if (segment >= 0) {
        tapView(editor->segmentView()->titleLabels().at(segment));
        settle();
    }
    if (flipSmart) {
        tapView(editor->smartClockSwitch());
        settle();
    }
}

void AlarmScreensWorld::tapDays(QZVChooseAlarmclockDayViewController *chooser, const QList<int> &days)
{
    for (int day : days) {
        tapView(chooser->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, day}));
        settle();
    }
}

QVariantList AlarmScreensWorld::storedList()
{
    return UserDefaults::standard().arrayForKey(QZVAlarmClockDetail::smartAlarmClockDetailKey);
}

QString AlarmScreensWorld::storedRecord(int index)
{
    // An index past the end gives an empty string.
    return storedList().value(index).toString();
}

void AlarmScreensWorld::storeList(const QStringList &records)
{
    QVariantList detail;
    for (const QString &record : records)
        detail << record;
    // The stamp comes last, so for three records it is item 3.
    detail << QZVAlarmClockDetail::alarmWeekBeginTimeStamp();
    UserDefaults::standard().setObject(detail, QZVAlarmClockDetail::smartAlarmClockDetailKey);
}

QString AlarmScreensWorld::lastNotice()
{
    return BONoticeBar::defaultBar()->noticeText();
}

void AlarmScreensWorld::clearNotice()
{
    BONoticeBar::defaultBar()->setNoticeText(QString());
}
