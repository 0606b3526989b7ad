/*
 * Wraps one delayed call on the shared Scheduler. A start always cancels any earlier call first,
 * so no more than one call is ever pending. m_pending holds that call's task id, and 0 means none.
 */
#include "BOOnceTimer.h"

BOOnceTimer::BOOnceTimer(const QString &title, Action action, const QVariant &object, double delay)
    : m_title(title)
    , m_action(std::move(action))
    , m_object(object)
    , m_delay(delay)
{
}

BOOnceTimer::~BOOnceTimer()
{
    // The scheduled lambda captures this, so withdrawing it here keeps the action from running on
    // a destroyed timer.
    if (m_pending)
        Scheduler::instance().cancel(m_pending);
}

void BOOnceTimer::onceTimerStart()
{
    onceTimerCancel();
    // Set before the call is scheduled. fire() leaves it set, so a cancel after firing still
    // resets it to false.
    m_didTimerStart = true;
    m_pending = Scheduler::instance().scheduleOnce(m_delay, [this] { fire(); });
}

void BOOnceTimer::onceTimerCancel()
{
    if (!m_didTimerStart)
        return;
    if (m_pending)
        Scheduler::instance().cancel(m_pending);
    m_pending = 0;
    m_didTimerStart = false;
}

void BOOnceTimer::onceTimerRestart()
{
    onceTimerCancel();
    onceTimerStart();
}

void BOOnceTimer::fire()
{
    // Clearing the id first means a start or cancel made from inside the action does not cancel a
    // task that has already run.
    m_pending = 0;
    // The owner may restart or cancel the timer from inside the action; copy first.
    const Action action = m_action;
    const QVariant object = m_object;
    if (action)
        action(object);
}
