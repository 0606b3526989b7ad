/*
 * Tests BOOnceTimer, a one-shot timer that after its delay calls its action once with the stored
 * object, against TestWorld's simulated clock, which advance moves forward in seconds. The fixture
 * timer waits 2.0 seconds and records each object it is handed in calls. The tests fix its rules:
 * the call comes exactly at the delay, a start while pending replaces the pending call, restart
 * counts the whole delay again, cancel withdraws it, the started flag stays set after firing until
 * cancel, and an action may start its own timer again.
 */
#include "store/helpers/BOOnceTimer.h"
#include "support/TestWorld.h"

#include <QVariantList>

class BOOnceTimerTest : public TestWorld
{
protected:
    QVariantList calls;
    BOOnceTimer timer{QStringLiteral("connectTimeoutTimer"),
                      [this](const QVariant &object) { calls << object; }, QStringLiteral("arg"), 2.0};
};

TEST_F(BOOnceTimerTest, FiresOnceAfterTheDelayWithItsObject)
{
    EXPECT_FALSE(timer.didTimerStart());
    timer.onceTimerStart();
    EXPECT_TRUE(timer.didTimerStart());
    // 1.99 then 0.01 seconds puts the call at exactly 2.0 and not earlier.
    advance(1.99);
    EXPECT_TRUE(calls.isEmpty());
    advance(0.01);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().toString(), QStringLiteral("arg"));
    advance(10);
    EXPECT_EQ(calls.size(), 1);
    // Firing leaves the flag set until the owner cancels.
    EXPECT_TRUE(timer.didTimerStart());
    timer.onceTimerCancel();
    EXPECT_FALSE(timer.didTimerStart());
}

TEST_F(BOOnceTimerTest, SecondStartReplacesTheFirst)
{
    timer.onceTimerStart();
    advance(1.5);
    // The second start at 1.5 moves the deadline to 3.5; one call in total shows the first was
    // dropped.
    timer.onceTimerStart();
    advance(1.5);
    EXPECT_TRUE(calls.isEmpty());
    advance(0.5);
    EXPECT_EQ(calls.size(), 1);
    advance(5);
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(BOOnceTimerTest, RestartCountsTheDelayAgain)
{
    timer.onceTimerStart();
    advance(1.0);
    // Restart at 1.0 puts the call at 3.0.
    timer.onceTimerRestart();
    advance(1.9);
    EXPECT_TRUE(calls.isEmpty());
    advance(0.1);
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(BOOnceTimerTest, CancelWithdrawsThePendingCall)
{
    timer.onceTimerStart();
    advance(1.0);
    timer.onceTimerCancel();
    advance(5.0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(timer.didTimerStart());
    // A cancel of an idle timer does nothing.
    timer.onceTimerCancel();
    EXPECT_FALSE(timer.didTimerStart());
}

TEST_F(BOOnceTimerTest, StartAgainAfterFiringSchedulesANewCall)
{
    timer.onceTimerStart();
    advance(2.0);
    timer.setObject(QStringLiteral("second"));
    // The new object and delay apply to the next start.
    timer.setDelay(0.5);
    timer.onceTimerStart();
    advance(0.5);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(1).toString(), QStringLiteral("second"));
}

TEST_F(BOOnceTimerTest, ActionMayRestartItsOwnTimer)
{
    int fired = 0;
    BOOnceTimer *self = nullptr;
    // Restarts from inside its own action fire at 1, 2 and 3 seconds; the third call does not
    // restart, so ten seconds give exactly three calls.
    BOOnceTimer retrying(QStringLiteral("retry"), [&](const QVariant &) {
        if (++fired < 3)
            self->onceTimerStart();
    }, {}, 1.0);
    self = &retrying;
    retrying.onceTimerStart();
    advance(10);
    EXPECT_EQ(fired, 3);
}

TEST_F(BOOnceTimerTest, DestroyedTimerNeverFires)
{
    bool fired = false;
    {
        BOOnceTimer shortLived(QStringLiteral("t"), [&](const QVariant &) { fired = true; }, {}, 1.0);
        shortLived.onceTimerStart();
    }
    // Destroying a timer with a pending call withdraws that call.
    advance(2.0);
    EXPECT_FALSE(fired);
}
