#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Base fixture that gives each test case a world of its own: an empty data folder, fresh
// singletons with every library's screens registered as at start-up, and virtual time that starts at a fixed moment and moves only through
// advance(). The time zone is the one the test environment sets (Asia/Shanghai).
class TestWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Shows the application's texts in that language ("en", "zh-Hans") from here on, as the
    // phone's language list would choose it.
    static void useLanguage(const QString &language);

protected:

    // Moves virtual time, running the timers that fall due on the way.
    void advance(double seconds);

    // A local wall-clock time in the current time zone as a time stamp.
    static double localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Switches the process's time zone for this case (restored in TearDown).
    void setTimeZone(const QByteArray &zone);

    QString dataDirectory() const { return m_dataDirectory.path(); }

    // 2016-05-10 12:00:00 in Asia/Shanghai.
    static constexpr double defaultStartTime = 1462852800.0;

private:
    QTemporaryDir m_dataDirectory;
    QByteArray m_savedTimeZone;
    bool m_timeZoneChanged = false;
};
