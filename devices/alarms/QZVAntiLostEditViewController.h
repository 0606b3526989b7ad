#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QString>

namespace ui {
class Switch;
class TableView;
}

// The anti-loss setting: a switch stored under "bellState" (changed only while a band is
// linked) and a row that opens the alarm-sound chooser and shows the chosen sound.
class QZVAntiLostEditViewController : public BaseViewController, public ui::TableViewDataSource,
                                      public ui::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double rowHeight = 60;
    static constexpr double sectionHeaderHeight = 30;
    static const QString bellStateKey;
    static const QString bellIndexKey;
    // The registry name of the sound chooser.
    static const QString chooserScreenName;

    QZVAntiLostEditViewController() = default;

    ui::TableView *tableView() const { return m_tableView; }
    bool bellState() const { return m_bellState; }
    qint64 bellIndex() const { return m_bellIndex; }
    ui::Switch *antiLostSwitch() const { return m_antiLostSwitch; }
    // The bell row's detail text for a chosen sound row.
    static QString bellDetailText(qint64 bellIndex);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void antiLostSwitchChange();

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void localDataInitialize();
    void tableViewLoad();
    void tableFooterViewLoad();
    ui::Switch *makeSwitch(ui::TableViewCell *cell);
    static void removeHairlines(ui::TableViewCell *cell, bool anywhere);

    ui::TableView *m_tableView = nullptr;
    ui::Switch *m_antiLostSwitch = nullptr;
    bool m_bellState = false;
    qint64 m_bellIndex = 0;
};
