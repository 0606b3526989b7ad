#pragma once

// Start-up settings of the profile library: registers the Me page and the profile screens by name in the screen
// registry, installs the ShellScreens factories and tab roots it owns. Called once where
// the program starts (a second call replaces the entries).
namespace ProfileScreens {

void registerScreens();

} // namespace ProfileScreens
