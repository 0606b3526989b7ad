#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QMouseEvent;

namespace ui {

class View;

// The phone's gesture recognizer: watches the touches that reach its view (touches taken by
// a control inside the view stay with the control) and calls its action as its state moves.
class GestureRecognizer : public QObject
{
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };

    explicit GestureRecognizer(std::function<void()> action = {});

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    State state() const { return m_state; }
    View *view() const;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Where the touch is (or last was), in the view's coordinates (nullptr: the window's).
    QPointF locationInView(const View *view) const;

    // Called by View::addGestureRecognizer; the view owns the recognizer.
    void attachToView(View *view);

protected:
    // Touch hooks with global positions; each returns true to keep the event from the views
    // below (a recognized gesture takes its touch).
    virtual bool touchBegan(const QPointF &global) { Q_UNUSED(global); return false; }
    virtual bool touchMoved(const QPointF &global) { Q_UNUSED(global); return false; }
    virtual bool touchEnded(const QPointF &global) { Q_UNUSED(global); return false; }
    // Other events (wheel, native gestures) the recognizer may want.
    virtual bool otherEvent(QEvent *event) { Q_UNUSED(event); return false; }
    // Back to Possible after a gesture ended or failed.
    virtual void reset() {}

    // Sets the state and calls the action for Began, Changed, Ended and Cancelled.
    void setState(State state);
    // Converts a global position into a view's coordinates (nullptr: the window's).
    QPointF pointInView(const QPointF &global, const View *view) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
    State m_state = State::Possible;
    QPointer<View> m_view;
    bool m_enabled = true;
    QPointF m_lastGlobal;
};

} // namespace ui
