#include "ProfileScreens.h"

#include "me/QZVMeViewController.h"

#include "shell/tabbar/ShellScreens.h"

namespace ProfileScreens {

void registerScreens()
{
    // The registry knows "me" from the start as the fourth tab's root; it makes this page.
    ShellScreens::setFactory(ShellScreens::Slot::Me, [] { return new QZVMeViewController; });
}

} // namespace ProfileScreens
