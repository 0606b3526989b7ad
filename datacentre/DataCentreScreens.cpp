#include "DataCentreScreens.h"

#include "datacentre/QZVDataCenterViewController.h"
#include "datacentre/discover/QZVDiscoverViewController.h"
#include "ranking/QZVRankingNewController.h"
#include "ranking/QZVRankingViewController.h"
#include "share/QZVShareSpecViewController.h"

#include "shell/screens/ScreenArguments.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

namespace DataCentreScreens {

namespace {

ui::ViewController *dayShareCard(qint64 dateBeginningTimeStamp)
{
    auto *card = new QZVShareSpecViewController;
    card->setDateBeginningTimeStamp(dateBeginningTimeStamp);
    return card;
}

} // namespace

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("data-centre"), QString(),
                  QStringLiteral("the all-time figures: best days, totals with their comparisons, target, BMI"),
                  [](const QString &) { return new QZVDataCenterViewController; });
    // The third tab's root; the registry's "discover" makes what this slot makes.
    ShellScreens::setFactory(ShellScreens::Slot::Discover, [] { return new QZVDiscoverViewController; });
    ShellScreens::setDayShareCardFactory(dayShareCard);
    // The ranking tab shows the three periods; today's ranking opens by name.
    ShellScreens::setFactory(ShellScreens::Slot::Ranking, [] { return new QZVRankingViewController; });
    registry->add(QStringLiteral("ranking-today"), QString(),
                  QStringLiteral("today's step ranking with the own entry in a bar above the list"),
                  [](const QString &) { return new QZVRankingNewController; });
    registry->add(QStringLiteral("day-share"), QStringLiteral("[=DAY]"),
                  QStringLiteral("the share card of the day DAY (yyyy-MM-dd; today without one): steps, distance, "
                                 "kilocalories and the share bar"),
                  [](const QString &argument) { return dayShareCard(ScreenArguments::dayOrToday(argument, "day-share")); });
}

} // namespace DataCentreScreens
