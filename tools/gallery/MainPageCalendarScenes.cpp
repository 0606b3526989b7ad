// Scenes of the main page's month calendar and its title, on a screen dressed like the main
// page (accent bar, the title view in the bar's title place), with sample records in May 2016.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "mainpage/calendar/MonthCalendar.h"
#include "mainpage/calendar/QZVMainPageCalendarView.h"
#include "mainpage/calendar/QZVMainPageTitleView.h"
#include "platform/Localization.h"
#include "platform/ui/NavigationItem.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/Hex.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QCoreApplication>

namespace {

// The tint used for the navigation bar of the screen dressed like the main page.
const QColor accent(244, 116, 39);

// Records on a few days of the gallery's month and of the months before it.
void saveSampleRecords()
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    // Fourteen weight records: six days in May, five in April and three in March, so both the
    // current month and a past month have dots.
    const int days[][3] = {{2016, 5, 2}, {2016, 5, 3}, {2016, 5, 6}, {2016, 5, 9}, {2016, 5, 10}, {2016, 5, 12},
                           {2016, 4, 1}, {2016, 4, 8}, {2016, 4, 9}, {2016, 4, 17}, {2016, 4, 30}, {2016, 3, 5},
                           {2016, 3, 19}, {2016, 3, 26}};
    for (const auto &day : days) {
        QZVMainPageRecordedInfo record;
        record.infoType = QZVRecordTypeWeight;
        // Each record falls on the day's local midnight, and its start is eight hours later, at
        // 08:00.
        record.timeDate = LocalCalendar::midnight(day[0], day[1], day[2]);
        record.timeStart = record.timeDate + 8 * 3600;
        record.weight = QStringLiteral("61.5");
        // A fresh key for every record keeps the fourteen saves distinct.
        record.infoKey = center->infoKeyCreate();
        center->recordedInfoSave(&record);
    }
    // Delivers the events the saves posted before the scene builds its screens.
    QCoreApplication::sendPostedEvents();
}

// A screen like the main page: the title view in the bar and the calendar panel over it.
struct CalendarScreen {
    // Each pointer is set inside the screen's setup; the panel stays null when no panel is asked
    // for.
    SampleScreen *screen = nullptr;
    QZVMainPageTitleView *title = nullptr;
    QZVMainPageCalendarView *panel = nullptr;
};

CalendarScreen showCalendarScreen(GalleryStage &stage, bool withPanel)
{
    CalendarScreen made;
    // The setup lambda captures made by reference, so the title and panel it creates land in the
    // returned struct.
    made.screen = new SampleScreen(QString(), [&made, withPanel](SampleScreen *screen, ui::View *view) {
        view->setBackgroundColor(Hex::colorWithHex(0xF8F8F8));
        screen->setNavigationBarTintColor(accent);
        made.title = new QZVMainPageTitleView();
        made.title->setTitleText(LocalizedString(QStringLiteral("today")));
        // The title view takes the navigation bar's title place instead of a plain title text.
        screen->navigationItem()->setTitleView(made.title);
        if (withPanel) {
            made.panel = new QZVMainPageCalendarView();
            view->addSubview(made.panel);
        }
    });
    stage.show(new BaseNavigationController(made.screen));
    return made;
}

// Opens the panel at a day the way the main page does.
void openAt(QZVMainPageCalendarView *panel, double date)
{
    panel->setSelectedDate(date);
    // The selected cell's index is the day plus the month's first weekday minus one; for day 6
    // with a first weekday of 1 this gives 6 + 1 - 1 = 6.
    panel->setSelectedIndex(MonthCalendar::day(date) + MonthCalendar::firstWeekdayInThisMonth(date) - 1);
    panel->moveToDate(date);
}

const GalleryRegistration calendarOpen{{
    QStringLiteral("mainpage_calendar_open"),
    QStringLiteral("the month calendar open on the current month: record dots, today, May 6 selected"),
    [](GalleryStage &stage) {
        saveSampleRecords();
        CalendarScreen shown = showCalendarScreen(stage, true);
        // May 6 is selected and the title is set by hand to "5-6", as the main page shows a chosen
        // day.
        openAt(shown.panel, BOTimeStampAssistor::getTimeStampWithYear(2016, 5, 6));
        shown.title->setTitleText(QStringLiteral("5-6"));
        // Passing false turns the triangle up, the state that goes with an open calendar.
        shown.title->setIsArrowDownToward(false);
        stage.advance(0.5);
    },
}};

const GalleryRegistration calendarPast{{
    QStringLiteral("mainpage_calendar_pastMonth"),
    QStringLiteral("the month calendar stepped back to a past month with its record dots"),
    [](GalleryStage &stage) {
        saveSampleRecords();
        CalendarScreen shown = showCalendarScreen(stage, true);
        openAt(shown.panel, BOTimeStampAssistor::getTimeStampWithYear(2016, 5, 10));
        // The panel is opened on May 10 first and then stepped one month back.
        shown.panel->setLastMonthDate();
        shown.title->setIsArrowDownToward(false);
        stage.advance(0.5);
    },
}};

// Records are not saved here, so the panel opens without adding sample dots and with nothing
// selected.
const GalleryRegistration calendarEmpty{{
    QStringLiteral("mainpage_calendar_emptyStore"),
    QStringLiteral("the month calendar on the current month of an empty store, nothing selected"),
    [](GalleryStage &stage) {
        CalendarScreen shown = showCalendarScreen(stage, true);
        shown.title->setIsArrowDownToward(false);
        stage.advance(0.5);
    },
}};

const GalleryRegistration titleDown{{
    QStringLiteral("mainpage_title_down"),
    QStringLiteral("the main page's title with the triangle pointing down (calendar closed)"),
    [](GalleryStage &stage) {
        // No panel is built, and the triangle keeps its initial direction.
        CalendarScreen shown = showCalendarScreen(stage, false);
        shown.title->setTitleText(QStringLiteral("5-6"));
        stage.advance(0.5);
    },
}};

const GalleryRegistration titleUp{{
    QStringLiteral("mainpage_title_up"),
    QStringLiteral("the main page's title with the triangle turned up (calendar open)"),
    [](GalleryStage &stage) {
        CalendarScreen shown = showCalendarScreen(stage, false);
        shown.title->setIsArrowDownToward(false);
        stage.advance(0.5);
    },
}};

} // namespace
