// All-time statistics over the whole store: total steps and kilocalories, the best days
// and the days above the step target.

#include "QZVDataCenter.h"

#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/ProfileFacts.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/model/QZVRecordEnumerations.h"

#include <cmath>

using RecordedInfoConversion::singlePrecision;

namespace {

Predicate notDeleted()
{
    return Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
}

// The largest per-day sum of a value over records ordered by day; nothing when no day is
// above 0.
template <typename Value>
std::optional<qint64> bestDay(const QList<RecordedInfoEntityPtr> &records, Value value)
{
    std::optional<qint64> best;
    QString day;
    qint64 sum = 0;
    const auto close = [&] {
        if (sum > 0 && (!best || sum > *best))
            best = sum;
    };
    for (const RecordedInfoEntityPtr &record : records) {
        if (record->timeDate() != day) {
            close();
            day = record->timeDate();
            sum = 0;
        }
        sum += value(*record);
    }
    close();
    return best;
}

} // namespace

QList<RecordedInfoEntityPtr> QZVDataCenter::dayTotals(const QList<RecordAttribute> &properties)
{
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources)) && notDeleted();
    request.sortDescriptors = {{RecordAttribute::timeDate, true}, {RecordAttribute::stepCount, true}};
    request.propertiesToFetch = properties;
    return CoreDataManager::defaultManager()->fetchObjectsWithRequest(request);
}

QList<RecordedInfoEntityPtr> QZVDataCenter::calorieRecords()
{
    FetchRequest request;
    request.predicate = (Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources))
                         || Predicate::notEqual(RecordAttribute::sportType, qint64(0)))
        && notDeleted();
    request.sortDescriptors = {{RecordAttribute::timeDate, true}, {RecordAttribute::calorie, true}};
    request.propertiesToFetch = {RecordAttribute::timeDate, RecordAttribute::calorie};
    return CoreDataManager::defaultManager()->fetchObjectsWithRequest(request);
}

qint64 QZVDataCenter::getAllStepCount()
{
    qint64 steps = 0;
    for (const RecordedInfoEntityPtr &total : dayTotals({RecordAttribute::stepCount}))
        steps += total->stepCount();
    qDebug("stepCount:%lld", steps);
    return steps;
}

double QZVDataCenter::getAllCalories()
{
    double calories = 0;
    for (const RecordedInfoEntityPtr &record : calorieRecords())
        calories += singlePrecision(record->calorie());
    return calories;
}

std::optional<qint64> QZVDataCenter::getMaxWalkStep()
{
    return bestDay(dayTotals({RecordAttribute::timeDate, RecordAttribute::stepCount}),
                   [](const RecordedInfoEntity &total) { return total.stepCount(); });
}

std::optional<qint64> QZVDataCenter::getMaxCalories()
{
    return bestDay(calorieRecords(), [](const RecordedInfoEntity &record) { return qint64(std::trunc(record.calorie())); });
}

qint64 QZVDataCenter::completeTargetDay()
{
    const qint64 target = ProfileFacts::sportStepTarget();
    qint64 count = 0;
    for (const RecordedInfoEntityPtr &total : dayTotals({RecordAttribute::stepCount}))
        if (total->stepCount() > target)
            ++count;
    return count;
}

std::optional<qint64> QZVDataCenter::sportDayCount()
{
    FetchRequest request;
    request.sortDescriptors = {{RecordAttribute::timeDate, true}, {RecordAttribute::calorie, true}};
    request.propertiesToFetch = {RecordAttribute::calorie};
    qint64 count = 0;
    for (const RecordedInfoEntityPtr &record : CoreDataManager::defaultManager()->fetchObjectsWithRequest(request))
        if (qint64(std::trunc(record->calorie())) > 0)
            ++count;
    qDebug("sportDayCount:%lld", count);
    if (count == 0)
        return std::nullopt;
    return count;
}
