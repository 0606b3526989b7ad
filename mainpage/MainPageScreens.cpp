#include "MainPageScreens.h"

#include "DayPageScreen.h"

#include "shell/screens/ScreenRegistry.h"

namespace MainPageScreens {

void registerScreens()
{
    ScreenRegistry::sharedRegistry()->add(QStringLiteral("day-page"), QStringLiteral("[=yyyy-MM-dd]"),
                                          QStringLiteral("one day page of the main page, today's or the day given"),
                                          [](const QString &argument) {
                                              return new DayPageScreen(DayPageScreen::dayStartWithArgument(argument));
                                          });
}

} // namespace MainPageScreens
