#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <functional>
#include <map>

namespace ui {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewRowAnimation { Fade = 0, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };

// The phone's table view: sections of rows, with optional header and footer views, a table
// header and footer, and cells that the data source supplies for the rows in sight only.
// Cells that scroll out of sight are kept by reuse identifier and handed out again by
// dequeueReusableCellWithIdentifier. A tap on a row selects it and tells the delegate. In
// the plain style the header of the section at the top stays pinned while its rows scroll.
class TableView : public ScrollView
{
    Q_OBJECT
public:
    explicit TableView(const QRectF &frame = QRectF(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return m_style; }
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    TableViewDelegate *tableDelegate() const { return m_tableDelegate; }
    // Also the scroll view's delegate.
    void setTableDelegate(TableViewDelegate *delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height) { m_sectionFooterHeight = height; }
    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    // Views above the first and below the last section; the table owns them.
    View *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(View *view);
    View *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(View *view);

    // Cells: make new ones of a registered kind, or take back ones out of sight.
    void registerCell(const QString &identifier, std::function<TableViewCell *()> factory);
    // A cell kept for reuse, else a new one of the registered kind, else nullptr.
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);

    void reloadData();
    void reloadSections(const QList<qint64> &sections, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation);
    void beginUpdates() {}
    void endUpdates() {}

    qint64 numberOfSections() const { return qint64(m_sections.size()); }
    qint64 numberOfRowsInSection(qint64 section) const;
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // The header view on screen for a section, if any.
    View *headerViewForSection(qint64 section) const;
    // Rows and their cells: -1 row in the index path when none.
    IndexPath indexPathForCell(const TableViewCell *cell) const;
    IndexPath indexPathForRowAtPoint(const QPointF &point) const;
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath) const;
    QRectF rectForSection(qint64 section) const;
    QRectF rectForHeaderInSection(qint64 section) const;
    void scrollToRowAtIndexPath(const IndexPath &indexPath, TableViewScrollPosition position, bool animated);

    // Selection (the delegate is told only about taps).
    IndexPath indexPathForSelectedRow() const;
    QList<IndexPath> indexPathsForSelectedRows() const;
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);

protected:
    void layoutSubviews() override;
    void contentOffsetDidChange() override;
    void tapped(const QPointF &point) override;

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        QList<double> rowHeights;
        QString headerTitle;
        QString footerTitle;
    };

    void measure();
    void tile();
    bool isValid(const IndexPath &indexPath) const;
    double rowTop(const IndexPath &indexPath) const;
    double sectionBottom(qint64 section) const;
    void enqueue(TableViewCell *cell);
    void clearVisible();
    void placeSupplementaryViews(const QRectF &visible);
    View *makeHeaderFooter(qint64 section, bool header, const QSizeF &size);
    void shiftRows(qint64 section, qint64 fromRow, qint64 delta);

    TableViewStyle m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_tableDelegate = nullptr;
    double m_rowHeight = 44;
    double m_sectionHeaderHeight;
    double m_sectionFooterHeight;
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    QColor m_separatorColor = QColor(0xC8, 0xC7, 0xCC);
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    View *m_tableHeaderView = nullptr;
    View *m_tableFooterView = nullptr;

    QList<Section> m_sections;
    std::map<IndexPath, TableViewCell *> m_visibleCells;
    QMap<qint64, View *> m_headers;
    QMap<qint64, View *> m_footers;
    QHash<QString, QList<TableViewCell *>> m_reusePool;
    QHash<QString, std::function<TableViewCell *()>> m_factories;
    QList<IndexPath> m_selected;
    bool m_measured = false;
    bool m_tiling = false;
};

} // namespace ui
