#pragma once

// Start-up settings of the sleep library: registers the sleep, weight and mood screens by name in the screen
// registry, installs the ShellScreens factories and tab roots it owns. Called once where
// the program starts (a second call replaces the entries).
namespace SleepScreens {

void registerScreens();

} // namespace SleepScreens
