#pragma once

#include "shell/base/BaseScreen.h"

// The base of table screens: a BaseViewController over a table view controller, with the
// background 0xFCFCFF and the selection cleared each time the screen comes back.
class BaseTableViewController : public BaseScreen<ui::TableViewController>
{
    Q_OBJECT
public:
    explicit BaseTableViewController(ui::TableViewStyle style = ui::TableViewStyle::Plain)
        : BaseScreen<ui::TableViewController>(style)
    {
    }
};
