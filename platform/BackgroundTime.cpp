/*
 * Holds background tasks keyed by increasing identifiers, each with a one-shot scheduler timer
 * that calls expire once the granted time is over. endBackgroundTask cancels the timer and drops
 * the task. expire cancels the timer, runs the handler, and removes the task if the handler did
 * not end it. The destructor cancels every outstanding timer, so none calls back into a destroyed
 * object.
 */
#include "platform/BackgroundTime.h"

#include "platform/Singletons.h"

#include <QDebug>

BackgroundTime *BackgroundTime::shared()
{
    return SingletonHolder<BackgroundTime>::instance();
}

BackgroundTime::BackgroundTime() = default;

BackgroundTime::~BackgroundTime()
{
    for (const Task &task : std::as_const(m_tasks))
        Scheduler::instance().cancel(task.expiry);
}

BackgroundTime::TaskIdentifier BackgroundTime::beginBackgroundTask(std::function<void()> expirationHandler)
{
    // Identifiers start at 1, so invalidTask (0) is never handed out. The granted time is read at
    // this moment, so setGrantedTime affects only tasks begun later.
    const TaskIdentifier identifier = m_nextIdentifier++;
    Task task;
    task.expirationHandler = std::move(expirationHandler);
    // The lambda captures this; the cancel in the destructor keeps the timer from outliving the
    // object.
    task.expiry = Scheduler::instance().scheduleOnce(m_grantedTime, [this, identifier] { expire(identifier); });
    m_tasks.insert(identifier, std::move(task));
    return identifier;
}

void BackgroundTime::endBackgroundTask(TaskIdentifier task)
{
    const auto found = m_tasks.constFind(task);
    if (found == m_tasks.constEnd())
        return;
    Scheduler::instance().cancel(found->expiry);
    m_tasks.remove(task);
}

void BackgroundTime::expireAll()
{
    // The keys are copied first because each expire removes entries from m_tasks, and a handler
    // may end other tasks too, which expire then skips as unknown.
    const QList<TaskIdentifier> held = m_tasks.keys();
    for (TaskIdentifier task : held)
        expire(task);
}

void BackgroundTime::expire(TaskIdentifier task)
{
    const auto found = m_tasks.constFind(task);
    if (found == m_tasks.constEnd())
        return;
    // Cancelling first stops a still-pending timer from calling expire a second time after
    // expireAll has ended the task early.
    Scheduler::instance().cancel(found->expiry);
    // The handler usually ends the task itself; a copy keeps it alive while it runs.
    const std::function<void()> handler = found->expirationHandler;
    if (handler)
        handler();
    if (m_tasks.contains(task)) {
        qWarning("Background task %llu was not ended by its expiry handler; ended by the platform", task);
        m_tasks.remove(task);
    }
}
