/*
 * Fixture for person-centre tests. SetUp starts loopback data and file peers, passes their base
 * URLs to the app through environment variables, marks the network reachable and installs the
 * data-server channel; TearDown clears those variables before the base teardown. Profiles are
 * written into the shared user-info object by calling setters looked up by name, then saved. The
 * other helpers open the screen over the root, scroll rows and headers into view before fetching
 * them, tap and let time pass, answer alerts by button text, and collect the bodies the data
 * server received.
 */
#include "PersonCentreWorld.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/DataServerChannel.h"
#include "store/profile/QZVUserInfo.h"

#include <QTest>

void PersonCentreWorld::SetUp()
{
    ProfileScreensWorld::SetUp();
    // A fatal failure here stops SetUp, so the test body does not run against a peer that never
    // started.
    ASSERT_TRUE(dataServer.start());
    ASSERT_TRUE(fileService.start());
    qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
    qputenv("QZV_FILE_SERVICE_URL", fileService.baseUrl().toUtf8());
    setNetworkReachable(true);
    DataServerChannel::install();
}

void PersonCentreWorld::TearDown()
{
    // Removes all three variables, including the reachability flag that setNetworkReachable
    // writes, so no value carries into the next test.
    qunsetenv("QZV_DATA_SERVER_URL");
    qunsetenv("QZV_FILE_SERVICE_URL");
    qunsetenv("QZV_NETWORK_REACHABLE");
    ProfileScreensWorld::TearDown();
}

QZVUserInfo *PersonCentreWorld::profile()
{
    return QZVUserInfo::sharedUserInfo();
}

void PersonCentreWorld::storeProfile(const QVariantMap &values)
{
    QZVUserInfo *info = profile();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Builds the setter name from the key, e.g. "birthYear" gives "setBirthYear" and "userID"
        // gives "setUserID". The setter must be invokable through the meta-object with one
        // QVariant argument. A failed call is reported with its name, and the loop goes on to the
        // remaining keys.
        const QByteArray setter = "set" + it.key().left(1).toUpper().toLatin1() + it.key().mid(1).toLatin1();
        EXPECT_TRUE(QMetaObject::invokeMethod(info, setter.constData(), Q_ARG(QVariant, it.value()))) << setter.constData();
    }
    // Saved once, after every value is set.
    info->saveUserInfo();
}

QVariantMap PersonCentreWorld::usualProfile()
{
    return {{"username", QStringLiteral("Lin")}, {"sex", 0},           {"birthYear", 1986},
            {"height", 170},                     {"weight", 65},       {"weightNew", 0},
            {"sportStepTarget", 10000},          {"avatarID", 6},      {"signature", QStringLiteral("Walk on")},
            {"favouriteSports", QStringLiteral("1,9")}};
}

void PersonCentreWorld::setNetworkReachable(bool reachable)
{
    qputenv("QZV_NETWORK_REACHABLE", reachable ? "1" : "0");
}

QZVPersonCenterViewController *PersonCentreWorld::openPersonCentre(bool sportTargetClick)
{
    // Kept in screen, which cellAt, headerOf and tapSave read, so this must run before them.
    screen = new QZVPersonCenterViewController;
    screen->setIsSportTargetClick(sportTargetClick);
    showOverRoot(screen);
    return screen;
}

ui::TableViewCell *PersonCentreWorld::cellAt(qint64 section, qint64 row)
{
    ui::TableView *table = screen->personCenterTableView();
    const ui::IndexPath path{section, row};
    // Scrolls without animation and settles so the table has laid out the row before it is
    // fetched; tapRow asserts the result is not null.
    table->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::None, false);
    settle();
    return table->cellForRowAtIndexPath(path);
}

ui::View *PersonCentreWorld::headerOf(qint64 section)
{
    ui::TableView *table = screen->personCenterTableView();
    // Puts the header 100 points below the top, clamped at zero: a header at 500 gives offset 400,
    // and one at 60 gives offset 0.
    table->setContentOffset(QPointF(0, qMax(0.0, table->rectForHeaderInSection(section).top() - 100)));
    settle();
    return table->headerViewForSection(section);
}

void PersonCentreWorld::tapHeader(qint64 section)
{
    ui::View *header = headerOf(section);
    ASSERT_NE(header, nullptr);
    tapView(header);
    // Simulated time for the tap's response; tapRow waits 0.6 instead.
    advance(0.5);
    settle();
}

void PersonCentreWorld::tapRow(qint64 section, qint64 row)
{
    ui::TableViewCell *cell = cellAt(section, row);
    ASSERT_NE(cell, nullptr);
    tapView(cell);
    advance(0.6);
    settle();
}

void PersonCentreWorld::tapSave()
{
    tapView(screen->saveButton());
    settle();
}

void PersonCentreWorld::answerAlert(const char *buttonKey)
{
    ui::AlertView *alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    for (qint64 i = 0; i < alert->numberOfButtons(); ++i)
        if (alert->buttonTitleAtIndex(i) == text(buttonKey)) {
            alert->clickButtonAtIndex(i);
            letTransitionsEnd();
            return;
        }
    ADD_FAILURE() << "the alert has no button " << buttonKey;
}

QList<QVariantMap> PersonCentreWorld::uploads() const
{
    QList<QVariantMap> bodies;
    for (const DataServerPeer::Message &message : dataServer.messages())
        if (message.head.value(QStringLiteral("mcd")).toULongLong() == 101001)
            bodies << message.body;
    return bodies;
}

bool PersonCentreWorld::waitForCondition(const std::function<bool()> &condition)
{
    // Real time, at most 10000 ms, unlike advance, which moves the simulated clock.
    return QTest::qWaitFor(condition, 10000);
}
