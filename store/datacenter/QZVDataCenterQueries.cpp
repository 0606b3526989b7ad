// The screens' read-only questions: a day's records, sleep segments, calendar marks,
// weights, a record by key, a day's figures and the first day of the store.

#include "QZVDataCenter.h"

#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDate>

#include <cmath>

using RecordedInfoConversion::recordFromEntity;
using RecordedInfoConversion::singlePrecision;

namespace {

using Op = Predicate::Operator;

QString dayKeyOf(double timeStamp)
{
    return BOTimeStampAssistor::getDateStringWithTimeStamp(timeStamp);
}

Predicate notDeleted()
{
    return Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
}

QList<RecordedInfoEntityPtr> fetch(const Predicate &predicate, QList<SortDescriptor> sorts = {}, int limit = 0)
{
    FetchRequest request;
    request.predicate = predicate;
    request.sortDescriptors = std::move(sorts);
    request.fetchLimit = limit;
    return CoreDataManager::defaultManager()->fetchObjectsWithRequest(request);
}

// The calendar date of a time stamp's local day.
QDate localDate(double timeStamp)
{
    const auto local = LocalCalendar::fields(qint64(std::floor(timeStamp)));
    return local ? QDate(local->year, local->month, local->day) : QDate();
}

// 00:00 of the day after the one that holds the time stamp: a day is not always 24 hours.
double nextDayBeginning(double timeStamp)
{
    return double(LocalCalendar::dayStartAddingDays(qint64(std::floor(timeStamp)), 1));
}

} // namespace

QList<QZVMainPageRecordedInfo> QZVDataCenter::dailyRecordInfosWithTimeStamp(double timeStamp)
{
    // Weights, sports and mood notes; never day totals, kind 4, GPS records or sleep.
    Predicate predicate = Predicate::equal(RecordAttribute::timeDate, dayKeyOf(timeStamp)) && notDeleted();
    for (qint64 left : {0, 4, 5, 6})
        predicate = predicate && Predicate::notEqual(RecordAttribute::infoType, left);
    QList<QZVMainPageRecordedInfo> records;
    for (const RecordedInfoEntityPtr &entity : fetch(predicate, {{RecordAttribute::timeStart, false}}))
        records << recordFromEntity(*entity);
    return records;
}

QList<QZVMainPageRecordedInfo> QZVDataCenter::sleepPatternRecordInfosWithTimeStamp(double timeStamp)
{
    const Predicate predicate = Predicate::equal(RecordAttribute::timeDate, dayKeyOf(timeStamp))
        && Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeSleep)) && notDeleted();
    QList<QZVMainPageRecordedInfo> records;
    for (const RecordedInfoEntityPtr &entity : fetch(predicate, {{RecordAttribute::timeStart, false}})) {
        QZVMainPageRecordedInfo record = recordFromEntity(*entity);
        const QString day = entity->timeDate();
        const auto read = [](const QString &text) {
            return qint64(BOTimeStampAssistor::localTimeStampWithString(text));
        };
        const qint64 dayBeginning = read(day + QStringLiteral(" 00:00"));
        const qint64 start = read(day + u' ' + entity->timeStart());
        qint64 end = read(day + u' ' + entity->timeEnd());
        if (end < start) // the segment runs past midnight: its end is on the next day
            end = LocalCalendar::sameClockTimeAddingDays(end, 1);
        const qint64 duration = end - start;
        record.timeDate = dayBeginning;
        record.timeStart = start;
        record.timeDuration = duration; // seconds, for placing the segment in the night
        records << record;
    }
    return records;
}

QList<bool> QZVDataCenter::monthlyRecordInfoMarkValuesForCalendarWithTimeStamp(double timeStamp)
{
    QList<bool> marks(31, false);
    const qint64 begin = qint64(BOTimeStampAssistor::timeStampOfMonthBeginningWithTimeStamp(timeStamp));
    const qint64 end = qint64(BOTimeStampAssistor::timeStampOfMonthEndWithTimeStamp(timeStamp));
    const QDate firstDay = localDate(double(begin));
    FetchRequest request;
    request.predicate = timeStampPredicateCreateWithBeginningTimeStamp(begin, end);
    request.sortDescriptors = {{RecordAttribute::timeDate, false}};
    request.propertiesToFetch = {RecordAttribute::timeDate};
    request.returnsDistinctResults = true; // a day counts once, however many records it holds
    for (const QList<AttributeValue> &row : CoreDataManager::defaultManager()->fetchValuesWithRequest(request)) {
        // Counted in calendar days, so that a month with a summer-time change still marks
        // the right days.
        const QDate day = localDate(BOTimeStampAssistor::getTimeStampWithDateString(AttributeValues::toText(row.at(0))));
        if (!day.isValid() || !firstDay.isValid())
            continue;
        const qint64 index = firstDay.daysTo(day);
        if (index >= 0 && index <= 30)
            marks[index] = true;
    }
    return marks;
}

QStringList QZVDataCenter::weightValueListWithTimeStamp(double timeStamp)
{
    // The end of the day that begins at the time stamp (not always 86400 s later).
    const double dayLength = nextDayBeginning(timeStamp) - BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(timeStamp);
    const QString lastDay = dayKeyOf(timeStamp + dayLength - 1);
    // Weights the user deleted are left out of the curve.
    const Predicate predicate = Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeWeight))
        && Predicate::compare(RecordAttribute::timeDate, Op::LessOrEqual, lastDay) && notDeleted();
    QStringList weights;
    for (const RecordedInfoEntityPtr &entity : fetch(predicate, {{RecordAttribute::timeDate, false}}, 7))
        weights.prepend(entity->weight());
    return weights;
}

std::optional<QZVMainPageRecordedInfo> QZVDataCenter::weightInfoWithTimeStamp(double timeStamp)
{
    const Predicate predicate = Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeWeight))
        && Predicate::equal(RecordAttribute::timeDate, dayKeyOf(timeStamp)) && notDeleted();
    const auto found = fetch(predicate, {{RecordAttribute::timeDate, false}}, 1);
    if (found.isEmpty())
        return std::nullopt;
    return recordFromEntity(*found.first());
}

std::optional<QZVMainPageRecordedInfo> QZVDataCenter::gpsInfoWithInfoKey(const QString &infoKey)
{
    const Predicate predicate = Predicate::equal(RecordAttribute::infoKey, infoKey.isNull() ? AttributeValue() : infoKey);
    const auto found = fetch(predicate, {{RecordAttribute::timeStart, false}}, 1);
    if (found.isEmpty())
        return std::nullopt;
    return recordFromEntity(*found.first());
}

double QZVDataCenter::dailySportCalorieWithTimeStamp(double timeStamp)
{
    const qint64 begin = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(timeStamp));
    const qint64 end = qint64(nextDayBeginning(timeStamp)) - 1;
    double calories = 0;
    for (const RecordedInfoEntityPtr &entity :
         fetch(timeStampPredicateCreateWithBeginningTimeStamp(begin, end), {{RecordAttribute::timeDate, false}})) {
        if (entity->infoType() == QZVRecordTypeSport)
            calories += singlePrecision(entity->calorie());
    }
    return calories;
}

quint64 QZVDataCenter::firstInfoItemSavedDateTimeStamp()
{
    const quint64 today = quint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    FetchRequest request;
    request.sortDescriptors = {{RecordAttribute::timeDate, true}};
    request.fetchLimit = 1;
    request.propertiesToFetch = {RecordAttribute::timeDate};
    const auto first = CoreDataManager::defaultManager()->fetchValuesWithRequest(request);
    double value = double(today);
    if (!first.isEmpty())
        value = std::min(value, BOTimeStampAssistor::getTimeStampWithDateString(AttributeValues::toText(first.first().at(0))));
    return quint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(value));
}

QVariantList QZVDataCenter::dailyStepStatisticsInfoWithTimeStamp(double timeStamp)
{
    const QString day = dayKeyOf(timeStamp);
    qint64 steps = 0;
    double distance = 0;
    double calories = 0;
    const Predicate totalPredicate = Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeStepStatistics))
        && Predicate::equal(RecordAttribute::timeDate, day)
        && Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources)) && notDeleted();
    const auto totals = fetch(totalPredicate, {}, 1);
    if (!totals.isEmpty()) {
        steps += totals.first()->stepCount();
        distance += singlePrecision(totals.first()->distance());
        calories += singlePrecision(totals.first()->calorie());
    }
    // The user-entered sports of the day; deleted ones no longer count.
    const Predicate sportPredicate = Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeSport))
        && Predicate::equal(RecordAttribute::timeDate, day) && Predicate::notEqual(RecordAttribute::sportType, qint64(0))
        && notDeleted();
    for (const RecordedInfoEntityPtr &sport : fetch(sportPredicate))
        calories += singlePrecision(sport->calorie());
    const qint64 best = getMaxWalkStep().value_or(0);
    return {QVariant::fromValue(steps), distance, calories, best > 0 && best == steps};
}

qint64 QZVDataCenter::dailyHealthStepCountWithTimeStamp(double timeStamp)
{
    const Predicate predicate = Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeStepStatistics))
        && Predicate::equal(RecordAttribute::timeDate, dayKeyOf(timeStamp))
        && Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsSource)) && notDeleted()
        && Predicate::equal(RecordAttribute::dataSource, QStringLiteral("AppleHealth"));
    const auto found = fetch(predicate, {}, 1);
    return found.isEmpty() ? 0 : found.first()->stepCount();
}
