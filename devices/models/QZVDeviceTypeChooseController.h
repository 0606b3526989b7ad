/*
 * Declares the model list screen, which acts as the data source and delegate of its own table. The
 * table pointer is null and the model list empty until viewDidLoad runs.
 */
#pragma once

#include "band/QZVBLEDeviceTypeInfo.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QList>

#include <optional>

namespace ui {
class TableView;
}

// Every band model, one per section with a gap between them; a tap opens the scan for
// bands of that model.
class QZVDeviceTypeChooseController : public BaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate
{
    Q_OBJECT
public:
    // Height of the gap placed above every section except the first.
    static constexpr double sectionGap = 22;

    QZVDeviceTypeChooseController() = default;

    ui::TableView *tableView() const { return m_tableView; }
    const QList<QZVBLEDeviceTypeInfo> &deviceInfos() const { return m_deviceInfos; }
    // Maps a section index to its model; empty for an index outside the list.
    std::optional<QZVBLEDeviceTypeInfo> deviceTypeInfoAtIndexPath(const ui::IndexPath &indexPath) const;

    void viewDidLoad() override;

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void tableViewLoad();
    void tableHeaderViewLoad();
    void tableFooterViewLoad();

    // Null until viewDidLoad builds the table.
    ui::TableView *m_tableView = nullptr;
    QList<QZVBLEDeviceTypeInfo> m_deviceInfos;
};
