/*
 * Counts live holds in one file-wide counter and, on the first construction while an application
 * exists, installs a single application-wide event filter that reads it. Each TouchBlock raises
 * the count in its constructor and lowers it in its destructor, and hold() wraps one in a shared
 * pointer, so the count drops only when the last copy is gone. The filter judges each gesture at
 * its press and remembers the verdict until the release: a gesture begun before a hold runs to its
 * end, and one swallowed at its press stays swallowed after the hold ends.
 */
#include "TouchBlock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

// The number of TouchBlock objects alive; blocking is on while it is above zero.
int g_touchHolds = 0;

// Sees every event the application delivers, ahead of the windows and views.
class TouchBlockFilter : public QObject
{
public:
    static void installOnce()
    {
        // A QPointer clears itself if the filter dies with the application, so a later
        // construction installs a fresh one.
        static QPointer<TouchBlockFilter> installed;
        // Without an application there is nothing to filter, but the count still rises and
        // isBlocking still reports it.
        if (installed || !QCoreApplication::instance())
            return;
        installed = new TouchBlockFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // Only widgets and windows have their input judged; events for other objects pass
        // untouched.
        if (!receiver->isWidgetType() && !receiver->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            // A press decides for the whole gesture: what it started goes where it went.
            m_swallowingGesture = g_touchHolds > 0;
            return m_swallowingGesture;
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
            return m_swallowingGesture;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            // The verdict is read before the reset, so the release goes the same way its press
            // went.
            const bool swallow = m_swallowingGesture;
            m_swallowingGesture = false;
            return swallow;
        }
        // A wheel turn has no gesture around it and is judged on its own.
        case QEvent::Wheel:
            return g_touchHolds > 0;
        default:
            return false;
        }
    }

private:
    using QObject::QObject;
    bool m_swallowingGesture = false;
};

} // namespace

TouchBlock::TouchBlock()
{
    TouchBlockFilter::installOnce();
    ++g_touchHolds;
}

TouchBlock::~TouchBlock()
{
    --g_touchHolds;
}

TouchBlock::Hold TouchBlock::hold()
{
    return Hold(new TouchBlock);
}

bool TouchBlock::isBlocking()
{
    return g_touchHolds > 0;
}

} // namespace ui
