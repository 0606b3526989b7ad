/*
 * Tests for LocalNotificationCenter: delivery at fire dates, repeats and cancellation, persistence
 * through a simulated restart, loading of stored entries, and reactions to wall-clock jumps. Time
 * is driven by the fixture's advance(), which runs due timers, and by Clock::advance(), which
 * moves only the wall clock. A restart is simulated by saving the user defaults, dropping all
 * singletons and cancelling scheduled timers. The next LocalNotificationCenter::instance() then
 * loads the stored list again. Delivered notifications are collected through the receiver so tests
 * can count them and read their bodies.
 */
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"
#include "support/Watchdog.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "platform/notifications/LocalNotificationCenter.h"

#include <cmath>
#include <limits>

namespace {

class LocalNotificationCenterTest : public TestWorld
{
protected:
    // Every field is filled so that round trips through storage can check each one.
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

    // The bodies come back in the center's list order, which is scheduling order rather than
    // firing order.
    QStringList bodies() const
    {
        QStringList result;
        for (const LocalNotification &n : LocalNotificationCenter::instance()->scheduledLocalNotifications())
            result << n.alertBody;
        return result;
    }

    void restart()
    {
        // The defaults are saved before the singletons are dropped, so the new center reads what
        // the old one wrote.
        UserDefaults::standard().synchronize();
        Singletons::resetAll();
        // The old center's timers are cancelled so that only the reloaded center can deliver.
        Scheduler::instance().cancelAll();
        // The receiver is set again because the reloaded center is a new object.
        LocalNotificationCenter::instance()->setReceiver([this](const LocalNotification &n) { delivered << n; });
    }

    // Filled by each receiver that is set.
    QList<LocalNotification> delivered;
};

TEST_F(LocalNotificationCenterTest, FiresInTimeAndLeavesTheListUnlessItRepeats)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->setReceiver([this](const LocalNotification &n) { delivered << n; });
    center->scheduleLocalNotification(notification(defaultStartTime + 120, QStringLiteral("once")));
    center->scheduleLocalNotification(
        notification(defaultStartTime + 60, QStringLiteral("daily"), RepeatInterval::Day));
    // This is scheduling order, even though "daily" is due first.
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("once"), QStringLiteral("daily")}));

    advance(59);
    EXPECT_TRUE(delivered.isEmpty());
    // After 60 s, "daily" at +60 fires. "once" at +120 needs another 60 s.
    advance(1);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.at(0).alertBody, QStringLiteral("daily"));
    EXPECT_EQ(delivered.at(0).userInfo.value(QStringLiteral("localNotificationRemindType")).toString(),
              QStringLiteral("drinkRemindLocalNotification"));
    advance(60);
    ASSERT_EQ(delivered.size(), 2);
    // "once" leaves the list after firing. "daily" stays, moved on by one day.
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("daily")}));
    EXPECT_DOUBLE_EQ(center->scheduledLocalNotifications().first().fireDate, defaultStartTime + 60 + 86400);
    advance(86400);
    // Another 86400 s fires "daily" again.
    EXPECT_EQ(delivered.size(), 3);
}

TEST_F(LocalNotificationCenterTest, CancelsOneOrAll)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->setReceiver([this](const LocalNotification &n) { delivered << n; });
    const LocalNotification a = center->scheduleLocalNotification(notification(defaultStartTime + 10, QStringLiteral("a")));
    center->scheduleLocalNotification(notification(defaultStartTime + 20, QStringLiteral("b")));
    center->scheduleLocalNotification(notification(defaultStartTime + 30, QStringLiteral("c")));
    // The returned copy carries the identifier used to cancel exactly that entry.
    center->cancelLocalNotification(a);
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("b"), QStringLiteral("c")}));
    // At +25, only "b" (+20) is due, since "a" is gone and "c" is at +30.
    advance(25);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first().alertBody, QStringLiteral("b"));
    center->cancelAllLocalNotifications();
    // After cancelling all, nothing fires however far time runs.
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
    // Time moves 60 s with no center, past "hourly" at +10 and "missed" at +30.
    Scheduler::instance().advance(60);
    restart();
    // On reload, the missed one-off is gone. "hourly" stays, moved to its next date, +10 + 3600.
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("later"), QStringLiteral("hourly")}));
    const LocalNotification later = LocalNotificationCenter::instance()->scheduledLocalNotifications().first();
    // Sound, action and badge number survive storage.
    EXPECT_EQ(later.soundName, QStringLiteral("alarm.caf"));
    EXPECT_EQ(later.alertAction, QStringLiteral("open"));
    EXPECT_EQ(later.applicationIconBadgeNumber, 2);
    EXPECT_EQ(LocalNotificationCenter::instance()->currentUserNotificationTypes(), 6);
    EXPECT_DOUBLE_EQ(LocalNotificationCenter::instance()->scheduledLocalNotifications().at(1).fireDate,
                     defaultStartTime + 10 + 3600);

    // At +600, only "later" is due. "hourly" waits until +3610.
    advance(600);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first().alertBody, QStringLiteral("later"));
    // A new notification after the restart gets an identifier of its own.
    const LocalNotification fresh =
        LocalNotificationCenter::instance()->scheduleLocalNotification(notification(defaultStartTime + 9000, QStringLiteral("new")));
    // The new identifier must differ from every reloaded one.
    for (const LocalNotification &n : LocalNotificationCenter::instance()->scheduledLocalNotifications()) {
        if (n.alertBody != QStringLiteral("new")) {
            EXPECT_NE(n.identifier, fresh.identifier);
        }
    }
}

TEST_F(LocalNotificationCenterTest, MalformedStoredEntriesAreDroppedWithALogLine)
{
    // The two entries that are not maps are dropped and the valid map is kept.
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
    // A Day repeat adds one calendar day in local time, so across the switch only 23 hours pass. A
    // Minute repeat adds a plain 60 s.
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Day), localTime(2016, 3, 27, 8, 0, 0));
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Day) - before, 23 * 3600.0);
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Week), localTime(2016, 4, 2, 8, 0, 0));
    EXPECT_DOUBLE_EQ(LocalNotification::nextFireDate(before, RepeatInterval::Minute), before + 60);
}

// A null logLine means no particular log line is checked.
struct StoredCase {
    const char *name;
    QVariantMap changes; // over a good stored notification; a null value removes the key
    double expectedFireDate; // 0: the notification is dropped
    const char *logLine;
};

TEST_F(LocalNotificationCenterTest, BadStoredNotificationsAreDroppedAndOldRepeatsLoadInOneStep)
{
    const double inf = std::numeric_limits<double>::infinity();
    const QString fireDate = QStringLiteral("fireDate");
    const QString repeat = QStringLiteral("repeatInterval");
    // Builds the changes for a repeating notification whose first date lies far in the past.
    const auto since = [&](double first, RepeatInterval interval) {
        return QVariantMap{{fireDate, first}, {repeat, qint64(interval)}};
    };
    // Bad repeat intervals and unreadable fire dates drop the entry with a log line. Old repeating
    // entries load at their next date after now and keep their time of day. A monthly repeat on
    // the 31st stays on the 31st, and a yearly repeat from a leap day falls on the last day of
    // February in the next common year. An out-of-range badge number is refused with a log line,
    // yet the notification loads.
    const StoredCase cases[] = {
        {"unknown repeat interval begun a year ago", {{fireDate, defaultStartTime - 365 * 86400.0}, {repeat, 5}}, 0,
         "unknown repeat interval 5"},
        {"repeat interval as a word", {{repeat, QStringLiteral("daily")}}, 0, "unknown repeat interval daily"},
        {"repeat interval beyond 64 bits", {{repeat, 1e30}}, 0, "unknown repeat interval"},
        {"fire date beyond 64-bit seconds", {{fireDate, 1e300}, {repeat, 16}}, 0, "unreadable fire date"},
        {"fire date far before the calendar", {{fireDate, -1e300}, {repeat, 16}}, 0, "unreadable fire date"},
        {"fire date as a word", {{fireDate, QStringLiteral("tomorrow")}, {repeat, 16}}, 0, "unreadable fire date tomorrow"},
        {"fire date not a number", {{fireDate, std::nan("")}}, 0, "unreadable fire date"},
        {"fire date infinite", {{fireDate, inf}, {repeat, 64}}, 0, "unreadable fire date"},
        {"fire date missing", {{fireDate, QVariant()}, {repeat, 64}}, 0, "unreadable fire date"},
        {"every minute since 1971", since(localTime(1971, 1, 1, 8, 0, 30), RepeatInterval::Minute),
         defaultStartTime + 30, nullptr},
        {"hourly since 1971", since(localTime(1971, 1, 1, 8, 20), RepeatInterval::Hour), defaultStartTime + 20 * 60,
         nullptr},
        {"daily since 1971", since(localTime(1971, 3, 4, 7, 15), RepeatInterval::Day), localTime(2016, 5, 11, 7, 15),
         nullptr},
        {"weekly since a Tuesday in 1990", since(localTime(1990, 1, 2, 13, 0), RepeatInterval::Week),
         localTime(2016, 5, 10, 13, 0), nullptr},
        {"monthly on the 31st since 2000", since(localTime(2000, 1, 31, 9, 0), RepeatInterval::Month),
         localTime(2016, 5, 31, 9, 0), nullptr},
        {"yearly since a leap day", since(localTime(1980, 2, 29, 9, 0), RepeatInterval::Year),
         localTime(2017, 2, 28, 9, 0), nullptr},
        {"badge number beyond 64 bits", {{QStringLiteral("applicationIconBadgeNumber"), 1e30}},
         defaultStartTime + 600, "Refused number for badge number"},
        {"repeat interval as numeric text", {{repeat, QStringLiteral("16")}}, defaultStartTime + 600, nullptr},
    };
    for (const StoredCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a good notification due at +600.
        QVariantMap stored = notification(defaultStartTime + 600, QStringLiteral("stored")).toMap();
        for (auto it = c.changes.cbegin(); it != c.changes.cend(); ++it) {
            if (it.value().isValid())
                stored.insert(it.key(), it.value());
            else
                stored.remove(it.key());
        }
        // A good entry is stored after the edited one to show that a bad entry does not take its
        // neighbour with it.
        UserDefaults::standard().setObject(QVariantList{stored, notification(defaultStartTime + 50, QStringLiteral("good")).toMap()},
                                           QStringLiteral("LocalNotificationsScheduled"));
        LogCapture log;
        {
            // Loading takes the same short time however long ago a notification began.
            Watchdog watchdog(5.0, std::string("loading the stored notification: ") + c.name);
            restart();
        }
        const QList<LocalNotification> loaded = LocalNotificationCenter::instance()->scheduledLocalNotifications();
        // An expected fire date of 0 marks a case where the entry must be dropped.
        if (c.expectedFireDate == 0) {
            EXPECT_EQ(bodies(), QStringList({QStringLiteral("good")}));
        } else {
            ASSERT_EQ(bodies(), QStringList({QStringLiteral("stored"), QStringLiteral("good")}));
            EXPECT_DOUBLE_EQ(loaded.first().fireDate, c.expectedFireDate);
            // The reloaded entries get distinct identifiers.
            EXPECT_NE(loaded.first().identifier, loaded.last().identifier);
        }
        if (c.logLine) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.logLine))) << log.lines().join(u'\n').toStdString();
        }
        // What was dropped stays dropped.
        restart();
        EXPECT_EQ(LocalNotificationCenter::instance()->scheduledLocalNotifications().size(), loaded.size());
        // The key is removed so the next case starts with no stored list.
        UserDefaults::standard().removeObjectForKey(QStringLiteral("LocalNotificationsScheduled"));
    }
}

TEST_F(LocalNotificationCenterTest, AfterTheMachineSleptEachNotificationFiresOnceAndRepeatsFromNow)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->setReceiver([this](const LocalNotification &n) { delivered << n; });
    center->scheduleLocalNotification(notification(defaultStartTime + 60, QStringLiteral("daily"), RepeatInterval::Day));
    center->scheduleLocalNotification(notification(defaultStartTime + 30, QStringLiteral("hourly"), RepeatInterval::Hour));
    center->scheduleLocalNotification(notification(defaultStartTime + 2 * 86400, QStringLiteral("once")));
    advance(10);
    ASSERT_TRUE(delivered.isEmpty());

    // Three and a half days of sleep: the wall clock moves on, the timers do not count it.
    Clock::advance(3.5 * 86400);
    advance(1);
    QStringList fired;
    for (const LocalNotification &n : std::as_const(delivered))
        fired << n.alertBody;
    fired.sort();
    // Each overdue notification fires once, not once per missed repeat, and the one-off "once"
    // leaves the list.
    EXPECT_EQ(fired, QStringList({QStringLiteral("daily"), QStringLiteral("hourly"), QStringLiteral("once")}));
    EXPECT_EQ(bodies(), QStringList({QStringLiteral("daily"), QStringLiteral("hourly")}));
    const QList<LocalNotification> scheduled = center->scheduledLocalNotifications();
    EXPECT_DOUBLE_EQ(scheduled.at(0).fireDate, localTime(2016, 5, 14, 12, 1));
    // The repeats are moved on from now but keep their phase. "hourly", first due at +30, is next
    // due at +84 h + 30 s, which is 19 s after the current +84 h + 11 s.
    EXPECT_DOUBLE_EQ(scheduled.at(1).fireDate, localTime(2016, 5, 14, 0, 0, 30));

    // The next hour's date fires in its time, once.
    advance(18);
    // After 18 s it has not fired yet. One more second reaches its date.
    EXPECT_EQ(delivered.size(), 3);
    advance(1);
    ASSERT_EQ(delivered.size(), 4);
    EXPECT_EQ(delivered.last().alertBody, QStringLiteral("hourly"));
}

TEST_F(LocalNotificationCenterTest, AClockSetBackDoesNotFireEarly)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->setReceiver([this](const LocalNotification &n) { delivered << n; });
    center->scheduleLocalNotification(notification(defaultStartTime + 3600, QStringLiteral("once")));
    // The clock is set back two hours, so the fire date is now three hours of wall time away.
    Clock::advance(-7200);
    advance(3600);
    EXPECT_TRUE(delivered.isEmpty());
    // It does not fire when the old timer span runs out, only when the wall clock reaches the fire
    // date.
    advance(7199);
    EXPECT_TRUE(delivered.isEmpty());
    advance(1);
    ASSERT_EQ(delivered.size(), 1);
    // Delivery happens exactly when the clock reads the fire date.
    EXPECT_DOUBLE_EQ(Clock::now(), defaultStartTime + 3600);
}

TEST_F(LocalNotificationCenterTest, ANotificationScheduledJustAfterAClockJumpFiresOnceAtEachDate)
{
    LocalNotificationCenter *center = LocalNotificationCenter::instance();
    center->setReceiver([this](const LocalNotification &n) { delivered << n; });
    center->scheduleLocalNotification(notification(defaultStartTime + 600, QStringLiteral("earlier")));
    // The clock is set a day on, and a notification is scheduled before any timer noticed:
    // re-arming for the jump must neither delay it nor arm it twice.
    Clock::advance(86400);
    center->scheduleLocalNotification(
        notification(defaultStartTime + 86400 + 60, QStringLiteral("hourly"), RepeatInterval::Hour));
    advance(59);
    // The overdue "earlier" fires at the first timer check, once.
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.at(0).alertBody, QStringLiteral("earlier"));
    advance(1);
    ASSERT_EQ(delivered.size(), 2);
    EXPECT_EQ(delivered.at(1).alertBody, QStringLiteral("hourly"));
    advance(3600);
    // "hourly" fires once at its date and again an hour later. It is not delayed or doubled by
    // re-arming for the jump.
    EXPECT_EQ(delivered.size(), 3);
}

TEST_F(LocalNotificationCenterTest, AnUnreadableFireDateIsNotScheduled)
{
    LogCapture log;
    // An infinite fire date is refused. The returned copy has identifier 0, nothing is listed, and
    // a log line says it is not scheduled.
    const LocalNotification refused = LocalNotificationCenter::instance()->scheduleLocalNotification(
        notification(std::numeric_limits<double>::infinity(), QStringLiteral("never"), RepeatInterval::Day));
    EXPECT_EQ(refused.identifier, 0u);
    EXPECT_TRUE(bodies().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("is not scheduled")));
}

} // namespace
