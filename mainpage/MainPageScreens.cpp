/*
 * Installs the main page's start-up pieces in one call. The air-quality factory comes first, so
 * the first tab's page and any day page made from the registry use the weather-info source. The
 * main page factory and the "day-page" entry follow. The registry entry turns its optional date
 * argument into a day through dayStartWithArgument.
 */
#include "MainPageScreens.h"

#include "DayPageScreen.h"
#include "QZVMainViewController.h"
#include "WeatherInfoAirQuality.h"

#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

namespace MainPageScreens {

void registerScreens()
{
    // Replaces the file-only fallback in DayAirQualitySource::create.
    DayAirQualitySource::setFactory([](DayAirQualitySource::Listener listener) {
        return std::make_unique<WeatherInfoAirQuality>(std::move(listener));
    });
    ShellScreens::setFactory(ShellScreens::Slot::MainPage, [] { return new QZVMainViewController; });
    ScreenRegistry::sharedRegistry()->add(QStringLiteral("day-page"), QStringLiteral("[=yyyy-MM-dd]"),
                                          QStringLiteral("one day page of the main page, today's or the day given"),
                                          [](const QString &argument) {
                                              // An empty or unreadable argument opens today's
                                              // page.
                                              return new DayPageScreen(DayPageScreen::dayStartWithArgument(argument));
                                          });
}

} // namespace MainPageScreens
