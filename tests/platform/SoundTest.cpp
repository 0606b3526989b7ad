#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/SoundEvents.h"
#include "support/TestWorld.h"

#include "platform/Resources.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"
#include "platform/sound/SystemSound.h"

namespace {

using Action = SoundRecorder::Action;
using Event = SoundRecorder::Event;

class SoundTest : public TestWorld
{
protected:
    SoundRecorder recorder;
};

TEST_F(SoundTest, ASystemSoundPlaysItsPackageSoundUntilReleased)
{
    SystemSound::registerPackageSound(1005, QStringLiteral("music.wav"));
    LogCapture log;
    SystemSound::playSystemSound(1005);
    SystemSound::playSystemSound(1300); // not in the table
    SystemSound::playSystemSound(SystemSound::vibrate);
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
    recorder.setPlaybackLength(2.0);
    SoundPlayer player(Resources::path(QStringLiteral("sounds/music.wav")));
    player.setNumberOfLoops(1);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());
    advance(1.0);
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(player.play());
    advance(3.9);
    EXPECT_TRUE(player.isPlaying()); // two loops of 2 s
    advance(0.2);
    EXPECT_FALSE(player.isPlaying());

    player.setNumberOfLoops(-1);
    player.play();
    advance(600);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());

    const QList<Event> expected{
        {Action::Play, QStringLiteral("music.wav"), 0}, {Action::Pause, QStringLiteral("music.wav"), 0},
        {Action::Play, QStringLiteral("music.wav"), 0}, {Action::Play, QStringLiteral("music.wav"), 0},
        {Action::Stop, QStringLiteral("music.wav"), 0},
    };
    EXPECT_EQ(recorder.events(), expected);
}

} // namespace
