/*
 * Acts as both data source and delegate of the table it creates as its view, answering no rows
 * until a subclass overrides that. The first viewWillAppear reloads the table. Later appearances
 * deselect each selected row, passing along the animated flag, while clearing is enabled.
 */
#include "TableViewController.h"

#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

namespace ui {

TableViewController::TableViewController(TableViewStyle style)
    : m_style(style)
{
}

TableView *TableViewController::tableView()
{
    // qobject_cast yields nullptr when no view is set or it is not a TableView.
    return qobject_cast<TableView *>(view());
}

void TableViewController::loadView()
{
    auto *table = new TableView(Window::screenBounds(), m_style);
    table->setDataSource(this);
    table->setTableDelegate(this);
    setView(table);
}

void TableViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    TableView *table = tableView();
    if (!table)
        return;
    if (!m_loadedRows) {
        m_loadedRows = true;
        table->reloadData();
    } else if (m_clearsSelection) {
        for (const IndexPath &path : table->indexPathsForSelectedRows())
            table->deselectRowAtIndexPath(path, animated);
    }
}

qint64 TableViewController::tableViewNumberOfRowsInSection(TableView *, qint64)
{
    return 0;
}

TableViewCell *TableViewController::tableViewCellForRowAtIndexPath(TableView *, const IndexPath &)
{
    return new TableViewCell;
}

} // namespace ui
