#pragma once

// Start-up settings of the sport library: registers the sport and GPS screens by name in the screen
// registry, installs the ShellScreens factories and tab roots it owns. Called once where
// the program starts (a second call replaces the entries).
namespace SportScreens {

void registerScreens();

} // namespace SportScreens
