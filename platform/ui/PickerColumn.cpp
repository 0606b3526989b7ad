/*
 * One scrolling wheel of a picker, acting as its own scroll delegate, with fixed-height rows whose
 * count and titles come from the owning PickerView for this component. Insets let the first and
 * last rows reach the middle, and each resting offset puts exactly one row there. When a drag,
 * deceleration or animated scroll ends, settle snaps to the nearest row and, only if the user
 * turned the wheel, records it and calls columnDidSettle; selectRow moves without reporting.
 */
#include "PickerColumn.h"

#include "platform/ui/Font.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextBox.h"

#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace ui {

PickerColumn::PickerColumn(PickerView *picker, qint64 component)
    : m_picker(picker)
    , m_component(component)
{
    setDelegate(this);
    setBackgroundColor(QColor());
    setAlwaysBounceVertical(true);
}

double PickerColumn::inset() const
{
    // A 216-high view with 32-high rows gives (216 - 32) / 2 = 92.
    return std::max((bounds().height() - m_rowHeight) / 2, 0.0);
}

double PickerColumn::offsetForRow(qint64 row) const
{
    // Row 3 with 32-high rows and inset 92 gives 96 - 92 = 4.
    return double(row) * m_rowHeight - inset();
}

void PickerColumn::reload(double rowHeight)
{
    m_rowHeight = rowHeight > 0 ? rowHeight : PickerView::defaultRowHeight;
    m_rows = std::max<qint64>(m_picker->numberOfRowsInComponent(m_component), 0);
    setContentSize(QSizeF(bounds().width(), double(m_rows) * m_rowHeight));
    setContentInset({inset(), 0, inset(), 0});
    m_selectedRow = std::clamp<qint64>(m_selectedRow, 0, std::max<qint64>(m_rows - 1, 0));
    setContentOffset(QPointF(0, offsetForRow(m_selectedRow)));
    update();
}

void PickerColumn::boundsDidChange(const QRectF &oldBounds)
{
    ScrollView::boundsDidChange(oldBounds);
    if (oldBounds.size() != bounds().size()) {
        setContentInset({inset(), 0, inset(), 0});
        setContentSize(QSizeF(bounds().width(), double(m_rows) * m_rowHeight));
        setContentOffset(QPointF(0, offsetForRow(m_selectedRow)));
    }
    update();
}

qint64 PickerColumn::rowAtCentre() const
{
    if (m_rows == 0)
        return 0;
    // Offset 4 plus inset 92, divided by 32, rounds to row 3.
    const double row = std::round((contentOffset().y() + inset()) / m_rowHeight);
    return std::clamp<qint64>(qint64(row), 0, m_rows - 1);
}

QPointF PickerColumn::restingOffset(const QPointF &current, const QPointF &velocity) const
{
    if (m_rows == 0)
        return current;
    // Projects the scroll 0.35 s ahead at the current speed and rounds to the row found there, so
    // the wheel comes to rest on a row.
    const double projected = current.y() + velocity.y() * 0.35;
    const double row = std::clamp(std::round((projected + inset()) / m_rowHeight), 0.0, double(m_rows - 1));
    return QPointF(0, offsetForRow(qint64(row)));
}

void PickerColumn::selectRow(qint64 row, bool animated)
{
    if (m_rows == 0)
        return;
    m_selectedRow = std::clamp<qint64>(row, 0, m_rows - 1);
    // Clears the user flag so the settle after this scroll does not report the row back to the
    // picker.
    m_userTurn = false;
    setContentOffset(QPointF(0, offsetForRow(m_selectedRow)), animated);
}

void PickerColumn::settle()
{
    const qint64 row = rowAtCentre();
    const bool byUser = m_userTurn;
    m_userTurn = false;
    if (contentOffset().y() != offsetForRow(row))
        setContentOffset(QPointF(0, offsetForRow(row)));
    if (!byUser)
        return;
    m_selectedRow = row;
    m_picker->columnDidSettle(m_component, row);
}

void PickerColumn::scrollViewDidEndDragging(ScrollView *, bool decelerate)
{
    // Marks the scroll as the user's; without deceleration no later callback comes, so it settles
    // now.
    m_userTurn = true;
    if (!decelerate)
        settle();
}

void PickerColumn::scrollViewDidEndDecelerating(ScrollView *)
{
    settle();
}

void PickerColumn::scrollViewDidEndScrollingAnimation(ScrollView *)
{
    settle();
}

void PickerColumn::tapped(const QPointF &point)
{
    // A tap on a row above or below the middle turns the wheel to it.
    if (m_rows == 0)
        return;
    const qint64 row = std::clamp<qint64>(qint64(std::floor(point.y() / m_rowHeight)), 0, m_rows - 1);
    if (row == rowAtCentre())
        return;
    m_userTurn = true;
    setContentOffset(QPointF(0, offsetForRow(row)), true);
}

void PickerColumn::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (m_rows == 0 || isDecelerating())
        return;
    // Each wheel event moves one row whatever its size: up goes back a row, down goes on a row,
    // zero does nothing.
    const int steps = event->angleDelta().y() > 0 ? -1 : (event->angleDelta().y() < 0 ? 1 : 0);
    const qint64 row = std::clamp<qint64>(rowAtCentre() + steps, 0, m_rows - 1);
    if (row == rowAtCentre())
        return;
    m_userTurn = true;
    setContentOffset(QPointF(0, offsetForRow(row)), true);
}

void PickerColumn::drawRect(QPainter &painter, const QRectF &rect)
{
    if (m_rows == 0)
        return;
    const double centre = rect.center().y();
    const qint64 first = std::max<qint64>(0, qint64(std::floor(rect.top() / m_rowHeight)));
    const qint64 last = std::min<qint64>(m_rows - 1, qint64(std::ceil(rect.bottom() / m_rowHeight)));
    for (qint64 row = first; row <= last; ++row) {
        const QRectF rowRect(rect.left(), double(row) * m_rowHeight, rect.width(), m_rowHeight);
        // Rows fade as they turn away from the middle, as on a wheel.
        const double distance = std::abs(rowRect.center().y() - centre) / std::max(rect.height() / 2, 1.0);
        painter.save();
        painter.setOpacity(std::clamp(1.0 - distance * 0.75, 0.15, 1.0));
        TextBox box;
        box.text = m_picker->titleForRow(row, m_component);
        box.font = Font::systemFont(21);
        box.alignment = TextAlignment::Center;
        box.draw(painter, rowRect);
        painter.restore();
    }
}

} // namespace ui
