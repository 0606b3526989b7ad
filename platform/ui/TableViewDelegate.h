#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {

class TableView;
class TableViewCell;
class View;

// Heights answered with this value leave the choice to the table view (its row height, or
// its section header and footer heights when a section has a title or view).
inline constexpr double TableViewAutomaticDimension = -1;

// What a table view asks and tells its delegate; every method is optional.
class TableViewDelegate : public ScrollViewDelegate
{
public:
    virtual double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return TableViewAutomaticDimension;
    }
    virtual double tableViewHeightForHeaderInSection(TableView *tableView, qint64 section)
    {
        (void)tableView;
        (void)section;
        return TableViewAutomaticDimension;
    }
    virtual double tableViewHeightForFooterInSection(TableView *tableView, qint64 section)
    {
        (void)tableView;
        (void)section;
        return TableViewAutomaticDimension;
    }
    // A new view for the section's header or footer; the table takes it (nullptr: none).
    virtual View *tableViewViewForHeaderInSection(TableView *tableView, qint64 section)
    {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual View *tableViewViewForFooterInSection(TableView *tableView, qint64 section)
    {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual void tableViewWillDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
};

} // namespace ui
