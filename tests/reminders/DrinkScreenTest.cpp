/*
 * Tests the drink reminder screen and its plan list. The fixture sets English texts, notification
 * permission and an active application. openScreen() pushes the screen onto a fresh navigation
 * stack and waits one level animation, so the shown cup level has arrived before anything is read.
 * The cup count is stored in UserDefaults together with its day. The tests check its reset on a
 * new day and its 0 to 99 bounds, as well as the bar and water drawn in eighths up to eight cups
 * and the layout on a tall and a short screen. They also check the two water waves, which run only
 * while the screen is in sight and the application is active, the reminder switch against
 * notification permission, and the plan rows and their heights.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "reminders/drink/QZVDrinkPlanController.h"
#include "reminders/drink/QZVDrinkRemindPlanCell.h"
#include "reminders/drink/QZVDrinkReminderController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "store/helpers/BOAssistor.h"

#include <QPointer>

namespace {

// Adds each match's bool as 0 or 1, giving the number of scheduled drink notifications.
int drinkNotificationCount()
{
    int count = 0;
    for (const LocalNotification &n : Application::sharedApplication()->scheduledLocalNotifications())
        count += n.userInfo.value(QStringLiteral("localNotificationRemindType")) == QStringLiteral("drinkRemindLocalNotification");
    return count;
}

} // namespace

class DrinkScreenTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        TestWorld::useLanguage(QStringLiteral("en"));
        LocalNotificationCenter::instance()->registerUserNotificationTypes(7);
        // The application starts active because the waves are expected to run only while it is.
        Application::sharedApplication()->becomeActive();
    }
    void TearDown() override
    {
        if (window)
            window->setRootViewController(nullptr);
        UiTestWorld::TearDown();
        // The screen size is restored after teardown, so a test that called useScreen() does not
        // change the size for the next one.
        ui::Window::setScreenSize(ui::Window::defaultScreenSize());
        Localization::reload();
    }
    // A window of another screen size, before anything is shown.
    void useScreen(const QSizeF &size)
    {
        // The size has to be set before the window is made, which is why the base world's window
        // is replaced here.
        ui::Window::setScreenSize(size);
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
    }
    QZVDrinkReminderController *openScreen()
    {
        // screen is a QPointer, so a test can see it turn null once the screen is deleted.
        screen = new QZVDrinkReminderController;
        navigation = new BaseNavigationController(new BaseViewController);
        window->setRootViewController(navigation);
        settle();
        navigation->pushViewController(screen, false);
        settle();
        // Waiting levelDuration lets the animated level reach the stored count before anything is
        // read.
        advance(QZVDrinkReminderController::levelDuration);
        return screen;
    }
    static void storeCount(const QString &day, qint64 cups)
    {
        // A count is only valid for its day, so both keys are written together.
        UserDefaults::standard().setObject(day, QZVDrinkReminderController::drinkRemindDateKey);
        UserDefaults::standard().setInteger(cups, QZVDrinkReminderController::glassesOfDrinkKey);
    }
    static qint64 storedCups() { return UserDefaults::standard().integerForKey(QZVDrinkReminderController::glassesOfDrinkKey); }
    static QString storedDay() { return UserDefaults::standard().stringForKey(QZVDrinkReminderController::drinkRemindDateKey); }
    // How far the bar reaches into its track, and the water's top in the cup, as shown.
    double barReach() const
    {
        // The presentation frame gives what is on screen during an animation rather than its
        // target; the bar's right edge measures how far it has grown.
        return screen->drinkProgressBar()->presentationFrame().right();
    }
    double waterTop() const { return screen->firstWaterImageView()->presentationFrame().top(); }
    void tapAdd()
    {
        tapView(screen->addButton());
        // Each tap is followed by a full level animation, so the shown level has settled before it
        // is checked.
        advance(QZVDrinkReminderController::levelDuration);
    }
    void tapDec()
    {
        tapView(screen->decButton());
        advance(QZVDrinkReminderController::levelDuration);
    }

    QPointer<QZVDrinkReminderController> screen;
    BaseNavigationController *navigation = nullptr;
};

TEST_F(DrinkScreenTest, TheCountBelongsToItsDay)
{
    LogCapture log;
    struct Case {
        const char *name;
        QString storedDay;
        qint64 stored;
        qint64 shown;
    };
    // Taking today's string from the controller keeps the exact format the controller compares
    // against.
    const QString today = QZVDrinkReminderController::getCurrentTimeString();
    // A stored day that is not today shows 0, and opening rewrites the day as today with 0 cups; a
    // stored today keeps its 5.
    const QList<Case> cases = {
        {"today", today, 5, 5},
        {"yesterday", QStringLiteral("20160509"), 5, 0},
        {"nothing stored", QString(), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the day key is removed; the count left by the previous case is already 0.
        if (c.storedDay.isEmpty())
            UserDefaults::standard().removeObjectForKey(QZVDrinkReminderController::drinkRemindDateKey);
        else
            storeCount(c.storedDay, c.stored);
        openScreen();
        EXPECT_EQ(screen->glassesOfDrink(), c.shown);
        EXPECT_EQ(screen->glassesOfDrinkLabel()->text(), QString::number(c.shown));
        EXPECT_EQ(storedDay(), today);
        EXPECT_EQ(storedCups(), c.shown);
    }
    // Opening also logs both water frames.
    EXPECT_TRUE(log.contains(QStringLiteral("self.firstWaterFrame")));
    EXPECT_TRUE(log.contains(QStringLiteral("self.secondWaterFrame")));
}

TEST_F(DrinkScreenTest, AddAndRemoveStayWithinTheirBoundsAndStoreEveryTap)
{
    const QString today = QZVDrinkReminderController::getCurrentTimeString();
    struct Case {
        qint64 start;
        bool add;
        qint64 after;
    };
    // Cases at the bounds: removing at 0 stays at 0 and adding at 99 stays at 99, while 98 + 1
    // gives 99 and 42 − 1 gives 41.
    const Case cases[] = {{0, false, 0}, {0, true, 1}, {98, true, 99}, {99, true, 99}, {1, false, 0}, {42, false, 41}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.add ? " +" : " -"));
        storeCount(today, c.start);
        openScreen();
        // Writing −7 after opening shows that the tap itself stores the count, even where the
        // count does not change at a bound.
        UserDefaults::standard().setInteger(-7, QZVDrinkReminderController::glassesOfDrinkKey); // seen written again
        LogCapture log;
        if (c.add)
            tapAdd();
        else
            tapDec();
        EXPECT_TRUE(log.contains(QLatin1String(c.add ? "tapOnAddButton" : "tapOnDecButton")));
        EXPECT_EQ(screen->glassesOfDrink(), c.after);
        EXPECT_EQ(storedCups(), c.after);
        EXPECT_EQ(screen->glassesOfDrinkLabel()->text(), QString::number(c.after));
    }
}

TEST_F(DrinkScreenTest, TheBarAndTheWaterFollowTheCountUpToEightCups)
{
    storeCount(QZVDrinkReminderController::getCurrentTimeString(), 6);
    openScreen();
    // Bar and water are measured against the track's width and the cup's height.
    const double track = screen->drinkProgressBarBg()->bounds().width();
    const double cup = screen->cupBackgroundView()->bounds().height();
    struct Step {
        bool add;
        qint64 cups;
        double level; // eighths shown
    };
    // Six cups show six eighths: the bar ends at track × 6/8, and the water's top sits cup × 6/8
    // above the cup's bottom.
    EXPECT_NEAR(barReach(), track / 8 * 6, 1e-6);
    EXPECT_NEAR(waterTop(), cup - cup / 8 * 6, 1e-6);
    // Past eight cups the label keeps counting (9) but the level stays at eight eighths; going
    // back down to 8 leaves it there.
    const Step steps[] = {{true, 7, 7}, {true, 8, 8}, {true, 9, 8}, {false, 8, 8}, {false, 7, 7}, {false, 6, 6}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.cups);
        if (s.add)
            tapAdd();
        else
            tapDec();
        EXPECT_EQ(screen->glassesOfDrinkLabel()->text(), QString::number(s.cups));
        EXPECT_NEAR(barReach(), track / 8 * s.level, 1e-6);
        EXPECT_NEAR(waterTop(), cup - cup / 8 * s.level, 1e-6);
        EXPECT_NEAR(screen->secondWaterImageView()->presentationFrame().top(), cup - cup / 8 * s.level, 1e-6);
    }
    // Half way through the 1.0 s the level is on its way.
    tapView(screen->addButton());
    advance(0.5);
    // Going from six to seven cups, the bar lies strictly between six and seven eighths at
    // mid-animation.
    EXPECT_GT(barReach(), track / 8 * 6);
    EXPECT_LT(barReach(), track / 8 * 7);
}

TEST_F(DrinkScreenTest, RoomyAndCompactLayouts)
{
    struct Case {
        QSizeF screenSize;
        QSizeF cup;
        double button;
    };
    // The 568-high screen uses a fixed 320 × 302 cup and 40-point buttons; the 480-high screen
    // fits the cup into the height left over and uses 35-point buttons.
    const Case cases[] = {{QSizeF(320, 568), QSizeF(320, 302), 40},
                          {QSizeF(320, 480), QSizeF(0, 0), 35}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screenSize.height());
        useScreen(c.screenSize);
        openScreen();
        const double trackBottom = screen->drinkProgressBarBg()->frame().bottom();
        QSizeF cup = c.cup;
        if (cup.isEmpty()) {
            // Compact cup height: the screen height minus the 50-point row, the 30 and 64 offsets,
            // the track's bottom and another 50; the width keeps the 640:604 ratio.
            const double height = c.screenSize.height() - 50 - 30 - 64 - trackBottom - 50;
            cup = QSizeF(height / 604 * 640, height);
        }
        EXPECT_EQ(screen->cupBackgroundView()->frame().size(), cup);
        EXPECT_DOUBLE_EQ(screen->cupBackgroundView()->center().x(), c.screenSize.width() / 2);
        // The reminder row is 50 high and ends 30 above the base view, whose height is the screen
        // height minus 64.
        const double rowTop = c.screenSize.height() - 64 - 50 - 30;
        EXPECT_EQ(screen->reminderRow()->frame(), QRectF(0, rowTop, c.screenSize.width(), 50));
        // The cup is centred between the track's bottom and the row's top.
        EXPECT_DOUBLE_EQ(screen->cupBackgroundView()->center().y(), (rowTop + trackBottom) / 2);
        EXPECT_DOUBLE_EQ(screen->baseViewBaseHeight(), c.screenSize.height() - 64);
        // Buttons sit a quarter of the way down the cup: the remove button starts at one fifth of
        // its width and the add button ends at four fifths.
        EXPECT_EQ(screen->decButton()->frame(), QRectF(cup.width() / 5, cup.height() / 4, c.button, c.button));
        EXPECT_EQ(screen->addButton()->frame(),
                  QRectF(4 * cup.width() / 5 - c.button, cup.height() / 4, c.button, c.button));
        // Both water images rest one cup height down, side by side, with the second a screen width
        // to the right; the capacity label starts at four fifths of the cup and ends at its
        // bottom.
        EXPECT_EQ(screen->firstWaterFrame(), QRectF(0, cup.height(), c.screenSize.width(), cup.height()));
        EXPECT_EQ(screen->secondWaterFrame(), QRectF(c.screenSize.width(), cup.height(), c.screenSize.width(), cup.height()));
        EXPECT_DOUBLE_EQ(screen->cupCapacityLabel()->frame().left(), 4 * cup.width() / 5);
        EXPECT_DOUBLE_EQ(screen->cupCapacityLabel()->frame().bottom(), cup.height());
        // The switch keeps its own size, as the phone's does.
        EXPECT_EQ(screen->drinkRemindSwitch()->frame().topLeft(), QPointF(c.screenSize.width() - 60, 10));
        window->setRootViewController(nullptr);
    }
}

TEST_F(DrinkScreenTest, TheWavesRunOnlyWhileTheScreenIsInSightAndTheApplicationActive)
{
    openScreen();
    ui::ImageView *first = screen->firstWaterImageView();
    ui::ImageView *second = screen->secondWaterImageView();
    const double width = screen->firstWaterFrame().width();
    // On opening, each water image runs its own wave key.
    EXPECT_EQ(ui::Animation::animationKeys(first), QStringList{QZVDrinkReminderController::firstWaveKey});
    EXPECT_EQ(ui::Animation::animationKeys(second), QStringList{QZVDrinkReminderController::secondWaveKey});
    // One image width every 13 s, both of them.
    const double firstStart = screen->firstWaterFrame().center().x();
    const double secondStart = screen->secondWaterFrame().center().x();
    // openScreen() already advanced levelDuration, so this reaches 6.5 s after the waves started:
    // half of 13 s, which moves each image half a width.
    advance(6.5 - QZVDrinkReminderController::levelDuration);
    EXPECT_NEAR(first->presentationCenter().x(), firstStart - width / 2, 1e-6);
    EXPECT_NEAR(second->presentationCenter().x(), secondStart - width / 2, 1e-6);
    advance(6.5);
    // The first has run off: it follows the second, half a point over it.
    EXPECT_EQ(ui::Animation::animationKeys(first), QStringList{QZVDrinkReminderController::thirdWaveKey});
    EXPECT_DOUBLE_EQ(first->frame().left(), width - 0.5);
    EXPECT_DOUBLE_EQ(first->frame().width(), width + 1);
    EXPECT_NEAR(second->presentationCenter().x(), secondStart - width, 1e-6);
    advance(6.5);
    EXPECT_NEAR(second->presentationCenter().x(), secondStart - 1.5 * width, 1e-6);
    EXPECT_NEAR(first->presentationFrame().left(), second->presentationFrame().right() - 0.5, 1e-6);

    // Resigning active takes every motion away and adds none back.
    Application::sharedApplication()->resignActive();
    advance(30);
    EXPECT_TRUE(ui::Animation::animationKeys(first).isEmpty());
    EXPECT_TRUE(ui::Animation::animationKeys(second).isEmpty());

    // Becoming active starts them afresh from the rest frames.
    Application::sharedApplication()->becomeActive();
    settle();
    EXPECT_EQ(ui::Animation::animationKeys(first), QStringList{QZVDrinkReminderController::firstWaveKey});
    EXPECT_EQ(first->frame().size(), screen->firstWaterFrame().size());
    // Told again while the waves run: the motion taken away adds nothing of its own.
    advance(2);
    // Calling the handler while the waves run restarts them once: the removed motion's stop adds
    // no extra key, and the frame is the rest frame.
    screen->didBecomeActiveNotification();
    settle();
    EXPECT_EQ(ui::Animation::animationKeys(first), QStringList{QZVDrinkReminderController::firstWaveKey});
    EXPECT_EQ(first->frame(), screen->firstWaterFrame());

    // A first wave stopping while the application is not active adds nothing.
    advance(12);
    // At this point the restarted first wave is 12 s into its 13 s, so it would end during the
    // next 2 s.
    Application::sharedApplication()->resignActive();
    advance(2);
    EXPECT_TRUE(ui::Animation::animationKeys(first).isEmpty());
    Application::sharedApplication()->becomeActive();
    settle();

    // Leaving removes everything, also the third motion the first wave's stop would add.
    navigation->popViewController(false);
    settle();
    advance(30);
    EXPECT_TRUE(ui::Animation::animationKeys(first).isEmpty());
    EXPECT_TRUE(ui::Animation::animationKeys(second).isEmpty());
}

TEST_F(DrinkScreenTest, TheScreenGoneWhileTheWavesRunLeavesNoMotionReportingToIt)
{
    openScreen();
    QPointer<QZVDrinkReminderController> gone(screen);
    // Closing the window deletes the screen with its motions still running; the interrupted
    // first wave reports afterwards, from the event loop.
    window.reset();
    ASSERT_TRUE(gone.isNull());
    // Two wave durations cover the interrupted wave's late report, and the pointer must stay null
    // throughout.
    advance(2 * QZVDrinkReminderController::waveDuration);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(DrinkScreenTest, ANewDayStartsTheCountAgainWhenTheApplicationComesBackOrMidnightPasses)
{
    storeCount(QZVDrinkReminderController::getCurrentTimeString(), 4);
    openScreen();
    // Tomorrow, the application comes back to the front.
    Application::sharedApplication()->resignActive();
    // A day later, with the application in the background, coming back resets the count to 0,
    // stores today and puts the water back at its rest top.
    advance(86400);
    Application::sharedApplication()->becomeActive();
    settle();
    EXPECT_EQ(screen->glassesOfDrink(), 0);
    EXPECT_EQ(screen->glassesOfDrinkLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(storedDay(), QZVDrinkReminderController::getCurrentTimeString());
    EXPECT_EQ(storedCups(), 0);
    EXPECT_NEAR(waterTop(), screen->firstWaterFrame().top(), 1e-6) << "the water rises again from below";
    advance(1);

    // Cups added before midnight, then midnight passes with the screen in sight.
    tapAdd();
    tapAdd();
    const QString dayBefore = storedDay();
    Application::sharedApplication()->resignActive(); // the waves rest; the midnight signal still comes
    // Advances to one second past the next midnight with the screen still shown; the count goes to
    // 0 and the stored day changes.
    advance(localTime(2016, 5, 12) - Clock::now() + 1);
    EXPECT_NE(storedDay(), dayBefore);
    EXPECT_EQ(screen->glassesOfDrink(), 0);
    // A tap after midnight stores 1 cup under the new day.
    tapAdd();
    EXPECT_EQ(storedCups(), 1);
    EXPECT_EQ(storedDay(), QZVDrinkReminderController::getCurrentTimeString()) << "a count is stored with its day";
}

TEST_F(DrinkScreenTest, TheSwitchNeedsThePermissionOnlyToSwitchOn)
{
    openScreen();
    ui::Switch *toggle = screen->drinkRemindSwitch();
    // Switching on with permission stores true and schedules the eight drink notifications.
    EXPECT_FALSE(toggle->on());
    tapView(toggle);
    settle();
    EXPECT_TRUE(toggle->on());
    EXPECT_TRUE(UserDefaults::standard().boolForKey(QZVDrinkReminderController::drinkRemindSwitchKey));
    EXPECT_EQ(drinkNotificationCount(), 8);

    // Notifications forbidden afterwards: switching off still works.
    LocalNotificationCenter::instance()->setPermittedNotificationTypes(0);
    // With permission withdrawn, switching off still works: it cancels all eight and shows no
    // alert.
    tapView(toggle);
    settle();
    EXPECT_FALSE(toggle->on());
    EXPECT_FALSE(UserDefaults::standard().boolForKey(QZVDrinkReminderController::drinkRemindSwitchKey));
    EXPECT_EQ(drinkNotificationCount(), 0);
    EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty());

    // Switching on while forbidden: back off, the alert, nothing stored or scheduled.
    tapView(toggle);
    settle();
    // Switching on without permission flips the switch back and shows an alert with an ok button;
    // the key stays false and nothing is scheduled.
    EXPECT_FALSE(toggle->on());
    ASSERT_EQ(ui::AlertView::visibleAlertViews().size(), 1);
    ui::AlertView *alert = ui::AlertView::visibleAlertViews().constFirst();
    EXPECT_EQ(alert->title(), LocalizedString(QStringLiteral("drink_remind_title")));
    EXPECT_EQ(alert->message(), LocalizedString(QStringLiteral("drink_remind_authorized_body")));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), LocalizedString(QStringLiteral("ok")));
    alert->clickButtonAtIndex(0);
    EXPECT_FALSE(UserDefaults::standard().boolForKey(QZVDrinkReminderController::drinkRemindSwitchKey));
    EXPECT_EQ(drinkNotificationCount(), 0);
    // letTransitionsEnd lets the alert finish going away before the switch is tapped again.
    letTransitionsEnd();

    // The stored state shows at the next visit.
    LocalNotificationCenter::instance()->setPermittedNotificationTypes(7);
    // With permission back, the tap switches on, and a newly opened screen reads the stored true.
    tapView(toggle);
    settle();
    openScreen();
    EXPECT_TRUE(screen->drinkRemindSwitch()->on());
}

TEST_F(DrinkScreenTest, TheRowOpensThePlanOfEightRows)
{
    openScreen();
    // The row pushes the plan with animation; 0.6 s lets the push finish before the top controller
    // is read.
    tapView(screen->reminderRow());
    advance(0.6);
    settle();
    auto *plan = dynamic_cast<QZVDrinkPlanController *>(navigation->topViewController());
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->titleText(), LocalizedString(QStringLiteral("drink_plan")));
    ui::TableView *table = plan->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 8);
    // Plan times in row order; each row's detail is drink_notify_body with the row number plus
    // one.
    const QStringList times{QStringLiteral("07:00"), QStringLiteral("08:40"), QStringLiteral("10:00"),
                            QStringLiteral("11:30"), QStringLiteral("14:30"), QStringLiteral("16:00"),
                            QStringLiteral("18:00"), QStringLiteral("22:00")};
    const QFont font = *BOAssistor::defaultTextStringFontWithSize(12);
    // One line of the 12-point default font sets the vertical layout of every row.
    const double line = BOAssistor::string(QStringLiteral("07:00"), font).height();
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        // Each row is scrolled into view before its cell is read.
        table->scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::None, false);
        settle();
        auto *cell = static_cast<QZVDrinkRemindPlanCell *>(table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->timeLabel()->text(), times.at(row));
        EXPECT_EQ(cell->detailLabel()->text(), LocalizedString(QStringLiteral("drink_notify_body%1").arg(row + 1)));
        // The time label sits at (10, 5) and the detail starts 6 below the time line; 20 below the
        // detail ends the row.
        EXPECT_EQ(cell->timeLabel()->frame().topLeft(), QPointF(10, 5));
        EXPECT_DOUBLE_EQ(cell->detailLabel()->frame().top(), 5 + line + 6);
        EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath{0, row}).height(),
                         5 + line + 6 + cell->detailLabel()->frame().height() + 20);
    }
    // A tap only flashes the row.
    table->selectRowAtIndexPath(ui::IndexPath{0, 2}, false, ui::TableViewScrollPosition::None);
    // The delegate call is made directly after selecting row 2; after 1 s the row must be
    // deselected and no controller pushed.
    plan->tableViewDidSelectRowAtIndexPath(table, ui::IndexPath{0, 2});
    advance(1);
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
    EXPECT_EQ(navigation->topViewController(), plan);
}

class DrinkRemindPlanCellTest : public UiTestWorld
{
};

TEST_F(DrinkRemindPlanCellTest, RowHeightsFollowTheText)
{
    const QFont font = *BOAssistor::defaultTextStringFontWithSize(12);
    const double line = BOAssistor::string(QStringLiteral("07:00"), font).height();
    // A one-line detail gives 5 + time line + 6 + the detail measured at width 300 with word wrap
    // + 20.
    const double oneLine =
        QZVDrinkRemindPlanCell::cellHeightWithTimeString(QStringLiteral("07:00"), QStringLiteral("Water"), 320);
    const double wrappedLine =
        BOAssistor::string(QStringLiteral("Water"), font, 300, Size::LineBreakMode::ByWordWrapping).height();
    EXPECT_DOUBLE_EQ(oneLine, 5 + line + 6 + wrappedLine + 20);
    const QString advice = QStringLiteral("A glass of water before every meal, one after sport, and small sips through "
                                          "the afternoon keep you fresh; drink before you feel thirsty");
    const double wrapped = QZVDrinkRemindPlanCell::cellHeightWithTimeString(QStringLiteral("07:00"), advice, 320);
    // The advice wraps to at least three lines, so the height grows by close to two further lines.
    EXPECT_GE(wrapped, oneLine + 2 * line - 2) << "three lines or more";
    // Empty strings measure the same as a single space each.
    EXPECT_DOUBLE_EQ(QZVDrinkRemindPlanCell::cellHeightWithTimeString(QString(), QString(), 320),
                     QZVDrinkRemindPlanCell::cellHeightWithTimeString(QStringLiteral(" "), QStringLiteral(" "), 320));

    QZVDrinkRemindPlanCell cell;
    // setDetailString replaces an empty string with a single space.
    cell.setDetailString(QString());
    EXPECT_EQ(cell.detailString(), QStringLiteral(" "));
}
