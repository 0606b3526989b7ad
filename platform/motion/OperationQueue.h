#pragma once

#include <QThreadPool>

#include <functional>
#include <memory>

// The phone's operation queue with one operation at a time: work added from any thread
// runs in order on a thread of the queue's own.
class OperationQueue : public std::enable_shared_from_this<OperationQueue>
{
public:
    OperationQueue();
    ~OperationQueue(); // waits for the work already added
    OperationQueue(const OperationQueue &) = delete;
    OperationQueue &operator=(const OperationQueue &) = delete;

    void addOperation(std::function<void()> operation);
    void waitUntilAllOperationsAreFinished();

    // The queue that runs the calling operation; null outside every queue's operations.
    static std::shared_ptr<OperationQueue> currentQueue();

private:
    QThreadPool m_thread;
};
