/*
 * A month page builds its 42 day blocks once, in rows of seven, and is each block's delegate.
 * Dating the page resets every block, restores the kept selection when it lies in the same month,
 * shows the data centre's record marks on the month's own days and re-dates each block. Block taps
 * go up to the page's delegate with the page attached, while the page tracks which block wears the
 * selected look.
 */
#include "QZVMainPageCalendar.h"

#include "QZVMainPageCalendarDateBlock.h"
#include "QZVMainPageCalendarDelegate.h"
#include "platform/ui/ImageView.h"
#include "store/datacenter/QZVDataCenter.h"

namespace {

constexpr int daysInWeek = 7;

} // namespace

QZVMainPageCalendar::QZVMainPageCalendar(double withDate, const QRectF &frame, const QSizeF &withBlockSize)
    : ui::View(frame)
    , m_date(withDate)
{
    for (qint64 i = 0; i < MonthCalendar::gridSize; ++i) {
        // Index 9 with 53 × 48 blocks lands in column 2, row 1: x = 106, y = 48.
        const QRectF blockFrame((i % daysInWeek) * withBlockSize.width(), (i / daysInWeek) * withBlockSize.height(),
                                withBlockSize.width(), withBlockSize.height());
        auto *block = new QZVMainPageCalendarDateBlock(blockFrame, withDate, i);
        block->setDelegate(this);
        m_dateBlocks.append(block);
        addSubview(block);
    }
}

void QZVMainPageCalendar::setDate(double date)
{
    m_date = date;
    // One flag per day of the month, read by day − 1; a shorter list leaves the remaining days
    // hidden through the false default.
    const QList<bool> marks = QZVDataCenter::defaultCenter()->monthlyRecordInfoMarkValuesForCalendarWithTimeStamp(date);
    const qint64 first = MonthCalendar::firstWeekdayInThisMonth(date);
    const qint64 total = MonthCalendar::totaldaysInMonth(date);
    const bool selectionOnThisPage = m_selectedDate && MonthCalendar::isSameMonth(*m_selectedDate, date);
    for (qint64 i = 0; i < m_dateBlocks.size(); ++i) {
        QZVMainPageCalendarDateBlock *block = m_dateBlocks.at(i);
        block->removeTodayImage();
        block->dayMarkIcon()->setHidden(true);
        block->setSelected(false);
        block->setEnabled(true);
        // The selection returns only when the kept date lies in this page's month, so the same
        // index on a neighbouring page stays plain.
        if (selectionOnThisPage && m_selectedIndex == i) {
            block->setSelected(true);
            setSelectedBlock(block);
        }
        if (i >= first && i < first + total)
            block->dayMarkIcon()->setHidden(!marks.value(i - first, false));
        // Re-dating comes last because its styles may hide the mark again or disable the block as
        // a day after today, overriding the reset above.
        block->setDateBlockWithDate(date, i);
    }
}

void QZVMainPageCalendar::setSelectedBlock(QZVMainPageCalendarDateBlock *block)
{
    // Only a different previous block is cleared, so choosing the same block again keeps it
    // selected.
    if (m_selectedBlock && m_selectedBlock != block)
        m_selectedBlock->setSelected(false);
    m_selectedBlock = block;
    if (block)
        block->setSelected(true);
}

void QZVMainPageCalendar::dateBlockSelectedWithDate(double date, qint64 andIndex, qint64 withDay)
{
    if (m_delegate)
        m_delegate->dateBlockSelectedWithDate(date, andIndex, withDay, this);
}

void QZVMainPageCalendar::setTitleViewText(const QString &text, QZVMainPageCalendarDateBlock *dateBlock)
{
    Q_UNUSED(dateBlock);
    if (m_delegate)
        m_delegate->setTitleViewLabelText(text, this);
}

void QZVMainPageCalendar::coverClearImgVScaleWithCenter(const QPointF &center, QZVMainPageCalendarDateBlock *dateBlock,
                                                        bool withBoolSelected)
{
    if (m_delegate)
        m_delegate->coverClearImgVScaleWithCenter(dateBlock->convertPointToView(center, this), this, withBoolSelected);
}

void QZVMainPageCalendar::calendarDateBlockSelected(QZVMainPageCalendarDateBlock *dateBlock)
{
    // A block already selected is left as it is; otherwise the selected look moves to it.
    if (!dateBlock->selected())
        setSelectedBlock(dateBlock);
    if (m_delegate)
        m_delegate->calendarDateBlockSelected(this);
}
