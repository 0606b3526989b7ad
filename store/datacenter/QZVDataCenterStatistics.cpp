// All-time statistics over the whole store: total steps and kilocalories, the best days
// and the days above the step target. Each is one aggregate the store computes over its
// selection (the day totals, or the records with calories), on indexes that hold every
// value it reads.

#include "QZVDataCenter.h"

#include "store/coredata/CoreDataManager.h"
#include "store/profile/QZVUserInfo.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/model/QZVRecordEnumerations.h"

#include <cmath>

using Row = QList<AttributeValue>;
using Function = AggregateRequest::Function;
using Reading = AggregateRequest::Reading;

namespace {

Predicate notDeletedRecords()
{
    return Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
}

// The day totals: one all-sources total a day, not deleted.
Predicate dayTotals()
{
    return Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources)) && notDeletedRecords();
}

// The day totals and the sports the user entered, not deleted. A source's day total, a
// band step segment, a GPS workout and a phone-pedometer period are counted through the
// all-sources total, never a second time. The first term is the calorie index's own
// condition, so the store reads the index.
Predicate calorieRecords()
{
    return (Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources))
            || QZVDataCenter::userEnteredSportPredicate())
        && notDeletedRecords();
}

AttributeValue aggregate(const Predicate &selection, Function function, RecordAttribute attribute,
                         Reading reading = Reading::AsStored, bool perDay = false, bool keep = false)
{
    AggregateRequest request;
    request.predicate = selection;
    request.function = function;
    request.attribute = attribute;
    request.reading = reading;
    if (perDay)
        request.groupBy = RecordAttribute::timeDate;
    request.keepsResultUntilStoreChanges = keep;
    return CoreDataManager::defaultManager()->aggregateWithRequest(request);
}

// The largest day; nothing when no day is above 0 (the largest sum is then not either).
std::optional<qint64> bestDay(const AttributeValue &largest)
{
    if (AttributeValues::isAbsent(largest) || AttributeValues::toInteger(largest) <= 0)
        return std::nullopt;
    return AttributeValues::toInteger(largest);
}

} // namespace

qint64 QZVDataCenter::getAllStepCount()
{
    const qint64 steps = AttributeValues::toInteger(aggregate(dayTotals(), Function::Sum, RecordAttribute::stepCount));
    qDebug("stepCount:%lld", steps);
    return steps;
}

double QZVDataCenter::getAllCalories()
{
    return AttributeValues::toDouble(
        aggregate(calorieRecords(), Function::Sum, RecordAttribute::calorie, Reading::SinglePrecision));
}

std::optional<qint64> QZVDataCenter::getMaxWalkStep()
{
    // The day figures ask for this on every call: the answer is kept until the store
    // changes, so that a day page does not sum the whole history each time.
    return bestDay(aggregate(dayTotals(), Function::Max, RecordAttribute::stepCount, Reading::AsStored, true, true));
}

std::optional<qint64> QZVDataCenter::getMaxCalories()
{
    return bestDay(aggregate(calorieRecords(), Function::Max, RecordAttribute::calorie, Reading::IntegerPart, true));
}

qint64 QZVDataCenter::completeTargetDay()
{
    const qint64 target = QZVUserInfo::sharedUserInfo()->sportStepTarget().toLongLong();
    const Predicate above = dayTotals() && Predicate::compare(RecordAttribute::stepCount, Predicate::Operator::Greater, target);
    return AttributeValues::toInteger(aggregate(above, Function::Count, RecordAttribute::stepCount));
}

std::optional<qint64> QZVDataCenter::sportDayCount()
{
    FetchRequest request;
    request.sortDescriptors = {{RecordAttribute::timeDate, true}, {RecordAttribute::calorie, true}};
    request.propertiesToFetch = {RecordAttribute::calorie};
    qint64 count = 0;
    for (const Row &record : CoreDataManager::defaultManager()->fetchValuesWithRequest(request))
        if (AttributeValues::toInteger(record.at(0)) > 0)
            ++count;
    qDebug("sportDayCount:%lld", count);
    if (count == 0)
        return std::nullopt;
    return count;
}
