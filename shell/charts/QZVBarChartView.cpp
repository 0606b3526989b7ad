/*
 * Draws a bar chart from sizes asked of the data source and the delegate. reloadData collects the
 * sizes into index-keyed maps, derives the gap between bars, and rebuilds the bar views and the
 * selection highlight, each inserted below the footer. Heights scale against the tallest raw
 * height and widths against the sum of the raw widths; both values are cached until the next
 * reload. setState either moves the bars at once or chains two animations per bar, staggered by
 * index. Mouse events become touch calls in bounds coordinates, which move the highlight and
 * report to the delegate.
 */
#include "QZVBarChartView.h"

#include "QZVBarChartViewDataSource.h"
#include "QZVBarChartViewDelegate.h"
#include "QZVChartSelectionView.h"
#include "platform/ui/Animation.h"

#include <QDebug>
#include <QMouseEvent>

#include <cmath>
#include <limits>

namespace {

// Durations of the rise and the settle and the step between bars, kept in single precision.
const double barMoveDuration = double(0.08f);
// The stagger grows with the index: bar 5 starts 0.2 s after bar 0.
const double barDelayStep = double(0.04f);
const double selectionFadeDuration = 0.25;

QColor defaultBarColor()
{
    static const QColor color(Qt::black);
    return color;
}

} // namespace

QZVBarChartView::QZVBarChartView(const QRectF &frame)
    : QZVChartView(frame)
{
    setClipsToBounds(true);
}

void QZVBarChartView::reloadData()
{
    // With a missing data source or delegate, the existing bars and caches are left as they were.
    if (!collectData())
        return;
    // New data needs a new tallest bar and width sum; they are computed again on demand.
    m_cachedMaxHeight = -1;
    m_cachedMaxWidth = 0;
    const qint64 count = qint64(m_barHeights.size());
    const std::optional<double> padding = m_dataSource->barPaddingForBarChartView(this);
    if (padding)
        m_barPadding = *padding;
    else
        m_barPadding = count > 0 ? double(1.0f / float(count) * 50.0f) : std::numeric_limits<double>::infinity();
    buildBars();
    buildSelectionView();
    placeHeaderAndFooter();
}

bool QZVBarChartView::collectData()
{
    if (!m_dataSource) {
        qCritical().noquote() << "QZVBarChartView // dataSource must implement: - "
                                 "(NSInteger)numberOfBarsInBarChartView:(QZVBarChartView *)barChartView";
        return false;
    }
    // A negative count is taken as zero.
    const qint64 count = std::max<qint64>(m_dataSource->numberOfBarsInBarChartView(this), 0);
    if (!m_delegate) {
        qCritical().noquote() << "QZVBarChartView // delegate must implement: - (CGFloat)barChartView:(QZVBarChartView "
                                 "*)barChartView heightForBarViewAtIndex:(NSInteger)index;";
        return false;
    }
    m_barHeights.clear();
    m_barWidths.clear();
    // Every height is asked for before any width; the keys run from 0 to count - 1.
    for (qint64 i = 0; i < count; ++i)
        m_barHeights[qint32(i)] = float(m_delegate->barChartViewHeightForBarViewAtIndex(this, i));
    for (qint64 i = 0; i < count; ++i)
        m_barWidths[qint32(i)] = float(m_delegate->barChartViewWidthForBarViewAtIndex(this, i));
    return true;
}

void QZVBarChartView::buildBars()
{
    for (ui::View *bar : std::as_const(m_barViews))
        delete bar;
    m_barViews.clear();

    double x = firstBarEdgeOffset();
    const double bottom = baseline();
    auto height = m_barHeights.cbegin();
    auto width = m_barWidths.cbegin();
    // Walks both maps together in key order; collectData filled them with the same keys.
    for (qint64 i = 0; height != m_barHeights.cend() && width != m_barWidths.cend(); ++i, ++height, ++width) {
        auto *bar = new ui::View;
        bar->setBackgroundColor(m_dataSource->barColorForBarChartView(this, i).value_or(defaultBarColor()));
        const double h = normalizedHeightForRawHeight(height->second);
        const double w = normalizedWidthForRawWidth(width->second);
        // The frame reaches hiddenBarDepth below the baseline. Baseline 200 and a normalized
        // height of 50 give y 150 and a frame height of 60.
        bar->setFrame(QRectF(x, bottom - h, w, h + hiddenBarDepth));
        bar->setShadowColor(Qt::black);
        bar->setShadowOffset(QPointF(0, 0));
        bar->setShadowOpacity(0.4);
        bar->setShadowRadius(1.0);
        insertBelowFooter(bar);
        m_barViews << bar;
        // The next bar starts after this bar's width plus the gap.
        x += w + m_barPadding;
    }
}

void QZVBarChartView::buildSelectionView()
{
    // If the old highlight is already destroyed the QPointer is null, and deleting null does
    // nothing.
    delete m_selectedView.data();
    // The highlight starts small and invisible; selectAt gives it the touched bar's frame before
    // it fades in.
    m_selectedView = new QZVChartSelectionView(QRectF(0, 0, 5, 4));
    m_selectedView->setAlpha(0);
    if (const std::optional<QColor> color = m_dataSource->selectionBarColorForBarChartView(this))
        m_selectedView->setBgColor(*color);
    insertBelowFooter(m_selectedView);
}

void QZVBarChartView::placeHeaderAndFooter()
{
    const QRectF b = bounds();
    if (ui::View *header = headerView())
        header->setFrame(QRectF(b.x(), b.y(), b.width(), header->frame().height()));
    if (ui::View *footer = footerView())
        footer->setFrame(QRectF(b.x(), b.height() - footer->frame().height(), b.width(), footer->frame().height()));
}

void QZVBarChartView::insertBelowFooter(ui::View *view)
{
    ui::View *footer = footerView();
    // The footer can serve as the stacking reference only when it is already this chart's child.
    if (footer && footer->superview() == this)
        insertSubviewBelowSubview(view, footer);
    else
        addSubview(view);
}

double QZVBarChartView::baseline() const
{
    // Bars stand on the footer's top edge.
    return bounds().height() - footerHeight();
}

// ---- layout ----

double QZVBarChartView::availableHeight() const
{
    // The height a bar of the tallest raw height reaches: the chart's height minus the header, the
    // footer and the gap under the header.
    return bounds().height() - headerHeight() - footerHeight() - headerPadding();
}

double QZVBarChartView::maxHeight() const
{
    // -1 means "not yet computed", and reloadData resets it. Because tallest starts at 0, the
    // cached value is never below 0.
    if (m_cachedMaxHeight == -1) {
        float tallest = 0;
        for (const auto &[index, value] : m_barHeights)
            tallest = std::max(tallest, value);
        m_cachedMaxHeight = tallest;
    }
    return m_cachedMaxHeight;
}

double QZVBarChartView::normalizedHeightForRawHeight(double rawHeight) const
{
    const double span = maxHeight() - minHeight();
    if (span <= 0)
        return 0;
    // With the tallest at 80, 160 points available and a raw height of 20, the result is ceil(20 /
    // 80 * 160) = 40. If every height is 0 the span is 0, so every bar gets 0.
    return std::ceil((rawHeight - minHeight()) / span * availableHeight());
}

double QZVBarChartView::availableWidth() const
{
    const double count = double(m_barHeights.size());
    // There is one gap fewer than there are bars. Width 320, edge offsets of 10 each, 5 bars and a
    // padding of 10 give 320 - 20 - 40 = 260.
    return bounds().width() - firstBarEdgeOffset() - lastBarEdgeOffset() - (count - 1) * m_barPadding;
}

double QZVBarChartView::maxWidth() const
{
    // 0 means "not yet computed", so a width sum of exactly 0 is summed again on every call.
    if (m_cachedMaxWidth == 0) {
        double sum = 0;
        for (const auto &[index, value] : m_barWidths)
            sum += value;
        m_cachedMaxWidth = sum;
    }
    return m_cachedMaxWidth;
}

double QZVBarChartView::normalizedWidthForRawWidth(double rawWidth) const
{
    const double sum = maxWidth();
    if (sum <= 0)
        return 0;
    // Each bar gets its share of the row: a raw width of 2 out of a sum of 10, with 260 available,
    // gives 52.
    return rawWidth / sum * availableWidth();
}

// ---- state ----

std::optional<double> QZVBarChartView::restingTop(const ui::View *bar, qint64 state) const
{
    if (state == QZVChartViewStateExpanded)
        return baseline() - bar->frame().height() + hiddenBarDepth;
    if (state == QZVChartViewStateCollapsed)
        return bounds().height();
    return std::nullopt;
}

void QZVBarChartView::setState(qint64 state, bool animated, std::function<void()> callback)
{
    // The base class stores the state first, so state() and touchesIgnored already see the new
    // state during the animation.
    QZVChartView::setState(state, animated, callback);
    if (!animated) {
        for (ui::View *bar : std::as_const(m_barViews)) {
            if (const std::optional<double> top = restingTop(bar, state))
                bar->setFrame(QRectF(QPointF(bar->frame().x(), *top), bar->frame().size()));
        }
        // Without animation the callback runs before setState returns.
        if (callback)
            callback();
        return;
    }
    // With no bars no animation starts, and the callback is not called.
    for (qsizetype i = 0; i < m_barViews.size(); ++i)
        animateBar(i, state, m_barViews.size() - 1, callback);
}

void QZVBarChartView::animateBar(qsizetype index, qint64 state, qsizetype lastIndex, std::function<void()> callback)
{
    // The QPointers let the completion blocks skip their work if the bar or the chart is destroyed
    // during the animation.
    QPointer<ui::View> bar = m_barViews.at(index);
    QPointer<QZVBarChartView> chart = this;
    // The baseline is taken once, when the animation is scheduled.
    const double bottom = baseline();
    // First the bar rises until its bottom meets the baseline, then it settles.
    ui::Animation::animate(
        barMoveDuration, barDelayStep * double(index), ui::AnimationCurve::EaseInOut,
        [bar, bottom] {
            // The rise puts the frame's bottom on the baseline. A bar of frame height 60 over
            // baseline 200 goes to y 140, which is 10 above its expanded rest at 150.
            bar->setFrame(QRectF(QPointF(bar->frame().x(), bottom - bar->frame().height()), bar->frame().size()));
        },
        [bar, chart, state, index, lastIndex, callback](bool) {
            // If the bar or the chart is gone, the settle and the callback are both skipped.
            if (!bar || !chart)
                return;
            ui::Animation::animate(
                barMoveDuration, 0, ui::AnimationCurve::EaseInOut,
                [bar, chart, state] {
                    if (const std::optional<double> top = chart->restingTop(bar, state))
                        bar->setFrame(QRectF(QPointF(bar->frame().x(), *top), bar->frame().size()));
                },
                [index, lastIndex, callback](bool) {
                    // Only the last bar's completion calls the callback, and it does so once.
                    if (index == lastIndex && callback)
                        callback();
                });
        });
}

// ---- selection ----

void QZVBarChartView::setSelectedViewVisible(bool visible, bool animated)
{
    // The flag is stored even when there is no highlight to show.
    m_selectedViewVisible = visible;
    if (!m_selectedView)
        return;
    QPointer<QZVChartSelectionView> view = m_selectedView;
    // The lambda holds the QPointer, so a delayed animation step acts on the current highlight.
    const auto apply = [view, visible] { view->setAlpha(visible ? 1.0 : 0.0); };
    if (animated)
        ui::Animation::animate(selectionFadeDuration, 0, ui::AnimationCurve::EaseInOut, apply);
    else
        apply();
}

qint64 QZVBarChartView::barViewIndexForPoint(const QPointF &point) const
{
    // A point outside the chart's width hits no bar; the y value is checked per bar below.
    if (point.x() < 0 || point.x() > bounds().width())
        return -1;
    for (qsizetype i = 0; i < m_barViews.size(); ++i) {
        const QRectF f = m_barViews.at(i)->frame();
        // The hidden depth is left out, so a touch just below the baseline picks no bar.
        const QRectF visible(f.x(), f.y(), f.width(), f.height() - hiddenBarDepth);
        // Edges count on all four sides (a QRectF contains only its top and left edges).
        if (point.x() >= visible.left() && point.x() <= visible.right() && point.y() >= visible.top()
            && point.y() <= visible.bottom())
            return i;
    }
    return -1;
}

ui::View *QZVBarChartView::barViewForPoint(const QPointF &point) const
{
    const qint64 index = barViewIndexForPoint(point);
    return index < 0 ? nullptr : m_barViews.at(index);
}

bool QZVBarChartView::touchesIgnored() const
{
    // Touches do nothing while showing the selection is off or the bars are collapsed.
    return !m_showSelectedBar || state() == QZVChartViewStateCollapsed;
}

void QZVBarChartView::selectAt(const QPointF &point)
{
    if (touchesIgnored())
        return;
    ui::View *bar = barViewForPoint(point);
    if (!bar) {
        setSelectedViewVisible(false, true);
        return;
    }
    if (m_selectedView)
        m_selectedView->setFrame(bar->frame());
    setSelectedViewVisible(true, true);
    if (m_delegate)
        m_delegate->barChartViewDidSelectBarAtIndex(this, barViewIndexForPoint(point));
}

void QZVBarChartView::touchesBegan(const QPointF &point)
{
    selectAt(point);
}

void QZVBarChartView::touchesMoved(const QPointF &point)
{
    selectAt(point);
}

void QZVBarChartView::touchesEnded(const QPointF &point)
{
    if (touchesIgnored())
        return;
    // Every release fades the highlight out. The delegate gets the index under the release point,
    // or -1.
    setSelectedViewVisible(false, true);
    if (m_delegate)
        m_delegate->barCHartView(this, barViewIndexForPoint(point));
}

QPointF QZVBarChartView::boundsPoint(const QMouseEvent *event) const
{
    // The event position is relative to the widget; adding the bounds origin gives the chart's
    // coordinates.
    return bounds().topLeft() + event->position();
}

void QZVBarChartView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps the following move and release events coming to this chart.
    event->accept();
    touchesBegan(boundsPoint(event));
}

void QZVBarChartView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    touchesMoved(boundsPoint(event));
}

void QZVBarChartView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    touchesEnded(boundsPoint(event));
}
