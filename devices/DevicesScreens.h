#pragma once

// Start-up settings of the devices library: registers the band and firmware screens by name in the screen
// registry, installs the ShellScreens factories and tab roots it owns. Called once where
// the program starts (a second call replaces the entries).
namespace DevicesScreens {

void registerScreens();

} // namespace DevicesScreens
