#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"


namespace ui {
class Label;
class Switch;
class TableView;
class View;
}
class QZVBLEDeviceManager;
class QZVStepCountRecord;

// The page that switches the phone's own step counting on and off, for days without a
// band. One row with a switch; while a band is connected the switch stays as it is and a
// bar at the bottom says why. The choice is kept under "stepCount" ("1" on, "0" off) when
// the user leaves, and the launch resumes counting when it reads 1.
class QZVStepCountRecordViewController : public BaseViewController, public ui::TableViewDataSource,
                                         public ui::TableViewDelegate
{
    Q_OBJECT
public:
    static const QString stepCountKey; // "stepCount"
    static constexpr double rowHeight = 68;
    static constexpr double headerHeight = 26;
    static constexpr double footerHeight = 21;
    static constexpr double connectedBarHeight = 40;

    QZVStepCountRecordViewController() = default;

    ui::TableView *tableView() const { return m_tableView; }
    ui::Switch *stepCountSwitch() const { return m_switch; }
    // The connected-band bar; null until the page appeared with a band connected.
    ui::View *connectedBandBar() const { return m_connectedBandBar; }
    // The shared counter once the user switched it on during this visit; null otherwise.
    QZVStepCountRecord *stepCountRecord() const { return m_stepCountRecord; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void popBackEventWillHappen() override;
    void mySwitchChange();

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;

private:
    bool bandConnected() const;
    void tableViewLoad();
    void tableHeaderViewLoad();
    void tableFooterViewLoad();
    void noticeBarLoad();

    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QZVStepCountRecord *m_stepCountRecord = nullptr;
    bool m_switchedOff = false;
    ui::TableView *m_tableView = nullptr;
    ui::Switch *m_switch = nullptr;
    ui::View *m_connectedBandBar = nullptr;
};
