#include "SportScreens.h"

#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "sport/gps/QZVGPSSportViewController.h"
#include "store/datacenter/QZVDataCenter.h"

namespace {

// A new workout, or with a record key the stored workout of that key (a new one when no
// GPS record has the key).
ui::ViewController *gpsScreen(const QString &infoKey)
{
    if (!infoKey.isEmpty()) {
        if (const auto record = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey))
            return ShellScreens::createGPSSportDisplay(*record);
    }
    return new QZVGPSSportViewController;
}

} // namespace

namespace SportScreens {

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("gps"), QStringLiteral("[=KEY]"),
                  QStringLiteral("a new GPS workout, or the stored GPS workout of record KEY"), gpsScreen);
}

} // namespace SportScreens
