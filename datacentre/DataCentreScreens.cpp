#include "DataCentreScreens.h"

#include "datacentre/QZVDataCenterViewController.h"
#include "shell/screens/ScreenRegistry.h"

namespace DataCentreScreens {

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("data-centre"), QString(),
                  QStringLiteral("the all-time figures: best days, totals with their comparisons, target, BMI"),
                  [](const QString &) { return new QZVDataCenterViewController; });
}

} // namespace DataCentreScreens
