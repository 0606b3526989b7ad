/*
 * Lays out a table's sections and rows in content coordinates and keeps cells only for the rows in
 * sight. measure asks the data source and delegate for counts, titles and heights once and records
 * each section's top and row heights in m_sections; all position queries and tile work from that
 * record, not from the data source. tile compares the visible bounds with those positions, returns
 * cells that left sight to the reuse pool, asks the data source for cells of newly visible rows,
 * then places section headers and footers over the cells. Reloads, inserts and deletes re-key the
 * visible cells and the selection, then run measure and tile again, ignoring the animation
 * argument.
 */
#include "TableView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <algorithm>
#include <set>

namespace ui {

namespace {

// Header and footer views sit above the rows.
constexpr int supplementaryLevel = 1;
// Returned by lookups that find no row, cell or selection.
const IndexPath noIndexPath{-1, -1};

// A plain header or footer showing a section's title: at the bottom of a grouped table's
// header, in the middle of a plain one's.
View *titleView(const QString &title, TableViewStyle style, const QSizeF &size)
{
    // The label sits 15 in from each side and is at most 22 high. A grouped header 38 high puts it
    // at y 38 - 22 - 4 = 12, near the bottom; a plain header 22 high centres it at y 0.
    auto *view = new View(QRectF(QPointF(0, 0), size));
    auto *label = new Label;
    const bool grouped = style == TableViewStyle::Grouped;
    label->setText(grouped ? title.toUpper() : title);
    label->setFont(Font::systemFont(grouped ? 13 : 14));
    label->setTextColor(grouped ? QColor(0x6D, 0x6D, 0x72) : QColor(Qt::black));
    const double height = std::min(size.height(), 22.0);
    label->setFrame(QRectF(15, grouped ? size.height() - height - 4 : (size.height() - height) / 2,
                           std::max(size.width() - 30, 0.0), height));
    // A flexible top margin keeps the label at its distance from the bottom if the view is
    // resized.
    label->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    if (style == TableViewStyle::Plain)
        view->setBackgroundColor(QColor(0xF7, 0xF7, 0xF7));
    view->addSubview(label);
    return view;
}

} // namespace

// Grouped tables default to 18 for section headers and footers; plain tables default to 0, which
// lets measure pick 22 for sections with a title and 0 for the rest.
TableView::TableView(const QRectF &frame, TableViewStyle style)
    : ScrollView(frame)
    , m_style(style)
    , m_sectionHeaderHeight(style == TableViewStyle::Grouped ? 18 : 0)
    , m_sectionFooterHeight(style == TableViewStyle::Grouped ? 18 : 0)
{
    setBackgroundColor(style == TableViewStyle::Grouped ? QColor(0xEF, 0xEF, 0xF4) : QColor(Qt::white));
    setAlwaysBounceVertical(true);
}

TableView::~TableView()
{
    // The data source and delegate may already be gone; nothing is asked of them now.
    m_dataSource = nullptr;
    m_tableDelegate = nullptr;
    // Clears the scroll view's delegate, which setTableDelegate set to the same object.
    setDelegate(nullptr);
}

void TableView::setTableDelegate(TableViewDelegate *delegate)
{
    m_tableDelegate = delegate;
    setDelegate(delegate);
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    m_separatorStyle = style;
    // Only cells in sight are updated here; cells that appear later get the style in tile.
    for (const auto &[path, cell] : m_visibleCells)
        cell->setSeparator(style == TableViewCellSeparatorStyle::SingleLine, m_separatorColor);
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    // Reapplies the current style so visible cells pick up the new colour.
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setTableHeaderView(View *view)
{
    if (m_tableHeaderView == view)
        return;
    // The table owns its header view, so the old one is deleted when replaced or cleared; passing
    // the current view again changes nothing.
    delete m_tableHeaderView;
    m_tableHeaderView = view;
    if (view)
        addSubview(view);
    // The header's height moves every section down, so positions are measured again and the cells
    // re-tiled.
    measure();
    tile();
}

void TableView::setTableFooterView(View *view)
{
    if (m_tableFooterView == view)
        return;
    // Deleted for the same reason as the table header: the table owns it.
    delete m_tableFooterView;
    m_tableFooterView = view;
    if (view)
        addSubview(view);
    measure();
    tile();
}

void TableView::registerCell(const QString &identifier, std::function<TableViewCell *()> factory)
{
    // A second registration for the same identifier replaces the first factory.
    m_factories.insert(identifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    // Indexing creates an empty pool for an unknown identifier, so the lookup below still works.
    QList<TableViewCell *> &pool = m_reusePool[identifier];
    if (!pool.isEmpty()) {
        // The most recently enqueued cell is handed out first; its selection and highlight are
        // cleared before prepareForReuse so the data source starts from a plain cell.
        TableViewCell *cell = pool.takeLast();
        cell->setSelected(false);
        cell->setHighlighted(false);
        cell->prepareForReuse();
        return cell;
    }
    auto factory = m_factories.constFind(identifier);
    if (factory != m_factories.constEnd() && *factory)
        return (*factory)();
    return nullptr;
}

// ---- measuring ----

void TableView::measure()
{
    // Set first so tile and layoutSubviews, which measure when this is false, do not measure
    // again.
    m_measured = true;
    m_sections.clear();
    double y = m_tableHeaderView ? m_tableHeaderView->bounds().height() : 0;
    // Negative counts from the data source are treated as zero; with no data source the table has
    // no sections.
    const qint64 count = m_dataSource ? std::max<qint64>(m_dataSource->numberOfSectionsInTableView(this), 0) : 0;
    for (qint64 s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.headerTitle = m_dataSource->tableViewTitleForHeaderInSection(this, s);
        section.footerTitle = m_dataSource->tableViewTitleForFooterInSection(this, s);
        // Any negative height falls back: a positive table-wide section header height wins, else
        // 22 if the section has a title, else 0. A grouped table with the default 18 therefore
        // gives every section an 18 high header, titled or not.
        double header = m_tableDelegate ? m_tableDelegate->tableViewHeightForHeaderInSection(this, s)
                                        : TableViewAutomaticDimension;
        if (header < 0)
            header = m_sectionHeaderHeight > 0 ? m_sectionHeaderHeight : (section.headerTitle.isEmpty() ? 0 : 22);
        double footer = m_tableDelegate ? m_tableDelegate->tableViewHeightForFooterInSection(this, s)
                                        : TableViewAutomaticDimension;
        if (footer < 0)
            footer = m_sectionFooterHeight > 0 ? m_sectionFooterHeight : (section.footerTitle.isEmpty() ? 0 : 22);
        section.headerHeight = header;
        section.footerHeight = footer;
        y += header;
        // Section layout is top, header, rows, footer in that order. With a 100 high table header,
        // an 18 high section header and footer and two 44 high rows, section 1 starts at 100 + 18
        // + 88 + 18 = 224.
        const qint64 rows = std::max<qint64>(m_dataSource->tableViewNumberOfRowsInSection(this, s), 0);
        for (qint64 r = 0; r < rows; ++r) {
            double height = m_tableDelegate ? m_tableDelegate->tableViewHeightForRowAtIndexPath(this, {s, r})
                                            : TableViewAutomaticDimension;
            // A negative row height means the table's rowHeight, 44 by default.
            if (height < 0)
                height = m_rowHeight;
            section.rowHeights << height;
            y += height;
        }
        y += footer;
        m_sections << section;
    }
    if (m_tableFooterView) {
        const QSizeF size = m_tableFooterView->bounds().size();
        // The footer view goes right after the last section, stretched to the table's width.
        m_tableFooterView->setFrame(QRectF(0, y, bounds().width(), size.height()));
        y += size.height();
    }
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame(QRectF(0, 0, bounds().width(), m_tableHeaderView->bounds().height()));
    // Content is exactly as wide as the bounds; layoutSubviews measures again when that width
    // stops matching.
    setContentSize(QSizeF(bounds().width(), y));
}

qint64 TableView::numberOfRowsInSection(qint64 section) const
{
    if (section < 0 || section >= m_sections.size())
        return 0;
    return qint64(m_sections.at(section).rowHeights.size());
}

bool TableView::isValid(const IndexPath &indexPath) const
{
    // Index paths are checked against the last measure, not the data source, so rows the data
    // source added since then are invalid until the next measure.
    return indexPath.section >= 0 && indexPath.section < m_sections.size() && indexPath.row >= 0
        && indexPath.row < m_sections.at(indexPath.section).rowHeights.size();
}

double TableView::rowTop(const IndexPath &indexPath) const
{
    const Section &section = m_sections.at(indexPath.section);
    double y = section.top + section.headerHeight;
    // Sums the heights of the rows above, so cost grows with the row number.
    for (qint64 r = 0; r < indexPath.row; ++r)
        y += section.rowHeights.at(r);
    return y;
}

double TableView::sectionBottom(qint64 section) const
{
    const Section &s = m_sections.at(section);
    double y = s.top + s.headerHeight + s.footerHeight;
    for (double height : s.rowHeights)
        y += height;
    return y;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    if (!isValid(indexPath))
        return {};
    return QRectF(0, rowTop(indexPath), bounds().width(),
                  m_sections.at(indexPath.section).rowHeights.at(indexPath.row));
}

QRectF TableView::rectForSection(qint64 section) const
{
    if (section < 0 || section >= m_sections.size())
        return {};
    const double top = m_sections.at(section).top;
    return QRectF(0, top, bounds().width(), sectionBottom(section) - top);
}

QRectF TableView::rectForHeaderInSection(qint64 section) const
{
    if (section < 0 || section >= m_sections.size())
        return {};
    return QRectF(0, m_sections.at(section).top, bounds().width(), m_sections.at(section).headerHeight);
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF &point) const
{
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections.at(s);
        double y = section.top + section.headerHeight;
        for (qint64 r = 0; r < section.rowHeights.size(); ++r) {
            const double height = section.rowHeights.at(r);
            // Rows cover half-open ranges, so a point on the border between two rows belongs to
            // the lower one; points in headers, footers or below the last row give noIndexPath.
            if (point.y() >= y && point.y() < y + height)
                return {s, r};
            y += height;
        }
    }
    return noIndexPath;
}

// ---- cells on screen ----

void TableView::enqueue(TableViewCell *cell)
{
    // Pooled cells stay subviews of the table, only hidden, so tile can show them again without
    // re-adding them.
    cell->setHidden(true);
    if (cell->reuseIdentifier().isEmpty()) {
        // A cell without identifier is not reused; it may be the one whose action runs now.
        cell->deleteLater();
        return;
    }
    // Cells go to the back of their pool, so dequeue hands out the most recently hidden one.
    m_reusePool[cell->reuseIdentifier()].append(cell);
}

void TableView::clearVisible()
{
    for (const auto &[path, cell] : m_visibleCells)
        enqueue(cell);
    m_visibleCells.clear();
    // Headers and footers are not pooled; they are deleted and rebuilt when they come into sight
    // again.
    for (View *view : std::as_const(m_headers))
        view->deleteLater();
    for (View *view : std::as_const(m_footers))
        view->deleteLater();
    m_headers.clear();
    m_footers.clear();
}

void TableView::tile()
{
    // A nested call, e.g. through layout or a scroll caused by the frames or the delegate call
    // below, returns at once instead of tiling over a half-updated m_visibleCells.
    if (m_tiling)
        return;
    m_tiling = true;
    if (!m_measured)
        measure();
    // The bounds, compared with rectangles in content coordinates, are the part of the content in
    // sight.
    const QRectF visible = bounds();
    std::set<IndexPath> needed;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        // Whole sections out of sight are skipped before their rows are checked one by one.
        if (!rectForSection(s).intersects(visible))
            continue;
        for (qint64 r = 0; r < m_sections.at(s).rowHeights.size(); ++r) {
            const QRectF rect = rectForRowAtIndexPath({s, r});
            // Zero-height rows never get a cell, even when they fall inside the visible area.
            if (rect.height() > 0 && rect.intersects(visible))
                needed.insert({s, r});
        }
    }
    // Cells no longer in sight go to the reuse pool before new ones are requested, so the data
    // source can dequeue them for the rows coming into sight.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (needed.count(it->first)) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = m_visibleCells.erase(it);
    }
    for (const IndexPath &path : needed) {
        if (m_visibleCells.count(path))
            continue;
        TableViewCell *cell = m_dataSource ? m_dataSource->tableViewCellForRowAtIndexPath(this, path) : nullptr;
        if (!cell) {
            qWarning("TableView: no cell for row %lld of section %lld", path.row, path.section);
            // A blank cell stands in so every visible row has a cell and the map stays complete.
            cell = new TableViewCell;
        }
        // Cells are inserted at index 0, behind headers and footers and any other subviews.
        if (cell->superview() != this)
            insertSubviewAtIndex(cell, 0);
        // The data source may return a cell that is still in the pool without dequeuing it;
        // removing it here keeps the same cell from being handed out for two rows.
        m_reusePool[cell->reuseIdentifier()].removeOne(cell);
        cell->setHidden(false);
        // The selection is stored by index path, so a row scrolled back into sight shows as
        // selected again on its new cell.
        cell->setSelected(m_selected.contains(path));
        cell->setSeparator(m_separatorStyle == TableViewCellSeparatorStyle::SingleLine, m_separatorColor);
        m_visibleCells[path] = cell;
        cell->setFrame(rectForRowAtIndexPath(path));
        // The delegate sees the cell with its frame, selection and separator already set.
        if (m_tableDelegate)
            m_tableDelegate->tableViewWillDisplayCell(this, cell, path);
    }
    // Cells kept from before may have moved after inserts, deletes or height changes, so every
    // visible frame is set again from the new measure.
    for (const auto &[path, cell] : m_visibleCells)
        cell->setFrame(rectForRowAtIndexPath(path));
    placeSupplementaryViews(visible);
    m_tiling = false;
}

View *TableView::makeHeaderFooter(qint64 section, bool header, const QSizeF &size)
{
    View *view = nullptr;
    // A delegate's view wins; without one a titled section gets a plain title view and an untitled
    // one an empty View.
    if (m_tableDelegate)
        view = header ? m_tableDelegate->tableViewViewForHeaderInSection(this, section)
                      : m_tableDelegate->tableViewViewForFooterInSection(this, section);
    if (!view) {
        const QString &title = header ? m_sections.at(section).headerTitle : m_sections.at(section).footerTitle;
        view = title.isEmpty() ? new View : titleView(title, m_style, size);
    }
    // The stacking level keeps headers and footers drawn above the cells.
    view->setStackingLevel(supplementaryLevel);
    addSubview(view);
    return view;
}

void TableView::placeSupplementaryViews(const QRectF &visible)
{
    const double width = bounds().width();
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections.at(s);
        QRectF header(0, section.top, width, section.headerHeight);
        if (m_style == TableViewStyle::Plain && section.headerHeight > 0) {
            // The header of the section at the top stays in sight until its section leaves.
            const double pinned = visible.top() + contentInset().top;
            // The header follows the visible top, less the top inset, but stays between the
            // section's top and the point where its bottom meets the section's end. With a section
            // from 200 to 500, a 22 high header and no inset: visible top 100 puts it at 200, 300
            // at 300, and 490 at 478, so the next section's header pushes it up.
            header.moveTop(std::clamp(pinned, section.top, std::max(section.top, sectionBottom(s) - section.headerHeight)));
        }
        // Footers are never pinned; they stay at the end of their section.
        const double footerTop = sectionBottom(s) - section.footerHeight;
        const QRectF footer(0, footerTop, width, section.footerHeight);
        for (auto [rect, views, isHeader] : {std::tuple{header, &m_headers, true}, std::tuple{footer, &m_footers, false}}) {
            const bool shows = rect.height() > 0 && rect.intersects(visible);
            if (!shows) {
                // A header or footer out of sight, or with zero height, is deleted rather than
                // hidden.
                if (View *gone = views->take(s))
                    gone->deleteLater();
                continue;
            }
            View *view = views->value(s);
            if (!view) {
                // A new view is sized to the rectangle when made; later calls only set its frame.
                view = makeHeaderFooter(s, isHeader, rect.size());
                views->insert(s, view);
            }
            view->setFrame(rect);
        }
    }
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    auto it = m_visibleCells.find(indexPath);
    return it == m_visibleCells.end() ? nullptr : it->second;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    // Cells come out in index path order, since the map is sorted by path.
    for (const auto &[path, cell] : m_visibleCells)
        cells << cell;
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    QList<IndexPath> paths;
    for (const auto &[path, cell] : m_visibleCells)
        paths << path;
    return paths;
}

View *TableView::headerViewForSection(qint64 section) const
{
    return m_headers.value(section);
}

IndexPath TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (const auto &[path, visible] : m_visibleCells)
        if (visible == cell)
            return path;
    return noIndexPath;
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // A width change, e.g. on rotation, invalidates the content size and any width-dependent
    // heights, so everything is measured again.
    if (!m_measured || contentSize().width() != bounds().width())
        measure();
    tile();
}

void TableView::contentOffsetDidChange()
{
    // Before the first measure, scrolling does not trigger tiling, so the data source is first
    // asked during layout.
    if (m_measured)
        tile();
    ScrollView::contentOffsetDidChange();
}

// ---- changes ----

void TableView::reloadData()
{
    // Every visible cell goes to the pool and all headers and footers are deleted, so tile
    // rebuilds all rows from the data source.
    clearVisible();
    // Selection does not survive a full reload.
    m_selected.clear();
    measure();
    tile();
}

void TableView::reloadSections(const QList<qint64> &sections, TableViewRowAnimation animation)
{
    Q_UNUSED(animation);
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        // Only the listed sections lose their cells; rows elsewhere keep their cells as they are.
        if (sections.contains(it->first.section)) {
            enqueue(it->second);
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    for (qint64 section : sections) {
        // Headers and footers of these sections are rebuilt so new titles or delegate views show.
        if (View *header = m_headers.take(section))
            header->deleteLater();
        if (View *footer = m_footers.take(section))
            footer->deleteLater();
    }
    measure();
    tile();
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation)
{
    Q_UNUSED(animation);
    for (const IndexPath &path : indexPaths) {
        // Listed rows out of sight have no cell to drop; the measure below still asks for all
        // heights again.
        auto it = m_visibleCells.find(path);
        if (it == m_visibleCells.end())
            continue;
        enqueue(it->second);
        m_visibleCells.erase(it);
    }
    measure();
    tile();
}

void TableView::shiftRows(qint64 section, qint64 fromRow, qint64 delta)
{
    // The keys change, so a new map is built; no two cells can land on the same path because rows
    // before fromRow never move and the freed slot is already empty.
    std::map<IndexPath, TableViewCell *> shifted;
    for (const auto &[path, cell] : m_visibleCells) {
        IndexPath moved = path;
        if (path.section == section && path.row >= fromRow)
            moved.row += delta;
        shifted[moved] = cell;
    }
    m_visibleCells = std::move(shifted);
    // Selected paths shift the same way, so the selection stays on the same rows.
    for (IndexPath &path : m_selected)
        if (path.section == section && path.row >= fromRow)
            path.row += delta;
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation)
{
    Q_UNUSED(animation);
    QList<IndexPath> sorted = indexPaths;
    // Ascending order makes later paths count the rows inserted before them. Inserting rows 2 and
    // 3 moves old row 2 to 3, then to 4, leaving 2 and 3 free for the new rows.
    std::sort(sorted.begin(), sorted.end());
    for (const IndexPath &path : sorted)
        shiftRows(path.section, path.row, 1);
    measure();
    tile();
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation)
{
    Q_UNUSED(animation);
    QList<IndexPath> sorted = indexPaths;
    // Descending order keeps earlier paths unchanged while later ones are removed. Deleting rows 1
    // and 3 removes 3, moving old 4 to 3, then removes 1, moving old 2 to 1 and old 4 on to 2.
    std::sort(sorted.begin(), sorted.end(), [](const IndexPath &a, const IndexPath &b) { return b < a; });
    for (const IndexPath &path : sorted) {
        auto it = m_visibleCells.find(path);
        if (it != m_visibleCells.end()) {
            enqueue(it->second);
            m_visibleCells.erase(it);
        }
        // A deleted row's selection is dropped and the rows after it close the gap.
        m_selected.removeAll(path);
        shiftRows(path.section, path.row + 1, -1);
    }
    measure();
    tile();
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, TableViewScrollPosition position, bool animated)
{
    if (!isValid(indexPath))
        return;
    const QRectF row = rectForRowAtIndexPath(indexPath);
    const double height = bounds().height();
    double y = contentOffset().y();
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.top();
        break;
    case TableViewScrollPosition::Middle:
        // The row's centre moves to the middle of the view: a row at 440 high 44 in a 600 high
        // view gives 462 - 300 = 162.
        y = row.center().y() - height / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.bottom() - height;
        break;
    case TableViewScrollPosition::None:
        // None scrolls only as far as needed to bring the row fully into sight, and not at all if
        // it already is.
        if (row.top() < y)
            y = row.top();
        else if (row.bottom() > y + height)
            y = row.bottom() - height;
        break;
    }
    // Clamping keeps the offset within the scrollable range, so rows near the ends cannot be
    // scrolled past the content.
    y = std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

// ---- selection ----

IndexPath TableView::indexPathForSelectedRow() const
{
    // The earliest selected row still selected, since selections are appended in order.
    return m_selected.isEmpty() ? noIndexPath : m_selected.constFirst();
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return m_selected;
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated, TableViewScrollPosition position)
{
    if (!isValid(indexPath))
        return;
    if (!m_allowsMultipleSelection) {
        // A copy is iterated because deselecting removes entries from m_selected; the delegate is
        // not told of these deselections.
        for (const IndexPath &old : QList<IndexPath>(m_selected))
            if (old != indexPath)
                deselectRowAtIndexPath(old, false);
    }
    // Selecting an already selected row keeps a single entry for it.
    if (!m_selected.contains(indexPath))
        m_selected << indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    // A row selected out of sight keeps its state; tile applies it when its cell appears.
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    m_selected.removeAll(indexPath);
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::tapped(const QPointF &point)
{
    if (!m_allowsSelection)
        return;
    const IndexPath path = indexPathForRowAtPoint(point);
    if (!isValid(path))
        return;
    // With multiple selection a tap on a selected row toggles it off.
    if (m_allowsMultipleSelection && m_selected.contains(path)) {
        deselectRowAtIndexPath(path, false);
        if (m_tableDelegate)
            m_tableDelegate->tableViewDidDeselectRowAtIndexPath(this, path);
        return;
    }
    // The old selection is captured before selectRowAtIndexPath clears it, so the delegate can be
    // told which rows lost selection.
    const QList<IndexPath> previous = m_allowsMultipleSelection ? QList<IndexPath>{} : m_selected;
    selectRowAtIndexPath(path, false, TableViewScrollPosition::None);
    if (!m_tableDelegate)
        return;
    // The delegate hears of deselected rows before the new selection; tapping the row already
    // selected reports only a select again.
    for (const IndexPath &old : previous)
        if (old != path)
            m_tableDelegate->tableViewDidDeselectRowAtIndexPath(this, old);
    m_tableDelegate->tableViewDidSelectRowAtIndexPath(this, path);
}

} // namespace ui
