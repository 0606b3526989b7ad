/*
 * Turns a screen's argument into a day. A date text that parses to a non-zero time stamp is
 * returned. A parse result of 0 counts as failure, so a non-empty bad text is logged, and today's
 * day beginning is used.
 */
#include "ScreenArguments.h"

#include "store/helpers/BOTimeStampAssistor.h"

#include <QDebug>

namespace ScreenArguments {

qint64 dayOrToday(const QString &argument, const char *screenName)
{
    if (!argument.isEmpty()) {
        const double day = BOTimeStampAssistor::getTimeStampWithDateString(argument);
        if (day != 0)
            return qint64(day);
        qWarning("%s: \"%s\" is no yyyy-MM-dd day, showing today", screenName, qPrintable(argument));
    }
    return qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
}

} // namespace ScreenArguments
