#pragma once

#include <functional>

// One rewrite of the record store from the file service's records, run as a single store
// transaction on the calling thread's context. Whatever happens to the process before
// commit() has returned (a crash, a kill, a power loss), the store file keeps every record
// it held before; afterwards it holds the whole result. A rewrite that goes away without
// commit() is rolled back.
//
// The transaction holds the store's write lock until the commit, so other threads' saves
// wait for it (up to the store's busy time-out): keep the work between begin() and
// commit() to the store writes themselves.
class RecordStoreRewrite
{
public:
    // The moments between the rewrite's steps, in order. RecordsSaved comes after each
    // batch of downloaded records written.
    enum class Step { Begun, OldRecordsRemoved, RecordsSaved, RecordsInserted, CleanedUp, Committed };
    static const char *stepName(Step step);

    // Called on the rewrite's thread at each step; empty by default. It lets a test (or
    // a developer) stop the process at a chosen moment of a rewrite.
    using StepObserver = std::function<void(Step step)>;
    static void setStepObserver(StepObserver observer);

    RecordStoreRewrite() = default;
    ~RecordStoreRewrite();
    RecordStoreRewrite(const RecordStoreRewrite &) = delete;
    RecordStoreRewrite &operator=(const RecordStoreRewrite &) = delete;

    // Opens the transaction; false (logged) when the store cannot be written now.
    bool begin();
    void reached(Step step) const;
    // Saves what is pending and commits; false (logged, everything undone) on failure.
    bool commit();

private:
    bool m_open = false;
};
