#pragma once

#include "ui/UiTestSupport.h"

#include <QString>
#include <QStringList>

#include <functional>

class BaseNavigationController;
class QZVAlarmclockEditViewController;
class QZVChooseAlarmclockDayViewController;
class QZVSmartAlarmclockCell;
class QZVSmatAlarmclockViewController;
class SimulatedBand;
namespace ui {
class ViewController;
}

// The alarm screens in the phone's window on English texts, with the device manager and the
// reconnection manager on the simulated radio: a test adds a simulated band as the paired
// band, links it (or not), opens the list and walks through the editor and the chooser.
class AlarmScreensWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a simulated band of the family to the radio as the current paired band.
    template <typename Band>
    Band *addPairedBand(const QString &name);
    // Starts the band link and waits until the paired band is linked; false after a minute.
    bool linkBand();
    // Starts the band link without waiting (the paired band out of range, say).
    void startBandLink();
    bool advanceUntil(const std::function<bool()> &done, double limit, double step = 0.5);
    static bool isLinked();

    // The list as the root of a navigation stack in the window.
    QZVSmatAlarmclockViewController *showList();
    QZVSmartAlarmclockCell *row(int index) const;
    // The list appears again (a screen pushed over it and popped).
    void reappear();
    // Taps row n and returns the editor it pushed (null when none).
    QZVAlarmclockEditViewController *openEditor(int index);
    // Taps the custom segment and returns the chooser it pushed (null when none).
    QZVChooseAlarmclockDayViewController *openChooser();
    // Taps the screen's back button and waits for the pop.
    void tapBack(ui::ViewController *screen);
    void tapSwitch(int index);
    // Turns a wheel of the open editor's picker by hand until it rests on the row.
    void turnPicker(int component, int row);
    // In the open editor: picks the time by hand, taps a repeat segment (-1: none) and, when
    // asked, the smart switch.
    void editAlarm(int hour, int minute, int segment, bool flipSmart);
    // Taps the day rows of the open chooser.
    void tapDays(QZVChooseAlarmclockDayViewController *chooser, const QList<int> &days);
    ui::ViewController *topScreen() const;
    bool listOnTop() const;

    // The stored list, and one record of it.
    static QVariantList storedList();
    static QString storedRecord(int index);
    // Stores the three records with this week's stamp.
    static void storeList(const QStringList &records);
    static QString lastNotice();
    static void clearNotice();

    QZVSmatAlarmclockViewController *list = nullptr;
    BaseNavigationController *navigation = nullptr;
};
