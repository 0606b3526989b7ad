// All-time statistics over the whole store: total steps and kilocalories, the best days
// and the days above the step target. They read values, not records: each is a pass over
// thousands of rows.

#include "QZVDataCenter.h"

#include "store/coredata/CoreDataManager.h"
#include "store/profile/QZVUserInfo.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/model/QZVRecordEnumerations.h"

#include <cmath>

using RecordedInfoConversion::singlePrecision;
using Row = QList<AttributeValue>;

namespace {

Predicate notDeleted()
{
    return Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
}

// The largest per-day sum of a value over rows of (day key, value) in day order; nothing
// when no day is above 0.
template <typename Value>
std::optional<qint64> bestDay(const QList<Row> &rows, Value value)
{
    std::optional<qint64> best;
    QString day;
    qint64 sum = 0;
    const auto close = [&] {
        if (sum > 0 && (!best || sum > *best))
            best = sum;
    };
    for (const Row &row : rows) {
        const QString rowDay = AttributeValues::toText(row.at(0));
        if (rowDay != day) {
            close();
            day = rowDay;
            sum = 0;
        }
        sum += value(row.at(1));
    }
    close();
    return best;
}

} // namespace

QList<Row> QZVDataCenter::dayTotals()
{
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources)) && notDeleted();
    request.sortDescriptors = {{RecordAttribute::timeDate, true}, {RecordAttribute::stepCount, true}};
    request.propertiesToFetch = {RecordAttribute::timeDate, RecordAttribute::stepCount};
    return CoreDataManager::defaultManager()->fetchValuesWithRequest(request);
}

QList<Row> QZVDataCenter::calorieRecords()
{
    FetchRequest request;
    // A source's day total has no sport type at all: it is counted through the all-sources
    // total, not a second time. The first term is the calorie index's own condition.
    const Predicate allSourcesTotal = Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources));
    request.predicate = (allSourcesTotal || Predicate::notEqual(RecordAttribute::sportType, qint64(0)))
        && (allSourcesTotal || Predicate::notEqual(RecordAttribute::sportType, AttributeValue()))
        && notDeleted();
    request.sortDescriptors = {{RecordAttribute::timeDate, true}, {RecordAttribute::calorie, true}};
    request.propertiesToFetch = {RecordAttribute::timeDate, RecordAttribute::calorie};
    return CoreDataManager::defaultManager()->fetchValuesWithRequest(request);
}

qint64 QZVDataCenter::getAllStepCount()
{
    qint64 steps = 0;
    for (const Row &total : dayTotals())
        steps += AttributeValues::toInteger(total.at(1));
    qDebug("stepCount:%lld", steps);
    return steps;
}

double QZVDataCenter::getAllCalories()
{
    double calories = 0;
    for (const Row &record : calorieRecords())
        calories += singlePrecision(AttributeValues::toDouble(record.at(1)));
    return calories;
}

std::optional<qint64> QZVDataCenter::getMaxWalkStep()
{
    // The day figures ask for this on every call: the store sums each day's totals.
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources)) && notDeleted();
    request.propertiesToFetch = {RecordAttribute::stepCount};
    request.propertiesToGroupBy = {RecordAttribute::timeDate};
    std::optional<qint64> best;
    for (const Row &day : CoreDataManager::defaultManager()->fetchValuesWithRequest(request)) {
        const qint64 steps = AttributeValues::toInteger(day.at(0));
        if (steps > 0 && (!best || steps > *best))
            best = steps;
    }
    return best;
}

std::optional<qint64> QZVDataCenter::getMaxCalories()
{
    return bestDay(calorieRecords(),
                   [](const AttributeValue &calorie) { return AttributeValues::toInteger(calorie); });
}

qint64 QZVDataCenter::completeTargetDay()
{
    const qint64 target = QZVUserInfo::sharedUserInfo()->sportStepTarget().toLongLong();
    qint64 count = 0;
    for (const Row &total : dayTotals())
        if (AttributeValues::toInteger(total.at(1)) > target)
            ++count;
    return count;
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
