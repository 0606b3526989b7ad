/*
 * Wraps one store transaction: begin() opens it and reports Begun, commit() ends it and reports
 * Committed, and the destructor rolls it back while it is still open. Step reports go to one
 * process-wide observer, which setStepObserver() replaces under a mutex.
 */
#include "RecordStoreRewrite.h"

#include "store/coredata/CoreDataManager.h"

#include <QMutex>

namespace {

QMutex observerMutex;
RecordStoreRewrite::StepObserver stepObserver;

} // namespace

const char *RecordStoreRewrite::stepName(Step step)
{
    switch (step) {
    case Step::Begun: return "Begun";
    case Step::OldRecordsRemoved: return "OldRecordsRemoved";
    case Step::RecordsSaved: return "RecordsSaved";
    case Step::RecordsInserted: return "RecordsInserted";
    case Step::CleanedUp: return "CleanedUp";
    case Step::Committed: return "Committed";
    }
    // Reached only for a value outside the enum's named steps.
    return "";
}

void RecordStoreRewrite::setStepObserver(StepObserver observer)
{
    QMutexLocker locker(&observerMutex);
    stepObserver = std::move(observer);
}

RecordStoreRewrite::~RecordStoreRewrite()
{
    if (m_open) {
        qWarning("cloudSynchronize: the store's rewrite was abandoned; the store keeps its records");
        CoreDataManager::defaultManager()->rollbackTransaction();
    }
}

bool RecordStoreRewrite::begin()
{
    m_open = CoreDataManager::defaultManager()->beginTransaction();
    if (!m_open)
        qWarning("cloudSynchronize: the store cannot be rewritten now");
    else
        reached(Step::Begun);
    return m_open;
}

void RecordStoreRewrite::reached(Step step) const
{
    StepObserver observer;
    {
        QMutexLocker locker(&observerMutex);
        // The observer is copied under the lock and called after the lock is released, so an
        // observer may itself call setStepObserver() without blocking on the mutex.
        observer = stepObserver;
    }
    if (observer)
        observer(step);
}

bool RecordStoreRewrite::commit()
{
    if (!m_open)
        return false;
    // Cleared before committing, so the destructor does not roll back after a failed commit.
    m_open = false;
    if (!CoreDataManager::defaultManager()->commitTransaction()) {
        qWarning("cloudSynchronize: the store's rewrite could not be committed; the store keeps its records");
        return false;
    }
    reached(Step::Committed);
    return true;
}
