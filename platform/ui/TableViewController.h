#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {

// The phone's table view controller: its view is a table whose data source and delegate
// it is. The table loads its rows when first shown; with clearsSelectionOnViewWillAppear
// the selection is cleared each time the screen comes back.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain);

    TableView *tableView();
    bool clearsSelectionOnViewWillAppear() const { return m_clearsSelection; }
    void setClearsSelectionOnViewWillAppear(bool clears) { m_clearsSelection = clears; }

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // No rows until a screen says otherwise.
    qint64 tableViewNumberOfRowsInSection(TableView *tableView, qint64 section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    TableViewStyle m_style;
    bool m_clearsSelection = true;
    bool m_loadedRows = false;
};

} // namespace ui
