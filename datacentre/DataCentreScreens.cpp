#include "DataCentreScreens.h"

#include "share/QZVShareSpecViewController.h"

#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QDebug>

namespace DataCentreScreens {

namespace {

// The day of a "yyyy-MM-dd" text; today when there is none or it is no date.
qint64 dayOfArgument(const QString &argument)
{
    if (!argument.isEmpty()) {
        const double day = BOTimeStampAssistor::getTimeStampWithDateString(argument);
        if (day != 0)
            return qint64(day);
        qWarning("day-share: \"%s\" is no yyyy-MM-dd day, showing today", qPrintable(argument));
    }
    return qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
}

ui::ViewController *dayShareCard(qint64 dateBeginningTimeStamp)
{
    auto *card = new QZVShareSpecViewController;
    card->setDateBeginningTimeStamp(dateBeginningTimeStamp);
    return card;
}

} // namespace

void registerScreens()
{
    ShellScreens::setDayShareCardFactory(dayShareCard);
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("day-share"), QStringLiteral("[=DAY]"),
                  QStringLiteral("the share card of the day DAY (yyyy-MM-dd; today without one): steps, distance, "
                                 "kilocalories and the share bar"),
                  [](const QString &argument) { return dayShareCard(dayOfArgument(argument)); });
}

} // namespace DataCentreScreens
