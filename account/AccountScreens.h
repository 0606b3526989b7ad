#pragma once

// Start-up settings of the server library: registers the login and account screens by name in the screen
// registry, installs the ShellScreens factories and tab roots it owns. Called once where
// the program starts (a second call replaces the entries).
namespace ServerScreens {

void registerScreens();

} // namespace ServerScreens
