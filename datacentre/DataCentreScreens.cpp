/*
 * Registers the data centre screen by name, with a factory that ignores its text argument, and
 * installs the discover controller as the factory of the shell's Discover tab slot.
 */
#include "DataCentreScreens.h"

#include "datacentre/QZVDataCenterViewController.h"
#include "datacentre/discover/QZVDiscoverViewController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

namespace DataCentreScreens {

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("data-centre"), QString(),
                  QStringLiteral("the all-time figures: best days, totals with their comparisons, target, BMI"),
                  [](const QString &) { return new QZVDataCenterViewController; });
    // The third tab's root; the registry's "discover" makes what this slot makes.
    ShellScreens::setFactory(ShellScreens::Slot::Discover, [] { return new QZVDiscoverViewController; });
}

} // namespace DataCentreScreens
