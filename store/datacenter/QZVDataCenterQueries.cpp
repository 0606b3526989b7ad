// The screens' read-only questions: a day's records, sleep segments, calendar marks,
// weights, a record by key, a day's figures and the first day of the store.

#include "QZVDataCenter.h"

#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/helpers/LocalDayClock.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDate>

#include <functional>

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

// The records of a selection; with `properties` only those values are read (the figures a
// screen shows), the others stay absent.
QList<RecordedInfoEntityPtr> fetch(const Predicate &predicate, QList<SortDescriptor> sorts = {}, int limit = 0,
                                   QList<RecordAttribute> properties = {})
{
    FetchRequest request;
    request.predicate = predicate;
    request.sortDescriptors = std::move(sorts);
    request.fetchLimit = limit;
    request.propertiesToFetch = std::move(properties);
    return CoreDataManager::defaultManager()->fetchObjectsWithRequest(request);
}

// The records of a selection in their in-memory form, `adjust`ed each. Today's 00:00 is
// read once for the list and a day's 00:00 once for each run of records of that day.
// Without pending changes in the context the rows are read straight from the store,
// without making live records.
QList<QZVMainPageRecordedInfo> readRecords(
    const Predicate &predicate, QList<SortDescriptor> sorts,
    const std::function<void(QZVMainPageRecordedInfo &, const RecordedInfoEntity &)> &adjust = {})
{
    FetchRequest request;
    request.predicate = predicate;
    request.sortDescriptors = std::move(sorts);
    const LocalDayClock today{qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday())};
    QString lastDay;
    double lastDayBeginning = 0;
    QList<QZVMainPageRecordedInfo> records;
    const auto read = [&](const RecordedInfoEntity &entity) {
        const QString day = entity.timeDate();
        if (records.isEmpty() || day != lastDay) {
            lastDay = day;
            lastDayBeginning = BOTimeStampAssistor::getTimeStampWithDateString(day);
        }
        records << recordFromEntity(entity, today, lastDayBeginning);
        if (adjust)
            adjust(records.last(), entity);
    };
    CoreDataManager *manager = CoreDataManager::defaultManager();
    if (manager->managedObjectContext()->hasChanges()) {
        for (const RecordedInfoEntityPtr &entity : manager->fetchObjectsWithRequest(request))
            read(*entity);
    } else {
        manager->enumerateObjectsWithRequest(request, read);
    }
    return records;
}

// The calendar date of a time stamp's local day.
QDate localDate(double timeStamp)
{
    const auto local = LocalCalendar::fields(qint64(std::floor(timeStamp)));
    return local ? QDate(local->year, local->month, local->day) : QDate();
}

// The seconds after 00:00 of a plain clock text "HH:mm" (00:00 to 23:59); nothing for any
// other text.
std::optional<qint64> plainClockSeconds(const QString &text)
{
    if (text.size() != 5 || text.at(2) != u':')
        return std::nullopt;
    int digits[4] = {};
    for (int i = 0, d = 0; i < 5; ++i) {
        if (i == 2)
            continue;
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits[d++] = c - u'0';
    }
    const int hour = digits[0] * 10 + digits[1];
    const int minute = digits[2] * 10 + digits[3];
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return qint64(hour) * 3600 + qint64(minute) * 60;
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
    return readRecords(predicate, {{RecordAttribute::timeStart, false}});
}

QList<QZVMainPageRecordedInfo> QZVDataCenter::sleepPatternRecordInfosWithTimeStamp(double timeStamp)
{
    const Predicate predicate = Predicate::equal(RecordAttribute::timeDate, dayKeyOf(timeStamp))
        && Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeSleep)) && notDeleted();
    // The day's clock is worked out once; a text that is no plain "HH:mm" on a known day is
    // read as a whole.
    std::optional<LocalDayClock> clock;
    qint64 clockDay = 0;
    const auto read = [&](const QString &day, const QString &time) {
        const auto seconds = plainClockSeconds(time);
        if (clock && seconds)
            return clock->clockTime(*seconds);
        return qint64(BOTimeStampAssistor::localTimeStampWithString(day + u' ' + time));
    };
    return readRecords(predicate, {{RecordAttribute::timeStart, false}},
                       [&](QZVMainPageRecordedInfo &record, const RecordedInfoEntity &entity) {
                           // 00:00 of the stored day, read once for the day by the list.
                           if (record.timeDate != 0 && (!clock || clockDay != record.timeDate)) {
                               clock.emplace(record.timeDate);
                               clockDay = record.timeDate;
                           } else if (record.timeDate == 0) {
                               clock.reset();
                           }
                           const QString day = entity.timeDate();
                           const qint64 start = read(day, entity.timeStart());
                           qint64 end = read(day, entity.timeEnd());
                           if (end < start) // the segment runs past midnight: its end is on the next day
                               end = LocalCalendar::sameClockTimeAddingDays(end, 1);
                           record.timeDate = read(day, QStringLiteral("00:00"));
                           record.timeStart = start;
                           record.timeDuration = end - start; // seconds, for placing the segment in the night
                       });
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
    for (const RecordedInfoEntityPtr &entity : fetch(predicate, {{RecordAttribute::timeDate, false}}, 7, {RecordAttribute::weight}))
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
    const auto totals = fetch(totalPredicate, {}, 1,
                              {RecordAttribute::stepCount, RecordAttribute::distance, RecordAttribute::calorie});
    if (!totals.isEmpty()) {
        steps += totals.first()->stepCount();
        distance += singlePrecision(totals.first()->distance());
        calories += singlePrecision(totals.first()->calorie());
    }
    // The user-entered sports of the day; deleted ones no longer count.
    const Predicate sportPredicate = userEnteredSportPredicate() && Predicate::equal(RecordAttribute::timeDate, day)
        && notDeleted();
    for (const RecordedInfoEntityPtr &sport : fetch(sportPredicate, {}, 0, {RecordAttribute::calorie}))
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
    const auto found = fetch(predicate, {}, 1, {RecordAttribute::stepCount});
    return found.isEmpty() ? 0 : found.first()->stepCount();
}
