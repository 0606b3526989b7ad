#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

class QTimer;

// Runs delayed and repeating work on the main thread's event loop. Every timer of the
// application goes through here, so that tests can switch to virtual time and step it
// deterministically: nothing sleeps, and each task runs with the clock set to its due time.
// In real time as in virtual time, tasks run in order of due time, and tasks due at the
// same moment in the order they were scheduled; posted events are delivered between them.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    using TaskId = quint64;

    static Scheduler &instance();

    // Runs `task` once after `delaySeconds` (weeks away if need be). With a context object,
    // the task is dropped when the context is destroyed first.
    TaskId scheduleOnce(double delaySeconds, std::function<void()> task, QObject *context = nullptr);

    // Runs `task` every `intervalSeconds` until cancelled (or the context is destroyed).
    TaskId scheduleRepeating(double intervalSeconds, std::function<void()> task, QObject *context = nullptr);

    void cancel(TaskId id);
    bool isPending(TaskId id) const;
    int pendingCount() const;

    // Virtual time: the clock is fixed at `startTime` and moves only through advance().
    void useVirtualTime(double startTime);
    void useRealTime();
    bool isVirtualTime() const { return m_virtual; }

    // Moves virtual time forward, running every task that falls due on the way in order
    // of due time (then of scheduling). Posted events are delivered between tasks.
    void advance(double seconds);

    // Drops every task (used between test cases).
    void cancelAll();

signals:
    // The wall clock moved by more than the timers saw: the machine slept, or the clock
    // was set. Timers count elapsed time, so work due at a wall-clock moment is re-armed.
    // In virtual time, a clock moved outside advance() shows at the next advance(). A jump
    // noticed when a task is queued is told from the event loop, after the queuing.
    void clockJumped(double seconds);

private:
    struct Task {
        TaskId id = 0;
        double due = 0;      // on the time line, see timeLine()
        double interval = 0; // 0 for a one-shot task
        std::function<void()> run;
        QPointer<QObject> context;
        bool hasContext = false;
    };

    explicit Scheduler(QObject *parent = nullptr);
    TaskId add(double delay, double interval, std::function<void()> task, QObject *context);
    // Where tasks are due: the fixed clock in virtual time; in real time, seconds on the
    // machine's steady clock, which neither a tick between two readings of the wall clock
    // nor a clock set by its user moves.
    double timeLine() const;
    void queue(const Task &task) { m_queue.emplace(task.due, task.id); }
    void unqueue(const Task &task) { m_queue.erase({task.due, task.id}); }
    // Real time: the one timer waits for the task due first.
    void armWake();
    void wake();
    void fire(TaskId id);
    enum class JumpReport { Now, Later };
    // Tells of a jump of the wall clock, at once or from the event loop; in virtual time the
    // queued tasks move with it.
    void checkClock(JumpReport report = JumpReport::Now);
    void restartClockWatch();

    std::map<TaskId, Task> m_tasks;
    // The order tasks run in: by due time, then by id (the order of scheduling).
    std::set<std::pair<double, TaskId>> m_queue;
    TaskId m_nextId = 1;
    bool m_virtual = false;
    QTimer *m_wake = nullptr;
    QElapsedTimer m_steadyClock;
    QTimer *m_clockWatch = nullptr;
    QElapsedTimer m_sinceClockReading;
    double m_clockReading = 0;
    quint64 m_clockEpoch = 0; // counts the switches between real and virtual time
};
