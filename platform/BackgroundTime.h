#pragma once

#include "platform/Scheduler.h"

#include <QMap>

#include <functional>

// The platform's background time: while the application is in the background it may hold
// background tasks, each begun with an expiry handler. When the granted time runs out the
// platform calls the handler of every task still held and then ends those tasks itself.
// Here the expiry comes from the scheduler after `grantedTime()` seconds, or at once
// through `expireAll()`, which is how a test makes the platform take the time back.
class BackgroundTime
{
public:
    using TaskIdentifier = quint64;
    // The identifier that stands for "no task".
    static constexpr TaskIdentifier invalidTask = 0;
    static constexpr double defaultGrantedTime = 180.0;

    static BackgroundTime *shared();

    BackgroundTime();
    ~BackgroundTime();
    BackgroundTime(const BackgroundTime &) = delete;
    BackgroundTime &operator=(const BackgroundTime &) = delete;

    // Starts a task; `expirationHandler` may be empty.
    TaskIdentifier beginBackgroundTask(std::function<void()> expirationHandler = {});
    // Ends a held task; unknown or ended identifiers are ignored.
    void endBackgroundTask(TaskIdentifier task);

    bool isHeld(TaskIdentifier task) const { return m_tasks.contains(task); }
    int heldTaskCount() const { return int(m_tasks.size()); }

    double grantedTime() const { return m_grantedTime; }
    void setGrantedTime(double seconds) { m_grantedTime = seconds; }
    // The granted time is over now for every task held.
    void expireAll();

private:
    struct Task
    {
        std::function<void()> expirationHandler;
        Scheduler::TaskId expiry = 0;
    };
    void expire(TaskIdentifier task);

    QMap<TaskIdentifier, Task> m_tasks;
    TaskIdentifier m_nextIdentifier = 1;
    double m_grantedTime = defaultGrantedTime;
};
