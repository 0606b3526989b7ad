#include "AlarmScreensWorld.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "reminders/alarms/QZVAlarmclockEditViewController.h"
#include "reminders/alarms/QZVChooseAlarmclockDayViewController.h"
#include "reminders/alarms/QZVSmartAlarmclockCell.h"
#include "reminders/alarms/QZVSmatAlarmclockViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/views/QZVSegmentView.h"

#include <algorithm>

namespace {

const QString idle0 = QStringLiteral("0,06:00,0,0,0,0,0,0,0,0,0,0");
const QString idle1 = QStringLiteral("1,06:00,0,0,0,0,0,0,0,0,0,0");
const QString idle2 = QStringLiteral("2,06:00,0,0,0,0,0,0,0,0,0,0");

// The band alarm string of a record as an Orsk band holds it: the day flags Sunday first.
QString orskHolds(const QString &record)
{
    QStringList parts = QZVAlarmClockRecord::fixAlarmClockRecordString(record).split(QLatin1Char('|'));
    std::reverse(parts[3].begin(), parts[3].end());
    return parts.join(QLatin1Char('|'));
}

} // namespace

// A band of one family, linked before the list opens.
class AlarmBandRoundTripTest : public AlarmScreensWorld
{
protected:
    struct Family {
        bool orsk;
        QString name;
    };
    static QList<Family> families() { return {{true, QStringLiteral("K-Loop")}, {false, QStringLiteral("Orsk 3")}}; }

    SimulatedBand *addBand(const Family &family)
    {
        if (family.orsk) {
            orskBand = addPairedBand<SimulatedOrskBand>(family.name);
            return orskBand;
        }
        veltoBand = addPairedBand<SimulatedVeltoBand>(family.name);
        veltoBand->setLinkedToSystem(true);
        return veltoBand;
    }
    QString bandAlarm(int index) const { return orskBand ? orskBand->alarm(index) : veltoBand->alarm(index); }
    int bandAlarmCount() const { return int(orskBand ? orskBand->alarmTexts().size() : veltoBand->alarmTexts().size()); }
    // What the band should hold for the record as now stored.
    QString expectedOnBand(int index) const
    {
        const QString record = storedRecord(index);
        return orskBand ? orskHolds(record) : QZVAlarmClockRecord::fixAlarmClockRecordString(record);
    }
    // Waits for the band to hold the stored record of the alarm.
    bool bandHoldsStored(int index)
    {
        return advanceUntil([&] { return bandAlarm(index) == expectedOnBand(index); }, 5, 0.1);
    }

    // A fresh world for the next family of a case.
    void startAfresh()
    {
        TearDown();
        SetUp();
        orskBand = nullptr;
        veltoBand = nullptr;
    }

    SimulatedOrskBand *orskBand = nullptr;
    SimulatedVeltoBand *veltoBand = nullptr;
};

// With the band linked, a switch and an edit leave the alarm on the band as the family
// holds it.
TEST_F(AlarmBandRoundTripTest, SwitchAndEditReachTheLinkedBand)
{
    for (const Family &family : families()) {
        SCOPED_TRACE(family.name.toStdString());
        startAfresh();
        storeList({idle0, "1,06:30,0,1,1,1,1,1,1,1,1,1", idle2});
        addBand(family);
        ASSERT_TRUE(linkBand());
        // The post-connect setup sent all three.
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(bandAlarm(index), expectedOnBand(index)) << index;
        showList();
        EXPECT_EQ(list->noticeBarView(), nullptr);

        // Alarm 0, once at 06:00, switched on at Tuesday 12:00: Wednesday's flag.
        tapSwitch(0);
        EXPECT_EQ(storedRecord(0), QStringLiteral("0,06:00,1,0,0,0,0,1,0,0,0,0"));
        EXPECT_EQ(row(0)->clockStateLabel()->text(), QStringLiteral("Once"));
        EXPECT_TRUE(bandHoldsStored(0));
        // Alarm 1 switched on shows its smart mark at once.
        tapSwitch(1);
        EXPECT_FALSE(row(1)->smartRemindLabel()->hidden());
        EXPECT_TRUE(bandHoldsStored(1));
        tapSwitch(1);
        EXPECT_EQ(row(1)->clockStateLabel()->text(), QStringLiteral("Off"));
        EXPECT_TRUE(row(1)->smartRemindLabel()->hidden());
        EXPECT_TRUE(bandHoldsStored(1));
        EXPECT_EQ(storedRecord(1), QStringLiteral("1,06:30,0,1,1,1,1,1,1,1,1,1"));

        // Alarm 2 edited: 22:10 on workdays.
        QZVAlarmclockEditViewController *editor = openEditor(2);
        ASSERT_NE(editor, nullptr);
        editAlarm(22, 10, 2, false);
        tapBack(editor);
        EXPECT_EQ(storedRecord(2), QStringLiteral("2,22:10,0,0,2,1,1,1,1,1,0,0"));
        EXPECT_TRUE(bandHoldsStored(2));
        EXPECT_EQ(lastNotice(), QString());
        EXPECT_EQ(row(2)->timeLabel()->text(), QStringLiteral("22:10"));
    }
}

// A smart alarm due within half an hour is stored and sent plain, with a notice.
TEST_F(AlarmBandRoundTripTest, SmartAlarmDueSoonIsSentPlain)
{
    storeList({idle0, idle1, "2,06:00,1,0,1,1,1,1,1,1,1,1"});
    addBand(families().first());
    ASSERT_TRUE(linkBand());
    showList();
    QZVAlarmclockEditViewController *editor = openEditor(2);
    ASSERT_NE(editor, nullptr);
    editAlarm(12, 30, -1, true);
    clearNotice();
    Clock::setFixed(defaultStartTime);
    tapBack(editor);
    EXPECT_EQ(storedRecord(2), QStringLiteral("2,12:30,1,0,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(lastNotice(), QStringLiteral("Due within 30 minutes: saved as a plain alarm"));
    EXPECT_TRUE(bandHoldsStored(2));
}

// Custom days chosen and the editor set back to every day: the band gets every day. And a
// second visit to the chooser that takes a day away again is stored and sent.
TEST_F(AlarmBandRoundTripTest, ChooserThenEditorSendWhatIsStored)
{
    storeList({"0,07:00,1,0,1,1,1,1,1,1,1,1", "1,07:00,1,0,3,1,0,0,0,0,0,0", idle2});
    addBand(families().first());
    ASSERT_TRUE(linkBand());
    showList();

    QZVAlarmclockEditViewController *editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    QZVChooseAlarmclockDayViewController *chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    tapDays(chooser, {0});
    tapBack(chooser);
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,07:00,1,0,3,1,0,0,0,0,0,0"));
    tapView(editor->segmentView()->titleLabels().at(1));
    tapBack(editor);
    EXPECT_EQ(storedRecord(0), QStringLiteral("0,07:00,1,0,1,1,1,1,1,1,1,1"));
    EXPECT_TRUE(bandHoldsStored(0));

    // Alarm 1, custom Monday: Wednesday added, then taken away on a second visit.
    editor = openEditor(1);
    ASSERT_NE(editor, nullptr);
    chooser = openChooser();
    tapDays(chooser, {2});
    tapBack(chooser);
    EXPECT_EQ(storedRecord(1), QStringLiteral("1,07:00,1,0,3,1,0,1,0,0,0,0"));
    chooser = openChooser();
    EXPECT_EQ(chooser->selectedDays(), (QList<int>{0, 2}));
    tapDays(chooser, {2});
    tapBack(chooser);
    EXPECT_EQ(storedRecord(1), QStringLiteral("1,07:00,1,0,3,1,0,0,0,0,0,0"));
    tapBack(editor);
    EXPECT_TRUE(bandHoldsStored(1));
    EXPECT_EQ(row(1)->clockStateLabel()->text(), QStringLiteral("Mon"));
}

// An edit after the band went away is stored with a notice; once the band is back the
// reconnection links it and it holds all three alarms as stored.
TEST_F(AlarmBandRoundTripTest, EditWhileNotLinkedReachesTheBandAtTheNextLink)
{
    for (const Family &family : families()) {
        SCOPED_TRACE(family.name.toStdString());
        startAfresh();
        storeList({idle0, idle1, idle2});
        SimulatedBand *band = addBand(family);
        ASSERT_TRUE(linkBand());
        showList();
        QZVAlarmclockEditViewController *editor = openEditor(1);
        ASSERT_NE(editor, nullptr);
        band->setInRange(false);
        band->setLinkedToSystem(false);
        ASSERT_TRUE(advanceUntil([] { return !isLinked(); }, 30));
        editAlarm(8, 45, 1, true);
        tapBack(editor);
        EXPECT_EQ(storedRecord(1), QStringLiteral("1,08:45,0,1,1,1,1,1,1,1,1,1"));
        EXPECT_EQ(lastNotice(), QStringLiteral("The band is not connected: it gets the alarm when it connects"));
        EXPECT_NE(bandAlarm(1), expectedOnBand(1));

        band->setInRange(true);
        if (!family.orsk)
            band->setLinkedToSystem(true);
        ASSERT_TRUE(advanceUntil([] { return isLinked(); }, 300));
        for (int index = 0; index < 3; ++index)
            EXPECT_TRUE(bandHoldsStored(index)) << index;
    }
}

// A once alarm whose moment passed reaches the band switched off at the next link.
TEST_F(AlarmBandRoundTripTest, ExpiredOnceAlarmReachesTheBandOff)
{
    for (const Family &family : families()) {
        SCOPED_TRACE(family.name.toStdString());
        startAfresh();
        // Tuesday 07:00, flagged Tuesday; now is Tuesday 12:00.
        storeList({"0,07:00,1,0,0,0,1,0,0,0,0,0", idle1, "2,07:00,1,0,1,1,1,1,1,1,1,1"});
        addBand(family);
        ASSERT_TRUE(linkBand());
        EXPECT_EQ(storedRecord(0), QStringLiteral("0,07:00,0,0,0,0,1,0,0,0,0,0"));
        EXPECT_EQ(bandAlarm(0), expectedOnBand(0));
        EXPECT_EQ(bandAlarm(2), expectedOnBand(2));
    }
}

// A band without the smart alarm mode: the switch stores the alarm and sends nothing.
TEST_F(AlarmBandRoundTripTest, ModelWithoutSmartAlarmModeGetsNothingFromTheSwitch)
{
    storeList({idle0, idle1, idle2});
    veltoBand = addPairedBand<SimulatedVeltoBand>(QStringLiteral("Velto 1"));
    veltoBand->setLinkedToSystem(true);
    ASSERT_TRUE(linkBand());
    showList();
    const int sent = bandAlarmCount();
    tapSwitch(2);
    advance(3);
    EXPECT_EQ(storedRecord(2), QStringLiteral("2,06:00,1,0,0,0,0,1,0,0,0,0"));
    EXPECT_EQ(bandAlarmCount(), sent);
}
