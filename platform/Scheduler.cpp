#include "Scheduler.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// How often real time compares the wall clock with elapsed time, and the difference that
// counts as a jump.
constexpr int clockWatchMilliseconds = 10000;
constexpr double clockJumpTolerance = 2.0;
// The wake timer counts at most this far at a time (its interval is an int of
// milliseconds); when it runs out before the first task is due, it counts on.
constexpr double longestTimerSeconds = 86400.0;
} // namespace

Scheduler::Scheduler(QObject *parent)
    : QObject(parent)
    , m_wake(new QTimer(this))
    , m_clockWatch(new QTimer(this))
{
    m_steadyClock.start();
    m_wake->setSingleShot(true);
    m_wake->setTimerType(Qt::PreciseTimer);
    connect(m_wake, &QTimer::timeout, this, [this] { wake(); });
    m_clockWatch->setInterval(clockWatchMilliseconds);
    connect(m_clockWatch, &QTimer::timeout, this, [this] { checkClock(); });
    restartClockWatch();
}

Scheduler &Scheduler::instance()
{
    // Lives as long as the process: timers belong to the event loop, not to a test case.
    static Scheduler *scheduler = new Scheduler();
    return *scheduler;
}

Scheduler::TaskId Scheduler::scheduleOnce(double delaySeconds, std::function<void()> task, QObject *context)
{
    return add(delaySeconds, 0, std::move(task), context);
}

Scheduler::TaskId Scheduler::scheduleRepeating(double intervalSeconds, std::function<void()> task, QObject *context)
{
    // A repeating task with no interval would spin; the phone's timers clamp it too.
    const double interval = std::max(intervalSeconds, 0.0001);
    return add(interval, interval, std::move(task), context);
}

double Scheduler::timeLine() const
{
    if (m_virtual)
        return Clock::now();
    return double(m_steadyClock.nsecsElapsed()) / 1e9;
}

Scheduler::TaskId Scheduler::add(double delay, double interval, std::function<void()> run, QObject *context)
{
    // A jump of the clock before this moment moves the tasks already queued, not this one,
    // whose delay counts from the present clock. Those told of the jump hear of it once the
    // caller is done, so that they never re-arm in the middle of its scheduling.
    checkClock(JumpReport::Later);
    Task task;
    task.id = m_nextId++;
    // One reading of the time line: tasks scheduled one after the other with one delay are
    // due in that order (the sum keeps the order of its first terms).
    const double wait = std::isnan(delay) ? std::numeric_limits<double>::infinity() : std::max(delay, 0.0);
    task.due = timeLine() + wait;
    task.interval = interval;
    task.run = std::move(run);
    task.context = context;
    task.hasContext = context != nullptr;
    auto [it, inserted] = m_tasks.emplace(task.id, std::move(task));
    Q_UNUSED(inserted);
    queue(it->second);
    if (m_queue.begin()->second == it->first)
        armWake();
    return it->first;
}

void Scheduler::armWake()
{
    if (m_virtual || m_queue.empty()) {
        m_wake->stop();
        return;
    }
    const double wait = std::clamp(m_queue.begin()->first - timeLine(), 0.0, longestTimerSeconds);
    // Rounded up, so that the task is due when the timer runs out.
    m_wake->start(int(std::ceil(wait * 1000.0)));
}

void Scheduler::wake()
{
    if (m_queue.empty())
        return;
    const auto [due, id] = *m_queue.begin();
    if (due > timeLine()) {
        armWake(); // counted a part of a long wait
        return;
    }
    // One task a wake: the next due one runs on the next pass of the event loop, after what
    // this one posted, as in virtual time.
    fire(id);
}

void Scheduler::fire(TaskId id)
{
    auto it = m_tasks.find(id);
    if (it == m_tasks.end())
        return;
    Task &task = it->second;
    if (task.hasContext && !task.context) {
        cancel(id);
        return;
    }
    // Copy the callable: the task may cancel itself (or everything) while it runs.
    std::function<void()> run = task.run;
    unqueue(task);
    if (task.interval > 0) {
        task.due += task.interval;
        // Real time skips the runs a busy or sleeping machine missed, as the phone's timers do.
        if (const double now = timeLine(); !m_virtual && task.due < now)
            task.due = now + task.interval;
        queue(task);
    } else {
        m_tasks.erase(it);
    }
    // Armed before the task runs, so that a task that waits in an event loop of its own does
    // not hold back those due after it.
    armWake();
    run();
}

void Scheduler::cancel(TaskId id)
{
    auto it = m_tasks.find(id);
    if (it == m_tasks.end())
        return;
    const bool wasFirst = m_queue.begin()->second == id;
    unqueue(it->second);
    m_tasks.erase(it);
    if (wasFirst)
        armWake();
}

bool Scheduler::isPending(TaskId id) const
{
    return m_tasks.count(id) != 0;
}

int Scheduler::pendingCount() const
{
    return int(m_tasks.size());
}

void Scheduler::cancelAll()
{
    m_tasks.clear();
    m_queue.clear();
    m_wake->stop();
}

void Scheduler::useVirtualTime(double startTime)
{
    cancelAll();
    m_virtual = true;
    Clock::setFixed(startTime);
    restartClockWatch();
}

void Scheduler::useRealTime()
{
    cancelAll();
    m_virtual = false;
    Clock::useSystemClock();
    restartClockWatch();
}

void Scheduler::restartClockWatch()
{
    ++m_clockEpoch;
    m_clockReading = Clock::now();
    m_sinceClockReading.start();
    if (m_virtual)
        m_clockWatch->stop();
    else
        m_clockWatch->start();
}

void Scheduler::checkClock(JumpReport report)
{
    const double now = Clock::now();
    const double elapsed = m_virtual ? 0.0 : double(m_sinceClockReading.restart()) / 1000.0;
    const double jump = now - (m_clockReading + elapsed);
    m_clockReading = now;
    if (std::fabs(jump) <= clockJumpTolerance)
        return;
    qInfo("Scheduler: the wall clock jumped by %.0f s", jump);
    // Timers count elapsed time. Real time's tasks wait on the steady clock, which the jump
    // did not move; virtual time's wait on the clock itself, so they move with it, all
    // alike, which keeps their order.
    if (m_virtual) {
        m_queue.clear();
        for (auto &[id, task] : m_tasks) {
            task.due += jump;
            queue(task);
        }
    }
    if (report == JumpReport::Now)
        emit clockJumped(jump);
    else
        QMetaObject::invokeMethod(
            this,
            [this, jump, epoch = m_clockEpoch] {
                if (epoch == m_clockEpoch) // not when the clock was switched meanwhile
                    emit clockJumped(jump);
            },
            Qt::QueuedConnection);
}

void Scheduler::advance(double seconds)
{
    if (!m_virtual) {
        qWarning("Scheduler::advance needs virtual time");
        return;
    }
    const double target = Clock::now() + std::max(seconds, 0.0);
    // Time stamps near 1.5e9 s carry about 2e-7 s of rounding, so steps that add up to a
    // task's delay may land a hair before it: such a task is due.
    const double tolerance = 1e-6;
    checkClock();
    QCoreApplication::sendPostedEvents();
    while (!m_queue.empty()) {
        const auto [due, id] = *m_queue.begin();
        if (due > target + tolerance)
            break;
        if (due > Clock::now()) {
            Clock::setFixed(due);
            m_clockReading = due; // time passing, not a jump, for the tasks this one queues
        }
        fire(id);
        QCoreApplication::sendPostedEvents();
    }
    Clock::setFixed(std::max(target, Clock::now())); // never backwards
    m_clockReading = Clock::now();
    QCoreApplication::sendPostedEvents();
}
