#include "AlarmScreensWorld.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "reminders/alarms/QZVAlarmclockEditViewController.h"
#include "reminders/alarms/QZVChooseAlarmclockDayViewController.h"
#include "reminders/alarms/QZVSmartAlarmclockCell.h"
#include "reminders/alarms/QZVSmatAlarmclockViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/views/QZVSegmentView.h"

#include <memory>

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

// A fresh installation stores the default list with this week's Monday as its stamp.
TEST_F(AlarmListScreenTest, FreshInstallationStoresTheDefaultList)
{
    EXPECT_TRUE(storedList().isEmpty());
    showList();
    const QVariantList expected{"0,06:00,0,0,0,0,0,0,0,0,0,0", "1,06:00,0,0,0,0,0,0,0,0,0,0",
                                "2,06:00,0,0,0,0,0,0,0,0,0,0", QString::asprintf("%f", localTime(2016, 5, 9))};
    EXPECT_EQ(storedList(), expected);
    EXPECT_EQ(list->smartAlarmClockDetail(), expected);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(row(index)->timeLabel()->text(), QStringLiteral("06:00"));
        EXPECT_EQ(row(index)->clockStateLabel()->text(), QStringLiteral("Off"));
        EXPECT_FALSE(row(index)->clockSwitch()->on());
    }
}

// Every appearance runs the expiry check: a once alarm is kept at its moment and shown
// off one second later; a repeating alarm stays on.
TEST_F(AlarmListScreenTest, ExpiryCheckOnEveryAppearance)
{
    Clock::setFixed(defaultStartTime); // Tuesday 12:00
    storeList({"0,12:00,1,0,0,0,1,0,0,0,0,0", "1,11:00,1,0,1,1,1,1,1,1,1,1", "2,06:00,0,0,0,0,0,0,0,0,0,0"});
    showList();
    EXPECT_TRUE(row(0)->clockSwitch()->on());
    EXPECT_EQ(row(0)->clockStateLabel()->text(), QStringLiteral("Once"));
    Clock::setFixed(defaultStartTime + 1);
    reappear();
    EXPECT_FALSE(row(0)->clockSwitch()->on());
    EXPECT_EQ(row(0)->clockStateLabel()->text(), QStringLiteral("Off"));
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,12:00,0,0,0,0,1,0,0,0,0,0"));
    EXPECT_TRUE(row(1)->clockSwitch()->on());
}

// An alarm set on Sunday evening for 07:00 once is flagged Monday and stays on in the list
// until Monday 07:00 has passed.
TEST_F(AlarmListScreenTest, OnceAlarmSetOnSundayEveningStaysOnUntilMonday)
{
    Clock::setFixed(localTime(2016, 5, 15, 20, 0));
    storeList({"0,06:00,1,0,1,1,1,1,1,1,1,1", "1,06:00,0,0,0,0,0,0,0,0,0,0", "2,06:00,0,0,0,0,0,0,0,0,0,0"});
    showList();
    auto *editor = new QZVAlarmclockEditViewController(storedRecord(0));
    navigation->pushViewController(editor, false);
    settle();
    tapView(editor->segmentView()->titleLabels().at(0));
    editAlarm(7, 0, -1, false);
    Clock::setFixed(localTime(2016, 5, 15, 20, 0));
    tapBack(editor);
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,07:00,1,0,0,1,0,0,0,0,0,0"));
    struct Step {
        int day, hour, minute;
        bool on;
    };
    for (const Step &s : {Step{15, 23, 0, true}, Step{16, 6, 59, true}, Step{16, 7, 1, false}}) {
        Clock::setFixed(localTime(2016, 5, s.day, s.hour, s.minute));
        reappear();
        EXPECT_EQ(row(0)->clockSwitch()->on(), s.on) << s.day << " " << s.hour << ":" << s.minute;
    }
}

// Without a band: the bottom bar, a row tap that opens nothing, a switch that stores
// nothing and stays flipped until the list shows again.
TEST_F(AlarmListScreenTest, WithoutABandNothingChanges)
{
    showList();
    ui::View *bar = list->noticeBarView();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->frame(), QRectF(0, list->view()->bounds().height() - 40, list->view()->bounds().width(), 40));
    ASSERT_FALSE(bar->subviews().isEmpty());
    EXPECT_EQ(static_cast<ui::Label *>(bar->subviews().first())->text(),
              QStringLiteral("Connect your band to set its alarms"));

    const QVariantList before = storedList();
    tapSwitch(1);
    EXPECT_EQ(lastNotice(), QStringLiteral("Connect your band to set its alarms"));
    EXPECT_EQ(storedList(), before);
    EXPECT_TRUE(row(1)->clockSwitch()->on());
    clearNotice();
    tapView(row(2));
    settle();
    EXPECT_EQ(lastNotice(), QStringLiteral("The band is not connected: it gets the alarm when it connects"));
    EXPECT_TRUE(listOnTop());
    reappear();
    EXPECT_FALSE(row(1)->clockSwitch()->on());
}

// The bar stays once a band links; a list opened with the band linked has none.
TEST_F(AlarmListScreenTest, BottomBarStaysAfterLinking)
{
    addPairedBand<SimulatedOrskBand>(QStringLiteral("K-Loop"));
    showList();
    ASSERT_NE(list->noticeBarView(), nullptr);
    ASSERT_TRUE(linkBand());
    reappear();
    EXPECT_NE(list->noticeBarView(), nullptr);
    EXPECT_FALSE(list->noticeBarView()->hidden());

    showList();
    EXPECT_EQ(list->noticeBarView(), nullptr);
}

// The screens by name: the editor and the chooser take the stored record of alarm N; an
// argument that names no alarm gives alarm 0.
TEST_F(AlarmListScreenTest, ScreensOpenByName)
{
    storeList({"0,07:30,1,1,3,1,1,1,1,1,0,0", "1,09:05,0,1,1,1,1,1,1,1,1,1", "2,23:59,1,0,3,0,0,1,0,0,0,1"});
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    std::unique_ptr<ui::ViewController> listScreen(registry->create(QStringLiteral("alarms")));
    EXPECT_NE(dynamic_cast<QZVSmatAlarmclockViewController *>(listScreen.get()), nullptr);
    struct Case {
        const char *argument;
        int alarm;
    };
    for (const Case &c : {Case{"1", 1}, Case{"2", 2}, Case{"3", 0}, Case{"x", 0}}) {
        std::unique_ptr<ui::ViewController> editor(registry->create(QStringLiteral("alarm-edit"), QString::fromLatin1(c.argument)));
        ASSERT_NE(dynamic_cast<QZVAlarmclockEditViewController *>(editor.get()), nullptr);
        EXPECT_EQ(static_cast<QZVAlarmclockEditViewController *>(editor.get())->alarmclockDetailString(), storedRecord(c.alarm));
        std::unique_ptr<ui::ViewController> chooser(registry->create(QStringLiteral("alarm-days"), QString::fromLatin1(c.argument)));
        auto *days = dynamic_cast<QZVChooseAlarmclockDayViewController *>(chooser.get());
        ASSERT_NE(days, nullptr);
        days->view();
        EXPECT_EQ(days->selectedDays(), c.alarm == 2 ? QList<int>({2, 6}) : c.alarm == 0 ? QList<int>({0, 1, 2, 3, 4}) : QList<int>());
    }
}
