#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Bounds the time a piece of a test may take: a hang would otherwise block the whole run.
// If the watchdog is still alive after `seconds`, it names `what` and ends the process
// with a failure.
class Watchdog
{
public:
    Watchdog(double seconds, std::string what)
        : m_what(std::move(what))
        , m_thread([this, seconds] {
            std::unique_lock lock(m_mutex);
            if (!m_stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_done; })) {
                std::fprintf(stderr, "Watchdog: %s did not finish within %g s\n", m_what.c_str(), seconds);
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_stopped.notify_all();
        m_thread.join();
    }

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_done = false;
    std::thread m_thread;
};
