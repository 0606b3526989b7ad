/*
 * Declares a screen that is the data source and delegate of its own table. It keeps the question
 * titles and the answers in two string lists and the open question's index in one field, and each
 * is readable through an accessor.
 */
#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QStringList>

namespace ui {
// Declared only, since the controller holds the table by pointer and needs no full type here.
class TableView;
}

// Common problems: six questions as tappable headers; tapping one opens its answer below it
// and closes the open one, in one faded reload; tapping the open one closes it.
class QZVCommonProblemController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate
{
    Q_OBJECT
public:
    QZVCommonProblemController() = default;

    void viewDidLoad() override;

    ui::TableView *tableView() const { return m_tableView; }
    // The open question, −1 when none is open.
    qint64 selectedSection() const { return m_selectedSection; }
    // Returns a reference to the stored list, so callers read it without copying, and the
    // reference reflects any later change to the list.
    const QStringList &problemSectionTile() const { return m_problemSectionTile; }
    const QStringList &problemSolution() const { return m_problemSolution; }
    void sectionHeaderViewTap(qint64 section);
    double sectionHeaderLabelHeight(qint64 section) const;

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    double tableViewHeightForFooterInSection(ui::TableView *tableView, qint64 section) override;

private:
    void localDataInitialize();
    void tableViewLoad();
    double textWidth() const;

    ui::TableView *m_tableView = nullptr;
    // Starts at −1, so no answer is open when the screen first loads.
    qint64 m_selectedSection = -1;
    QStringList m_problemSectionTile;
    QStringList m_problemSolution;
    ui::EdgeInsets m_sectionHeadEdgeInsets;
};
