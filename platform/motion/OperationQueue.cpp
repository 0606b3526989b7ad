/*
 * Runs added operations one at a time on a one-thread pool; destruction and waiting both block
 * until the pool drains.
 */
#include "OperationQueue.h"

OperationQueue::OperationQueue()
{
    m_thread.setMaxThreadCount(1);
}

OperationQueue::~OperationQueue()
{
    m_thread.waitForDone();
}

void OperationQueue::addOperation(std::function<void()> operation)
{
    m_thread.start(std::move(operation));
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    m_thread.waitForDone();
}
