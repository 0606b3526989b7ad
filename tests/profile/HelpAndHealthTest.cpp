/*
 * Checks the help screen's three topic rows and its version line, and the health connect prompt
 * backed by the simulated health store. ScreenStackWorld supplies a navigation stack with show,
 * tap, advance and settle. The health tests set the store's availability and step-count
 * authorization before creating the screen. Whether it offers the connect button or the reminder
 * label is then checked against that state.
 */
#include "support/ScreenStackWorld.h"

#include "platform/health/HealthAuthorizationStatus.h"
#include "platform/health/HealthQuantityType.h"
#include "platform/health/HealthStore.h"
#include "platform/health/SimulatedHealthStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "profile/help/QZVAppProfileViewController.h"
#include "profile/help/QZVCommonProblemController.h"
#include "profile/help/QZVConnectHealthController.h"
#include "profile/help/QZVHelpViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOAssistor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The step-count type whose authorization status the tests set on the simulated store.
const HealthQuantityType stepType =
    HealthQuantityType::quantityTypeForIdentifier(QLatin1String(HealthQuantityType::stepCountIdentifier));

class HelpScreenTest : public ScreenStackWorld
{
};

// Each of the three sections has one 50-point row titled by its text key. Tapping the row pushes
// its page class, and popping back must leave no row selected.
TEST_F(HelpScreenTest, ThreeTopicsEachPushTheirPageAndLeaveTheRowDeselected)
{
    auto *help = show(new QZVHelpViewController);
    ASSERT_EQ(help->tableView()->numberOfSections(), 3);
    // The supported phones page class is read from an instance the registry creates, so the
    // expected name follows whatever class the registry maps that name to. The unique_ptr deletes
    // that instance.
    const std::unique_ptr<ui::ViewController> phones(
        ScreenRegistry::sharedRegistry()->create(QStringLiteral("supported-phones")));
    struct Case {
        const char *title;
        QString pageClass;
    };
    const Case cases[] = {
        {"supported_models", QString::fromLatin1(phones->metaObject()->className())},
        {"common problem", QStringLiteral("QZVCommonProblemController")},
        {"application_brief", QStringLiteral("QZVAppProfileViewController")},
    };
    for (qint64 section = 0; section < 3; ++section) {
        const Case &c = cases[section];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(help->tableView()->numberOfRowsInSection(section), 1);
        ui::TableViewCell *cell = help->tableView()->cellForRowAtIndexPath({section, 0});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), text(c.title));
        EXPECT_EQ(cell->frame().height(), 50);
        tapView(cell);
        advance(0.6);
        EXPECT_EQ(QString::fromLatin1(topScreen()->metaObject()->className()), c.pageClass);
        // The stack is popped straight back to help without animation, so each section starts from
        // the same screen.
        navigation->popToViewController(help, false);
        settle();
        EXPECT_TRUE(help->tableView()->indexPathsForSelectedRows().isEmpty());
    }
}

TEST_F(HelpScreenTest, VersionLineSitsAboveTheBottom)
{
    auto *help = show(new QZVHelpViewController);
    // The line reads the app name, then " v", then the short version. The next check keeps an
    // empty version string from passing unnoticed.
    const QString expected = text("app_name") + QStringLiteral(" v") + BOAssistor::appShortVersionString();
    EXPECT_EQ(help->versionLabel()->text(), expected);
    EXPECT_FALSE(BOAssistor::appShortVersionString().isEmpty());
    // The label's bottom sits 40 points above the view's bottom, and the label is centred
    // horizontally.
    EXPECT_EQ(ViewGeometry::bottom(help->versionLabel()), help->view()->bounds().height() - 40);
    EXPECT_DOUBLE_EQ(ViewGeometry::xCenter(help->versionLabel()), help->view()->bounds().width() / 2);
    EXPECT_EQ(help->title(), text("help"));
}

class HealthPromptTest : public ScreenStackWorld
{
protected:
    static SimulatedHealthStore &simulated() { return SimulatedHealthStore::shared(); }
    // What the screen shows: the button, the reminder, or (wrongly) both or neither.
    static bool offersButton(QZVConnectHealthController *screen)
    {
        // The button and the reminder must have opposite hidden states. A failure here is
        // recorded, but the helper still answers from the button alone.
        EXPECT_NE(screen->promptButton()->hidden(), screen->remindLabel()->hidden());
        return !screen->promptButton()->hidden();
    }
};

// Only an available store with status NotDetermined shows the button. An unavailable store, or an
// authorized or denied one, shows the reminder instead.
TEST_F(HealthPromptTest, ButtonOnlyWhileThePermissionWasNeverAsked)
{
    struct Case {
        const char *name;
        bool available;
        HealthAuthorizationStatus status;
        bool button;
    };
    const Case cases[] = {
        {"not available", false, HealthAuthorizationStatus::NotDetermined, false},
        {"not determined", true, HealthAuthorizationStatus::NotDetermined, true},
        {"allowed", true, HealthAuthorizationStatus::SharingAuthorized, false},
        {"refused", true, HealthAuthorizationStatus::SharingDenied, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown followed by SetUp gives each case a fresh fixture, so the previous case's
        // screen cannot carry over.
        TearDown();
        SetUp();
        simulated().setHealthDataAvailable(c.available);
        simulated().setAuthorizationStatus(stepType, c.status);
        auto *screen = show(new QZVConnectHealthController);
        EXPECT_EQ(offersButton(screen), c.button);
        EXPECT_EQ(screen->titleText(), text("connectToHealthTitle"));
        EXPECT_EQ(screen->promptLabel()->text(), text("connectToHealth_promptText"));
        // The button's top is 24 below the prompt and the reminder's top 20 below it, whichever of
        // the two is shown.
        EXPECT_EQ(ViewGeometry::top(screen->promptButton()), ViewGeometry::bottom(screen->promptLabel()) + 24);
        EXPECT_EQ(ViewGeometry::top(screen->remindLabel()), ViewGeometry::bottom(screen->promptLabel()) + 20);
    }
}

TEST_F(HealthPromptTest, TapShowsTheReminderBeforeAnyAnswerAndReopeningReadsAgain)
{
    simulated().setAuthorizationStatus(stepType, HealthAuthorizationStatus::NotDetermined);
    auto *screen = show(new QZVConnectHealthController);
    ASSERT_TRUE(offersButton(screen));
    tapView(screen->promptButton());
    EXPECT_FALSE(offersButton(screen)) << "at once, before the permission sheet is answered";

    // Coming back to the same screen keeps its own flag.
    auto *other = new QZVHelpViewController;
    // Pushing and popping another screen makes the prompt appear again, and the flag set by the
    // tap must survive that.
    navigation->pushViewController(other, false);
    settle();
    navigation->popViewController(false);
    settle();
    EXPECT_FALSE(offersButton(screen));

    // The answer arrives; a new prompt reads the state anew.
    HealthKitAssistor::sharedAssistor()->healthStore()->waitForDeliveries();
    advance(0.1);
    navigation->popViewController(false);
    settle();
    auto *again = new QZVConnectHealthController;
    navigation->pushViewController(again, false);
    settle();
    // The new screen must follow the assistor's current reading. The next line requires that
    // reading to no longer be NotDetermined, so the answer really arrived.
    EXPECT_EQ(offersButton(again), HealthKitAssistor::sharedAssistor()->isAuthorizationStatusNotDetermined());
    EXPECT_FALSE(offersButton(again));
}

} // namespace
