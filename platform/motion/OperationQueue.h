#pragma once

#include <QThreadPool>

#include <functional>

// The phone's operation queue with one operation at a time: work added from any thread
// runs in order on a thread of the queue's own.
class OperationQueue
{
public:
    OperationQueue();
    ~OperationQueue(); // waits for the work already added
    OperationQueue(const OperationQueue &) = delete;
    OperationQueue &operator=(const OperationQueue &) = delete;

    void addOperation(std::function<void()> operation);
    void waitUntilAllOperationsAreFinished();

private:
    QThreadPool m_thread;
};
