/*
 * Holds the visible screen in a guarded pointer inside a singleton. The suspend-event view of it
 * is a dynamic_cast, so a screen that does not derive from QZVSuspendEventDelegate yields nullptr.
 */
#include "EventDelegateSlot.h"

#include "platform/Singletons.h"
#include "platform/ui/ViewController.h"
#include "shell/base/QZVSuspendEventDelegate.h"

namespace {
struct Slot {
    QPointer<ui::ViewController> screen;
};
} // namespace

namespace EventDelegateSlot {

ui::ViewController *eventDelegate()
{
    return SingletonHolder<Slot>::instance()->screen;
}

QZVSuspendEventDelegate *suspendEventDelegate()
{
    return dynamic_cast<QZVSuspendEventDelegate *>(eventDelegate());
}

void setEventDelegate(ui::ViewController *screen)
{
    SingletonHolder<Slot>::instance()->screen = screen;
}

} // namespace EventDelegateSlot
