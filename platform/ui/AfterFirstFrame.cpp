#include "AfterFirstFrame.h"

#include "platform/Scheduler.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace ui {

namespace {

struct Deferred {
    QPointer<QObject> context;
    std::function<void()> work;
};

void runAtNextTurn(const Deferred &deferred)
{
    if (deferred.context)
        Scheduler::instance().scheduleOnce(0, deferred.work, deferred.context.data());
}

// Holds the work while a shown window waits for its first expose; the expose draws the frame
// before the next turn of the event loop, when the work runs.
class FirstFrameWaiter : public QObject
{
public:
    explicit FirstFrameWaiter(QWindow *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    void add(Deferred deferred) { m_deferred.append(std::move(deferred)); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched == parent() && static_cast<QWindow *>(watched)->isExposed()) {
            release();
            deleteLater();
        }
        return false;
    }

    ~FirstFrameWaiter() override { release(); }

private:
    void release()
    {
        const QList<Deferred> deferred = std::exchange(m_deferred, {});
        for (const Deferred &entry : deferred)
            runAtNextTurn(entry);
    }

    QList<Deferred> m_deferred;
};

// The waiter of the key window when that window is shown but has not drawn its first frame.
// In virtual time (tests) no frame is waited for: the work comes at the next step.
FirstFrameWaiter *waiterForKeyWindow()
{
    if (Scheduler::instance().isVirtualTime())
        return nullptr;
    Window *window = Window::keyWindow();
    QWindow *handle = window && window->isVisible() ? window->windowHandle() : nullptr;
    if (!handle || handle->isExposed())
        return nullptr;
    static QPointer<FirstFrameWaiter> waiter;
    if (!waiter || waiter->parent() != handle)
        waiter = new FirstFrameWaiter(handle);
    return waiter;
}

// Launch steps waiting for the first key window to be shown.
QList<Deferred> &waitingForKeyWindow()
{
    static QList<Deferred> waiting;
    return waiting;
}

} // namespace

void AfterFirstFrame::run(QObject *context, std::function<void()> work)
{
    Deferred deferred{context, std::move(work)};
    if (FirstFrameWaiter *waiter = waiterForKeyWindow())
        waiter->add(std::move(deferred));
    else
        runAtNextTurn(deferred);
}

void AfterFirstFrame::runAfterLaunchFrame(QObject *context, std::function<void()> work)
{
    if (!Window::keyWindow() && !Scheduler::instance().isVirtualTime())
        waitingForKeyWindow().append(Deferred{context, std::move(work)});
    else
        run(context, std::move(work));
}

void AfterFirstFrame::keyWindowShown()
{
    const QList<Deferred> waiting = std::exchange(waitingForKeyWindow(), {});
    for (const Deferred &deferred : waiting) {
        if (deferred.context)
            run(deferred.context.data(), deferred.work);
    }
}

} // namespace ui
