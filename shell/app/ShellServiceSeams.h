#pragma once

// Connects the services below the shell to what only the shell has, through the interfaces
// the services own: the band link's notices go to the notice bar, the data centre's
// sedentary reminder goes to the device manager, and the application delegate's find-phone
// and anti-loss notifications go to the reconnection manager. Installed at launch, with
// the screens (registerAllScreens); a second call installs the same again.
namespace ShellServiceSeams {

void install();

} // namespace ShellServiceSeams
