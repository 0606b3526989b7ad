/*
 * Watches its view's events through an event filter and turns left-button presses, moves and
 * releases into touch hooks that subclasses implement. Subclasses move the state with setState,
 * which calls the action for reported states. After Ended, Cancelled or Failed, the state returns
 * to Possible and reset runs. Positions are kept in global coordinates and converted through the
 * root view on request.
 */
#include "GestureRecognizer.h"

#include "platform/ui/View.h"

#include <QMouseEvent>

namespace ui {

GestureRecognizer::GestureRecognizer(std::function<void()> action)
    : m_action(std::move(action))
{
}

View *GestureRecognizer::view() const
{
    return m_view;
}

void GestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Disabling during a gesture ends it as Cancelled, which calls the action.
    if (!enabled && (m_state == State::Began || m_state == State::Changed))
        setState(State::Cancelled);
}

void GestureRecognizer::attachToView(View *view)
{
    // The filter leaves the previous view. The new view becomes the QObject parent, so it deletes
    // the recognizer.
    if (m_view)
        m_view->removeEventFilter(this);
    m_view = view;
    setParent(view);
    view->installEventFilter(this);
}

QPointF GestureRecognizer::pointInView(const QPointF &global, const View *view) const
{
    if (!m_view)
        return {};
    // The root widget's pixels are the window's points.
    const View *root = m_view;
    while (root->superview())
        root = root->superview();
    // mapFromGlobal takes a whole-pixel point, so the fraction lost by rounding is added back; for
    // example, (100.6, 50.2) rounds to (101, 50), leaving (-0.4, 0.2).
    const QPointF inRoot = QPointF(root->mapFromGlobal(global.toPoint())) + (global - global.toPoint());
    if (!view)
        return inRoot;
    // The point is converted from root coordinates, which are the window's, into the given view.
    return view->convertPointFromView(inRoot, nullptr);
}

QPointF GestureRecognizer::locationInView(const View *view) const
{
    return pointInView(m_lastGlobal, view);
}

void GestureRecognizer::setState(State state)
{
    m_state = state;
    // Possible and Failed set the state without calling the action.
    const bool reports = state == State::Began || state == State::Changed || state == State::Ended
        || state == State::Cancelled;
    QPointer<GestureRecognizer> self(this);
    if (reports && m_action)
        m_action();
    // The action may delete the recognizer, so nothing touches members after that.
    if (!self)
        return;
    if (state == State::Ended || state == State::Cancelled || state == State::Failed) {
        // The state is back to Possible before reset runs.
        m_state = State::Possible;
        reset();
    }
}

bool GestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other objects, and all events while disabled, pass through untouched.
    if (watched != m_view || !m_enabled)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click is handled as another press.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_lastGlobal = mouse->globalPosition();
        return touchBegan(m_lastGlobal);
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Moves without the left button held, such as hovering, are passed on.
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        m_lastGlobal = mouse->globalPosition();
        return touchMoved(m_lastGlobal);
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_lastGlobal = mouse->globalPosition();
        return touchEnded(m_lastGlobal);
    }
    default:
        return otherEvent(event);
    }
}

} // namespace ui
