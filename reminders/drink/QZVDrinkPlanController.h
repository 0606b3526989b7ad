/*
 * Declares the read-only drink plan screen, a controller that serves as its own table data source
 * and delegate and holds the plan as two string lists read by row index.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QStringList>

namespace ui {
class TableView;
}

// The drink plan, read only: the eight reminder times of the day, each with its advice.
class QZVDrinkPlanController : public BaseViewController, public ui::TableViewDataSource,
                               public ui::TableViewDelegate
{
    Q_OBJECT
public:
    // Height of the transparent header view above the first row.
    static constexpr double tableHeaderHeight = 10;

    QZVDrinkPlanController() = default;

    const QStringList &drinkRemindPlanTimeArray() const { return m_drinkRemindPlanTimeArray; }
    const QStringList &drinkRemindPlanDetailArray() const { return m_drinkRemindPlanDetailArray; }
    ui::TableView *tableView() const { return m_tableView; }

    void viewDidLoad() override;

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void localDataInitialized();
    void subviewsLoad();

    // Row i shows entry i of this list and of m_drinkRemindPlanDetailArray.
    QStringList m_drinkRemindPlanTimeArray;
    QStringList m_drinkRemindPlanDetailArray;
    // Set in subviewsLoad; null until viewDidLoad has run.
    ui::TableView *m_tableView = nullptr;
};
