/*
 * Holds the header, footer and state shared by the charts. Replacing the header or footer detaches
 * the old view and deletes it later. It then checks the combined heights, adds the new view and
 * calls reloadData, so that a subclass rebuilds around it.
 */
#include "QZVChartView.h"

#include <QDebug>

QZVChartView::QZVChartView(const QRectF &frame)
    : ui::View(frame)
{
    setClipsToBounds(true);
}

void QZVChartView::setHeaderView(ui::View *view)
{
    // Setting the same view again keeps it, and it is only added as a subview again.
    if (m_headerView && m_headerView != view) {
        m_headerView->removeFromSuperview();
        m_headerView->deleteLater();
    }
    m_headerView = view;
    validateHeaderAndFooterHeights();
    if (view)
        addSubview(view);
    reloadData();
}

void QZVChartView::setFooterView(ui::View *view)
{
    if (m_footerView && m_footerView != view) {
        m_footerView->removeFromSuperview();
        m_footerView->deleteLater();
    }
    m_footerView = view;
    validateHeaderAndFooterHeights();
    if (view)
        addSubview(view);
    reloadData();
}

bool QZVChartView::validateHeaderAndFooterHeights() const
{
    // This check uses the bounds heights, while headerHeight and footerHeight use the frame
    // heights.
    const double header = m_headerView ? m_headerView->bounds().height() : 0;
    const double footer = m_footerView ? m_footerView->bounds().height() : 0;
    // A combined height that is too tall is only reported; the view is set all the same.
    if (header + footer > bounds().height()) {
        qCritical().noquote() << "QZVChartView // the combined height of the footer and header can not be greater "
                                 "than the total height of the chart.";
        return false;
    }
    return true;
}

void QZVChartView::setState(qint64 state, bool animated, std::function<void()> callback)
{
    // The base class only stores the state. Subclasses move the bars and call the callback.
    Q_UNUSED(animated);
    Q_UNUSED(callback);
    m_state = state;
}

double QZVChartView::headerHeight() const
{
    return m_headerView ? m_headerView->frame().height() : 0;
}

double QZVChartView::footerHeight() const
{
    return m_footerView ? m_footerView->frame().height() : 0;
}
