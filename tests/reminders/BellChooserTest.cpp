/*
 * Drives the bell chooser screen through a small UI world and checks what it shows, plays and
 * stores. The fixture writes a three-entry sound list into the data directory and gives two of its
 * ids package files. open() then builds a fresh navigation stack and pushes the chooser onto it,
 * and the tests read rows, checkmarks and UserDefaults values back afterwards. A SoundRecorder
 * member collects play, pause and release events for the whole test, so steps call clear() before
 * the taps they check. One test goes through the anti-loss edit screen to see the choice reach it
 * as the chooser is popped.
 */
#include "devices/alarms/QZVAntiLostEditViewController.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"
#include "platform/sound/SystemSound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "reminders/bell/QZVChoseBellViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "support/SoundEvents.h"
#include "ui/UiTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Action = SoundRecorder::Action;
using Event = SoundRecorder::Event;

// "999" sorts after "1020" as text, before it as a number.
const char *const testSoundList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>1020</key><string>Anticipate</string>
  <key>999</key><string>Old Ring</string>
  <key>1005</key><string>Alarm</string>
</dict>
</plist>
)";

// Each test gets a new window from the base world; navigation and chooser point into the current
// stack and are replaced by every open() call.
class BellChooserTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        TestWorld::useLanguage(QStringLiteral("en"));
        listPath = dataDirectory() + QStringLiteral("/Sound.plist");
        QFile file(listPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testSoundList);
        // Only ids 1005 and 1020 get package files; the recorder's Play events for these ids carry
        // exactly these names.
        SystemSound::registerPackageSound(1005, QStringLiteral("sound-1005.wav"));
        SystemSound::registerPackageSound(1020, QStringLiteral("sound-1020.wav"));
    }
    void TearDown() override
    {
        // The root is cleared before the base teardown, so the pushed chooser is taken down while
        // the world still exists; the check allows for a window already gone.
        if (window)
            window->setRootViewController(nullptr);
        UiTestWorld::TearDown();
        // Reloading after teardown drops the English chosen in SetUp, so the next test starts from
        // the default language.
        Localization::reload();
    }

    // A plain base controller sits under the chooser so there is something to pop back to. Both
    // steps are unanimated and each is followed by settle(), so appearance work has run and rows
    // and checkmarks can be read at once. A second call replaces the window's root and, with it,
    // the earlier stack.
    QZVChoseBellViewController *open(const QString &path)
    {
        navigation = new BaseNavigationController(new BaseViewController);
        window->setRootViewController(navigation);
        settle();
        chooser = new QZVChoseBellViewController(path);
        navigation->pushViewController(chooser, false);
        settle();
        return chooser;
    }
    ui::TableViewCell *row(int index) const
    {
        return chooser->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, index});
    }
    QStringList rowTexts() const
    {
        QStringList texts;
        for (int i = 0; i < chooser->tableView()->numberOfRowsInSection(0); ++i)
            texts << row(i)->textLabel()->text();
        return texts;
    }
    // The checked rows.
    QList<int> checked() const
    {
        // A row counts as checked only by its checkmark accessory; an empty result means no row
        // carries one.
        QList<int> rows;
        for (int i = 0; i < chooser->tableView()->numberOfRowsInSection(0); ++i)
            if (row(i)->accessoryType() == ui::TableViewCellAccessoryType::Checkmark)
                rows << i;
        return rows;
    }
    void tapRow(int index)
    {
        tapView(row(index));
        settle();
    }
    void leave()
    {
        // The pop starts from the back button, as a user would start it; advancing 0.6 s lets the
        // transition run out before settle(), and only then are release events and stored keys
        // checked.
        tapView(chooser->backButton());
        advance(0.6);
        settle();
    }
    // Returns an invalid QVariant when the key is absent, which toLongLong() reads as 0.
    static QVariant stored(const QString &key) { return UserDefaults::standard().objectForKey(key); }

    QString listPath;
    // Records for the whole test; clear() limits a check to the events of the step that follows.
    SoundRecorder recorder;
    BaseNavigationController *navigation = nullptr;
    QZVChoseBellViewController *chooser = nullptr;
};

TEST_F(BellChooserTest, RowsListTheOwnSoundThenTheSoundsInTextOrder)
{
    open(listPath);
    EXPECT_EQ(chooser->navigationItem()->title(), QStringLiteral("Alert sound"));
    // "1" for the own tune comes first, then the list keys sorted as text: "1005" < "1020" at the
    // third character and "1020" < "999" at the first, so 999 comes last although it is the
    // smallest number. Row texts follow the same order, each being the sound name after "Ringtone
    // ".
    EXPECT_EQ(chooser->keys(), (QStringList{"1", "1005", "1020", "999"}));
    EXPECT_EQ(rowTexts(), (QStringList{"Ringtone 1", "Ringtone Alarm", "Ringtone Anticipate", "Ringtone Old Ring"}));
    // Row height comes from the controller's rowHeight constant, not from the cell's content.
    EXPECT_DOUBLE_EQ(row(1)->frame().height(), QZVChoseBellViewController::rowHeight);
}

TEST_F(BellChooserTest, TheCheckMarkFollowsTheStoredRow)
{
    struct Case {
        const char *name;
        QVariant bellIndex; // invalid: none stored
        QList<int> checked;
    };
    // With four rows, a stored index of 9 lies past the end and checks nothing, while an absent,
    // unreadable or negative value falls back to row 0.
    const Case cases[] = {
        {"absent", QVariant(), {0}},
        {"in range", 2, {2}},
        {"beyond the list", 9, {}},
        {"unreadable", QStringLiteral("two"), {0}},
        {"negative", -1, {0}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // An invalid QVariant stands for no stored value, so the key is removed rather than set
        // and the previous case's value cannot leak in.
        if (each.bellIndex.isValid())
            UserDefaults::standard().setObject(each.bellIndex, QZVChoseBellViewController::bellIndexKey);
        else
            UserDefaults::standard().removeObjectForKey(QZVChoseBellViewController::bellIndexKey);
        open(listPath);
        EXPECT_EQ(checked(), each.checked);
        // Dropping the root between cases makes each open() start from a fresh chooser that reads
        // the key anew.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(BellChooserTest, TouchesPreviewTheSoundsAndLeavingStoresTheLastOne)
{
    open(listPath);
    // Row 0 plays the own tune "music.wav" with id 0 and becomes the only checked row.
    tapRow(0);
    EXPECT_EQ(checked(), QList<int>{0});
    EXPECT_TRUE(chooser->player()->isPlaying());
    EXPECT_EQ(recorder.events(), (QList<Event>{{Action::Play, "music.wav", 0}}));

    // The tune still plays: it is paused before the system sound starts.
    recorder.clear();
    // Tapping row 2 (Anticipate, 1020) first releases the own tune's sound id 1, which has no
    // file, then pauses music.wav, then plays sound-1020.wav, in exactly that order.
    tapRow(2);
    EXPECT_EQ(checked(), QList<int>{2});
    EXPECT_EQ(recorder.events(), (QList<Event>{{Action::Release, QString(), 1},
                                               {Action::Pause, "music.wav", 0},
                                               {Action::Play, "sound-1020.wav", 1020}}));

    recorder.clear();
    // Moving between two list sounds releases the previous one (1020) before playing the next
    // (1005).
    tapRow(1);
    EXPECT_EQ(recorder.events(), (QList<Event>{{Action::Release, "sound-1020.wav", 1020},
                                               {Action::Play, "sound-1005.wav", 1005}}));
    EXPECT_EQ(checked(), QList<int>{1});

    recorder.clear();
    // Leaving releases the last sound and stores both the row index, 1, and its sound id, 1005.
    leave();
    EXPECT_EQ(recorder.events(), (QList<Event>{{Action::Release, "sound-1005.wav", 1005}}));
    EXPECT_EQ(stored(QZVChoseBellViewController::bellIndexKey).toLongLong(), 1);
    EXPECT_EQ(stored(QZVChoseBellViewController::bellSoundIDKey).toLongLong(), 1005);

    // Row 0 stands for the own tune with sound 1.
    open(listPath);
    // The new chooser reports to the same recorder; tapping row 0 and leaving stores index 0 with
    // sound id 1.
    tapRow(0);
    leave();
    EXPECT_EQ(stored(QZVChoseBellViewController::bellIndexKey).toLongLong(), 0);
    EXPECT_EQ(stored(QZVChoseBellViewController::bellSoundIDKey).toLongLong(), 1);
}

TEST_F(BellChooserTest, LeavingWithoutATouchKeepsTheStoredChoice)
{
    // Index 3 is Old Ring, whose key is 999, so the stored pair matches; leaving without a tap
    // keeps both and records no sound event.
    UserDefaults::standard().setInteger(3, QZVChoseBellViewController::bellIndexKey);
    UserDefaults::standard().setInteger(999, QZVChoseBellViewController::bellSoundIDKey);
    open(listPath);
    EXPECT_EQ(checked(), QList<int>{3});
    leave();
    EXPECT_EQ(stored(QZVChoseBellViewController::bellIndexKey).toLongLong(), 3);
    EXPECT_EQ(stored(QZVChoseBellViewController::bellSoundIDKey).toLongLong(), 999);
    EXPECT_TRUE(recorder.events().isEmpty());
}

// The anti-loss screen reads the choice as it appears again, during the chooser's pop.
TEST_F(BellChooserTest, TheAntiLossRowShowsTheChoiceAtOnceOnReturn)
{
    navigation = new BaseNavigationController(new BaseViewController);
    window->setRootViewController(navigation);
    settle();
    auto *antiLoss = new QZVAntiLostEditViewController;
    navigation->pushViewController(antiLoss, false);
    settle();
    // Row 1 of the anti-loss table is the bell row; the lambda reads its detail text anew on every
    // call because the cell changes after each return.
    const auto bellRowDetail = [&] {
        return antiLoss->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 1})->detailTextLabel()->text();
    };
    // With nothing chosen yet, the row shows the edit_head text.
    EXPECT_EQ(bellRowDetail(), LocalizedString(QStringLiteral("edit_head")));

    struct Case {
        int pick;
        QString detail;
    };
    // Pick 0 shows the edit_head text again; any other pick shows the bell label followed by the
    // row index, so pick 3 gives the label plus "3".
    const Case cases[] = {
        {3, LocalizedString(QStringLiteral("BT_anti_lost_bell")) + QStringLiteral("3")},
        {0, LocalizedString(QStringLiteral("edit_head"))},
        {5, LocalizedString(QStringLiteral("BT_anti_lost_bell")) + QStringLiteral("5")},
    };
    for (const auto &[pick, detail] : cases) {
        SCOPED_TRACE(pick);
        // Tapping the bell row pushes a chooser with animation; 0.6 s lets the push end before the
        // top controller is read.
        tapView(antiLoss->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 1}));
        advance(0.6);
        settle();
        // The pushed chooser is found as the top controller; the ASSERT ends the test if some
        // other controller is there.
        chooser = dynamic_cast<QZVChoseBellViewController *>(navigation->topViewController());
        ASSERT_NE(chooser, nullptr);
        tapRow(pick);
        leave();
        ASSERT_EQ(navigation->topViewController(), antiLoss);
        // The anti-loss controller's own index and its row text are both checked right after
        // leave(), with no further appearance step.
        EXPECT_EQ(antiLoss->bellIndex(), pick);
        EXPECT_EQ(bellRowDetail(), detail);
    }
}

TEST_F(BellChooserTest, AMissingOrBrokenSoundListGivesNoRows)
{
    // A missing file and a truncated plist must both leave the table with no rows.
    for (const QString &path : {dataDirectory() + QStringLiteral("/missing.plist"), dataDirectory() + QStringLiteral("/broken.plist")}) {
        SCOPED_TRACE(path.toStdString());
        // The broken file is rewritten on each pass; the missing-file pass names another path and
        // so is not affected by it.
        QFile broken(dataDirectory() + QStringLiteral("/broken.plist"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("<plist><dict><key>1005");
        broken.close();
        open(path);
        EXPECT_EQ(chooser->tableView()->numberOfRowsInSection(0), 0);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(BellChooserTest, ThePackageListGivesEveryRowAPackageTone)
{
    // An empty path makes the chooser use its package list, which must hold at least ten keys.
    open(QString());
    ASSERT_GE(chooser->keys().size(), 10);
    QZVChoseBellViewController::registerPackageSounds();
    // mid(1) skips the first key, "1" for the own tune; after registerPackageSounds() every other
    // key must map to a package file named sound-<key>.wav.
    for (const QString &key : chooser->keys().mid(1))
        EXPECT_EQ(SystemSound::packageSound(key.toUInt()), QStringLiteral("sound-%1.wav").arg(key));
}

} // namespace
