#pragma once

#include "shell/charts/QZVChartView.h"

#include <QList>
#include <QPointer>

#include <map>

class QZVBarChartViewDataSource;
class QZVBarChartViewDelegate;
class QZVChartSelectionView;

// A bar chart whose bars each have their own height and width: the widths are scaled so
// that the bars and their gaps fill the row between the edge offsets, the heights to the
// tallest bar. Bars reach 10 points below the baseline (hidden by the footer) so that they
// can rise by that much when they animate. A touch highlights the bar under it.
//
// The data source and delegate are not owned; the owner keeps them alive while the chart
// uses them and calls reloadData after setting them.
class QZVBarChartView : public QZVChartView
{
    Q_OBJECT
public:
    explicit QZVBarChartView(const QRectF &frame = QRectF());

    QZVBarChartViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(QZVBarChartViewDataSource *dataSource) { m_dataSource = dataSource; }
    QZVBarChartViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVBarChartViewDelegate *delegate) { m_delegate = delegate; }
    bool showSelectedBar() const { return m_showSelectedBar; }
    void setShowSelectedBar(bool show) { m_showSelectedBar = show; }

    // Asks the data source and delegate again and rebuilds every bar and the selection.
    void reloadData() override;

    // Moves the bars: each rises to the baseline and then settles at its rest place
    // (expanded) or drops below the chart (collapsed), one after another when animated.
    void setState(qint64 state, bool animated, std::function<void()> callback) override;
    using QZVChartView::setState;

    void setSelectedViewVisible(bool visible) { setSelectedViewVisible(visible, false); }
    void setSelectedViewVisible(bool visible, bool animated);
    bool selectedViewVisible() const { return m_selectedViewVisible; }

    // The bar whose visible part (its frame without the hidden 10 points) contains the
    // point, edges included; -1 for none.
    qint64 barViewIndexForPoint(const QPointF &point) const;
    ui::View *barViewForPoint(const QPointF &point) const;

    const QList<ui::View *> &barViews() const { return m_barViews; }
    QZVChartSelectionView *selectedView() const { return m_selectedView; }
    double barPadding() const { return m_barPadding; }

    // Layout of the bars.
    double availableHeight() const;
    double minHeight() const { return 0; }
    double maxHeight() const;
    double normalizedHeightForRawHeight(double rawHeight) const;
    double availableWidth() const;
    double maxWidth() const;
    double normalizedWidthForRawWidth(double rawWidth) const;

    // Touch selection, points in the chart's coordinates.
    void touchesBegan(const QPointF &point);
    void touchesMoved(const QPointF &point);
    void touchesEnded(const QPointF &point);

    // How far each bar reaches below the baseline.
    static constexpr double hiddenBarDepth = 10;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool collectData();
    void buildBars();
    void buildSelectionView();
    void placeHeaderAndFooter();
    void insertBelowFooter(ui::View *view);
    double baseline() const;
    // The bar's y for the state, or nothing for a state that moves no bar.
    std::optional<double> restingTop(const ui::View *bar, qint64 state) const;
    void animateBar(qsizetype index, qint64 state, qsizetype lastIndex, std::function<void()> callback);
    void selectAt(const QPointF &point);
    bool touchesIgnored() const;
    QPointF boundsPoint(const QMouseEvent *event) const;

    QZVBarChartViewDataSource *m_dataSource = nullptr;
    QZVBarChartViewDelegate *m_delegate = nullptr;
    bool m_showSelectedBar = true;
    std::map<qint32, float> m_barHeights;
    std::map<qint32, float> m_barWidths;
    QList<ui::View *> m_barViews;
    double m_barPadding = 0;
    mutable double m_cachedMaxHeight = -1;
    mutable double m_cachedMaxWidth = 0;
    QPointer<QZVChartSelectionView> m_selectedView;
    bool m_selectedViewVisible = false;
};
