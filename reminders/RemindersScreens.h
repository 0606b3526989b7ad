#pragma once

// Start-up settings of the reminders library: registers the alarm and reminder screens by name in the screen
// registry, installs the ShellScreens factories and tab roots it owns. Called once where
// the program starts (a second call replaces the entries).
namespace RemindersScreens {

void registerScreens();

} // namespace RemindersScreens
