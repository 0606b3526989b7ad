#pragma once

#include "platform/ui/View.h"

#include <QPointer>

#include <functional>

// Where the bars of a chart stand.
enum QZVChartViewState : qint64 {
    QZVChartViewStateExpanded = 0, // bars stand at their heights
    QZVChartViewStateCollapsed = 1, // bars lie below the bottom edge; touches are ignored
};

// The base of the charts: an optional header across the top and footer across the bottom,
// the gap under the header, the edge offsets of the bar row and the chart state.
// The chart owns its header and footer; a replaced one is deleted.
class QZVChartView : public ui::View
{
    Q_OBJECT
public:
    explicit QZVChartView(const QRectF &frame = QRectF());

    ui::View *headerView() const { return m_headerView; }
    void setHeaderView(ui::View *view);
    ui::View *footerView() const { return m_footerView; }
    void setFooterView(ui::View *view);

    double headerPadding() const { return m_headerPadding; }
    void setHeaderPadding(double padding) { m_headerPadding = padding; }
    double firstBarEdgeOffset() const { return m_firstBarEdgeOffset; }
    void setFirstBarEdgeOffset(double offset) { m_firstBarEdgeOffset = offset; }
    double lastBarEdgeOffset() const { return m_lastBarEdgeOffset; }
    void setLastBarEdgeOffset(double offset) { m_lastBarEdgeOffset = offset; }

    qint64 state() const { return m_state; }
    // Stores the state; charts with bars move them and then call the callback.
    virtual void setState(qint64 state, bool animated, std::function<void()> callback);
    void setState(qint64 state, bool animated) { setState(state, animated, {}); }
    void setState(qint64 state) { setState(state, false); }

    virtual void reloadData() {}

    // Reports a header and footer that together are taller than the chart.
    bool validateHeaderAndFooterHeights() const;

protected:
    double headerHeight() const;
    double footerHeight() const;

private:
    QPointer<ui::View> m_headerView;
    QPointer<ui::View> m_footerView;
    double m_headerPadding = 0;
    double m_firstBarEdgeOffset = 0;
    double m_lastBarEdgeOffset = 0;
    qint64 m_state = QZVChartViewStateExpanded;
};
