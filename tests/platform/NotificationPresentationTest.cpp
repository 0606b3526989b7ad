/*
 * Tests how a scheduled local notification is presented, depending on the application's state and
 * on which notification types are permitted. The fixture installs a delegate that records each
 * alert body and registers for alert, badge and sound. A sound recorder captures what is played.
 * Each test schedules a notification a set time ahead, then advances the clock up to the fire date
 * and checks what the delegate heard, what the icon badge shows, what sound played and what was
 * logged. Permitted types can also be read from an environment variable when the singletons are
 * rebuilt.
 */
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/SoundEvents.h"
#include "support/TestWorld.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/app/Application.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/sound/SoundRecorder.h"

namespace {

class HeardNotifications : public ApplicationDelegate
{
public:
    // Keeps the alert body of every notification the application passes to its delegate, in order.
    void didReceiveLocalNotification(const LocalNotification &notification) override { heard << notification.alertBody; }
    QStringList heard;
};

class NotificationPresentationTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The delegate is a fixture member, so each test starts with an empty heard list.
        Application::sharedApplication()->setDelegate(&delegate);
        LocalNotificationCenter::instance()->registerUserNotificationTypes(
            LocalNotificationCenter::TypeAlert | LocalNotificationCenter::TypeBadge | LocalNotificationCenter::TypeSound);
    }

    // Fires after the given number of seconds from the current clock time, always with the same
    // alert body.
    void scheduleIn(double seconds, const QString &soundName, qint64 badge)
    {
        LocalNotification n;
        n.fireDate = Clock::now() + seconds;
        n.alertBody = QStringLiteral("Time for a glass of water");
        n.soundName = soundName;
        n.applicationIconBadgeNumber = badge;
        Application::sharedApplication()->scheduleLocalNotification(n);
    }

    HeardNotifications delegate;
    SoundRecorder recorder;
};

TEST_F(NotificationPresentationTest, OutsideTheForegroundTheBadgeAndSoundFollowWhatTheUserPermits)
{
    enum class Where { Active, Inactive, Background };
    struct Case {
        const char *name;
        Where where;
        qint64 permitted;
        qint64 expectedBadge;
        bool soundPlays;
    };
    const qint64 all = LocalNotificationCenter::TypeAlert | LocalNotificationCenter::TypeBadge
                       | LocalNotificationCenter::TypeSound;
    // For example, "badges forbidden" permits only TypeSound. The badge stays at 0, yet music.wav
    // still plays.
    const Case cases[] = {
        {"active: only the delegate", Where::Active, all, 0, false},
        {"inactive", Where::Inactive, all, 3, true},
        {"background", Where::Background, all, 3, true},
        {"badges forbidden", Where::Background, LocalNotificationCenter::TypeSound, 0, true},
        {"sounds forbidden", Where::Background, LocalNotificationCenter::TypeBadge, 3, false},
        {"nothing permitted", Where::Background, LocalNotificationCenter::TypeNone, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Application *application = Application::sharedApplication();
        // The badge is reset and the app made active for each case, so state from the previous
        // case does not carry over. Only then is the app moved to inactive or background.
        application->setApplicationIconBadgeNumber(0);
        application->becomeActive();
        if (c.where == Where::Inactive)
            application->resignActive();
        if (c.where == Where::Background)
            application->enterBackground();
        LocalNotificationCenter::instance()->setPermittedNotificationTypes(c.permitted);
        // The current types must equal the ones just permitted, whatever was registered in SetUp.
        EXPECT_EQ(LocalNotificationCenter::instance()->currentUserNotificationTypes(), c.permitted);
        recorder.clear();
        delegate.heard.clear();

        scheduleIn(60, QStringLiteral("music.wav"), 3);
        // At 59 s the notification is one second short and nothing is delivered. The extra second
        // reaches the fire date exactly.
        advance(59);
        EXPECT_TRUE(delegate.heard.isEmpty());
        advance(1);

        // The delegate hears the alert in every case, even when nothing is permitted.
        EXPECT_EQ(delegate.heard, QStringList{QStringLiteral("Time for a glass of water")});
        EXPECT_EQ(application->applicationIconBadgeNumber(), c.expectedBadge);
        // Exactly one Play event for music.wav is expected when sound is allowed outside the
        // foreground. Otherwise no event is expected.
        const QList<SoundRecorder::Event> played{{SoundRecorder::Action::Play, QStringLiteral("music.wav"), 0}};
        EXPECT_EQ(recorder.events(), c.soundPlays ? played : QList<SoundRecorder::Event>());
    }
}

TEST_F(NotificationPresentationTest, AMissingSoundIsLoggedAndABadgeOfZeroLeavesTheBadge)
{
    Application *application = Application::sharedApplication();
    application->enterBackground();
    // A badge of 5 is set first, so the check can show that a notification badge of 0 leaves it at
    // 5.
    application->setApplicationIconBadgeNumber(5);
    LogCapture log;
    // waterfall.caf is not in the package, so no sound event is recorded and a log line is written
    // instead.
    scheduleIn(10, QStringLiteral("waterfall.caf"), 0);
    advance(10);
    EXPECT_EQ(application->applicationIconBadgeNumber(), 5);
    EXPECT_TRUE(recorder.events().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Notification sound waterfall.caf is not in the package")));
}

TEST_F(NotificationPresentationTest, ARunTakesThePermittedTypesFromTheEnvironment)
{
    const qint64 all = LocalNotificationCenter::TypeAlert | LocalNotificationCenter::TypeBadge
                       | LocalNotificationCenter::TypeSound;
    // "2" and "0" are taken as given, while both "9" and "badge" yield all three types.
    const std::pair<const char *, qint64> cases[] = {{"2", 2}, {"0", 0}, {"9", all}, {"badge", all}};
    for (const auto &[value, permitted] : cases) {
        qputenv("QZV_NOTIFICATION_TYPES", value);
        // Rebuilds the singletons so that the next instance() call creates a center that reads the
        // variable just set.
        Singletons::resetAll();
        EXPECT_EQ(LocalNotificationCenter::instance()->permittedNotificationTypes(), permitted) << value;
    }
    // Removed so later tests start without the override.
    qunsetenv("QZV_NOTIFICATION_TYPES");
}

} // namespace
