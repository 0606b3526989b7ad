#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

// The phone's main queue: runs work on the main thread's event loop, from any thread.
namespace MainQueue {

template <typename Function>
void async(Function &&work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<Function>(work), Qt::QueuedConnection);
}

} // namespace MainQueue
