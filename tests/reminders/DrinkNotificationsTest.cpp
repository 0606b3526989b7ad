/*
 * Checks the drink reminder's local notifications from scheduling through delivery. Helpers pick
 * the drink notifications out of the application's schedule by their userInfo remind type. They
 * also build notifications of other kinds that cancelling must leave alone, and switch the plan on
 * or off through fresh QZVLocalNotification objects. The tests cover the eight fire dates across
 * time zones and daylight-saving days, each notification's fields, repeated switching, renewal
 * when the language changes, the launch and first-launch checks, and how a due reminder rings or
 * alerts. Comments saying "at 12:00" refer to the clock the test world starts at.
 */
#include "support/LogCapture.h"
#include "support/SoundEvents.h"
#include "ui/UiTestSupport.h"

#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/sound/SoundRecorder.h"
#include "platform/ui/AlertView.h"
#include "reminders/drink/QZVDrinkRemindInfo.h"
#include "reminders/drink/QZVLocalNotification.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/app/QZVAppDelegate.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QCoreApplication>

namespace {

// A one-entry map, the userInfo shape used for the other reminder kinds scheduled below.
QVariantMap userInfoOf(const QString &key, const QString &value)
{
    return {{key, value}};
}

// Filters on the remind type value alone and keeps the scheduler's order; other kinds, even one
// that uses the same key with another value, are left out.
QList<LocalNotification> drinkNotifications()
{
    QList<LocalNotification> found;
    for (const LocalNotification &n : Application::sharedApplication()->scheduledLocalNotifications())
        if (n.userInfo.value(QStringLiteral("localNotificationRemindType")) == QStringLiteral("drinkRemindLocalNotification"))
            found.append(n);
    return found;
}

// Fires an hour ahead, so it is still pending when counted, and carries its value both as body and
// as userInfo value.
LocalNotification otherKind(const QString &key, const QString &value)
{
    LocalNotification n;
    n.fireDate = Clock::now() + 3600;
    n.alertBody = value;
    n.userInfo = userInfoOf(key, value);
    return n;
}

} // namespace

class DrinkNotificationsTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        // English, so the bodies and the "en" locale asserted below match.
        useLanguage(QStringLiteral("en"));
    }
    void TearDown() override
    {
        UiTestWorld::TearDown();
        Localization::reload();
    }
    // Advances the world clock to an absolute timestamp; notifications that fall due on the way
    // are delivered as the clock passes them.
    void moveTo(double timeStamp) { advance(timeStamp - Clock::now()); }
    // A fresh QZVLocalNotification on each call, so nothing carries over between calls on the test
    // side.
    static void switchOn() { QZVLocalNotification().scheduleDrinkPlan(); }
    static void switchOff()
    {
        // Cancelling matches against the shared remind info's userInfo.
        QZVLocalNotification().cancelLocalNotifications(QZVDrinkRemindInfo::shareDrinkRemindInfo()->userInfo());
    }
};

TEST_F(DrinkNotificationsTest, FireDatesAreTheNextOccurrenceOfEachPlanTime)
{
    // Plan times in fireDates() order; index 4 is 14:30 and index 5 is 16:00, the two the later
    // tests rely on.
    const int hours[] = {7, 8, 10, 11, 14, 16, 18, 22};
    const int minutes[] = {0, 40, 0, 30, 30, 0, 0, 0};
    struct Case {
        const char *zone;
        int year, month, day, hour, minute;
        int tomorrowUpTo; // entries before this index fall on the next day
        int nextDay;      // the next calendar day's date (in the same month)
    };
    // Worked case: at 9:15:30 the 7:00 and 8:40 entries have passed, so tomorrowUpTo is 2 and
    // those two fall on the next day while the other six stay today. From 22:00:30 on, all eight
    // move to tomorrow. The Berlin cases check that wall-clock times hold on and around the 23-
    // and 25-hour days, where adding a fixed 24 hours would be an hour off.
    const Case cases[] = {
        {"Asia/Shanghai", 2016, 5, 10, 6, 59, 0, 11},
        {"Asia/Shanghai", 2016, 5, 10, 7, 0, 1, 11},   // a plan minute goes to tomorrow
        {"Asia/Shanghai", 2016, 5, 10, 9, 15, 2, 11},
        {"Asia/Shanghai", 2016, 5, 10, 21, 59, 7, 11},
        {"Asia/Shanghai", 2016, 5, 10, 22, 0, 8, 11},
        {"Asia/Shanghai", 2016, 5, 10, 23, 30, 8, 11},
        {"Europe/Berlin", 2016, 3, 26, 23, 30, 8, 27}, // the evening before the 23-hour day
        {"Europe/Berlin", 2016, 3, 27, 9, 15, 2, 28},  // on it
        {"Europe/Berlin", 2016, 10, 29, 23, 30, 8, 30}, // the evening before the 25-hour day
        {"Europe/Berlin", 2016, 10, 30, 23, 0, 8, 31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
                     std::to_string(c.hour) + ":" + std::to_string(c.minute));
        setTimeZone(c.zone);
        // Thirty seconds past the minute makes a plan time equal to the current minute count as
        // past, as in the 7:00 case.
        Clock::setFixed(localTime(c.year, c.month, c.day, c.hour, c.minute, 30));
        const QList<double> dates = QZVDrinkRemindInfo::shareDrinkRemindInfo()->fireDates();
        ASSERT_EQ(dates.size(), 8);
        for (int index = 0; index < 8; ++index) {
            // Entries before tomorrowUpTo use the next day; the rest use the current day.
            const int day = index < c.tomorrowUpTo ? c.nextDay : c.day;
            EXPECT_EQ(dates.at(index), localTime(c.year, c.month, day, hours[index], minutes[index])) << index;
        }
    }
}

TEST_F(DrinkNotificationsTest, TextPatternsAndTheUnusedChinaHelper)
{
    // Twelve digits are read as year, month, day, hour and minute in local time; a dashed date or
    // an empty string gives no value.
    EXPECT_EQ(QZVDrinkRemindInfo::dateFromeDateString(QStringLiteral("201605101430")), localTime(2016, 5, 10, 14, 30));
    EXPECT_FALSE(QZVDrinkRemindInfo::dateFromeDateString(QStringLiteral("2016-05-10")).has_value());
    EXPECT_FALSE(QZVDrinkRemindInfo::dateFromeDateString(QString()).has_value());
    const double noon = localTime(2016, 5, 10, 12);
    // The China helper adds eight hours to any timestamp it is given.
    EXPECT_EQ(QZVDrinkRemindInfo::getDateByPlus8HourForChinaLocalDate(noon), noon + 8 * 3600);
}

TEST_F(DrinkNotificationsTest, SwitchingOnSchedulesEightNotificationsFieldByField)
{
    switchOn(); // at 12:00

    const QList<LocalNotification> scheduled = drinkNotifications();
    // Schedule order is not relied on: both date lists are sorted before they are compared.
    ASSERT_EQ(scheduled.size(), 8);
    const QZVDrinkRemindInfo *info = QZVDrinkRemindInfo::shareDrinkRemindInfo();
    QList<double> dates;
    for (const LocalNotification &n : scheduled)
        dates.append(n.fireDate);
    std::sort(dates.begin(), dates.end());
    QList<double> expected = info->fireDates();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dates, expected);
    for (const LocalNotification &n : scheduled) {
        // Each notification finds its plan index by its fire date, and that index picks the body
        // number: index 0 uses drink_notify_body1.
        const qsizetype index = info->fireDates().indexOf(n.fireDate);
        ASSERT_GE(index, 0);
        SCOPED_TRACE(index);
        EXPECT_EQ(n.repeatInterval, RepeatInterval::Day);
        EXPECT_EQ(n.alertBody, LocalizedString(QStringLiteral("drink_notify_body%1").arg(index + 1)));
        // A body that starts with the key name would mean the lookup found no text for it.
        EXPECT_FALSE(n.alertBody.startsWith(QStringLiteral("drink_notify_body"))) << "a text of the table";
        EXPECT_EQ(n.alertAction, LocalizedString(QStringLiteral("drink_remind_alert_open")));
        EXPECT_EQ(n.alertLaunchImage, QStringLiteral("Default"));
        EXPECT_EQ(n.soundName, QStringLiteral("waterSound.wav"));
        EXPECT_EQ(n.applicationIconBadgeNumber, 1);
        // userInfo holds exactly two entries: the remind type and the locale the notification was
        // made in.
        EXPECT_EQ(n.userInfo, (QVariantMap{{QStringLiteral("localNotificationRemindType"),
                                            QStringLiteral("drinkRemindLocalNotification")},
                                           {QStringLiteral("localNotificationLocale"), QStringLiteral("en")}}));
    }
}

TEST_F(DrinkNotificationsTest, OnOffAndOnAgainLeavesEightAndOffLeavesTheOtherKinds)
{
    Application *application = Application::sharedApplication();
    // Three other kinds, one of them sharing the localNotificationRemindType key with a different
    // value, must survive the drink cancel.
    application->scheduleLocalNotification(otherKind(QStringLiteral("searchphoneNotify"), QStringLiteral("find")));
    application->scheduleLocalNotification(otherKind(QStringLiteral("antiLostNotify"), QStringLiteral("lost")));
    application->scheduleLocalNotification(
        otherKind(QStringLiteral("localNotificationRemindType"), QStringLiteral("sedentaryRemindLocalNotification")));
    switchOn();
    // A second switch-on replaces rather than adds, so the count stays at eight.
    switchOn();
    EXPECT_EQ(drinkNotifications().size(), 8);
    switchOff();
    EXPECT_TRUE(drinkNotifications().isEmpty());
    // Only the three others remain. Cancelling again with none scheduled changes nothing, and
    // switching on afterwards gives 3 + 8 = 11.
    EXPECT_EQ(application->scheduledLocalNotifications().size(), 3);
    switchOff(); // with none scheduled
    switchOn();
    EXPECT_EQ(drinkNotifications().size(), 8);
    EXPECT_EQ(application->scheduledLocalNotifications().size(), 11);

    // The scheduler keeps them across a restart.
    Singletons::resetAll();
    EXPECT_EQ(drinkNotifications().size(), 8);
}

TEST_F(DrinkNotificationsTest, TheLanguageCheckRenewsAllEightOnlyWhenTheLanguageChanged)
{
    switchOn(); // made in English at 12:00
    const QList<LocalNotification> english = drinkNotifications();

    // Same language: the very same notifications stay.
    moveTo(localTime(2016, 5, 10, 14, 0));
    // Same language: the identifiers equal those made at 12:00, in the same order, so nothing was
    // renewed.
    QZVLocalNotification().modifyNotificationsWhenLanguageChange();
    QList<quint64> identifiers, before;
    for (const LocalNotification &n : drinkNotifications())
        identifiers.append(n.identifier);
    for (const LocalNotification &n : english)
        before.append(n.identifier);
    EXPECT_EQ(identifiers, before);

    // Another language: all eight made anew, texts and dates from now.
    moveTo(localTime(2016, 5, 10, 15, 0));
    useLanguage(QStringLiteral("zh-Hans"));
    // After the switch to zh-Hans at 15:00, all eight carry the new locale and new identifiers,
    // and their dates are computed from now. 14:30 has passed by then, so body 5 moves to the next
    // day.
    QZVLocalNotification().modifyNotificationsWhenLanguageChange();
    const QList<LocalNotification> chinese = drinkNotifications();
    ASSERT_EQ(chinese.size(), 8);
    QStringList bodies;
    for (const LocalNotification &n : chinese) {
        EXPECT_EQ(n.userInfo.value(QStringLiteral("localNotificationLocale")), QStringLiteral("zh-Hans"));
        EXPECT_FALSE(before.contains(n.identifier));
        bodies.append(n.alertBody);
        // 14:30 was still to come at 12:00 but has passed at 15:00: tomorrow now.
        if (n.alertBody == LocalizedString(QStringLiteral("drink_notify_body5"))) {
            EXPECT_EQ(n.fireDate, localTime(2016, 5, 11, 14, 30));
        }
    }
    EXPECT_TRUE(bodies.contains(LocalizedString(QStringLiteral("drink_notify_body1"))));

    // None scheduled: nothing happens.
    switchOff();
    // With the drink notifications cancelled, a language change schedules none.
    useLanguage(QStringLiteral("en"));
    QZVLocalNotification().modifyNotificationsWhenLanguageChange();
    EXPECT_TRUE(drinkNotifications().isEmpty());
}

TEST_F(DrinkNotificationsTest, TheLaunchRunsTheLanguageCheckAndTheFirstLaunchCancelsAll)
{
    switchOn();
    useLanguage(QStringLiteral("zh-Hans"));
    QZVAppDelegate delegate;
    Application::sharedApplication()->setDelegate(&delegate);
    // The store lookup variable is set for this launch only and removed afterwards;
    // waitForStoreCheck lets the launch's store check end before the schedule is read.
    qputenv("QZV_STORE_LOOKUP_URL", "http://127.0.0.1:1");
    // The mark of an earlier launch: no cancel-all this time.
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    // Launching in zh-Hans with the notifications made in English renews all eight with the new
    // locale.
    Application::sharedApplication()->launch();
    delegate.waitForStoreCheck();
    const QList<LocalNotification> renewed = drinkNotifications();
    ASSERT_EQ(renewed.size(), 8);
    for (const LocalNotification &n : renewed)
        EXPECT_EQ(n.userInfo.value(QStringLiteral("localNotificationLocale")), QStringLiteral("zh-Hans"));
    Application::sharedApplication()->setDelegate(nullptr);
    qunsetenv("QZV_STORE_LOOKUP_URL");

    // The first launch after installing: nothing scheduled survives the tab bar's check.
    UserDefaults::standard().removeObjectForKey(QStringLiteral("firstTimeLaunchedMark"));
    // Without the mark, the tab bar's check cancels everything. The test expects this only once: a
    // second call, then a switch-on and a third call, leave the new eight in place.
    BaseTabBarController tabs;
    tabs.launchTimeInfoCheck();
    EXPECT_TRUE(drinkNotifications().isEmpty());
    tabs.launchTimeInfoCheck();
    switchOn();
    tabs.launchTimeInfoCheck();
    EXPECT_EQ(drinkNotifications().size(), 8) << "only once";
}

TEST_F(DrinkNotificationsTest, ADueReminderRingsInTheBackgroundAndShowsTheAlertWhenActive)
{
    QZVAppDelegate delegate;
    Application *application = Application::sharedApplication();
    application->setDelegate(&delegate);
    LocalNotificationCenter::instance()->registerUserNotificationTypes(7);
    SoundRecorder recorder;
    switchOn(); // at 12:00

    // In the background, the reminder due at 14:30 sets the badge to 1 and plays waterSound.wav
    // without any alert; the badge is reset to 0 first, so the 1 comes from this reminder.
    application->enterBackground();
    application->setApplicationIconBadgeNumber(0);
    moveTo(localTime(2016, 5, 10, 14, 30, 1));
    EXPECT_EQ(application->applicationIconBadgeNumber(), 1);
    EXPECT_EQ(recorder.events(),
              (QList<SoundRecorder::Event>{{SoundRecorder::Action::Play, QStringLiteral("waterSound.wav"), 0}}));
    EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty());

    // Once the application is active, the reminder due at 16:00, plan index 5, shows an alert with
    // body 6 instead.
    application->becomeActive();
    moveTo(localTime(2016, 5, 10, 16, 0, 1));
    ASSERT_EQ(ui::AlertView::visibleAlertViews().size(), 1);
    ui::AlertView *alert = ui::AlertView::visibleAlertViews().constFirst();
    EXPECT_EQ(alert->title(), LocalizedString(QStringLiteral("drink_remind_title")));
    EXPECT_EQ(alert->message(), LocalizedString(QStringLiteral("drink_notify_body6")));
    alert->clickButtonAtIndex(0);
    // Because it repeats daily, the delivered reminder stays among the eight.
    EXPECT_EQ(drinkNotifications().size(), 8) << "daily reminders stay scheduled";
    application->setDelegate(nullptr);
}
