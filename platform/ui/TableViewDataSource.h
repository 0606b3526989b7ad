#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

namespace ui {

class TableView;
class TableViewCell;

// Where a table view gets its sections, rows and cells. The number of rows and the cells
// must be given; the rest is optional.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual qint64 numberOfSectionsInTableView(TableView *tableView) { (void)tableView; return 1; }
    virtual qint64 tableViewNumberOfRowsInSection(TableView *tableView, qint64 section) = 0;
    // A cell for the row: dequeued from the table or new; the table takes it.
    virtual TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
    virtual QString tableViewTitleForHeaderInSection(TableView *tableView, qint64 section)
    {
        (void)tableView;
        (void)section;
        return {};
    }
    virtual QString tableViewTitleForFooterInSection(TableView *tableView, qint64 section)
    {
        (void)tableView;
        (void)section;
        return {};
    }
};

} // namespace ui
