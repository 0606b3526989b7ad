#include "AlarmScreensWorld.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "reminders/alarms/QZVAlarmclockEditViewController.h"
#include "reminders/alarms/QZVChooseAlarmclockDayViewController.h"
#include "reminders/alarms/QZVSmartAlarmclockCell.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/views/QZVSegmentView.h"
#include "support/LabelFit.h"

#include <QTest>

namespace {

const QString alarmEditorIdle0 = QStringLiteral("0,06:00,0,0,0,0,0,0,0,0,0,0");
const QString alarmEditorIdle1 = QStringLiteral("1,06:00,0,0,0,0,0,0,0,0,0,0");
const QString alarmEditorIdle2 = QStringLiteral("2,06:00,0,0,0,0,0,0,0,0,0,0");
// A stamp no writer of this week writes: a write shows as a new stamp.
const QString oldStamp = QStringLiteral("1000.000000");

} // namespace

class AlarmEditorTest : public AlarmScreensWorld
{
protected:
    // The list with the records (and an old stamp), and the editor of alarm n over it.
    QZVAlarmclockEditViewController *openEditorOver(const QStringList &records, int index)
    {
        QVariantList detail(records.cbegin(), records.cend());
        detail << oldStamp;
        UserDefaults::standard().setObject(detail, QZVAlarmClockDetail::smartAlarmClockDetailKey);
        showList();
        auto *editor = new QZVAlarmclockEditViewController(records.at(index));
        navigation->pushViewController(editor, false);
        settle();
        clearNotice();
        return editor;
    }
};

// The picker shows the stored time; its rows read "%ld" without a leading zero; a turn of
// a wheel by hand picks the row it rests on.
TEST_F(AlarmEditorTest, PickerShowsTheStoredTimeAndPicksByHand)
{
    QZVAlarmclockEditViewController *editor =
        openEditorOver({"0,06:00,1,1,2,1,1,1,1,1,0,0", alarmEditorIdle1, alarmEditorIdle2}, 0);
    ui::PickerView *picker = editor->smartClockPickerView();
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 24);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 60);
    EXPECT_EQ(picker->selectedRowInComponent(0), 6);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    EXPECT_EQ(picker->titleForRow(6, 0).string(), QStringLiteral("6"));
    EXPECT_EQ(picker->titleForRow(0, 1).string(), QStringLiteral("0"));
    EXPECT_EQ(picker->titleForRow(59, 1).string(), QStringLiteral("59"));
    EXPECT_EQ(editor->segmentView()->selectedSegmentIndex(), 2u);
    EXPECT_TRUE(editor->smartClockSwitch()->on());
    QStringList titles;
    for (ui::Label *label : editor->segmentView()->titleLabels())
        titles << label->text();
    EXPECT_EQ(titles, (QStringList{"Once", "Every day", "Workdays", "Custom"}));

    editAlarm(7, 5, -1, false);
    EXPECT_EQ(editor->hourIndex(), 7);
    EXPECT_EQ(editor->minuteIndex(), 5);
    tapBack(editor);
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,07:05,1,1,2,1,1,1,1,1,0,0"));
    EXPECT_TRUE(listOnTop());
}

// Saving over repeat states and times around now (Tuesday 12:00), without a band: the
// once flag is today's only while the time is ahead; an alarm switched off stays off.
TEST_F(AlarmEditorTest, SaveWritesTheRecordOfEachRepeatState)
{
    struct Case {
        const char *opened;
        int hour, minute, segment;
        bool flipSmart;
        const char *stored;
    };
    const Case cases[] = {
        {"0,06:00,0,0,0,0,0,0,0,0,0,0", 12, 0, 0, false, "0,12:00,0,0,0,0,0,1,0,0,0,0"},  // at now: tomorrow
        {"0,06:00,1,0,0,0,0,0,0,0,0,0", 12, 1, 0, false, "0,12:01,1,0,0,0,1,0,0,0,0,0"},  // ahead: today
        {"0,13:00,1,0,1,1,1,1,1,1,1,1", 11, 59, 0, false, "0,11:59,1,0,0,0,0,1,0,0,0,0"}, // passed: tomorrow
        {"0,06:00,0,1,0,0,1,0,0,0,0,0", 6, 0, 1, false, "0,06:00,0,1,1,1,1,1,1,1,1,1"},   // every day, still off
        {"0,06:00,1,0,1,1,1,1,1,1,1,1", 9, 30, 2, true, "0,09:30,1,1,2,1,1,1,1,1,0,0"},   // workdays, smart
        {"0,21:00,1,1,2,1,1,1,1,1,0,0", 21, 0, -1, true, "0,21:00,1,0,2,1,1,1,1,1,0,0"},  // smart off
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opened);
        QZVAlarmclockEditViewController *editor =
            openEditorOver({QString::fromLatin1(c.opened), alarmEditorIdle1, alarmEditorIdle2}, 0);
        editAlarm(c.hour, c.minute, c.segment, c.flipSmart);
        Clock::setFixed(defaultStartTime); // the wheels took their time
        tapBack(editor);
        EXPECT_EQ(storedRecord(0), QString::fromLatin1(c.stored));
        EXPECT_EQ(storedRecord(1), alarmEditorIdle1);
        EXPECT_EQ(storedList().value(3).toString(), QZVAlarmClockDetail::alarmWeekBeginTimeStamp());
        EXPECT_EQ(lastNotice(), QStringLiteral("The band is not connected: it gets the alarm when it connects"));
    }
}

// Leaving without a change stores nothing and shows nothing, also after the wheels were
// turned away and back.
TEST_F(AlarmEditorTest, LeavingUnchangedStoresNothing)
{
    const QString custom = QStringLiteral("0,08:15,1,1,3,1,0,1,0,0,0,0");
    QZVAlarmclockEditViewController *editor = openEditorOver({custom, alarmEditorIdle1, alarmEditorIdle2}, 0);
    const QVariantList before = storedList();
    editAlarm(9, 15, -1, true);
    editAlarm(8, 15, -1, true);
    tapBack(editor);
    EXPECT_EQ(storedList(), before);
    EXPECT_EQ(lastNotice(), QString());
    EXPECT_TRUE(listOnTop());
}

// The custom segment opens the chooser, also when touched while selected; the chooser
// opens with the days of a stored custom alarm only.
TEST_F(AlarmEditorTest, CustomSegmentOpensTheChooserWithItsMarks)
{
    struct Case {
        const char *stored;
        QList<int> marks;
    };
    const Case cases[] = {{"0,06:00,1,0,3,1,0,1,0,0,0,1", {0, 2, 6}},
                          {"0,06:00,1,0,2,1,1,1,1,1,0,0", {}},
                          {"0,06:00,1,0,1,1,1,1,1,1,1,1", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        QZVAlarmclockEditViewController *editor =
            openEditorOver({QString::fromLatin1(c.stored), alarmEditorIdle1, alarmEditorIdle2}, 0);
        QZVChooseAlarmclockDayViewController *chooser = openChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->selectedDays(), c.marks);
        EXPECT_EQ(chooser->daysArray().size(), 7);
        tapBack(chooser);
        ASSERT_EQ(topScreen(), static_cast<ui::ViewController *>(editor));
        // Touched again while selected: the chooser comes again.
        EXPECT_EQ(editor->segmentView()->selectedSegmentIndex(), 3u);
        ASSERT_NE(openChooser(), nullptr);
    }
}

// The chooser of a workdays alarm left without a mark stores the alarm as custom with no
// day; the list then reads "No day chosen".
TEST_F(AlarmEditorTest, ChooserStoresTheChosenDays)
{
    openEditorOver({"0,06:00,1,0,2,1,1,1,1,1,0,0", alarmEditorIdle1, alarmEditorIdle2}, 0);
    QZVChooseAlarmclockDayViewController *chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    tapBack(chooser);
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,06:00,1,0,3,0,0,0,0,0,0,0"));

    chooser = openChooser();
    tapDays(chooser, {1, 3, 1, 5}); // Tuesday marked and unmarked again
    EXPECT_EQ(chooser->selectedDays(), (QList<int>{3, 5}));
    tapBack(chooser);
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,06:00,1,0,3,0,0,0,1,0,1,0"));
    tapBack(topScreen());
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,06:00,1,0,3,0,0,0,1,0,1,0"));
    EXPECT_EQ(row(0)->clockStateLabel()->text(), QStringLiteral("Thu Sat "));
}

// The smart-alarm row says beside its switch what the switch does, in both languages,
// within the row and clear of the switch.
TEST_F(AlarmEditorTest, SmartRowSaysWhatItsSwitchDoes)
{
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        QZVAlarmclockEditViewController *editor =
            openEditorOver({alarmEditorIdle0, alarmEditorIdle1, alarmEditorIdle2}, 0);
        const ui::Label *words = editor->smartClockLabel();
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(words->text(), LocalizedString(QStringLiteral("alarm_smart_detail")));
        EXPECT_NE(words->text(), QStringLiteral("alarm_smart_detail")) << "the table has the text";
        EXPECT_FALSE(words->hidden());
        EXPECT_EQ(words->superview(), editor->smartClockSwitch()->superview());
        EXPECT_EQ(LabelFit::overflow(*words), QString());
        EXPECT_EQ(LabelFit::crowding({words, editor->smartClockSwitch()}, 4), QString());
        const QRectF row = LabelFit::windowFrame(*words->superview());
        EXPECT_TRUE(row.contains(LabelFit::windowFrame(*words)));
        EXPECT_GE(LabelFit::windowFrame(*words).left(), row.left() + 10);
        tapBack(editor);
    }
    Localization::reload();
}
