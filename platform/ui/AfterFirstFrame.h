#pragma once

#include <functional>

class QObject;

namespace ui {

// Work a screen can leave until its first look is on the screen (pages beside the one shown,
// pictures further on): it runs at the turn of the event loop after the key window's first
// frame, or at the next turn when that frame is drawn already or no window is on its way to
// the screen. Work whose context object goes away first is dropped.
namespace AfterFirstFrame {

void run(QObject *context, std::function<void()> work);

// For a launch step taken before any window is shown: the work waits for the first key
// window's first frame (in virtual time it runs at the next step, as run's work does).
void runAfterLaunchFrame(QObject *context, std::function<void()> work);

// Called by Window::makeKeyAndVisible once the key window is shown.
void keyWindowShown();

} // namespace AfterFirstFrame

} // namespace ui
