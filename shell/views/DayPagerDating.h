#pragma once

#include "store/helpers/LocalCalendar.h"

#include <QList>
#include <QtGlobal>

// Re-dates the three day pages of a pager (yesterday, the day, tomorrow) for a new day.
// A move of one day re-dates only the page that falls off one end and moves it to the
// other, so the two pages still showing a day keep their content; any other move re-dates
// all three. `previousDay` 0 means nothing was shown yet. Pages of another count are left
// alone. Days are calendar days, so every page starts at a local midnight.
namespace DayPagerDating {

template <class Page>
void redate(QList<Page *> &pages, qint64 previousDay, qint64 day)
{
    if (pages.size() != 3)
        return;
    if (previousDay != 0 && day == LocalCalendar::dayStartAddingDays(previousDay, 1)) {
        pages[0]->setDateTimeStamp(LocalCalendar::dayStartAddingDays(day, 1));
        pages.append(pages.takeFirst());
    } else if (previousDay != 0 && day == LocalCalendar::dayStartAddingDays(previousDay, -1)) {
        pages[2]->setDateTimeStamp(LocalCalendar::dayStartAddingDays(day, -1));
        pages.prepend(pages.takeLast());
    } else {
        for (int i = 0; i < 3; ++i)
            pages[i]->setDateTimeStamp(LocalCalendar::dayStartAddingDays(day, i - 1));
    }
}

} // namespace DayPagerDating
