#pragma once

#include "platform/Scheduler.h"

#include <functional>

namespace ui {

// Calls its owner once a frame (60 times a second) while running, through the platform
// scheduler, so that tests step animations with virtual time.
class DisplayLink
{
public:
    static constexpr double frameInterval = 1.0 / 60.0;

    explicit DisplayLink(std::function<void()> onFrame);
    ~DisplayLink();
    DisplayLink(const DisplayLink &) = delete;
    DisplayLink &operator=(const DisplayLink &) = delete;

    void start();
    void stop();
    bool isRunning() const;

private:
    std::function<void()> m_onFrame;
    Scheduler::TaskId m_task = 0;
};

} // namespace ui
