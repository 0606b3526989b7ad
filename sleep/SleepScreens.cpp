#include "SleepScreens.h"

#include "pattern/QZVSleepPatternViewController.h"

#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QDebug>

namespace SleepScreens {

namespace {

// The day of a "yyyy-MM-dd" text; today when there is none or it is no date.
qint64 dayOfArgument(const QString &argument)
{
    if (!argument.isEmpty()) {
        const double day = BOTimeStampAssistor::getTimeStampWithDateString(argument);
        if (day != 0)
            return qint64(day);
        qWarning("sleep: \"%s\" is no yyyy-MM-dd day, showing today", qPrintable(argument));
    }
    return qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
}

} // namespace

void registerScreens()
{
    ShellScreens::setSleepPatternFactory([](QZVSleepPatternViewControllerDelegate *delegate, qint64 dateBeginningMainPage) {
        return new QZVSleepPatternViewController(delegate, dateBeginningMainPage);
    });
    ScreenRegistry::sharedRegistry()->add(
        QStringLiteral("sleep"), QStringLiteral("[=DAY]"),
        QStringLiteral("The sleep pages of a day (yyyy-MM-dd; today without one), synced by pulling a page down"),
        [](const QString &argument) { return new QZVSleepPatternViewController(nullptr, dayOfArgument(argument)); });
}

} // namespace SleepScreens
