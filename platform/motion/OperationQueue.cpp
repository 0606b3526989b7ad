#include "OperationQueue.h"

namespace {
thread_local std::weak_ptr<OperationQueue> runningQueue;
}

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
    std::weak_ptr<OperationQueue> self = weak_from_this();
    m_thread.start([self, operation = std::move(operation)] {
        runningQueue = self;
        operation();
        runningQueue.reset();
    });
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    m_thread.waitForDone();
}

std::shared_ptr<OperationQueue> OperationQueue::currentQueue()
{
    return runningQueue.lock();
}
