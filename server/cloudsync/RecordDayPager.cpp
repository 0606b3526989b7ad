#include "RecordDayPager.h"

#include "store/coredata/CoreDataManager.h"

RecordDayPager::RecordDayPager(const Predicate &predicate, int pageSize)
    : m_predicate(predicate)
    , m_pageSize(qMax(1, pageSize))
{
}

QList<RecordedInfoEntityPtr> RecordDayPager::fetch(const Predicate &condition, int limit) const
{
    FetchRequest request;
    request.predicate = condition;
    request.sortDescriptors = {{RecordAttribute::timeDate, true}};
    request.fetchLimit = limit;
    return CoreDataManager::defaultManager()->fetchObjectsWithRequest(request);
}

QList<RecordedInfoEntityPtr> RecordDayPager::nextPage()
{
    if (m_finished)
        return {};
    Predicate condition = m_predicate;
    if (m_started) {
        // Records without a day sort first; every day text comes after them.
        condition = condition
            && (AttributeValues::isAbsent(m_lastDay)
                    ? Predicate::compare(RecordAttribute::timeDate, Predicate::Operator::GreaterOrEqual, QString(""))
                    : Predicate::compare(RecordAttribute::timeDate, Predicate::Operator::Greater, m_lastDay));
    }
    m_started = true;
    QList<RecordedInfoEntityPtr> page = fetch(condition, m_pageSize);
    if (page.size() < m_pageSize) {
        m_finished = true;
        return page;
    }
    // The last day may go on beyond the page: hand it out with the next page.
    const AttributeValue cutDay = page.last()->value(RecordAttribute::timeDate);
    while (!page.isEmpty() && AttributeValues::equal(page.last()->value(RecordAttribute::timeDate), cutDay))
        page.removeLast();
    if (page.isEmpty()) {
        // One day fills the page on its own: take that day whole.
        page = fetch(m_predicate && Predicate::equal(RecordAttribute::timeDate, cutDay), 0);
        m_lastDay = cutDay;
        return page;
    }
    m_lastDay = page.last()->value(RecordAttribute::timeDate);
    return page;
}
