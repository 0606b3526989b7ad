#pragma once

// Registers the screens, seams and tab roots of every library. The program, the gallery
// and each test case call it before they build the tab bar; a second call replaces the
// entries of the first.
void registerAllScreens();
