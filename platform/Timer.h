#pragma once

#include "Scheduler.h"

#include <functional>

// A timer its owner keeps as a member (the phone's NSTimer): one-shot or repeating, on
// the main event loop through the scheduler. Destroying or invalidating it withdraws it.
class Timer
{
public:
    Timer() = default;
    ~Timer() { invalidate(); }
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void start(double intervalSeconds, bool repeats, std::function<void()> action)
    {
        invalidate();
        auto &scheduler = Scheduler::instance();
        m_id = repeats ? scheduler.scheduleRepeating(intervalSeconds, std::move(action))
                       : scheduler.scheduleOnce(intervalSeconds, std::move(action));
    }

    void invalidate()
    {
        if (m_id)
            Scheduler::instance().cancel(m_id);
        m_id = 0;
    }

    // True while the timer will still fire (a fired one-shot timer is no longer valid).
    bool isValid() const { return m_id && Scheduler::instance().isPending(m_id); }

private:
    Scheduler::TaskId m_id = 0;
};
