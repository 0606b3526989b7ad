/*
 * Declares the sedentary reminder edit screen: a table controller that is also the data source and
 * delegate of its interval picker and the delegate of its alerts. The m_current values hold the
 * edits apart from the stored record until save writes them. The widget fields are built in
 * viewDidLoad and are null before it. Public getters and setters expose that state and the
 * widgets; the table, picker and alert overrides are called by the platform UI.
 */
#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "reminders/sedentary/QZVRemindAlertRecord.h"
#include "shell/base/BaseTableViewController.h"

#include <QList>

#include <memory>
#include <optional>

class QZVBLEDeviceInfo;
namespace ui {
class Control;
class DatePicker;
class Label;
class PickerView;
class Switch;
class TableViewCell;
}

// The sedentary reminder of the current band: the switch, the interval (30 to 120
// minutes) and the daily window, edited in a panel of pickers sliding up from below. "save"
// stores the record under the band's key and sends it to the linked band.
class QZVRemindTimeEditController : public BaseTableViewController, public ui::PickerViewDataSource,
                                    public ui::PickerViewDelegate, public ui::AlertViewDelegate
{
    Q_OBJECT
public:
    // Used for both the slide up and the slide down of the picker panel.
    static constexpr double promptAnimationDuration = 0.25;

    QZVRemindTimeEditController();

    bool currentIsOn() const { return m_currentIsOn; }
    quint64 currentInterval() const { return m_currentInterval; }
    quint64 currentStartTime() const { return m_currentStartTime; }
    quint64 currentEndTime() const { return m_currentEndTime; }
    qint64 todayBeginningTimeStamp() const { return m_todayBeginningTimeStamp; }
    // Each setter does nothing on an equal value; the numeric ones rewrite their row's value
    // label, and setCurrentIsOn restyles the rows.
    void setCurrentIsOn(bool isOn);
    void setCurrentInterval(quint64 interval);
    void setCurrentStartTime(quint64 startTime);
    void setCurrentEndTime(quint64 endTime);

    // Null until viewDidLoad has built them.
    ui::Switch *switcher() const { return m_switcher; }
    ui::PickerView *intervalPicker() const { return m_intervalPicker; }
    ui::DatePicker *datePickerStart() const { return m_datePickerStart; }
    ui::DatePicker *datePickerEnd() const { return m_datePickerEnd; }
    ui::View *promptBaseView() const { return m_promptBaseView; }
    ui::Control *promptBgView() const { return m_promptBgView; }
    ui::View *promptView() const { return m_promptView; }
    ui::Button *completeButton() const { return m_completeButton; }
    ui::Button *saveButton() const { return m_saveButton; }
    // The four rows: title, interval, start, end; their name and value labels.
    ui::TableViewCell *cellAt(int row) const { return m_cells.value(row); }
    ui::Label *nameLabel(int row) const;
    ui::Label *valueLabel(int row) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void popBackEventWillHappen() override;

    // Colours the rows and moves the switch to m_currentIsOn; needs the switch to exist.
    void remindAlertInfoCheck();
    void switcherValueChanged();
    // OK on the panel: closes it and applies the pick of the open row.
    void completeButtonTap();
    void promptBgViewTap();
    // Stores the edits and sends them to the linked band, or shows why not.
    void saveUserInfo();

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

    qint64 numberOfComponentsInPickerView(ui::PickerView *picker) override;
    qint64 pickerViewNumberOfRowsInComponent(ui::PickerView *picker, qint64 component) override;
    QString pickerViewTitleForRow(ui::PickerView *picker, qint64 row, qint64 component) override;

    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;

    // "HH:mm" of seconds of the clock after 00:00.
    static QString clockText(quint64 seconds);

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void tableFooterViewLoad();
    void promptViewLoad();
    void tableViewInfoFix();
    void placeSwitcher();
    ui::TableViewCell *makeCell(int row);
    void selectRemindAlertIntervalRow(const ui::IndexPath &indexPath);
    void selectRemindAlertStartTimeRow(const ui::IndexPath &indexPath);
    void selectRemindAlertEndTimeRow(const ui::IndexPath &indexPath);
    void promptViewShow(ui::View *picker);
    void promptViewHide();
    void adjustEndTime();
    // The picker's time as seconds of the clock after 00:00.
    static quint64 secondsOfClock(const ui::DatePicker *picker);
    // A QDateTime on today's date at the given seconds after midnight, built from
    // m_todayBeginningTimeStamp.
    QDateTime todayAt(quint64 seconds) const;
    // True when any of the four edited values differs from the record, a missing record counting
    // as zeros and off.
    bool isRecordChanged(const std::optional<QZVRemindAlertRecord> &record) const;
    std::optional<QZVRemindAlertRecord> storedRecord() const;
    bool isCurrentBandLinked() const;
    void showAlert(const char *messageKey, bool withOk);

    bool m_currentIsOn = false;
    // Seconds; after load a multiple of 1800 and at least 1800.
    quint64 m_currentInterval = 0;
    // Seconds after 00:00, below one day after load.
    quint64 m_currentStartTime = 0;
    quint64 m_currentEndTime = 0;
    // Start of today in epoch seconds, fixed at load.
    qint64 m_todayBeginningTimeStamp = 0;
    // Minutes offered by the interval picker; row i stands for (i + 1) * 30 minutes.
    QList<qint64> m_minuteIntervals;
    // Row whose picker is open; cleared when the panel closes.
    std::optional<ui::IndexPath> m_selectedIndexPath;
    // Current band at load, read again on save; null when there is none.
    std::shared_ptr<QZVBLEDeviceInfo> m_currentDeviceInfo;

    // Indexed by Row: title, interval, start, end.
    QList<ui::TableViewCell *> m_cells;
    ui::Switch *m_switcher = nullptr;
    ui::Button *m_saveButton = nullptr;
    ui::PickerView *m_intervalPicker = nullptr;
    ui::DatePicker *m_datePickerStart = nullptr;
    ui::DatePicker *m_datePickerEnd = nullptr;
    ui::View *m_promptBaseView = nullptr;
    ui::Control *m_promptBgView = nullptr;
    ui::View *m_promptView = nullptr;
    ui::Button *m_completeButton = nullptr;
};
