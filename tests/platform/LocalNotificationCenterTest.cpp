#include "support/TestWorld.h"

#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "platform/notifications/LocalNotificationCenter.h"

namespace {

class LocalNotificationCenterTest : public TestWorld
{
protected:
    static LocalNotification notification(double fireDate, const QString &body,
                                          RepeatInterval repeat = RepeatInterval::None)
    {
        LocalNotification n;
        n.fireDate = fireDate;
        n.alertBody = body;
        n.repeatInterval = repeat;
        n.soundName = QStringLiteral("alarm.caf");
        n.alertAction = QStringLiteral("open");
        n.applicationIconBadgeNumber = 2;
        n.userInfo = {{QStringLiteral("localNotificationRemindType"), QStringLiteral("drinkRemindLocalNotification")}};
        return n;
    }

    QStringList bodies() const
    {
        QStringList result;
        for (const LocalNotification &n : LocalNotificationCenter::instance()->scheduledLocalNotifications())
            result << n.alertBody;
        return result;
    }

    void restart()
    {
        UserDefaults::standard().synchronize();
        Singletons::resetAll();
        Scheduler::instance().cancelAll();
        LocalNotificationCenter::instance()->setReceiver([this](const LocalNotification &n) { delivered << n; });
    }

    QList<LocalNotification> delivered;
};

TEST_F(LocalNotificationCenterTest, FiresInTimeAndLeavesTheListUnlessItRepeats)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->setReceiver([this](const LocalNotification &n) { delivered << n; });
    center->scheduleLocalNotification(notification(defaultStartTime + 120, QStringLiteral("once")));
    center->scheduleLocalNotification(
        notification(defaultStartTime + 60, QStringLiteral("daily"), RepeatInterval::Day));
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("once"), QStringLiteral("daily")}));

    advance(59);
    EXPECT_TRUE(delivered.isEmpty());
    advance(1);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.at(0).alertBody, QStringLiteral("daily"));
    EXPECT_EQ(delivered.at(0).userInfo.value(QStringLiteral("localNotificationRemindType")).toString(),
              QStringLiteral("drinkRemindLocalNotification"));
    advance(60);
    ASSERT_EQ(delivered.size(), 2);
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("daily")}));
    EXPECT_DOUBLE_EQ(center->scheduledLocalNotifications().first().fireDate, defaultStartTime + 60 + 86400);
    advance(86400);
    EXPECT_EQ(delivered.size(), 3);
}

TEST_F(LocalNotificationCenterTest, CancelsOneOrAll)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->setReceiver([this](const LocalNotification &n) { delivered << n; });
    const LocalNotification a = center->scheduleLocalNotification(notification(defaultStartTime + 10, QStringLiteral("a")));
    center->scheduleLocalNotification(notification(defaultStartTime + 20, QStringLiteral("b")));
    center->scheduleLocalNotification(notification(defaultStartTime + 30, QStringLiteral("c")));
    center->cancelLocalNotification(a);
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("b"), QStringLiteral("c")}));
    advance(25);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first().alertBody, QStringLiteral("b"));
    center->cancelAllLocalNotifications();
    advance(100);
    EXPECT_EQ(delivered.size(), 1);
    EXPECT_TRUE(bodies().isEmpty());
}

TEST_F(LocalNotificationCenterTest, ScheduledNotificationsSurviveARestart)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->scheduleLocalNotification(notification(defaultStartTime + 600, QStringLiteral("later")));
    center->scheduleLocalNotification(notification(defaultStartTime + 30, QStringLiteral("missed")));
    center->scheduleLocalNotification(notification(defaultStartTime + 10, QStringLiteral("hourly"), RepeatInterval::Hour));
    center->registerUserNotificationTypes(LocalNotificationCenter::TypeAlert | LocalNotificationCenter::TypeSound);

    // The application is not running while "missed" and the first "hourly" fall due.
    Scheduler::instance().cancelAll();
    Singletons::resetAll();
    Scheduler::instance().advance(60);
    restart();
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("later"), QStringLiteral("hourly")}));
    const LocalNotification later = LocalNotificationCenter::instance()->scheduledLocalNotifications().first();
    EXPECT_EQ(later.soundName, QStringLiteral("alarm.caf"));
    EXPECT_EQ(later.alertAction, QStringLiteral("open"));
    EXPECT_EQ(later.applicationIconBadgeNumber, 2);
    EXPECT_EQ(LocalNotificationCenter::instance()->currentUserNotificationTypes(), 6);
    EXPECT_DOUBLE_EQ(LocalNotificationCenter::instance()->scheduledLocalNotifications().at(1).fireDate,
                     defaultStartTime + 10 + 3600);

    advance(600);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first().alertBody, QStringLiteral("later"));
    // A new notification after the restart gets an identifier of its own.
    const LocalNotification fresh =
        LocalNotificationCenter::instance()->scheduleLocalNotification(notification(defaultStartTime + 9000, QStringLiteral("new")));
    for (const LocalNotification &n : LocalNotificationCenter::instance()->scheduledLocalNotifications()) {
        if (n.alertBody != QStringLiteral("new")) {
            EXPECT_NE(n.identifier, fresh.identifier);
        }
    }
}

TEST_F(LocalNotificationCenterTest, MalformedStoredEntriesAreDroppedWithALogLine)
{
    UserDefaults::standard().setObject(QVariantList{QStringLiteral("junk"), 12,
                                                    notification(defaultStartTime + 50, QStringLiteral("good")).toMap()},
                                       QStringLiteral("LocalNotificationsScheduled"));
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("good")}));
}

TEST_F(LocalNotificationCenterTest, NextFireDateFollowsTheLocalCalendar)
{
    setTimeZone("Europe/Berlin");
    // 2016-03-26 08:00 local, the day before the switch to summer time.
    const double before = localTime(2016, 3, 26, 8, 0, 0);
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Day), localTime(2016, 3, 27, 8, 0, 0));
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Day) - before, 23 * 3600.0);
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Week), localTime(2016, 4, 2, 8, 0, 0));
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Minute), before + 60);
}

} // namespace
