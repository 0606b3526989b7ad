#include "AlarmScreensWorld.h"

#include "peers/SimulatedOrskBand.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "reminders/alarms/QZVAlarmClockDetail.h"
#include "reminders/alarms/QZVSmartAlarmclockCell.h"
#include "reminders/alarms/QZVSmatAlarmclockViewController.h"
#include "reminders/alarms/QZVAlarmclockEditViewController.h"
#include "reminders/alarms/QZVChooseAlarmclockDayViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "platform/ui/View.h"

using AlarmListScreenTest = AlarmScreensWorld;

// Repeat texts over sets of day flags (Monday first), with the English texts.
TEST_F(AlarmListScreenTest, RepeatTextOfEachDaySet)
{
    struct Case {
        const char *record;
        const char *text;
    };
    const Case cases[] = {
        {"0,06:00,1,0,0,0,0,1,0,0,0,0", "Once"},
        {"0,06:00,1,0,1,1,1,1,1,1,1,1", "Every day"},
        {"0,06:00,1,0,2,1,1,1,1,1,0,0", "Workdays"},
        {"0,06:00,1,0,3,0,0,1,0,0,0,0", "Wed"},              // one day
        {"0,06:00,1,0,3,1,1,1,1,1,0,0", "Mon to Fri"},       // a run at the start
        {"0,06:00,1,0,3,0,1,1,1,0,0,0", "Tue to Thu"},       // in the middle
        {"0,06:00,1,0,3,0,0,0,0,1,1,1", "Fri to Sun"},       // at the end
        {"0,06:00,1,0,3,1,0,0,0,0,0,1", "Mon Sun "},         // Sunday with Monday: two runs
        {"0,06:00,1,0,3,1,0,1,0,0,0,1", "Mon Wed Sun "},     // several runs
        {"0,06:00,1,0,3,1,1,1,1,1,1,1", "Every day"},        // all seven
        {"0,06:00,1,0,3,0,0,0,0,0,0,0", "No day chosen"},    // none
    };
    for (const Case &c : cases) {
        const QString record = QString::fromLatin1(c.record);
        EXPECT_EQ(QZVSmatAlarmclockViewController::fixDayString(record, record.section(',', 4, 4).toLongLong()),
                  QString::fromLatin1(c.text))
            << c.record;
    }
}

// Rows show the time, the repeat text and the smart mark of switched-on alarms only.
TEST_F(AlarmListScreenTest, RowsShowTimeRepeatAndSmartMark)
{
    storeList({"0,07:30,1,1,3,1,1,1,1,1,0,0", "1,09:05,0,1,1,1,1,1,1,1,1,1", "2,23:59,1,0,1,1,1,1,1,1,1,1"});
    showList();
    struct Expected {
        const char *time;
        bool on;
        const char *state;
        bool smart;
    };
    const Expected rows[] = {{"07:30", true, "Mon to Fri", true}, {"09:05", false, "Off", false},
                             {"23:59", true, "Every day", false}};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QZVSmartAlarmclockCell *cell = row(index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->timeLabel()->text(), QString::fromLatin1(rows[index].time));
        EXPECT_EQ(cell->clockSwitch()->on(), rows[index].on);
        EXPECT_EQ(cell->clockStateLabel()->text(), QString::fromLatin1(rows[index].state));
        EXPECT_EQ(!cell->smartRemindLabel()->hidden(), rows[index].smart);
        EXPECT_EQ(cell->frame().height(), 67);
        EXPECT_EQ(cell->frame().top(), 20 + 67 * index);
    }
    EXPECT_EQ(row(0)->smartRemindLabel()->text(), QStringLiteral("  Smart alarm"));
}
