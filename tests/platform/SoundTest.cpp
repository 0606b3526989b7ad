/*
 * Tests the sound layer in two groups. SoundTest builds a SoundRecorder with each test, and the
 * recorder's events list is what the checks compare: system sounds registered by number, and a
 * SoundPlayer's play, pause and stop calls, timed by the recorder's playback length and the test
 * clock that advance moves. SoundModuleTest has no recorder, so sounds go through the loadable
 * sound module. It saves the module's search folders when the fixture is built and puts them back
 * in TearDown, so a test that points them at another folder leaves the next test unchanged.
 */
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/SoundEvents.h"
#include "support/TestWorld.h"

#include "platform/Resources.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"
#include "platform/sound/SystemSound.h"

#include <QDir>
#include <QFile>

namespace {

using Action = SoundRecorder::Action;
using Event = SoundRecorder::Event;

class SoundTest : public TestWorld
{
protected:
    // Built with the fixture, so each sound a test in this group makes is listed here; events()
    // returns them in call order.
    SoundRecorder recorder;
};

TEST_F(SoundTest, ASystemSoundPlaysItsPackageSoundUntilReleased)
{
    // Number 1005 is tied to the package file. Playing the unregistered 1300 is only logged and
    // recorded nowhere, while vibrate is recorded with an empty file name.
    SystemSound::registerPackageSound(1005, QStringLiteral("music.wav"));
    LogCapture log;
    SystemSound::playSystemSound(1005);
    SystemSound::playSystemSound(1300); // not in the table
    SystemSound::playSystemSound(SystemSound::vibrate);
    // The next play of 1005 is still recorded with the same file, so disposing releases the loaded
    // sound but keeps the number's registration.
    SystemSound::disposeSystemSound(1005);
    SystemSound::playSystemSound(1005);

    const QList<Event> expected{
        {Action::Play, QStringLiteral("music.wav"), 1005},
        {Action::Play, QString(), SystemSound::vibrate},
        {Action::Release, QStringLiteral("music.wav"), 1005},
        {Action::Play, QStringLiteral("music.wav"), 1005},
    };
    EXPECT_EQ(recorder.events(), expected);
    EXPECT_TRUE(log.contains(QStringLiteral("System sound 1300")));
    EXPECT_TRUE(log.contains(QStringLiteral("Vibrate")));
}

TEST_F(SoundTest, APlayerPausesStopsAndEndsAfterItsLoops)
{
    // Each loop lasts 2 s of test time, so one extra loop makes a play last 4 s in all.
    recorder.setPlaybackLength(2.0);
    SoundPlayer player(Resources::path(QStringLiteral("sounds/music.wav")));
    player.setNumberOfLoops(1);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());
    advance(1.0);
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    // The checks at 3.9 s and 4.1 s after resuming show that both 2 s loops are timed from the
    // resume, not from the 1 s played before the pause.
    ASSERT_TRUE(player.play());
    advance(3.9);
    EXPECT_TRUE(player.isPlaying()); // two loops of 2 s
    advance(0.2);
    EXPECT_FALSE(player.isPlaying());

    // A loop count of -1 repeats without end: after 600 s it still plays, and only stop ends it.
    player.setNumberOfLoops(-1);
    player.play();
    advance(600);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());

    // Running out of loops adds no event of its own; only the calls made are listed, a resume
    // being a second Play.
    const QList<Event> expected{
        {Action::Play, QStringLiteral("music.wav"), 0}, {Action::Pause, QStringLiteral("music.wav"), 0},
        {Action::Play, QStringLiteral("music.wav"), 0}, {Action::Play, QStringLiteral("music.wav"), 0},
        {Action::Stop, QStringLiteral("music.wav"), 0},
    };
    EXPECT_EQ(recorder.events(), expected);
}

} // namespace

namespace {

// Sounds without a recorder go through the sound module, loaded on the first sound.
class SoundModuleTest : public TestWorld
{
protected:
    // The saved folders are restored before the base teardown runs.
    void TearDown() override
    {
        SoundModule::setFolders(defaultFolders);
        TestWorld::TearDown();
    }
    // Read when the fixture is built, before the test body can change the folders.
    const QStringList defaultFolders = SoundModule::folders();
};

TEST_F(SoundModuleTest, TheModuleBuiltBesideTheProgramLoads)
{
    LogCapture log;
    SoundPlayer player(Resources::path(QStringLiteral("sounds/music.wav")));
    // On failure the captured log lines are printed, which show why the module did not load.
    ASSERT_TRUE(SoundModule::isAvailable()) << log.lines().join(QLatin1Char('\n')).toStdString();
    // The test machine may have no audio device: then the sound stays silent, and says so.
    EXPECT_EQ(player.play(), SoundModule::hasAudioOutput());
    if (!SoundModule::hasAudioOutput()) {
        EXPECT_TRUE(log.contains(QStringLiteral("No audio output device: sound music.wav stays silent")));
    }
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SoundModuleTest, AMissingOrBrokenModuleLeavesSoundsSilentWithALogLine)
{
    const QDir folder(dataDirectory());
    // The data folder holds no module at first, so loading fails, and both the missing-module line
    // and the silent-sound line are logged.
    SoundModule::setFolders({folder.path()});
    {
        LogCapture log;
        SoundPlayer player(Resources::path(QStringLiteral("sounds/music.wav")));
        EXPECT_FALSE(player.play());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_TRUE(log.contains(QStringLiteral("libqzvsound.so is missing or broken (not found beside the program)")));
        EXPECT_TRUE(log.contains(QStringLiteral("No sound module: sound music.wav stays silent")));
    }

    QFile broken(folder.filePath(QStringLiteral("libqzvsound.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    // The folder now holds a file of plain text under the module's name; after the folders are set
    // again, the next player's failure logs that file's full path.
    SoundModule::setFolders({folder.path()});
    LogCapture log;
    SoundPlayer player(Resources::path(QStringLiteral("sounds/music.wav")));
    EXPECT_FALSE(player.play());
    EXPECT_TRUE(log.contains(folder.filePath(QStringLiteral("libqzvsound.so"))));
    EXPECT_TRUE(log.contains(QStringLiteral("stays silent")));
}

} // namespace
