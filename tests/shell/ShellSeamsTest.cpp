/*
 * Checks the ShellScreens seams that open screens and cells for the shell. Each test first resets
 * the factories it uses to empty, because a factory set on ShellScreens is global and outlives the
 * test that set it. With no factory, a seam gives its own placeholder. Once a factory is
 * installed, the seam calls it and hands it the caller's inputs. Other tests cover the sleep
 * placeholder reporting its day to its delegate, the quick-add sheet opening an editor with no
 * record, and the GPS row cell being given its record.
 */
#include "TabBarTestWorld.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/screens/QZVGPSSportCellRecordReceiver.h"
#include "shell/screens/QZVSleepPatternViewControllerDelegate.h"
#include "shell/screens/SleepPatternPlaceholder.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Gives an empty string for a screen that is not a PlaceholderScreen, and for null, since
// dynamic_cast on null yields null. Both cases then fail to match any expected title.
QString titleOf(ui::ViewController *screen)
{
    auto *placeholder = dynamic_cast<PlaceholderScreen *>(screen);
    return placeholder ? placeholder->titleText() : QString();
}

// One fixed record shared by the tests. infoKey is the input the row editors and GPS display pass
// on, and timeStart is what the plain GPS cell shows as 10:00.
QZVMainPageRecordedInfo gpsRecord()
{
    QZVMainPageRecordedInfo record;
    record.infoKey = QStringLiteral("1462845600000007");
    record.infoType = 5;
    record.timeStart = 1462845600; // 2016-05-10 10:00 in Asia/Shanghai
    record.timeDate = 1462845600;
    return record;
}

// Keeps every delegate call in order, so a test can check how many reports came and which
// controller and day each carried.
class SleepListener : public QObject, public QZVSleepPatternViewControllerDelegate
{
public:
    void sleepPatternViewControllerElementChange(ui::ViewController *controller, qint64 dateBeginning) override
    {
        reports << std::make_pair(controller, dateBeginning);
    }
    QList<std::pair<ui::ViewController *, qint64>> reports;
};

using ShellSeamsTest = TabBarTestWorld;

// For each case, the first open must give the seam's placeholder title without calling the
// installed factory. After install, the same open must give the "installed" screen, and the
// factory must have received the case's inputs rendered as text.
TEST_F(ShellSeamsTest, EachSeamGivesItsPlaceholderThenTheInstalledScreenWithItsInputs)
{
    const QZVMainPageRecordedInfo record = gpsRecord();
    SleepListener listener;
    // What the installed factory of a case was handed, as text.
    QString received;
    // Each factory funnels into this lambda, which keeps the last inputs it saw. The new screen it
    // returns is owned by the unique_ptr in the loop.
    auto installed = [&received](const QString &inputs) {
        received = inputs;
        return new PlaceholderScreen(QStringLiteral("installed"));
    };
    // The three record-editor slots share one shape. A row passes its infoKey, and a null record
    // (adding a new one) is written as "new".
    auto installEditor = [&](ShellScreens::Slot slot) {
        ShellScreens::setRecordEditorFactory(slot, [&](const QZVMainPageRecordedInfo *r) {
            return installed(r ? r->infoKey : QStringLiteral("new"));
        });
    };
    // The table lists, for each case, a trace name, the expected placeholder title, how to open
    // the screen, how to install a factory, and the text the factory must receive.
    const struct {
        const char *name;
        QString placeholderTitle;
        std::function<ui::ViewController *()> open;
        std::function<void()> install;
        QString inputs;
    } cases[] = {
        {"weight editor for a row", LocalizedString(QStringLiteral("add_weight")),
         [&] { return ShellScreens::createRecordEditor(ShellScreens::Slot::WeightEditor, &record); },
         [&] { installEditor(ShellScreens::Slot::WeightEditor); },
         record.infoKey},
        {"mood editor for a new record", LocalizedString(QStringLiteral("add_picture")),
         [&] { return ShellScreens::createRecordEditor(ShellScreens::Slot::FeelingEditor, nullptr); },
         [&] { installEditor(ShellScreens::Slot::FeelingEditor); },
         QStringLiteral("new")},
        {"sport editor for a row", LocalizedString(QStringLiteral("add_sport")),
         [&] { return ShellScreens::createRecordEditor(ShellScreens::Slot::SportEditor, &record); },
         [&] { installEditor(ShellScreens::Slot::SportEditor); },
         record.infoKey},
        {"stored GPS workout", QStringLiteral("gps"), [&] { return ShellScreens::createGPSSportDisplay(record); },
         [&] {
             ShellScreens::setGPSSportDisplayFactory(
                 [&](const QZVMainPageRecordedInfo &r) { return installed(r.infoKey); });
         },
         record.infoKey},
        {"sleep screen", QStringLiteral("sleep"), [&] { return ShellScreens::createSleepPattern(&listener, 1462809600); },
         [&] {
             ShellScreens::setSleepPatternFactory([&](QZVSleepPatternViewControllerDelegate *delegate, qint64 day) {
                 // The comparison turns into 1 when the seam passes the caller's delegate through
                 // unchanged, which gives the expected "1 1462809600".
                 return installed(QStringLiteral("%1 %2").arg(delegate == &listener).arg(day));
             });
         },
         QStringLiteral("1 1462809600")},
        {"day share card", QStringLiteral("day-share"), [] { return ShellScreens::createDayShareCard(1462809600); },
         [&] { ShellScreens::setDayShareCardFactory([&](qint64 day) { return installed(QString::number(day)); }); },
         QStringLiteral("1462809600")},
        {"person centre at the step target", QStringLiteral("person-centre"),
         [] { return ShellScreens::createPersonCentre(true); },
         [&] {
             ShellScreens::setPersonCentreFactory(
                 [&](bool target) { return installed(target ? QStringLiteral("target") : QStringLiteral("plain")); });
         },
         QStringLiteral("target")},
        {"Orsk firmware update", QStringLiteral("orsk-dfu"),
         [] { return ShellScreens::createOrskDfu(QStringLiteral("http://f/a.hex"), QStringLiteral("http://f/a.dat")); },
         [&] {
             ShellScreens::setOrskDfuFactory(
                 [&](const QString &image, const QString &init) { return installed(image + QLatin1Char(' ') + init); });
         },
         QStringLiteral("http://f/a.hex http://f/a.dat")},
    };
    // The sport, sleep, devices, data centre and profile libraries install their screens at start-up; these
    // cases start from the seams' own.
    ShellScreens::setGPSSportDisplayFactory({});
    ShellScreens::setSleepPatternFactory({});
    ShellScreens::setPersonCentreFactory({});
    ShellScreens::setOrskDfuFactory({});
    ShellScreens::setDayShareCardFactory({});
    // Each record-editor slot holds its own factory, so every slot is cleared separately.
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::WeightEditor, {});
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::FeelingEditor, {});
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::SportEditor, {});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the emptiness check after the first open sees only this case's
        // calls.
        received.clear();
        // The placeholder is deleted at the end of the iteration, so opening the same seam again
        // later makes a fresh screen.
        std::unique_ptr<ui::ViewController> before(c.open());
        EXPECT_EQ(titleOf(before.get()), c.placeholderTitle);
        EXPECT_TRUE(received.isEmpty());
        // Installed factories are not removed afterwards. Later tests that need a placeholder
        // reset the seam themselves.
        c.install();
        std::unique_ptr<ui::ViewController> after(c.open());
        EXPECT_EQ(titleOf(after.get()), QStringLiteral("installed"));
        EXPECT_EQ(received, c.inputs);
    }
}

// The placeholder is pushed onto the selected tab. One tap on its back button must report the
// controller and the day exactly once, and then the tab returns to its root alone.
TEST_F(ShellSeamsTest, SleepPlaceholderReportsItsDayWhenItsBackButtonLeavesIt)
{
    ShellScreens::setSleepPatternFactory({});
    showTabs();
    SleepListener listener;
    const qint64 day = qint64(localTime(2016, 5, 8));
    // With the factory cleared, the seam returns a SleepPatternPlaceholder, which the dynamic_cast
    // below confirms.
    ui::ViewController *sleep = ShellScreens::createSleepPattern(&listener, day);
    selectedTab()->pushViewController(sleep, false);
    // Lets the push finish before the title and back button are checked.
    settle();
    auto *placeholder = dynamic_cast<SleepPatternPlaceholder *>(sleep);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->titleText(), QStringLiteral("sleep"));
    ASSERT_NE(placeholder->backButton(), nullptr);
    EXPECT_TRUE(listener.reports.isEmpty());

    tapView(placeholder->backButton());
    // The report is checked before settle, so it has already arrived by the time the tap returns.
    ASSERT_EQ(listener.reports.size(), 1);
    EXPECT_EQ(listener.reports.first().first, sleep);
    EXPECT_EQ(listener.reports.first().second, day);
    settle();
    // After settling the tab holds only its root, so the placeholder was popped without animation.
    EXPECT_EQ(selectedTab()->viewControllers().size(), 1) << "popped without animation";
}

// The delegate is destroyed while the placeholder is still on screen. The back event must then pop
// the screen without reporting to it.
TEST_F(ShellSeamsTest, SleepPlaceholderWhoseDelegateWentAwayLeavesQuietly)
{
    ShellScreens::setSleepPatternFactory({});
    showTabs();
    auto listener = std::make_unique<SleepListener>();
    ui::ViewController *sleep = ShellScreens::createSleepPattern(listener.get(), 0);
    selectedTab()->pushViewController(sleep, false);
    settle();
    listener.reset();
    // The static_cast holds only because the factory was cleared above, so the seam built a
    // SleepPatternPlaceholder.
    static_cast<SleepPatternPlaceholder *>(sleep)->popBackEventWillHappen();
    settle();
    EXPECT_EQ(selectedTab()->viewControllers().size(), 1);
}

// Picking the sport item on the quick-add sheet must call the installed sport editor factory with
// a null record and show its screen on the selected tab.
TEST_F(ShellSeamsTest, QuickAddSheetOpensAnInstalledEditorWithNoRecord)
{
    // An empty optional means the factory never ran. Holding nullptr means it ran with no record.
    std::optional<const QZVMainPageRecordedInfo *> handed;
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::SportEditor, [&](const QZVMainPageRecordedInfo *record) {
        handed = record;
        return new PlaceholderScreen(QStringLiteral("sport editor"));
    });
    showTabs();
    tabs->selectOneSheetItemWithIndex(QString::number(QZVSheetItemSport));
    settle();
    // Moves the test clock on a second so the sheet's opening of the editor has happened before
    // the checks.
    advance(1);
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(*handed, nullptr);
    EXPECT_EQ(titleOf(selectedTab()->topViewController()), QStringLiteral("sport editor"));
}

// A cell that keeps the record handed to it, so the test can compare it with what the seam passed.
class RecordingGPSCell : public ui::TableViewCell, public QZVGPSSportCellRecordReceiver
{
public:
    RecordingGPSCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, QString::fromLatin1(cellReuseIdentifier)) {}
    void setGPSRecordedInfo(const QZVMainPageRecordedInfo &record) override { received = record; }
    QZVMainPageRecordedInfo received;
};

// First checks the seam's own cell: its reuse identifier, its 140-point height, that it takes
// records, and that it shows the start time. It then checks that an installed factory's cell is
// the one the seam returns.
TEST_F(ShellSeamsTest, GPSRowCellReceivesItsRecord)
{
    const QZVMainPageRecordedInfo record = gpsRecord();
    // The sport library installs its card at start-up; this case starts from the seam's own.
    ShellScreens::setGPSSportCellFactory({});
    std::unique_ptr<ui::TableViewCell> plain(ShellScreens::createGPSSportCell());
    EXPECT_EQ(plain->reuseIdentifier(), QStringLiteral("GPSSportCell"));
    EXPECT_DOUBLE_EQ(plain->frame().height(), 140.0);
    // The cell is reached through the receiver interface, so callers need not know the cell's
    // concrete type.
    auto *plainReceiver = dynamic_cast<QZVGPSSportCellRecordReceiver *>(plain.get());
    ASSERT_NE(plainReceiver, nullptr);
    plainReceiver->setGPSRecordedInfo(record);
    EXPECT_EQ(plain->textLabel()->text(), QStringLiteral("10:00"));

    ShellScreens::setGPSSportCellFactory([] { return new RecordingGPSCell; });
    std::unique_ptr<ui::TableViewCell> card(ShellScreens::createGPSSportCell());
    auto *receiver = dynamic_cast<QZVGPSSportCellRecordReceiver *>(card.get());
    ASSERT_NE(receiver, nullptr);
    receiver->setGPSRecordedInfo(record);
    // The static_cast relies on the factory installed just above.
    EXPECT_EQ(static_cast<RecordingGPSCell *>(card.get())->received, record);
}

} // namespace
