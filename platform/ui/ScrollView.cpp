/*
 * Scrolls content by moving its bounds origin, which serves as the content offset. Three sources
 * drive that offset: mouse drags with a slop and rubber-banding past the edges, wheel steps, and
 * timed motions. One motion runs at a time; a frame link steps it, and a scheduler task ends it by
 * setting the exact target and telling the delegate. A new drag, a press or a direct offset set
 * stops it. A drag this view cannot follow along its axis passes to the nearest enclosing scroll
 * view that can, and a press that never becomes a drag ends as a tap.
 */
#include "ScrollView.h"

#include "platform/Clock.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace ui {

namespace {

// Distance in points the pointer must move from the press before a press becomes a drag rather
// than a tap.
constexpr double scrollViewDragSlop = 10;
// Page changes need this much release speed (points a second) when the drag was short.
constexpr double pagingVelocity = 300;
// How long released content coasts at its release speed, roughly (the phone's normal rate).
constexpr double coastSeconds = 0.35;
constexpr double animatedScrollDuration = 0.3;
constexpr double pageSnapDuration = 0.3;
constexpr double bounceBackDuration = 0.4;

// Resistance past an edge: the shown overshoot grows with the real one but never reaches the
// view's dimension. Example: a 100-point overshoot on a 100-point view shows 100 × (1 - 1/1.55) ≈
// 35.5 points.
double rubberBand(double overshoot, double dimension)
{
    if (dimension <= 0)
        return 0;
    const double sign = overshoot < 0 ? -1 : 1;
    const double x = std::abs(overshoot);
    return sign * (1.0 - 1.0 / (x * 0.55 / dimension + 1.0)) * dimension;
}

} // namespace

ScrollView::ScrollView(const QRectF &frame)
    : View(frame)
    , m_motionLink([this] { onMotionFrame(); })
{
    setClipsToBounds(true);
}

ScrollView::~ScrollView()
{
    if (m_motionEnd)
        Scheduler::instance().cancel(m_motionEnd);
}

void ScrollView::setContentOffset(const QPointF &offset)
{
    // A direct set cancels any motion in flight; boundsDidChange then reports the scroll.
    stopMotion();
    setBounds(QRectF(offset, bounds().size()));
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    // An animated set to the offset it already has runs no motion, so no end-of-animation callback
    // follows.
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    stopMotion();
    startMotion(offset, animatedScrollDuration, AnimationCurve::EaseInOut, Motion::Animation);
}

void ScrollView::setContentSize(const QSizeF &size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    keepOffsetWithinContent();
}

void ScrollView::keepOffsetWithinContent()
{
    // A finger on the content keeps it where it is; its release springs back within the
    // content.
    if (m_dragging)
        return;
    const QPointF maximum = maximumContentOffset();
    auto withinEnd = [&maximum](const QPointF &offset) {
        return QPointF(std::min(offset.x(), maximum.x()), std::min(offset.y(), maximum.y()));
    };
    if (m_motionKind != Motion::None) {
        // A motion bound past the new end goes on from where it is to the end, in the time
        // it has left.
        const QPointF target = withinEnd(m_motionTo);
        if (target == m_motionTo)
            return;
        const double now = Clock::now();
        // The remaining time is kept, never below 0; the pending end task is left as it was, so
        // the motion still ends at its first end time.
        m_motionDuration = std::max(m_motionStart + m_motionDuration - now, 0.0);
        m_motionStart = now;
        m_motionFrom = contentOffset();
        m_motionTo = target;
        return;
    }
    // The minimum does not depend on content size, so only the upper end can be passed.
    const QPointF offset = withinEnd(contentOffset());
    if (offset != contentOffset())
        setBounds(QRectF(offset, bounds().size()));
}

void ScrollView::setContentInset(const EdgeInsets &inset)
{
    // The offset is not adjusted here; callers such as the refresh control move it themselves.
    m_contentInset = inset;
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    const QRectF visible = bounds();
    QPointF offset = contentOffset();
    // Right and bottom edges are checked first, so a rect larger than the view ends up aligned to
    // the view's left and top.
    if (rect.right() > visible.right())
        offset.setX(rect.right() - visible.width());
    if (rect.left() < offset.x())
        offset.setX(rect.left());
    if (rect.bottom() > visible.bottom())
        offset.setY(rect.bottom() - visible.height());
    if (rect.top() < offset.y())
        offset.setY(rect.top());
    setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::setRefreshControl(RefreshControl *control)
{
    if (m_refreshControl == control)
        return;
    // The old control is deleted, so the view owns whatever control it holds.
    delete m_refreshControl;
    m_refreshControl = control;
    if (control)
        control->attach(this);
}

QPointF ScrollView::minimumContentOffset() const
{
    return {-m_contentInset.left, -m_contentInset.top};
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF minimum = minimumContentOffset();
    const QSizeF size = bounds().size();
    // Content smaller than the view makes the maximum equal the minimum, so that axis cannot
    // scroll.
    return {std::max(minimum.x(), m_contentSize.width() + m_contentInset.right - size.width()),
            std::max(minimum.y(), m_contentSize.height() + m_contentInset.bottom - size.height())};
}

bool ScrollView::canScrollAlong(Qt::Orientation orientation) const
{
    if (!m_scrollEnabled || !userInteractionEnabled())
        return false;
    const QPointF minimum = minimumContentOffset(), maximum = maximumContentOffset();
    if (orientation == Qt::Horizontal)
        return maximum.x() > minimum.x() || (m_bounces && m_alwaysBounceHorizontal);
    return maximum.y() > minimum.y() || (m_bounces && m_alwaysBounceVertical);
}

QPointF ScrollView::clampedOffset(const QPointF &offset) const
{
    const QPointF minimum = minimumContentOffset(), maximum = maximumContentOffset();
    return {std::clamp(offset.x(), minimum.x(), maximum.x()), std::clamp(offset.y(), minimum.y(), maximum.y())};
}

QPointF ScrollView::rubberBanded(const QPointF &offset) const
{
    // The edges the drag began with, or wider ones: content that shrinks under a finger
    // stays with the finger until its release.
    const QPointF minimum = minimumContentOffset(), maximum = maximumContentOffset();
    const QPointF low(std::min(minimum.x(), m_dragMinimum.x()), std::min(minimum.y(), m_dragMinimum.y()));
    const QPointF high(std::max(maximum.x(), m_dragMaximum.x()), std::max(maximum.y(), m_dragMaximum.y()));
    const QPointF clamped(std::clamp(offset.x(), low.x(), high.x()), std::clamp(offset.y(), low.y(), high.y()));
    // Without bounce the drag stops hard at the edges.
    if (!m_bounces)
        return clamped;
    const QSizeF size = bounds().size();
    return {clamped.x() + rubberBand(offset.x() - clamped.x(), size.width()),
            clamped.y() + rubberBand(offset.y() - clamped.y(), size.height())};
}

void ScrollView::boundsDidChange(const QRectF &oldBounds)
{
    // Only a moved origin counts as a scroll; a resize alone reports nothing.
    if (oldBounds.topLeft() != bounds().topLeft())
        contentOffsetDidChange();
}

void ScrollView::contentOffsetDidChange()
{
    // The refresh control hears of each scroll before the delegate does.
    if (m_refreshControl)
        m_refreshControl->scrollViewDidScroll();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

// ---- motion ----

void ScrollView::startMotion(const QPointF &target, double duration, AnimationCurve curve, Motion kind)
{
    // Starting a motion replaces any running one and its end task.
    stopMotion();
    m_motionKind = kind;
    m_motionFrom = contentOffset();
    m_motionTo = target;
    m_motionStart = Clock::now();
    m_motionDuration = duration;
    m_motionCurve = curve;
    m_motionLink.start();
    // The end task, owned by this view, sets the target exactly, so the final position does not
    // depend on frame timing.
    m_motionEnd = Scheduler::instance().scheduleOnce(duration, [this] { finishMotion(); }, this);
}

void ScrollView::stopMotion()
{
    if (m_motionEnd)
        Scheduler::instance().cancel(m_motionEnd);
    m_motionEnd = 0;
    m_motionLink.stop();
    m_motionKind = Motion::None;
}

void ScrollView::onMotionFrame()
{
    if (m_motionKind == Motion::None || m_motionDuration <= 0)
        return;
    // Progress is elapsed time over duration, shaped by the curve.
    const double t = evaluateCurve(m_motionCurve, (Clock::now() - m_motionStart) / m_motionDuration);
    setBounds(QRectF(m_motionFrom + (m_motionTo - m_motionFrom) * t, bounds().size()));
}

void ScrollView::finishMotion()
{
    // The kind is read before it is reset, so the delegate gets the matching end callback.
    const Motion kind = m_motionKind;
    m_motionEnd = 0;
    m_motionLink.stop();
    setBounds(QRectF(m_motionTo, bounds().size()));
    m_motionKind = Motion::None;
    if (!m_delegate)
        return;
    if (kind == Motion::Deceleration)
        m_delegate->scrollViewDidEndDecelerating(this);
    else if (kind == Motion::Animation)
        m_delegate->scrollViewDidEndScrollingAnimation(this);
}

// ---- dragging ----

ScrollView *ScrollView::takeOverDrag(View *from, const QPointF &pressGlobal, const QPointF &nowGlobal)
{
    const QPointF moved = nowGlobal - pressGlobal;
    // The axis is the larger part of the move; a tie counts as vertical.
    const Qt::Orientation axis = std::abs(moved.x()) > std::abs(moved.y()) ? Qt::Horizontal : Qt::Vertical;
    // The search starts at the superview, so the view handing the drag over is never chosen
    // itself.
    for (View *view = from ? from->superview() : nullptr; view; view = view->superview()) {
        auto *scrollView = qobject_cast<ScrollView *>(view);
        if (!scrollView || !scrollView->canScrollAlong(axis))
            continue;
        // The original press point is kept, so the new drag includes the distance already moved
        // inside the slop.
        scrollView->beginDrag(pressGlobal);
        scrollView->dragMoved(nowGlobal);
        return scrollView;
    }
    return nullptr;
}

void ScrollView::beginDrag(const QPointF &pressGlobal)
{
    stopMotion();
    m_tracking = true;
    m_dragging = true;
    m_pressGlobal = pressGlobal;
    m_dragStartOffset = contentOffset();
    // The edges at drag start are kept so that content shrinking mid-drag does not jump under the
    // finger.
    m_dragMinimum = minimumContentOffset();
    m_dragMaximum = maximumContentOffset();
    // Axes are fixed for the whole drag; movement along an axis that cannot scroll is dropped.
    m_dragsX = canScrollAlong(Qt::Horizontal);
    m_dragsY = canScrollAlong(Qt::Vertical);
    m_samples = {{Clock::now(), pressGlobal}};
    if (m_delegate)
        m_delegate->scrollViewWillBeginDragging(this);
}

void ScrollView::dragMoved(const QPointF &global)
{
    if (!m_dragging)
        return;
    m_samples.append({Clock::now(), global});
    // Only the last 8 samples are kept; releaseVelocity reads those from the last 0.1 s.
    while (m_samples.size() > 8)
        m_samples.removeFirst();
    const QPointF moved = global - m_pressGlobal;
    QPointF offset = m_dragStartOffset;
    if (m_dragsX)
        offset.setX(offset.x() - moved.x());
    if (m_dragsY)
        offset.setY(offset.y() - moved.y());
    setBounds(QRectF(rubberBanded(offset), bounds().size()));
}

QPointF ScrollView::releaseVelocity() const
{
    // The speed of the last tenth of a second: a finger that rested before lifting throws
    // nothing.
    const double now = Clock::now();
    QList<Sample> recent;
    for (const Sample &sample : m_samples)
        if (now - sample.time <= 0.1 + 1e-6)
            recent << sample;
    if (recent.size() < 2)
        return {};
    const Sample &first = recent.constFirst(), &last = recent.constLast();
    const double dt = last.time - first.time;
    if (dt <= 1e-6)
        return {};
    const QPointF finger = (last.global - first.global) / dt;
    // Negated because content moves against the finger: a finger moving up at 500 points a second
    // gives a y velocity of +500.
    return {m_dragsX ? -finger.x() : 0.0, m_dragsY ? -finger.y() : 0.0};
}

QPointF ScrollView::restingOffset(const QPointF &current, const QPointF &velocity) const
{
    // Without paging the content coasts about 0.35 s at its release speed: at 1000 points a second
    // it aims 350 points on, clamped to the edges.
    if (!m_pagingEnabled)
        return clampedOffset(current + velocity * coastSeconds);
    const QSizeF page = bounds().size();
    auto snap = [](double offset, double speed, double pageLength, double maximum) {
        if (pageLength <= 0)
            return offset;
        // Example: with 320-point pages, an offset of 400 and a slow release, 1.25 rounds to page
        // 1; faster than 300 points a second forward it goes up to page 2, and as fast backward it
        // goes down to page 1.
        const double position = offset / pageLength;
        double index = std::round(position);
        if (speed > pagingVelocity)
            index = std::ceil(position - 1e-9);
        else if (speed < -pagingVelocity)
            index = std::floor(position + 1e-9);
        // The epsilon keeps an exact page multiple from counting as a further page; the cap at the
        // maximum makes a partial last page end at the content's end.
        const double lastPage = std::ceil(maximum / pageLength - 1e-9);
        return std::min(std::clamp(index, 0.0, std::max(lastPage, 0.0)) * pageLength, std::max(maximum, 0.0));
    };
    const QPointF maximum = maximumContentOffset();
    return {snap(current.x(), velocity.x(), page.width(), maximum.x()),
            snap(current.y(), velocity.y(), page.height(), maximum.y())};
}

void ScrollView::dragEnded(const QPointF &global)
{
    // A press that never became a drag only ends its tracking here.
    if (!m_dragging) {
        m_tracking = false;
        return;
    }
    // The release position is applied as a last move, so the samples and the offset include it.
    dragMoved(global);
    m_dragging = false;
    m_tracking = false;
    const QPointF velocity = releaseVelocity();
    // The refresh control acts before the target is chosen, so any top inset it adds already
    // changes the clamp below.
    if (m_refreshControl)
        m_refreshControl->scrollViewWillEndDragging();
    const QPointF current = contentOffset();
    // Released past an edge, the content springs back to that edge; otherwise it coasts or snaps
    // to a page.
    QPointF target = clampedOffset(current) != current ? clampedOffset(current) : restingOffset(current, velocity);
    // The delegate may replace the target.
    if (m_delegate)
        m_delegate->scrollViewWillEndDragging(this, velocity, &target);
    // With the target equal to the offset, no motion and no end-of-deceleration callback follow.
    const bool decelerate = target != contentOffset();
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(this, decelerate);
    if (!decelerate)
        return;
    if (m_delegate)
        m_delegate->scrollViewWillBeginDecelerating(this);
    const bool outside = clampedOffset(current) != current;
    const double distance = std::hypot(target.x() - current.x(), target.y() - current.y());
    // Example: a 400-point coast lasts 400 / 800 = 0.5 s, held between 0.3 and 1.2 s; bounce-backs
    // and page snaps take fixed times.
    const double duration = outside ? bounceBackDuration
        : m_pagingEnabled ? pageSnapDuration
                          : std::clamp(distance / 800.0, 0.3, 1.2);
    startMotion(target, duration, AnimationCurve::EaseOut, Motion::Deceleration);
}

// ---- events ----

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A touch on moving content stops it, and does nothing more.
    m_stoppedMotionOnPress = m_motionKind == Motion::Deceleration;
    if (m_motionKind != Motion::None)
        stopMotion();
    m_tracking = true;
    m_dragging = false;
    m_forwardTo = nullptr;
    m_pressGlobal = event->globalPosition();
    // Kept in content coordinates, from the bounds as presented at the press.
    m_pressPoint = event->position() + presentationBounds().topLeft();
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_forwardTo) {
        m_forwardTo->dragMoved(event->globalPosition());
        return;
    }
    if (!m_tracking)
        return;
    if (m_dragging) {
        dragMoved(event->globalPosition());
        return;
    }
    const QPointF moved = event->globalPosition() - m_pressGlobal;
    // Within the slop the press may still end as a tap.
    if (std::hypot(moved.x(), moved.y()) <= scrollViewDragSlop)
        return;
    const Qt::Orientation axis = std::abs(moved.x()) > std::abs(moved.y()) ? Qt::Horizontal : Qt::Vertical;
    if (canScrollAlong(axis)) {
        beginDrag(m_pressGlobal);
        dragMoved(event->globalPosition());
        return;
    }
    // This view cannot follow the drag: an enclosing scroll view may.
    m_tracking = false;
    // Tracking stops here, so later moves go only to the view that took over; with none, the rest
    // of the gesture is ignored and its release taps nothing.
    m_forwardTo = takeOverDrag(this, m_pressGlobal, event->globalPosition());
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_forwardTo) {
        // The forward link is cleared before dragEnded runs, so the next press starts with none.
        QPointer<ScrollView> target = m_forwardTo;
        m_forwardTo = nullptr;
        target->dragEnded(event->globalPosition());
        return;
    }
    if (m_dragging) {
        dragEnded(event->globalPosition());
        return;
    }
    const bool wasTracking = m_tracking;
    m_tracking = false;
    // A tap needs a left-button press that tracked to its release without dragging and without
    // stopping a coasting motion.
    if (wasTracking && !m_stoppedMotionOnPress && event->button() == Qt::LeftButton)
        tapped(m_pressPoint);
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    QPointF delta = event->pixelDelta();
    // Without pixel deltas, one notch of 120 scrolls 40 points.
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * 40.0;
    // Shift turns a vertical wheel into a horizontal one.
    if (event->modifiers() & Qt::ShiftModifier && delta.x() == 0)
        delta = QPointF(delta.y(), 0);
    Qt::Orientation axis = std::abs(delta.x()) > std::abs(delta.y()) ? Qt::Horizontal : Qt::Vertical;
    // A plain wheel turns a content that only goes sideways (a pager) sideways.
    if (axis == Qt::Vertical && !canScrollAlong(Qt::Vertical) && canScrollAlong(Qt::Horizontal)) {
        delta = QPointF(delta.y(), 0);
        axis = Qt::Horizontal;
    }
    // Also ignored during a drag, so the wheel does not fight the finger.
    if (delta.isNull() || !canScrollAlong(axis) || m_dragging) {
        event->ignore(); // an enclosing scroll view may take it
        return;
    }
    event->accept();
    if (m_pagingEnabled) {
        // A turn of the wheel flips one page, as a swipe would.
        m_wheelRemainder += axis == Qt::Horizontal ? delta.x() : delta.y();
        // Steps add up to one notch's 40 points; while a motion runs they keep adding up but flip
        // nothing until a step comes after it ends.
        if (std::abs(m_wheelRemainder) < 40 || m_motionKind != Motion::None)
            return;
        // A positive delta (up or left) goes back a page; a negative one goes forward.
        const double direction = m_wheelRemainder > 0 ? -1 : 1;
        m_wheelRemainder = 0;
        const QSizeF page = bounds().size();
        QPointF target = contentOffset();
        if (axis == Qt::Horizontal)
            target.setX(std::round(target.x() / page.width() + direction) * page.width());
        else
            target.setY(std::round(target.y() / page.height() + direction) * page.height());
        target = clampedOffset(target);
        if (target == contentOffset())
            return;
        if (m_delegate)
            m_delegate->scrollViewWillBeginDecelerating(this);
        startMotion(target, pageSnapDuration, AnimationCurve::EaseOut, Motion::Deceleration);
        return;
    }
    // Without paging the wheel moves the offset by the delta directly, clamped to the edges and
    // with no bounce.
    setContentOffset(clampedOffset(contentOffset() - (axis == Qt::Horizontal ? QPointF(delta.x(), 0) : QPointF(0, delta.y()))));
}

} // namespace ui
