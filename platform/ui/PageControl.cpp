/*
 * Draws one dot per page in a row centred in the view, the current page in its own colour, and
 * turns a tap into a one-page step toward the side it fell on.
 */
#include "PageControl.h"

#include <QPainter>

namespace ui {

namespace {
constexpr double dotSize = 7;
constexpr double dotSpacing = 9;
} // namespace

PageControl::PageControl(const QRectF &frame)
    : Control(frame)
{
}

void PageControl::setNumberOfPages(qint64 pages)
{
    m_pages = std::max<qint64>(pages, 0);
    // Keeps the current page within 0 to pages-1, or at 0 when there are no pages.
    m_current = std::clamp<qint64>(m_current, 0, std::max<qint64>(m_pages - 1, 0));
    applyHidden();
    update();
}

void PageControl::setCurrentPage(qint64 page)
{
    m_current = std::clamp<qint64>(page, 0, std::max<qint64>(m_pages - 1, 0));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    applyHidden();
}

void PageControl::applyHidden()
{
    if (m_hidesForSinglePage)
        setHidden(m_pages <= 1);
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_indicatorColor = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentColor = color;
    update();
}

// Width is n dots with n-1 gaps between them: 3 pages give 3*7 + 2*9 = 39. Height is always 37.
QSizeF PageControl::sizeForNumberOfPages(qint64 pages) const
{
    if (pages <= 0)
        return {0, 37};
    return {double(pages) * dotSize + double(pages - 1) * dotSpacing, 37};
}

void PageControl::endTracking(const QPointF &point, bool inside)
{
    if (!inside || m_pages <= 1)
        return;
    const double width = sizeForNumberOfPages(m_pages).width();
    const double left = bounds().center().x() - width / 2;
    // Centre of the current dot: 3 pages in a 100-wide view give left = 50 - 19.5 = 30.5, so page
    // 1's centre is 30.5 + 16 + 3.5 = 50.
    const double currentCentre = left + double(m_current) * (dotSize + dotSpacing) + dotSize / 2;
    const qint64 page = point.x() > currentCentre ? m_current + 1 : m_current - 1;
    // A step past either end is ignored and sends no action.
    if (page < 0 || page >= m_pages)
        return;
    m_current = page;
    update();
    sendActionsForControlEvents(ValueChanged);
}

void PageControl::drawRect(QPainter &painter, const QRectF &rect)
{
    if (m_pages <= 0)
        return;
    const double width = sizeForNumberOfPages(m_pages).width();
    double x = rect.center().x() - width / 2;
    painter.setPen(Qt::NoPen);
    for (qint64 i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentColor : m_indicatorColor);
        painter.drawEllipse(QRectF(x, rect.center().y() - dotSize / 2, dotSize, dotSize));
        x += dotSize + dotSpacing;
    }
}

} // namespace ui
