/*
 * Treats a left mouse press, its moves and its release as one touch. A press starts tracking and
 * highlights the control. Moves then update whether the touch is inside, using a 70-point margin,
 * and send drag events, unless the touch travels past a 10-point slop and an enclosing ScrollView
 * claims it. In that case the control cancels and forwards later moves and the release to that
 * scroll view. The release ends tracking with TouchUpInside or TouchUpOutside. Actions run from a
 * copy of the target list and stop if the control is deleted.
 */
#include "Control.h"

#include "platform/ui/ScrollView.h"

#include <QMouseEvent>

namespace ui {

namespace {
// How far a touch may wander off a control and still count as inside (the phone's margin).
constexpr double insideMargin = 70;
// How far a touch moves before an enclosing scroll view may take it.
constexpr double dragSlop = 10;
} // namespace

Control::Control(const QRectF &frame)
    : View(frame)
{
}

void Control::setEnabled(bool enabled)
{
    // Setting the same value does nothing, so no redraw and no change notice follow.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // acceptsTouches returns m_enabled, so the change in touch acceptance is reported before the
    // redraw.
    touchAcceptanceDidChange();
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
}

// Flags are OR'ed together; for example, a highlighted, disabled control gives 1 | 2 = 3, and the
// value is 0 only when no flag applies.
unsigned Control::state() const
{
    unsigned state = ControlStateNormal;
    if (m_highlighted)
        state |= ControlStateHighlighted;
    if (!m_enabled)
        state |= ControlStateDisabled;
    if (m_selected)
        state |= ControlStateSelected;
    return state;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment)
{
    m_verticalAlignment = alignment;
    setNeedsLayout();
}

// A target with no action or no events is never stored. hasReceiver records that a receiver was
// given, so a receiver destroyed later (its QPointer now null) can be told apart from a target
// added without one.
void Control::addTarget(unsigned events, std::function<void()> action, const QObject *receiver)
{
    if (!action || events == 0)
        return;
    m_targets.append({events, std::move(action), receiver, receiver != nullptr});
}

void Control::removeTargets(const QObject *receiver)
{
    // Passing nullptr removes the targets added without a receiver, and also those whose receiver
    // has been destroyed, since their QPointer now compares equal to null.
    m_targets.removeIf([receiver](const Target &target) { return target.receiver == receiver; });
}

void Control::removeAllTargets()
{
    m_targets.clear();
}

void Control::sendActionsForControlEvents(unsigned events)
{
    // An action may change the targets, or delete the control: work on a copy and stop
    // when the control is gone.
    QPointer<Control> self(this);
    const QList<Target> targets = m_targets;
    for (const Target &target : targets) {
        // A target runs when any of its event bits overlap; for example, a target for
        // AllTouchEvents runs on TouchUpInside.
        if (!(target.events & events))
            continue;
        // A target whose receiver is gone is skipped but stays in the list until removeTargets or
        // removeAllTargets.
        if (target.hasReceiver && !target.receiver)
            continue;
        target.action();
        if (!self)
            return;
    }
}

void Control::stateDidChange()
{
    update();
}

bool Control::beginTracking(const QPointF &point)
{
    Q_UNUSED(point);
    // Default accepts every press; an override returning false leaves the press without highlight
    // or TouchDown.
    return true;
}

void Control::continueTracking(const QPointF &point)
{
    Q_UNUSED(point);
}

void Control::endTracking(const QPointF &point, bool inside)
{
    Q_UNUSED(point);
    Q_UNUSED(inside);
}

void Control::cancelTracking()
{
    // Tracking is cleared before the highlight change and the TouchCancel actions, so they see a
    // control that is no longer tracking.
    m_tracking = false;
    setHighlighted(false);
    sendActionsForControlEvents(TouchCancel);
}

QPointF Control::boundsPoint(const QMouseEvent *event) const
{
    // The event position is local to the widget; offsetting it by presentationBounds' top-left
    // gives the bounds coordinates the tracking hooks take.
    return event->position() + presentationBounds().topLeft();
}

bool Control::isInside(const QPointF &point) const
{
    // With bounds (0, 0, 100, 40), the accepted area is x from -70 to 170 and y from -70 to 110:
    // (150, -60) counts as inside, (171, 0) does not.
    return bounds().adjusted(-insideMargin, -insideMargin, insideMargin, insideMargin).contains(point);
}

void Control::mousePressEvent(QMouseEvent *event)
{
    // A disabled control takes no touch: the window hands it to the view beneath (see
    // acceptsTouches); one sent here all the same goes on to the superview.
    if (!m_enabled) {
        event->ignore();
        return;
    }
    // Presses of other buttons are accepted too, so they do not pass to the superview, but they
    // start nothing.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = boundsPoint(event);
    // The global press position lets the slop be measured on screen, independent of where the
    // control is. m_dragOwner is cleared so a new press starts free of any earlier hand-over.
    m_pressGlobal = event->globalPosition();
    m_dragOwner = nullptr;
    m_tracking = beginTracking(point);
    if (!m_tracking)
        return;
    m_touchInside = true;
    setHighlighted(true);
    sendActionsForControlEvents(TouchDown);
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    // Once a scroll view owns the drag, moves keep being forwarded even if the control was
    // disabled meanwhile.
    if (!m_enabled && !m_dragOwner) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_dragOwner) {
        m_dragOwner->dragMoved(event->globalPosition());
        return;
    }
    if (!m_tracking)
        return;
    const QPointF moved = event->globalPosition() - m_pressGlobal;
    // Distance is Euclidean: a move of (6, 8) is exactly 10 and stays with the control, while (6,
    // 9) passes the slop.
    if (std::hypot(moved.x(), moved.y()) > dragSlop) {
        // When no scroll view takes the drag, the touch stays with the control and tracking
        // continues below.
        if (ScrollView *owner = ScrollView::takeOverDrag(this, m_pressGlobal, event->globalPosition())) {
            m_dragOwner = owner;
            // The control is unhighlighted and sends TouchCancel; from here on, moves and the
            // release go to the owner.
            cancelTracking();
            return;
        }
    }
    const QPointF point = boundsPoint(event);
    const bool inside = isInside(point);
    const bool wasInside = m_touchInside;
    m_touchInside = inside;
    setHighlighted(inside);
    continueTracking(point);
    // Crossing the edge sends both bits in one call; for example, leaving gives TouchDragOutside |
    // TouchDragExit.
    unsigned events = inside ? TouchDragInside : TouchDragOutside;
    if (inside != wasInside)
        events |= inside ? TouchDragEnter : TouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    // A control disabled during a touch still finishes the touch it is tracking or forwarding.
    if (!m_enabled && !m_dragOwner && !m_tracking) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_dragOwner) {
        // The owner is held locally and the member cleared before dragEnded runs, so the control
        // no longer forwards anything afterwards.
        QPointer<ScrollView> owner = m_dragOwner;
        m_dragOwner = nullptr;
        owner->dragEnded(event->globalPosition());
        return;
    }
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    const QPointF point = boundsPoint(event);
    const bool inside = isInside(point);
    // Tracking state is cleared before endTracking, so the hook sees a finished touch. The
    // QPointer check covers a hook that deletes the control.
    m_tracking = false;
    m_touchInside = false;
    QPointer<Control> self(this);
    endTracking(point, inside);
    if (!self)
        return;
    setHighlighted(false);
    // Inside is decided at the release point with the same margin as during moves.
    sendActionsForControlEvents(inside ? TouchUpInside : TouchUpOutside);
}

} // namespace ui
