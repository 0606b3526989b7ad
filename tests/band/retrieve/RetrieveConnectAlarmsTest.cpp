/*
 * Tests the reconnection manager's alarms: find-phone rings and stops from band codes, anti-loss
 * switch notices, background notifications standing in for sounds that cannot play, the background
 * task's lifetime, and alarms from simulated Velto and Orsk bands. Each test drives the shared
 * reconnection manager directly or through a simulated band. Results are read back from the test
 * platform's sound log and pending notifications, the visible alert views and the notice bar. The
 * fixture gets the shared managers and lets one second pass before any test step runs.
 */
#include "RetrieveConnectWorld.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/BackgroundTime.h"
#include "platform/app/Application.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/AlertView.h"
#include "store/helpers/BOOnceTimer.h"

class RetrieveConnectAlarmsTest : public RetrieveConnectWorld
{
protected:
    // Runs the world's setup first so the test platform is current. Then it fetches the shared
    // device and reconnection managers and advances the clock one second.
    void SetUp() override
    {
        RetrieveConnectWorld::SetUp();
        startBandLink();
        advance(1);
    }

    // Counts only the visible alerts whose title matches exactly; each comparison adds 0 or 1.
    int alertsTitled(const QString &title) const
    {
        int count = 0;
        for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
            count += alert->title() == title;
        return count;
    }

    // Feeds the codes one at a time and in order, as if the band had sent them.
    void sendCodes(const QList<qint64> &codes)
    {
        for (qint64 code : codes)
            retrieve->findPhoneWithCommand(code);
    }
};

TEST_F(RetrieveConnectAlarmsTest, FindPhoneRingsOnlyForTheSameCodeTwiceWithTheSwitchOn)
{
    // starts is the expected number of "play searchPhone" log entries; mark is the expected
    // findPhoneCommandMark after the codes, checked only with the switch on.
    struct Case
    {
        bool switchOn;
        QList<qint64> codes;
        int starts;
        qint64 mark;
    };
    // Traced: {1, 2, 1} gives no start because the 2 breaks the pair; {1, 1, 1} gives two, the
    // third 1 pairing with the second; {0, 0, 3, 3} gives none yet leaves the mark at 3; with the
    // switch off nothing rings and the mark stays as before.
    const QList<Case> cases{
        {true, {1, 1}, 1, 1},       {true, {1, 2, 1}, 0, 1},    {true, {1, 2, 1, 1}, 1, 1},
        {true, {1, 1, 1}, 2, 1},    {true, {0, 0, 3, 3}, 0, 3}, {true, {-1, -1}, 0, -1},
        {false, {1, 1}, 0, 0},
    };
    for (const Case &c : cases) {
        // Each case starts from silence with the mark reset by code 9 and an empty log. before
        // keeps the mark so the switch-off case can show it is untouched.
        retrieve->findPhoneStop();
        retrieve->findPhoneWithCommand(9); // disarm
        retrieve->setIsAllowConnectBackState(c.switchOn);
        platform->soundLog.clear();
        const qint64 before = retrieve->findPhoneCommandMark();
        sendCodes(c.codes);
        // Streaming the number of codes tells which case failed.
        EXPECT_EQ(platform->soundLog.count(QStringLiteral("play searchPhone")), c.starts) << c.codes.size();
        EXPECT_EQ(retrieve->findPhoneCommandMark(), c.switchOn ? c.mark : before);
        // A restart replaces the sound but keeps one alert.
        EXPECT_EQ(alertsTitled(QStringLiteral("Find phone")), c.starts > 0 ? 1 : 0);
    }
}

TEST_F(RetrieveConnectAlarmsTest, FindPhoneStopsOnTwoCodes2OrTheAlertButton)
{
    retrieve->setIsAllowConnectBackState(true);
    sendCodes({1, 1});
    // Asserted, since the stop checks below mean nothing unless the sound is really playing.
    ASSERT_TRUE(retrieve->findPhonePlayer() && retrieve->findPhonePlayer()->isPlaying());
    sendCodes({2});
    // A single 2 is not enough; the player stays until the second 2.
    EXPECT_TRUE(retrieve->findPhonePlayer());
    sendCodes({2});
    EXPECT_FALSE(retrieve->findPhonePlayer());
    EXPECT_EQ(alertsTitled(QStringLiteral("Find phone")), 0);

    sendCodes({1, 1});
    ASSERT_EQ(ui::AlertView::visibleAlertViews().size(), 1);
    // Button 0 of the only alert stops the player, drops the alert and logs the stop.
    ui::AlertView::visibleAlertViews().first()->clickButtonAtIndex(0);
    EXPECT_FALSE(retrieve->findPhonePlayer());
    EXPECT_FALSE(retrieve->finPhoneAlertView());
    EXPECT_EQ(platform->soundLog.last(), QStringLiteral("stop searchPhone"));
}

TEST_F(RetrieveConnectAlarmsTest, AntiLostSwitchReportsShowANoticeFromTheThird)
{
    const QList<QPair<bool, QString>> reports{
        {true, QString()}, {false, QString()}, {true, "Anti-loss is on"}, {false, "Anti-loss is off"}};
    // Traced: the first two reports show nothing; the third shows "Anti-loss is on" and the fourth
    // "Anti-loss is off".
    for (const auto &[open, notice] : reports) {
        retrieve->setIsAntiLostOpen(open);
        EXPECT_EQ(retrieve->isAntiLostOpen(), open);
        EXPECT_EQ(lastNotice(), notice);
    }    // A link loss starts the count again.
    // A disconnect with no device still resets the report count.
    retrieve->deviceManagerDidDisconnectDevice(nullptr);
    retrieve->setIsAntiLostOpen(true);
    // After one report since the disconnect the count reads 1, so no new notice replaces the old
    // text.
    EXPECT_EQ(retrieve->antiLostAlertLimit(), 1);
    EXPECT_EQ(lastNotice(), QStringLiteral("Anti-loss is off")); // "on" is not shown
}

// In the background a sound that cannot play is replaced by a series of notifications;
// becoming active withdraws them, sounds the stop notification once and rings in the
// application.
TEST_F(RetrieveConnectAlarmsTest, BackgroundAlarmWithoutSoundBecomesNotificationsThenTheInAppAlarm)
{
    // spacing is the expected gap in seconds between successive notifications of the series;
    // shortSound is the sound each of them names.
    struct Case
    {
        QString identifier;
        double spacing;
        QString shortSound;
    };
    // The same flow runs once for each alarm kind; the alert is dismissed at the end so the next
    // kind starts with none.
    for (const Case &c : {Case{"searchPhone", 10, "searchPhoneShort.mp3"}, Case{"antiLost", 11, "antiLostShort.mp3"}}) {
        // With sounds failing, TestSoundPlayer::play logs "failed" and returns false.
        // willResignActive reaches the manager through the handlers the test platform captured.
        platform->soundsPlay = false;
        platform->handlers.willResignActive();
        if (c.identifier == QLatin1String("searchPhone"))
            retrieve->findPhoneStart();
        else
            retrieve->antiLostAlarmStart();
        // An alarm that starts while inactive holds a background task.
        EXPECT_NE(retrieve->backgroundTask(), BackgroundTime::invalidTask);
        QStringList expected;
        // Sixteen notifications at i × spacing seconds: for searchPhone 0, 10 … 150; for antiLost
        // 0, 11 … 165.
        for (int i = 0; i < 16; ++i)
            expected << QStringLiteral("%1 %2 %3").arg(i * c.spacing).arg(c.shortSound, c.identifier == "searchPhone" ? "searchphoneNotify" : "antiLostNotify");
        EXPECT_EQ(TestAlarmPlatform::pending(), expected) << qPrintable(c.identifier);

        // 35 s falls inside either series, so part of it is still pending when the app becomes
        // active.
        advance(35); // some have sounded
        platform->soundsPlay = true;
        platform->handlers.didBecomeActive();
        // Becoming active withdraws what is left of the series and schedules a single stop.mp3
        // notification.
        const QList<LocalNotification> left = Application::sharedApplication()->scheduledLocalNotifications();
        ASSERT_EQ(left.size(), 1) << qPrintable(c.identifier);
        EXPECT_EQ(left.first().soundName, QStringLiteral("stop.mp3"));
        // The stop notification is due at once, so 0.1 s is enough for it to fire and leave the
        // schedule empty.
        advance(0.1);
        EXPECT_TRUE(Application::sharedApplication()->scheduledLocalNotifications().isEmpty());
        EXPECT_EQ(platform->soundLog.last(), "play " + c.identifier);
        EXPECT_EQ(ui::AlertView::visibleAlertViews().size(), 1);
        // Being active again ends the background task.
        EXPECT_EQ(retrieve->backgroundTask(), BackgroundTime::invalidTask);
        ui::AlertView::visibleAlertViews().first()->clickButtonAtIndex(0);
        EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty());
    }
}

// Traced: with nothing pending, stopping schedules nothing. With the 16 anti-loss notifications
// pending, stopping the find-phone kind adds one stop entry at offset 0, giving 17.
// receiveAntiLostNotify then removes the anti-loss series and leaves only the stop entry.
TEST_F(RetrieveConnectAlarmsTest, StopNotificationOnlyWhenAnAlarmNotificationIsPending)
{
    retrieve->stopLocalNotifyMusicWithID(QStringLiteral("searchPhone"));
    EXPECT_TRUE(TestAlarmPlatform::pending().isEmpty());
    retrieve->addBackMusicNotifyWithID(QStringLiteral("antiLost"));
    retrieve->stopLocalNotifyMusicWithID(QStringLiteral("searchPhone"));
    // The anti-loss series stays; the stop sound of the find-phone kind is due now.
    const QStringList pending = TestAlarmPlatform::pending();
    EXPECT_EQ(pending.size(), 17);
    EXPECT_TRUE(pending.contains(QStringLiteral("0 stop.mp3 searchphoneNotify")));
    retrieve->receiveAntiLostNotify();
    EXPECT_EQ(TestAlarmPlatform::pending(), QStringList{QStringLiteral("0 stop.mp3 searchphoneNotify")});
}

TEST_F(RetrieveConnectAlarmsTest, BothKindsPendingOnBecomingActiveStartOnlyFindPhone)
{
    // Both kinds are pending before activation, yet only the find-phone player and its alert come
    // up.
    retrieve->addBackMusicNotifyWithID(QStringLiteral("antiLost"));
    retrieve->addBackMusicNotifyWithID(QStringLiteral("searchPhone"));
    retrieve->didBecomeActiveNotification();
    EXPECT_TRUE(retrieve->findPhonePlayer());
    EXPECT_FALSE(retrieve->antiLostPlayer());
    EXPECT_EQ(alertsTitled(QStringLiteral("Find phone")), 1);
}

TEST_F(RetrieveConnectAlarmsTest, AlarmBackgroundTaskEndsAfter160s)
{
    // Marked as not active, so starting an alarm takes a background task.
    retrieve->setIsAppBecomeActive(false);
    retrieve->antiLostAlarmStart();
    const BackgroundTime::TaskIdentifier first = retrieve->backgroundTask();
    ASSERT_NE(first, BackgroundTime::invalidTask);
    retrieve->findPhoneStart(); // a new alarm ends the task held before and begins its own
    // The earlier task is released and only the new one is held.
    EXPECT_FALSE(BackgroundTime::shared()->isHeld(first));
    EXPECT_EQ(BackgroundTime::shared()->heldTaskCount(), 1);
    advance(159);
    EXPECT_EQ(BackgroundTime::shared()->heldTaskCount(), 1);
    // 160.5 s after the find-phone start the task has been ended and the manager's identifier is
    // invalid again.
    advance(1.5);
    EXPECT_EQ(BackgroundTime::shared()->heldTaskCount(), 0);
    EXPECT_EQ(retrieve->backgroundTask(), BackgroundTime::invalidTask);
}

// A Velto band with anti-loss, linked by the reconnection manager: its alarm rings the
// phone; the alert's button ends it on the band too, the band's own end does not answer.
TEST_F(RetrieveConnectAlarmsTest, AntiLostAlarmOfAVeltoBandEndsOnTheBandFromTheAlert)
{
    // A Velto band named "Orsk 3", linked to the system and made the current paired band before
    // any attempt starts.
    SimulatedVeltoBand *band = SimulatedVeltoBand::add(SimulatedRadio::instance(), QStringLiteral("Orsk 3"));
    band->setLinkedToSystem(true);
    makeCurrent(band);
    retrieve->peripheralManagerPrepareComplete(); // one more start condition: an attempt
    // After the link: the automatic sync, then the anti-loss status request the band answers.
    ASSERT_TRUE(advanceUntil([this] { return retrieve->antiLostAlertLimit() == 1 && !retrieve->clearView(); }, 40));
    // The wait allows up to 40 s in 0.5 s steps.
    EXPECT_TRUE(isLinked());
    EXPECT_EQ(lastNotice(), QString()); // the sync completed in time

    band->raiseAntiLostAlarm();
    // The band's alarm reaches the phone within 5 s, polled every 0.1 s, as an alert and the
    // anti-loss sound.
    ASSERT_TRUE(advanceUntil([this] { return retrieve->antiLostAlertView() != nullptr; }, 5, 0.1));
    EXPECT_EQ(platform->soundLog.last(), QStringLiteral("play antiLost"));
    EXPECT_TRUE(band->isAntiLostAlarmRinging());
    // Clicking the alert's button also ends the ringing on the band.
    retrieve->antiLostAlertView()->clickButtonAtIndex(0);
    EXPECT_TRUE(advanceUntil([band] { return !band->isAntiLostAlarmRinging(); }, 5, 0.1));
    EXPECT_FALSE(retrieve->antiLostPlayer());

    band->raiseAntiLostAlarm();
    ASSERT_TRUE(advanceUntil([this] { return retrieve->antiLostAlertView() != nullptr; }, 5, 0.1));
    // Writes are cleared here, so the check below sees only what the phone sent after the band
    // ended the alarm itself.
    band->clearReceivedWrites();
    band->endAntiLostAlarm();
    EXPECT_TRUE(advanceUntil([this] { return retrieve->antiLostAlertView() == nullptr; }, 5, 0.1));
    advance(2);
    // Two more seconds pass with no write, so the phone does not answer the band's own end.
    EXPECT_TRUE(band->receivedWrites().isEmpty());
}

TEST_F(RetrieveConnectAlarmsTest, OrskBandFindPhoneKeyRingsThePhone)
{
    SimulatedOrskBand *band = addCurrentBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
    retrieve->peripheralManagerPrepareComplete();
    // Waits for the link and for the clear view to go before pressing keys.
    ASSERT_TRUE(advanceUntil([this] { return isLinked() && !retrieve->clearView(); }, 40));
    // The switch must be on, or the key codes never ring.
    retrieve->setIsAllowConnectBackState(true);
    ASSERT_TRUE(band->pressFindPhone(1));
    advance(0.5);
    EXPECT_FALSE(retrieve->findPhonePlayer());
    ASSERT_TRUE(band->pressFindPhone(1));
    advance(0.5);
    // Exactly one entry: the log holds no earlier failed or stop lines.
    EXPECT_EQ(platform->soundLog, QStringList{QStringLiteral("play searchPhone")});
    // Two presses of code 2 stop the ringing and remove the Find phone alert.
    band->pressFindPhone(2);
    band->pressFindPhone(2);
    advance(0.5);
    EXPECT_FALSE(retrieve->findPhonePlayer());
    EXPECT_EQ(alertsTitled(QStringLiteral("Find phone")), 0);
}
