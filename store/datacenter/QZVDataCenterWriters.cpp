// The merging writers: day totals per source and over all sources, step segments, sleep
// segments and activity periods.

#include "QZVDataCenter.h"

#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"

#include <cmath>

using RecordedInfoConversion::singlePrecision;

namespace {

// The day text of the record's day beginning; records of one day are stored and matched by this
// text.
QString dayKey(const QZVMainPageRecordedInfo &record)
{
    return BOTimeStampAssistor::getDateStringWithTimeStamp(double(record.timeDate));
}

// The start as the same clock text that writeRecordToEntity stores, so the equality match below
// compares like with like.
QString startKey(const QZVMainPageRecordedInfo &record)
{
    return BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart));
}

// A null text becomes an absent value, so the match looks for records without a data source; an
// empty but non-null text stays a text and matches only an empty text.
AttributeValue textOrAbsent(const QString &text)
{
    return text.isNull() ? AttributeValue() : AttributeValue(text);
}

// A synchronised record that changes must be uploaded again.
void markChanged(RecordedInfoEntity &record)
{
    // Only a synchronised record becomes updated; an added record keeps its flag, and every other
    // flag is left as it is.
    if (record.infoStatusFlag() == QZVRecordStatusFlagSynced)
        record.setInfoStatusFlag(QZVRecordStatusFlagUpdated);
}

} // namespace

// Creates the record in the context with a fresh key and the added flag, and does not save it;
// callers save. It gives null when the store cannot create the object.
RecordedInfoEntityPtr QZVDataCenter::createDayTotal(const QString &day, qint64 statistics, const QString &dataSource,
                                                    qint64 stepCount, double distance, double calorie)
{
    const RecordedInfoEntityPtr total =
        CoreDataManager::defaultManager()->createObjectWithEntityName(ManagedObjectModel::entityName);
    if (!total)
        return nullptr;
    total->setInfoKey(infoKeyCreate());
    total->setInfoType(QZVRecordTypeStepStatistics);
    total->setStatistics(statistics);
    total->setDataSource(dataSource);
    total->setTimeDate(day);
    total->setStepCount(stepCount);
    total->setDistance(distance);
    total->setCalorie(calorie);
    total->setInfoStatusFlag(QZVRecordStatusFlagAdded);
    return total;
}

void QZVDataCenter::stepStatisticsInfoSaveToDataBase(const QZVMainPageRecordedInfo *record)
{
    if (!record)
        return;
    // Only step-statistics records are checked: one with no steps, or a source total without a
    // source name, is dropped. Records of other types go on with any figures.
    if (record->infoType == QZVRecordTypeStepStatistics
        && (record->stepCount <= 0
            || (record->statistics == QZVRecordStatisticsSource && record->dataSource.isEmpty())))
        return;

    const QString day = dayKey(*record);
    qDebug("stepStatisticsInfoSaveToDataBase:%lld, %s", record->stepCount, qPrintable(day));

    CoreDataManager *manager = CoreDataManager::defaultManager();
    const CoreDataManager::SaveScope saveScope;
    FetchRequest request;
    // Per-source totals and the all-sources total of the day come back together; deleted ones are
    // left out.
    request.predicate = Predicate::equal(RecordAttribute::infoType, record->infoType)
        && Predicate::equal(RecordAttribute::timeDate, day)
        && Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
    QList<RecordedInfoEntityPtr> dayRecords = manager->fetchObjectsWithRequest(request);

    if (dayRecords.isEmpty()) {
        // The day's first figures create both totals with the same values: a band's 5000 steps
        // give a source total and an all-sources total of 5000 each.
        createDayTotal(day, QZVRecordStatisticsSource, record->dataSource, record->stepCount, record->distance,
                       record->calorie);
        createDayTotal(day, QZVRecordStatisticsAllSources, QString(), record->stepCount, record->distance,
                       record->calorie);
        manager->saveContext();
        return;
    }

    // The source's own total and the all-sources total; the last candidate in fetch order
    // wins, and the source's total is never taken as the all-sources one.
    RecordedInfoEntityPtr sourceTotal;
    RecordedInfoEntityPtr allSourcesTotal;
    for (const RecordedInfoEntityPtr &candidate : std::as_const(dayRecords)) {
        // A candidate without a data source is never the source's total, so the all-sources total
        // can only land in the second branch.
        if (!candidate->dataSource().isNull() && candidate->dataSource() == record->dataSource)
            sourceTotal = candidate;
        else if (candidate->statistics() == QZVRecordStatisticsAllSources)
            allSourcesTotal = candidate;
    }

    if (!sourceTotal) {
        const RecordedInfoEntityPtr created = createDayTotal(day, QZVRecordStatisticsSource, record->dataSource,
                                                             record->stepCount, record->distance, record->calorie);
        // The new total joins the list so that the sum below counts it.
        if (created)
            dayRecords << created;
    } else if (sourceTotal->stepCount() < record->stepCount) {
        // A source's day total only grows.
        sourceTotal->setStepCount(record->stepCount);
        sourceTotal->setDistance(record->distance);
        sourceTotal->setCalorie(record->calorie);
        markChanged(*sourceTotal);
    }

    // The all-sources total is rebuilt from every source total, not added to: sources with 3000
    // and 4500 steps give 7500, whatever it held before.
    qint64 steps = 0;
    double distance = 0;
    double calorie = 0;
    for (const RecordedInfoEntityPtr &total : std::as_const(dayRecords)) {
        if (total->statistics() != QZVRecordStatisticsSource)
            continue;
        steps += total->stepCount();
        distance += singlePrecision(total->distance());
        calorie += singlePrecision(total->calorie());
    }
    // When this creation fails as well, the sums are not written anywhere, but the source total
    // still gets saved.
    if (!allSourcesTotal)
        allSourcesTotal = createDayTotal(day, QZVRecordStatisticsAllSources, QString(), 0, 0, 0);
    if (allSourcesTotal) {
        allSourcesTotal->setStepCount(steps);
        allSourcesTotal->setDistance(distance);
        allSourcesTotal->setCalorie(calorie);
        // Marked even when the sums did not change, so a synchronised total is uploaded again on
        // every call that gets this far.
        markChanged(*allSourcesTotal);
    }
    manager->saveContext();
}

void QZVDataCenter::stepSegmentInfoSaveToDataBase(QZVMainPageRecordedInfo *record)
{
    if (!record)
        return;
    const QString day = dayKey(*record);
    qDebug("stepSegmentInfoSaveToDataBase:%lld, %s", record->stepCount, qPrintable(day));
    // The duplicate check and the save below share this scope.
    const CoreDataManager::SaveScope saveScope;
    FetchRequest request;
    // A segment counts as stored when source, type, sport type, day and start text all match,
    // whatever its status; a deleted copy also blocks the save.
    request.predicate = Predicate::equal(RecordAttribute::dataSource, textOrAbsent(record->dataSource))
        && Predicate::equal(RecordAttribute::infoType, record->infoType)
        && Predicate::equal(RecordAttribute::sportType, record->sportType)
        && Predicate::equal(RecordAttribute::timeDate, day)
        && Predicate::equal(RecordAttribute::timeStart, startKey(*record));
    request.fetchLimit = 1;
    if (CoreDataManager::defaultManager()->countForFetchRequest(request) > 0)
        return; // already stored
    // The caller's record is changed in place: it gets a new key and the added flag before it is
    // saved.
    record->infoKey = infoKeyCreate();
    record->infoStatusFlag = QZVRecordStatusFlagAdded;
    saveRecordInfoToDataBase(record);
}

void QZVDataCenter::sleepInfoSaveToDataBase(QZVMainPageRecordedInfo *record)
{
    if (!record)
        return;
    qDebug("sleepInfoSaveToDataBase:%s, %s",
           qPrintable(BOTimeStampAssistor::getTimeStringWithTimeStamp(double(record->timeStart))),
           qPrintable(record->feeling));
    const CoreDataManager::SaveScope saveScope;
    FetchRequest request;
    // Unlike step segments, the sport type is not part of the match: one segment per source, type,
    // day and start text.
    request.predicate = Predicate::equal(RecordAttribute::dataSource, textOrAbsent(record->dataSource))
        && Predicate::equal(RecordAttribute::infoType, record->infoType)
        && Predicate::equal(RecordAttribute::timeDate, dayKey(*record))
        && Predicate::equal(RecordAttribute::timeStart, startKey(*record));
    request.fetchLimit = 1;
    if (CoreDataManager::defaultManager()->countForFetchRequest(request) > 0)
        return; // a stored segment keeps its night text
    record->infoKey = infoKeyCreate();
    record->infoStatusFlag = QZVRecordStatusFlagAdded;
    saveRecordInfoToDataBase(record);
}

void QZVDataCenter::gpsStepInfoSaveToDataBase(const QZVMainPageRecordedInfo *record, bool addToDayTotal)
{
    if (!record)
        return;
    // The record is written without any duplicate check, whether or not it goes into the day
    // total.
    saveRecordInfoToDataBaseDirectly(record);
    if (!addToDayTotal)
        return;

    const QString day = dayKey(*record);
    CoreDataManager *manager = CoreDataManager::defaultManager();
    FetchRequest request;
    // Deleted totals are not excluded, and no type is checked; any record of the day marked as
    // all-sources counts.
    request.predicate = Predicate::equal(RecordAttribute::timeDate, day)
        && Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources));
    const QList<RecordedInfoEntityPtr> totals = manager->fetchObjectsWithRequest(request);
    // Only a single total is changed; with two or more, none is touched, though the record itself
    // stays saved.
    if (totals.size() == 1) {
        const RecordedInfoEntityPtr &total = totals.first();
        // Steps add up: a total of 5000 and a walk of 1200 give 6200.
        total->setStepCount(total->stepCount() + record->stepCount);
        total->setDistance(singlePrecision(total->distance()) + record->distance);
        // The stored calories are cut to whole units before adding: 120.7 and a walk of 35.5 give
        // 155.5.
        total->setCalorie(std::trunc(total->calorie()) + record->calorie);
        // The total changed: a synchronised one must be uploaded again.
        markChanged(*total);
    } else if (totals.isEmpty()) {
        createDayTotal(day, QZVRecordStatisticsAllSources, QString(), record->stepCount, record->distance,
                       record->calorie);
    }
    // Runs in every branch, so the record saved above is committed even when no total is changed.
    manager->saveContext();
}

namespace {
QZVDataCenter::RemindAlertSender &remindAlertSender()
{
    // One sender for the whole program, made empty on first use and replaced by
    // setRemindAlertSender.
    static QZVDataCenter::RemindAlertSender sender;
    return sender;
}
} // namespace

void QZVDataCenter::setRemindAlertSender(RemindAlertSender sender)
{
    remindAlertSender() = std::move(sender);
}

void QZVDataCenter::remindAlertInfoSaveWithDeviceInfo(const std::shared_ptr<QZVBLEDeviceInfo> &deviceInfo)
{
    // Without a sender the reminder is only logged, and nothing reaches the device.
    if (remindAlertSender())
        remindAlertSender()(deviceInfo);
    else
        qInfo("Sedentary reminder not sent: no band link installed");
}
