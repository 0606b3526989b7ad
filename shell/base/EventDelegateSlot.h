#pragma once

#include <QPointer>

namespace ui {
class ViewController;
}
class QZVSuspendEventDelegate;

// The application delegate's `eventDelegate`: the screen in sight, which hears the
// application's resign-active and become-active events and its pending notices. Each base
// screen sets itself here as it appears and clears it as it disappears; the application
// delegate reads it when it forwards an event. The reference is non-owning and goes empty
// by itself when the screen is deleted.
namespace EventDelegateSlot {

ui::ViewController *eventDelegate();
// The screen in sight as the receiver of the application's events (nullptr if none).
QZVSuspendEventDelegate *suspendEventDelegate();
void setEventDelegate(ui::ViewController *screen);

} // namespace EventDelegateSlot
