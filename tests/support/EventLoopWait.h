#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Lets work that other threads hand to the main queue arrive: runs the posted events until
// `done` holds or the time-out passes (real time; virtual time does not move). False on
// time-out.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::sendPostedEvents();
        QThread::msleep(1);
    }
    return true;
}
