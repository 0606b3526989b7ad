#pragma once

#include "platform/ui/Control.h"

namespace ui {

// The phone's page dots. A tap right of the current dot moves one page on, left of it one
// back, and sends ValueChanged.
class PageControl : public Control
{
    Q_OBJECT
public:
    explicit PageControl(const QRectF &frame = QRectF());

    qint64 numberOfPages() const { return m_pages; }
    void setNumberOfPages(qint64 pages);
    qint64 currentPage() const { return m_current; }
    void setCurrentPage(qint64 page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    QColor pageIndicatorTintColor() const { return m_indicatorColor; }
    void setPageIndicatorTintColor(const QColor &color);
    QColor currentPageIndicatorTintColor() const { return m_currentColor; }
    void setCurrentPageIndicatorTintColor(const QColor &color);
    QSizeF sizeForNumberOfPages(qint64 pages) const;

protected:
    void endTracking(const QPointF &point, bool inside) override;
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    void applyHidden();

    qint64 m_pages = 0;
    qint64 m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_indicatorColor = QColor(255, 255, 255, 80);
    QColor m_currentColor = Qt::white;
};

} // namespace ui
