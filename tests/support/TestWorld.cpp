/*
 * Base fixture for each case. SetUp checks the temporary data folder, resets singletons, points
 * the environment at that folder, starts virtual time at defaultStartTime, registers the screens
 * and sets the default screen size. TearDown resets singletons again, cancels scheduled work,
 * delivers posted events and, if setTimeZone ran, puts TZ back as it was.
 */
#include "TestWorld.h"

#include "app/screens/AllScreens.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/Scheduler.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <ctime>

void TestWorld::SetUp()
{
    // On failure ASSERT_TRUE returns from SetUp, so nothing after it is set up.
    ASSERT_TRUE(m_dataDirectory.isValid());
    Singletons::resetAll();
    Environment::setDataDirectory(m_dataDirectory.path());
    Scheduler::instance().useVirtualTime(defaultStartTime);
    registerAllScreens();
    ui::Window::setScreenSize(ui::Window::defaultScreenSize());
}

void TestWorld::TearDown()
{
    Singletons::resetAll();
    Scheduler::instance().cancelAll();
    // Events posted by the cancelled work are delivered now rather than in the next case.
    QCoreApplication::sendPostedEvents();
    if (m_timeZoneChanged) {
        if (m_savedTimeZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_savedTimeZone);
        tzset();
    }
}

void TestWorld::advance(double seconds)
{
    Scheduler::instance().advance(seconds);
}

double TestWorld::localTime(int year, int month, int day, int hour, int minute, int second)
{
    // Read in the process's current zone, so it follows setTimeZone.
    const QDateTime local(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
    return double(local.toSecsSinceEpoch());
}

void TestWorld::setTimeZone(const QByteArray &zone)
{
    // Only the first call saves TZ, so several calls in one case still restore the value from
    // before it; an unset TZ is saved as null and unset again.
    if (!m_timeZoneChanged) {
        m_savedTimeZone = qEnvironmentVariableIsSet("TZ") ? qgetenv("TZ") : QByteArray();
        m_timeZoneChanged = true;
    }
    qputenv("TZ", zone);
    // tzset makes the C library read the new TZ.
    tzset();
}

void TestWorld::useLanguage(const QString &language)
{
    UserDefaults::standard().setObject(QVariantList{language}, QStringLiteral("AppleLanguages"));
    Localization::reload();
}
