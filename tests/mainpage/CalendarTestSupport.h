#pragma once

#include "mainpage/calendar/QZVMainPageCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarDateBlock.h"
#include "platform/Localization.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "store/model/QZVRecordEnumerations.h"
#include "ui/UiTestSupport.h"

#include <QCoreApplication>
#include <QList>

// The calendar's colours as a user sees them.
inline const QColor dayColour = Hex::colorWithHex(0x545B61);
inline const QColor greyColour = Hex::colorWithHex(0xB9BCBE);
inline const QColor todayColour = Hex::colorWithHex(0xFFFFFF);
inline const QColor blockColour = Hex::colorWithHex(0xFCFCFC);
inline const QColor selectedColour = Hex::colorWithHex(0xD9ECD1);

// A screen test world with the record store at hand; the clock stands at 2016-05-10 12:00
// (a Tuesday; May 2016 starts on a Sunday).
class CalendarTest : public UiTestWorld
{
protected:
    static constexpr double blockWidth = 320.0 / 7;

    // A moment in the middle of a local day.
    static double noon(int year, int month, int day) { return localTime(year, month, day, 12); }

    // Saves a record of the kind on the local day; returns it with its key.
    static QZVMainPageRecordedInfo saveRecord(int year, int month, int day, qint64 type = QZVRecordTypeWeight)
    {
        QZVMainPageRecordedInfo record;
        record.infoType = type;
        record.timeDate = LocalCalendar::midnight(year, month, day);
        record.timeStart = record.timeDate + 9 * 3600;
        record.weight = QStringLiteral("60.0");
        record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        QZVDataCenter::defaultCenter()->recordedInfoSave(&record);
        QCoreApplication::sendPostedEvents();
        return record;
    }

    static bool dotShows(const QZVMainPageCalendarDateBlock *block) { return !block->dayMarkIcon()->hidden(); }
    static bool todayImageShows(const QZVMainPageCalendarDateBlock *block)
    {
        return block->todayImgV()->superview() == block;
    }
    static QList<int> selectedBlocks(const QZVMainPageCalendar *page)
    {
        QList<int> indexes;
        for (int i = 0; i < page->dateBlocks().size(); ++i) {
            if (page->dateBlocks().at(i)->selected())
                indexes << i;
        }
        return indexes;
    }
};
