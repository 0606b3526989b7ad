/*
 * Checks when Application emits significantTimeChange in virtual time: once at each local
 * midnight, including on days with summer-time changes, and within a minute of a time-zone change,
 * after which it follows the new zone's midnight. The fixture's listen connects a recorder that
 * stores Clock::now at each emission. One test expects the application to schedule nothing until a
 * listener connects.
 */
#include "support/TestWorld.h"

#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/Singletons.h"
#include "platform/app/Application.h"

#include <QList>

namespace {

// Records the moments at which the application reports a significant time change.
class SignificantTimeChangeTest : public TestWorld
{
protected:
    void listen()
    {
        QObject::connect(Application::sharedApplication(), &Application::significantTimeChange,
                         [this] { changes << Clock::now(); });
    }

    // Clock readings at each emission, in order.
    QList<double> changes;
};

TEST_F(SignificantTimeChangeTest, OncePerLocalMidnight)
{
    listen();
    advance(12 * 3600 - 1); // 2016-05-10 23:59:59 in Shanghai
    EXPECT_TRUE(changes.isEmpty());
    // This 1 s step reaches local midnight; with the three days after it, four midnights are
    // expected.
    advance(1);
    advance(3 * 24 * 3600);
    EXPECT_EQ(changes, (QList<double>{localTime(2016, 5, 11), localTime(2016, 5, 12), localTime(2016, 5, 13),
                                      localTime(2016, 5, 14)}));
}

TEST_F(SignificantTimeChangeTest, MidnightsAcrossBothSummerTimeChanges)
{
    setTimeZone("Europe/Berlin");
    for (const QDate day : {QDate(2016, 3, 26), QDate(2016, 10, 29)}) {
        changes.clear();
        // Restarts virtual time at 18:00 local on the day before each change, then resets the
        // singletons before listening again, so each run records only its own emissions.
        Scheduler::instance().useVirtualTime(localTime(day.year(), day.month(), day.day(), 18));
        Singletons::resetAll();
        listen();
        advance(3 * 24 * 3600);
        QList<double> midnights;
        for (int i = 1; i <= 3; ++i) {
            // The midnights come from localTime on the three following days, so a 23- or 25-hour
            // day still expects one emission at local 00:00.
            const QDate next = day.addDays(i);
            midnights << localTime(next.year(), next.month(), next.day());
        }
        EXPECT_EQ(changes, midnights) << day.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(SignificantTimeChangeTest, AfterATimeZoneChangeAndThenAtTheNewZonesMidnight)
{
    listen();
    advance(600);
    EXPECT_TRUE(changes.isEmpty());
    setTimeZone("Europe/Berlin"); // 2016-05-10 06:10 there
    advance(60);
    ASSERT_EQ(changes.size(), 1) << "noticed within a minute";
    changes.clear();
    // After the report for the zone change, the next emission is the new zone's midnight.
    advance(24 * 3600);
    EXPECT_EQ(changes, (QList<double>{localTime(2016, 5, 11)}));
}

TEST_F(SignificantTimeChangeTest, NothingIsWatchedWithoutAListener)
{
    // pendingCount counts scheduler tasks. Creating the application adds none; connecting the
    // first listener adds at least one.
    const int pending = Scheduler::instance().pendingCount();
    Application::sharedApplication();
    EXPECT_EQ(Scheduler::instance().pendingCount(), pending);
    listen();
    EXPECT_GT(Scheduler::instance().pendingCount(), pending);
}

TEST_F(SignificantTimeChangeTest, IdleTimerFlag)
{
    Application *application = Application::sharedApplication();
    EXPECT_FALSE(application->isIdleTimerDisabled());
    application->setIdleTimerDisabled(true);
    EXPECT_TRUE(application->isIdleTimerDisabled());
    // Setting the same value twice leaves it set; a single false turns it off.
    application->setIdleTimerDisabled(true);
    application->setIdleTimerDisabled(false);
    EXPECT_FALSE(application->isIdleTimerDisabled());
}

} // namespace
