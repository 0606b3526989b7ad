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
// A timer counts at most this far at a time (its interval is an int of milliseconds); a
// task due later is re-timed when the timer runs out.
constexpr double longestTimerSeconds = 86400.0;
} // namespace

Scheduler::Scheduler(QObject *parent)
    : QObject(parent)
    , m_clockWatch(new QTimer(this))
{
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

Scheduler::TaskId Scheduler::add(double delay, double interval, std::function<void()> run, QObject *context)
{
    // A jump of the clock before this moment moves the tasks already queued, not this one,
    // whose delay counts from the present clock. Those told of the jump hear of it once the
    // caller is done, so that they never re-arm in the middle of its scheduling.
    checkClock(JumpReport::Later);
    Task task;
    task.id = m_nextId++;
    task.due = Clock::now() + std::max(delay, 0.0);
    task.interval = interval;
    task.run = std::move(run);
    task.context = context;
    task.hasContext = context != nullptr;
    auto [it, inserted] = m_tasks.emplace(task.id, std::move(task));
    Q_UNUSED(inserted);
    if (!m_virtual)
        startRealTimer(it->second);
    return it->first;
}

void Scheduler::startRealTimer(Task &task)
{
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    const TaskId id = task.id;
    connect(timer, &QTimer::timeout, this, [this, id] { fire(id); });
    task.timer = timer;
    const double delay = std::max(task.due - Clock::now(), 0.0);
    startRealTimerPart(task, task.interval > 0 ? task.interval : delay);
}

void Scheduler::startRealTimerPart(Task &task, double wait)
{
    const double part = std::isfinite(wait) ? std::clamp(wait, 0.0, longestTimerSeconds) : longestTimerSeconds;
    task.uncounted = std::isfinite(wait) ? wait - part : std::numeric_limits<double>::infinity();
    // A repeating timer restarts by itself only when it counts its whole interval at once.
    task.timer->setSingleShot(task.interval == 0 || task.interval > longestTimerSeconds || task.uncounted > 0);
    task.timer->setInterval(int(std::llround(part * 1000.0)));
    task.timer->start();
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
    if (task.timer && task.uncounted > 0) {
        startRealTimerPart(task, task.uncounted);
        return;
    }
    // Copy the callable: the task may cancel itself (or everything) while it runs.
    std::function<void()> run = task.run;
    if (task.interval > 0) {
        task.due += task.interval;
        if (task.timer && task.timer->isSingleShot())
            startRealTimerPart(task, task.interval);
    } else {
        if (task.timer)
            task.timer->deleteLater();
        m_tasks.erase(it);
    }
    run();
}

void Scheduler::cancel(TaskId id)
{
    auto it = m_tasks.find(id);
    if (it == m_tasks.end())
        return;
    if (it->second.timer) {
        it->second.timer->stop();
        it->second.timer->deleteLater();
    }
    m_tasks.erase(it);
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
    for (auto &[id, task] : m_tasks) {
        if (task.timer) {
            task.timer->stop();
            task.timer->deleteLater();
        }
    }
    m_tasks.clear();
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
    // Timers count elapsed time: every task is now due that much later on the wall clock.
    for (auto &[id, task] : m_tasks)
        task.due += jump;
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

std::pair<Scheduler::TaskId, double> Scheduler::nextDue() const
{
    TaskId best = 0;
    double bestDue = std::numeric_limits<double>::infinity();
    for (const auto &[id, task] : m_tasks) {
        if (task.due < bestDue) { // ids ascend, so ties go to the earlier task
            best = id;
            bestDue = task.due;
        }
    }
    return {best, bestDue};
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
    for (;;) {
        auto [id, due] = nextDue();
        if (id == 0 || due > target + tolerance)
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
