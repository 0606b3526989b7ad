/*
 * Lays out one PickerColumn per component side by side and sits between the columns and their
 * sources. Row counts and titles come from the data source and delegate through this view. A
 * column that settles after a user turn reports back through columnDidSettle, which passes the row
 * on to the delegate. Reloading first rebuilds the column list to the data source's count and only
 * then reloads each column, so a component number always matches its list position.
 */
#include "PickerView.h"

#include "platform/ui/PickerColumn.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"

#include <QPainter>

namespace ui {

namespace {
// Gap in points between wheels, and between the outer wheels and the picker's edges, when widths
// are shared out.
constexpr double componentSpacing = 5;
} // namespace

PickerView::PickerView(const QRectF &frame)
    : View(frame)
{
}

void PickerView::setDataSource(PickerViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // A new source can change counts, widths or heights, so each of the two setters reloads
    // everything.
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate *delegate)
{
    m_delegate = delegate;
    reloadAllComponents();
}

void PickerView::setShowsSelectionIndicator(bool shows)
{
    m_showsSelectionIndicator = shows;
    update();
}

qint64 PickerView::numberOfRowsInComponent(qint64 component) const
{
    if (!m_dataSource || component < 0)
        return 0;
    // A negative row count from the data source is read as 0.
    return std::max<qint64>(m_dataSource->pickerViewNumberOfRowsInComponent(const_cast<PickerView *>(this), component), 0);
}

void PickerView::reloadAllComponents()
{
    const qint64 count = m_dataSource ? std::max<qint64>(m_dataSource->numberOfComponentsInPickerView(this), 0) : 0;
    // Surplus columns are deleted from the end, so the columns that remain keep their component
    // numbers; new ones are appended with the next index.
    while (m_columns.size() > count)
        delete m_columns.takeLast();
    while (m_columns.size() < count) {
        auto *column = new PickerColumn(this, qint64(m_columns.size()));
        addSubview(column);
        m_columns << column;
    }
    // Frames are set before the columns reload, so each reload works against its final size.
    layoutSubviews();
    for (qint64 c = 0; c < count; ++c)
        reloadComponent(c);
}

void PickerView::reloadComponent(qint64 component)
{
    if (component < 0 || component >= m_columns.size())
        return;
    // No delegate, or an answer of 0 or below, gives defaultRowHeight.
    const double height = m_delegate ? m_delegate->pickerViewRowHeightForComponent(this, component) : -1;
    m_columns.at(component)->reload(height > 0 ? height : defaultRowHeight);
}

void PickerView::selectRow(qint64 row, qint64 component, bool animated)
{
    if (component < 0 || component >= m_columns.size())
        return;
    m_columns.at(component)->selectRow(row, animated);
}

qint64 PickerView::selectedRowInComponent(qint64 component) const
{
    if (component < 0 || component >= m_columns.size())
        return -1;
    return m_columns.at(component)->selectedRow();
}

AttributedString PickerView::titleForRow(qint64 row, qint64 component)
{
    if (!m_delegate)
        return {};
    AttributedString styled = m_delegate->pickerViewAttributedTitleForRow(this, row, component);
    // The styled title wins when it is not empty; otherwise the plain title is wrapped.
    if (!styled.isEmpty())
        return styled;
    return AttributedString(m_delegate->pickerViewTitleForRow(this, row, component));
}

void PickerView::columnDidSettle(qint64 component, qint64 row)
{
    if (m_delegate)
        m_delegate->pickerViewDidSelectRow(this, row, component);
}

void PickerView::layoutSubviews()
{
    if (m_columns.isEmpty())
        return;
    const QRectF b = bounds();
    QList<double> widths;
    double total = 0;
    // Example: a width of 320 and two columns give (320 - 10 - 5) / 2 = 152.5 each; with the gap
    // the total is 310, so the first column starts at x = 5 and the second at 162.5.
    const double share = (b.width() - 2 * componentSpacing - componentSpacing * double(m_columns.size() - 1))
        / double(m_columns.size());
    for (qint64 c = 0; c < m_columns.size(); ++c) {
        const double asked = m_delegate ? m_delegate->pickerViewWidthForComponent(this, c) : -1;
        widths << (asked > 0 ? asked : share);
        total += widths.last();
    }
    // Delegate widths can make the row wider or narrower than the picker; it is centred either
    // way, starting at a negative x when too wide.
    total += componentSpacing * double(m_columns.size() - 1);
    double x = (b.width() - total) / 2;
    for (qint64 c = 0; c < m_columns.size(); ++c) {
        m_columns.at(c)->setFrame(QRectF(x, 0, widths.at(c), b.height()));
        x += widths.at(c) + componentSpacing;
    }
}

void PickerView::drawRect(QPainter &painter, const QRectF &rect)
{
    if (!m_showsSelectionIndicator)
        return;
    // The band of the selected rows: a hairline above and below the middle row.
    const double rowHeight = m_columns.isEmpty() ? defaultRowHeight : m_columns.constFirst()->rowHeight();
    const double top = rect.center().y() - rowHeight / 2;
    painter.fillRect(QRectF(rect.left(), top, rect.width(), 0.5), QColor(0xC8, 0xC7, 0xCC));
    painter.fillRect(QRectF(rect.left(), top + rowHeight, rect.width(), 0.5), QColor(0xC8, 0xC7, 0xCC));
}

} // namespace ui
