#include "DisplayLink.h"

namespace ui {

DisplayLink::DisplayLink(std::function<void()> onFrame)
    : m_onFrame(std::move(onFrame))
{
}

DisplayLink::~DisplayLink()
{
    stop();
}

void DisplayLink::start()
{
    if (isRunning())
        return;
    m_task = Scheduler::instance().scheduleRepeating(frameInterval, [this] { m_onFrame(); });
}

void DisplayLink::stop()
{
    if (m_task)
        Scheduler::instance().cancel(m_task);
    m_task = 0;
}

bool DisplayLink::isRunning() const
{
    // The scheduler drops every task between test cases; a dropped task is not running.
    return m_task && Scheduler::instance().isPending(m_task);
}

} // namespace ui
