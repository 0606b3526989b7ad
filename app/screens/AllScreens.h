#pragma once

// Installs the shell's side of the services' seams (ShellServiceSeams) and registers the
// screens, seams and tab roots of every library. The program, the gallery and each test
// case call it before they build the tab bar; a second call replaces the entries of the
// first.
void registerAllScreens();
