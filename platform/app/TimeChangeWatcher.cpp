#include "TimeChangeWatcher.h"

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {
constexpr double timeZoneCheckSeconds = 60;
} // namespace

TimeChangeWatcher::TimeChangeWatcher(QObject *parent)
    : QObject(parent)
{
}

TimeChangeWatcher::~TimeChangeWatcher()
{
    cancelTasks();
}

void TimeChangeWatcher::start()
{
    if (isRunning())
        return;
    m_timeZoneId = QTimeZone::systemTimeZoneId();
    m_zoneTask = Scheduler::instance().scheduleRepeating(timeZoneCheckSeconds, [this] { checkTimeZone(); }, this);
    scheduleMidnight();
}

void TimeChangeWatcher::scheduleMidnight()
{
    Scheduler::instance().cancel(m_midnightTask);
    const double now = Clock::now();
    // A real timer may fire a moment early; the day is then still the one of the midnight due.
    const double from = std::max(now, m_nextMidnight);
    const QDate today = QDateTime::fromSecsSinceEpoch(qint64(std::floor(from))).date();
    // The start of the next calendar day, which on a summer-time change day is not 24 hours on.
    m_nextMidnight = double(today.addDays(1).startOfDay().toSecsSinceEpoch());
    m_midnightTask = Scheduler::instance().scheduleOnce(m_nextMidnight - now, [this] { reachMidnight(); }, this);
}

void TimeChangeWatcher::reachMidnight()
{
    m_midnightTask = 0;
    scheduleMidnight();
    emit significantTimeChange();
}

void TimeChangeWatcher::checkTimeZone()
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (zone == m_timeZoneId)
        return;
    qInfo("Time zone changed from %s to %s", m_timeZoneId.constData(), zone.constData());
    m_timeZoneId = zone;
    m_nextMidnight = 0;
    scheduleMidnight();
    emit significantTimeChange();
}

void TimeChangeWatcher::cancelTasks()
{
    Scheduler::instance().cancel(m_midnightTask);
    Scheduler::instance().cancel(m_zoneTask);
    m_midnightTask = m_zoneTask = 0;
}
