#pragma once

// Start-up settings of the main page library: installs the main page as the first tab's
// root, the ShellScreens factories it owns and its screens in the screen registry. Called
// once where the program starts (a second call replaces the entries).
namespace MainPageScreens {

void registerScreens();

} // namespace MainPageScreens
