#pragma once

#include "platform/Scheduler.h"

#include <QString>
#include <QVariant>

#include <functional>

// A one-shot delayed call: after `delay` seconds the action runs once with `object`.
// Its owner starts, restarts and cancels it. Every time-out of the system is one.
//
// The target and selector of the phone's version become one callable that takes the
// argument object.
class BOOnceTimer
{
public:
    using Action = std::function<void(const QVariant &object)>;

    BOOnceTimer(const QString &title, Action action, const QVariant &object, double delay);
    ~BOOnceTimer();
    BOOnceTimer(const BOOnceTimer &) = delete;
    BOOnceTimer &operator=(const BOOnceTimer &) = delete;

    // Cancels any pending call, then schedules one call after `delay` seconds.
    void onceTimerStart();
    // Withdraws the pending call; does nothing when the timer was not started.
    void onceTimerCancel();
    // The same as a start: the delay counts again from now.
    void onceTimerRestart();

    const QString &title() const { return m_title; }
    // Set by a start, cleared by a cancel; firing leaves it set.
    bool didTimerStart() const { return m_didTimerStart; }

    const Action &action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    const QVariant &object() const { return m_object; }
    void setObject(const QVariant &object) { m_object = object; }
    double delay() const { return m_delay; }
    void setDelay(double delay) { m_delay = delay; }

private:
    void fire();

    QString m_title;
    Action m_action;
    QVariant m_object;
    double m_delay = 0;
    bool m_didTimerStart = false;
    Scheduler::TaskId m_pending = 0;
};
