#pragma once

// Start-up settings of the data centre library: registers the ranking, discover and data centre screens by name in the screen
// registry, installs the ShellScreens factories and tab roots it owns. Called once where
// the program starts (a second call replaces the entries).
namespace DataCentreScreens {

void registerScreens();

} // namespace DataCentreScreens
