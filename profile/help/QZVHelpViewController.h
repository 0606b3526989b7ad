/*
 * Declares the help screen as its own table's data source and delegate, holding the topic titles,
 * the table and the version label, each readable through an accessor.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QStringList>

namespace ui {
// Declared only; the controller holds these by pointer.
class Label;
class TableView;
}

// Help: three topics (supported phones, common problems, the introduction), each opening its
// page, and the application's name and version at the bottom.
class QZVHelpViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate
{
    Q_OBJECT
public:
    QZVHelpViewController() = default;

    void viewDidLoad() override;

    const QStringList &itemTitle() const { return m_itemTitle; }
    ui::TableView *tableView() const { return m_tableView; }
    ui::Label *versionLabel() const { return m_versionLabel; }

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    // Opens the page for the chosen topic; the table calls it with the row's section.
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void tableViewLoad();
    void versionInfoLoad();

    // Filled in viewDidLoad; its length is the section count.
    QStringList m_itemTitle;
    ui::TableView *m_tableView = nullptr;
    ui::Label *m_versionLabel = nullptr;
};
