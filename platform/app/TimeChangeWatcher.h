#pragma once

#include <QByteArray>
#include <QObject>

// Tells when the wall-clock day of the phone changed under the application: at each local
// midnight (scheduled on the clock, so virtual time reaches it too) and when the time zone
// changes (looked at once a minute). It runs only between start() and its destruction.
class TimeChangeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TimeChangeWatcher(QObject *parent = nullptr);
    ~TimeChangeWatcher() override;

    void start();
    bool isRunning() const { return m_zoneTask != 0; }

signals:
    void significantTimeChange();

private:
    void scheduleMidnight();
    void reachMidnight();
    void checkTimeZone();
    void cancelTasks();

    QByteArray m_timeZoneId;
    double m_nextMidnight = 0;
    quint64 m_midnightTask = 0;
    quint64 m_zoneTask = 0;
};
