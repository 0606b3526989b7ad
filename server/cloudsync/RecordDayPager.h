#pragma once

#include "store/coredata/Predicate.h"
#include "store/coredata/RecordedInfoEntity.h"

#include <QList>

// Walks the stored records that match a condition in ascending `timeDate`, a page of whole
// days at a time, so that a long history never sits in memory at once. Records of one day
// keep the store's order. Runs on the calling thread's context of the record store.
class RecordDayPager
{
public:
    explicit RecordDayPager(const Predicate &predicate, int pageSize = 2000);

    // The next page of whole days; empty when every day has been handed out.
    QList<RecordedInfoEntityPtr> nextPage();

private:
    QList<RecordedInfoEntityPtr> fetch(const Predicate &condition, int limit) const;

    Predicate m_predicate;
    int m_pageSize;
    bool m_started = false;
    bool m_finished = false;
    AttributeValue m_lastDay; // the last day handed out
};
