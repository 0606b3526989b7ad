/*
 * Tests the real RetrieveConnectPlatform with the shared application object. The state handlers
 * hear becoming active, resigning and entering the background only while their context object
 * lives. makeSoundPlayer finds the packaged alarm sounds and, for a missing one, returns null with
 * an error text.
 */
#include "band/retrieve/RetrieveConnectPlatform.h"
#include "platform/app/Application.h"
#include "support/TestWorld.h"

#include <QObject>
#include <QStringList>

#include <memory>

class RetrieveConnectPlatformTest : public TestWorld
{
};

// The reconnection manager hears the application's state through the application object,
// which follows the main window: minimising it is the background.
TEST_F(RetrieveConnectPlatformTest, ApplicationStateChangesReachTheHandlersWhileTheContextLives)
{
    QStringList heard;
    auto context = std::make_unique<QObject>();
    RetrieveConnectPlatform platform;
    RetrieveConnectPlatform::ApplicationStateHandlers handlers;
    handlers.didBecomeActive = [&] { heard << QStringLiteral("active"); };
    handlers.willResignActive = [&] { heard << QStringLiteral("resign"); };
    handlers.didEnterBackground = [&] { heard << QStringLiteral("background"); };
    // Delivery is tied to the context's lifetime.
    platform.observeApplicationState(context.get(), handlers);

    Application *application = Application::sharedApplication();
    application->becomeActive();
    application->resignActive();   // another window has the focus
    application->becomeActive();
    application->enterBackground(); // minimised
    application->becomeActive();
    // Entering the background from active is heard as "resign" then "background", which is why
    // five calls give six entries.
    EXPECT_EQ(heard, (QStringList{"active", "resign", "active", "resign", "background", "active"}));

    // Destroying the context stops delivery, so the later background event adds nothing.
    context.reset();
    application->enterBackground();
    EXPECT_EQ(heard.size(), 6);
}

TEST_F(RetrieveConnectPlatformTest, AlarmSoundsAreInThePackage)
{
    RetrieveConnectPlatform platform;
    for (const char *name : {"searchPhone", "antiLost"}) {
        QString error;
        // Each alarm kind loads as mp3 with no error text.
        EXPECT_NE(platform.makeSoundPlayer(QString::fromLatin1(name), QStringLiteral("mp3"), &error), nullptr) << name;
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    }
    QString error;
    // A missing sound gives a null player and a non-empty error.
    EXPECT_EQ(platform.makeSoundPlayer(QStringLiteral("noSuchSound"), QStringLiteral("mp3"), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}
