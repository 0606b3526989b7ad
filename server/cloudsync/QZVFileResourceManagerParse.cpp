// Reading the downloads back into the record store, and the two clean-ups that follow.

#include "QZVFileResourceManager.h"

#include "platform/location/LocationCoordinate2D.h"
#include "server/cloudsync/RecordDayPager.h"
#include "server/cloudsync/RecordStoreRewrite.h"
#include "server/cloudsync/SyncFileFields.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/coredata/RecordBulkInsert.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/JsonParse.h"
#include "store/helpers/LocalCalendar.h"
#include "store/helpers/Utf8Bytes.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

using SyncFileFields::leadingFloat;
using SyncFileFields::leadingInteger;

constexpr int recordLineFields = 18;
constexpr int pointLineFields = 13;
// Rows written between two reports of the rewrite's progress.
constexpr int insertsPerSave = 5000;
constexpr QByteArrayView earliestDayBytes("2014-10-01");
constexpr QByteArrayView phonePedometerSourceBytes("iphone");
const QString healthStoreSource = QStringLiteral("AppleHealth");

// Whether a track point's latitude and longitude texts read as a place on the earth. A
// track copied with anything else would put its map beyond any drawable range.
bool isPosition(QStringView latitudeText, QStringView longitudeText)
{
    bool latitudeRead = false;
    bool longitudeRead = false;
    const LocationCoordinate2D coordinate{latitudeText.toDouble(&latitudeRead), longitudeText.toDouble(&longitudeRead)};
    return latitudeRead && longitudeRead && coordinate.isValid();
}

// The text of a download file; nothing when it is missing, empty or not UTF-8.
std::optional<QString> readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    std::optional<QString> text = Utf8Bytes::decodeStrict(bytes);
    if (!text)
        qWarning("%s is not UTF-8 text; nothing read", qPrintable(QFileInfo(path).fileName()));
    return text;
}

// The bytes of the record download, checked to be UTF-8 text; the text itself is made a
// line at a time by the reader, so that the file is held once, in its UTF-8 form. Nothing
// (logged) when the file is missing, cannot be read or is not UTF-8: the download is then
// unusable. An empty file is an account without records.
std::optional<QByteArray> readRecordFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.exists()) {
        qWarning("%s is missing from the download", qPrintable(name));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("%s cannot be read: %s", qPrintable(name), qPrintable(file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qWarning("%s cannot be read: %s", qPrintable(name), qPrintable(file.errorString()));
        return std::nullopt;
    }
    if (!Utf8Bytes::isWellFormed(bytes)) {
        qWarning("%s is not UTF-8 text", qPrintable(name));
        return std::nullopt;
    }
    return bytes;
}

// The lines of the bytes split at "\r\n", each distinct line once, in the order first met.
QList<QByteArrayView> distinctLines(const QByteArray &bytes)
{
    QList<QByteArrayView> lines;
    QSet<QByteArrayView> seen;
    const qsizetype expected = bytes.count("\r\n") + 1;
    lines.reserve(expected);
    seen.reserve(expected);
    for (qsizetype start = 0; start <= bytes.size();) {
        qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line(bytes.constData() + start, end - start);
        if (!line.isEmpty() && !seen.contains(line)) {
            seen.insert(line);
            lines << line;
        }
        start = end + 2;
    }
    return lines;
}

// The fields of a record line as views into the download's bytes, split at ","; lines
// with fewer fields than a record has are not records. A comma never occurs inside a
// UTF-8 sequence, so these are the fields the line's text has.
struct RecordLineFields {
    std::array<QByteArrayView, recordLineFields> at;

    bool read(QByteArrayView line)
    {
        // The line's text drops a leading byte-order mark, as QString::fromUtf8 does.
        if (line.startsWith("\xEF\xBB\xBF"))
            line = line.sliced(3);
        qsizetype start = 0;
        for (int i = 0; i < recordLineFields; ++i) {
            if (start > line.size())
                return false;
            qsizetype end = line.indexOf(',', start);
            if (end < 0)
                end = line.size();
            at[size_t(i)] = line.sliced(start, end - start);
            start = end + 1;
        }
        return true;
    }
};

// A number field's text for the number readers, made without a string on the heap when
// the field is short and plain ASCII, as number fields are.
class NumberFieldText
{
public:
    explicit NumberFieldText(QByteArrayView field)
    {
        const bool ascii = field.size() <= qsizetype(m_units.size())
            && std::all_of(field.begin(), field.end(), [](char c) { return uchar(c) < 0x80; });
        if (ascii) {
            std::copy(field.begin(), field.end(), m_units.begin());
            m_view = QStringView(m_units.data(), field.size());
        } else {
            m_text = QString::fromUtf8(field);
            m_view = m_text;
        }
    }
    NumberFieldText(const NumberFieldText &) = delete;
    NumberFieldText &operator=(const NumberFieldText &) = delete;
    QStringView view() const { return m_view; }

private:
    std::array<char16_t, 40> m_units{};
    QString m_text;
    QStringView m_view;
};

// The numbers of a record line, read as the phone reads them (the counts in single
// precision, the statistics kind as a whole number). A line with a number beyond the
// integer range (a "1e30" step count) is refused whole: nothing of it reaches the store.
struct RecordNumbers {
    qint64 stepCount = 0, sportType = 0, infoType = 0, complete = 0, statistics = 0;
    double distance = 0, calorie = 0;
};

std::optional<RecordNumbers> recordNumbers(const RecordLineFields &fields)
{
    using SyncFileFields::checkedLeadingInteger;
    using SyncFileFields::leadingWholeNumber;
    const auto number = [&](int i) { return NumberFieldText(fields.at[size_t(i)]); };
    const NumberFieldText distanceText = number(6);
    const NumberFieldText calorieText = number(7);
    const std::optional<qint64> stepCount = leadingWholeNumber(number(5).view(), "recordInfo stepCount");
    const std::optional<qint64> distance = leadingWholeNumber(distanceText.view(), "recordInfo distance");
    const std::optional<qint64> calorie = leadingWholeNumber(calorieText.view(), "recordInfo calorie");
    const std::optional<qint64> sportType = leadingWholeNumber(number(12).view(), "recordInfo sportType");
    const std::optional<qint64> infoType = leadingWholeNumber(number(13).view(), "recordInfo infoType");
    const std::optional<qint64> complete = leadingWholeNumber(number(15).view(), "recordInfo complete");
    const std::optional<qint64> statistics = checkedLeadingInteger(number(16).view(), "recordInfo statistics");
    if (!stepCount || !distance || !calorie || !sportType || !infoType || !complete || !statistics)
        return std::nullopt;
    // Distance and calories keep their fractions; the check above only bounds them.
    return RecordNumbers{*stepCount, *sportType, *infoType, *complete, *statistics,
                         double(leadingFloat(distanceText.view())), double(leadingFloat(calorieText.view()))};
}

// The text fields of a record line and the attributes they fill.
constexpr std::array<std::pair<RecordAttribute, size_t>, 11> recordTextFields = {{
    {RecordAttribute::infoKey, 0},
    {RecordAttribute::timeDate, 1},
    {RecordAttribute::timeDuration, 2},
    {RecordAttribute::timeStart, 3},
    {RecordAttribute::timeEnd, 4},
    {RecordAttribute::weight, 8},
    {RecordAttribute::bmi, 9},
    {RecordAttribute::imageUrl, 10},
    {RecordAttribute::feeling, 11},
    {RecordAttribute::imageCloud, 14},
    {RecordAttribute::dataSource, 17},
}};

// A downloaded record line's fields as the next row, synced: the texts as downloaded,
// the numbers as read.
void bindRecordFields(RecordBulkInsert &rows, const RecordLineFields &fields, const RecordNumbers &numbers)
{
    for (const auto &[attribute, field] : recordTextFields)
        rows.bindText(attribute, fields.at[field]);
    rows.bindInteger(RecordAttribute::stepCount, numbers.stepCount);
    rows.bindReal(RecordAttribute::distance, numbers.distance);
    rows.bindReal(RecordAttribute::calorie, numbers.calorie);
    rows.bindInteger(RecordAttribute::sportType, numbers.sportType);
    rows.bindInteger(RecordAttribute::infoType, numbers.infoType);
    rows.bindInteger(RecordAttribute::complete, numbers.complete);
    rows.bindInteger(RecordAttribute::statistics, numbers.statistics);
    rows.bindInteger(RecordAttribute::infoStatusFlag, QZVRecordStatusFlagSynced);
}

// The sums of the per-source totals in single precision, as the day's total takes them.
struct DaySums {
    float steps = 0, distance = 0, calorie = 0;
};

DaySums sums(const QList<RecordedInfoEntityPtr> &someDevice)
{
    DaySums total;
    for (const RecordedInfoEntityPtr &record : someDevice) {
        total.steps += float(record->stepCount());
        total.distance += float(record->distance());
        total.calorie += float(record->calorie());
    }
    return total;
}

void setSums(RecordedInfoEntity &record, const DaySums &total)
{
    record.setValue(RecordAttribute::stepCount, double(total.steps));
    record.setDistance(double(total.distance));
    record.setCalorie(double(total.calorie));
}

// A record the next sync must delete on the service; one it never saw simply goes.
void retire(const RecordedInfoEntityPtr &record, QList<RecordedInfoEntityPtr> &neverSynced)
{
    if (record->infoStatusFlag() == QZVRecordStatusFlagAdded)
        neverSynced << record;
    else
        record->setInfoStatusFlag(QZVRecordStatusFlagDeleted);
}

} // namespace

bool QZVFileResourceManager::parseRecordInfo()
{
    return rewriteRecordStore(false);
}

bool QZVFileResourceManager::rewriteRecordStore(bool replaceEveryRecord)
{
    // The download is read before the store is touched: without a readable record file
    // the store stays as it was.
    const std::optional<QByteArray> bytes = readRecordFile(filePathWithFileName(QStringLiteral("zolt_info_down")));
    if (!bytes)
        return false;
    RecordStoreRewrite rewrite;
    if (!rewrite.begin())
        return false;
    if (replaceEveryRecord)
        CoreDataManager::defaultManager()->deleteAllObjectsWithEntityName(ManagedObjectModel::entityName);
    // Pending records the service's copies replace; the others stay, and the download does
    // not put a second copy beside them.
    const QSet<QString> keptPending = removeUploadedRecords();
    rewrite.reached(RecordStoreRewrite::Step::OldRecordsRemoved);
    if (!insertDownloadedRecords(*bytes, keptPending, rewrite))
        return false; // rolled back: the store keeps its records
    rewrite.reached(RecordStoreRewrite::Step::RecordsInserted);
    filterDuplicateHealthStepInfos();
    dayTotalsRebuild();
    rewrite.reached(RecordStoreRewrite::Step::CleanedUp);
    return rewrite.commit();
}

// Where the download's records are written into the store, through the bulk insert's
// prepared statements (fifty rows to a statement). It runs inside the rewrite's transaction, so the rows reach the store
// file only with the commit. False (logged) when a row cannot be written.
bool QZVFileResourceManager::insertDownloadedRecords(const QByteArray &bytes, const QSet<QString> &keptPending,
                                                     const RecordStoreRewrite &rewrite)
{
    if (bytes.isEmpty())
        return true; // an account without records
    RecordBulkInsert rows(CoreDataManager::defaultManager()->managedObjectContext());
    QString error;
    if (!rows.begin(&error)) {
        qWarning("CoreData Save Error:%s", qPrintable(error));
        return false;
    }
    qDebug("recordInfosText:%lld bytes", qint64(bytes.size()));
    const QList<QByteArrayView> lines = distinctLines(bytes);
    qDebug("recordInfoItems:%lld lines", qint64(lines.size()));
    const QString tomorrow = BOTimeStampAssistor::getDateStringWithTimeStamp(double(
        LocalCalendar::dayStartAddingDays(qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday()), 1)));
    const QByteArray tomorrowBytes = tomorrow.toUtf8();
    qsizetype inserted = 0;
    RecordLineFields fields;
    for (const QByteArrayView line : lines) {
        if (!fields.read(line))
            continue;
        const std::optional<RecordNumbers> numbers = recordNumbers(fields);
        if (!numbers) {
            qWarning("recordInfo line skipped: a number beyond the integer range");
            continue;
        }
        const qint64 type = leadingInteger(NumberFieldText(fields.at[13]).view());
        // A GPS workout still without its map picture is not taken; phone-pedometer
        // periods never have one.
        if (type == QZVRecordTypeGPSSport && fields.at[10].isEmpty() && fields.at[17] != phonePedometerSourceBytes)
            continue;
        // The days are ASCII, so their bytes order as their texts do.
        const QByteArrayView day = fields.at[1];
        if (day < earliestDayBytes || day > QByteArrayView(tomorrowBytes))
            continue;
        if (!keptPending.isEmpty()
            && keptPending.contains(UploadedRecordLedger::identity(QString::fromUtf8(fields.at[0]), numbers->infoType)))
            continue;
        bindRecordFields(rows, fields, *numbers);
        // The rows held by the insert reach the store before each report of progress.
        const bool reportNow = ++inserted % insertsPerSave == 0;
        if (!rows.insertBound(&error) || (reportNow && !rows.flush(&error))) {
            qWarning("CoreData Save Error:%s", qPrintable(error));
            return false;
        }
        if (reportNow)
            rewrite.reached(RecordStoreRewrite::Step::RecordsSaved);
    }
    if (!rows.flush(&error)) {
        qWarning("CoreData Save Error:%s", qPrintable(error));
        return false;
    }
    return true;
}

QSet<QString> QZVFileResourceManager::removeUploadedRecords()
{
    CoreDataManager *manager = CoreDataManager::defaultManager();
    QSet<QString> kept;
    // Synced records were sent too when every record went.
    RecordDayPager pager(m_sendEveryRecord
                             ? Predicate()
                             : Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagSynced)));
    for (QList<RecordedInfoEntityPtr> page = pager.nextPage(); !page.isEmpty(); page = pager.nextPage()) {
        QList<RecordedInfoEntityPtr> uploaded;
        for (const RecordedInfoEntityPtr &record : std::as_const(page)) {
            if (m_uploadLedger.isUnchangedSinceUpload(*record))
                uploaded << record;
            else
                kept.insert(UploadedRecordLedger::identity(*record));
        }
        manager->deleteObjects(uploaded);
    }
    return kept;
}

void QZVFileResourceManager::filterDuplicateHealthStepInfos()
{
    CoreDataManager *manager = CoreDataManager::defaultManager();
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeStepStatistics))
        && Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsSource))
        && Predicate::equal(RecordAttribute::dataSource, healthStoreSource)
        && Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
    request.sortDescriptors = {{RecordAttribute::timeDate, true}};
    const QList<RecordedInfoEntityPtr> totals = manager->fetchObjectsWithRequest(request);

    QHash<QString, RecordedInfoEntityPtr> chosen;
    QList<RecordedInfoEntityPtr> neverSynced;
    for (const RecordedInfoEntityPtr &record : totals) {
        RecordedInfoEntityPtr &best = chosen[record->timeDate()];
        if (!best) {
            best = record;
            continue;
        }
        // Of equal counts the first met stays.
        if (record->stepCount() > best->stepCount()) {
            retire(best, neverSynced);
            best = record;
        } else {
            retire(record, neverSynced);
        }
    }
    if (!neverSynced.isEmpty())
        manager->deleteObjects(neverSynced);
    manager->saveContext();
}

void QZVFileResourceManager::dayTotalsRebuild()
{
    CoreDataManager *manager = CoreDataManager::defaultManager();
    // Only day totals take part; totals waiting to be deleted on the service count no more.
    FetchRequest request;
    request.predicate = (Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsAllSources))
                         || Predicate::equal(RecordAttribute::statistics, qint64(QZVRecordStatisticsSource)))
        && Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
    request.sortDescriptors = {{RecordAttribute::timeDate, true}};
    const QList<RecordedInfoEntityPtr> totals = manager->fetchObjectsWithRequest(request);

    // Every day is rebuilt, the latest one too.
    for (qsizetype begin = 0; begin < totals.size();) {
        qsizetype end = begin;
        QList<RecordedInfoEntityPtr> allDevice, someDevice;
        while (end < totals.size() && totals.at(end)->timeDate() == totals.at(begin)->timeDate()) {
            const RecordedInfoEntityPtr &record = totals.at(end++);
            (record->statistics() == QZVRecordStatisticsAllSources ? allDevice : someDevice) << record;
        }
        if (allDevice.size() >= 2)
            getOneAllDeviceEntityWithAllDeviceArr(allDevice, someDevice);
        else if (allDevice.isEmpty() && !someDevice.isEmpty())
            getNewAllDeviceEntityWithSomeDevice(someDevice);
        begin = end;
    }
    // The folded totals are saved here; this thread's store context ends with the step.
    manager->saveContext();
}

void QZVFileResourceManager::getOneAllDeviceEntityWithAllDeviceArr(const QList<RecordedInfoEntityPtr> &allDevice,
                                                                   const QList<RecordedInfoEntityPtr> &someDevice)
{
    if (allDevice.isEmpty())
        return;
    const RecordedInfoEntityPtr &kept = allDevice.first();
    if (!someDevice.isEmpty()) {
        setSums(*kept, sums(someDevice));
        if (kept->infoStatusFlag() == QZVRecordStatusFlagSynced)
            kept->setInfoStatusFlag(QZVRecordStatusFlagUpdated);
    }
    QList<RecordedInfoEntityPtr> neverSynced;
    for (qsizetype i = 1; i < allDevice.size(); ++i)
        retire(allDevice.at(i), neverSynced);
    if (!neverSynced.isEmpty())
        CoreDataManager::defaultManager()->deleteObjects(neverSynced);
}

void QZVFileResourceManager::getNewAllDeviceEntityWithSomeDevice(const QList<RecordedInfoEntityPtr> &someDevice)
{
    if (someDevice.isEmpty())
        return;
    CoreDataManager *manager = CoreDataManager::defaultManager();
    const RecordedInfoEntityPtr total = manager->createObjectWithEntityName(ManagedObjectModel::entityName);
    if (!total)
        return;
    total->setInfoKey(QZVDataCenter::defaultCenter()->infoKeyCreate());
    total->setTimeDate(someDevice.first()->timeDate());
    setSums(*total, sums(someDevice));
    total->setInfoStatusFlag(QZVRecordStatusFlagAdded);
    total->setInfoType(QZVRecordTypeStepStatistics);
    total->setStatistics(QZVRecordStatisticsAllSources);
    manager->saveContext();
}

void QZVFileResourceManager::parseGPSInfoFilewithRecordId(const QString &trackId, const QString &recordId,
                                                          const QString &directory)
{
    (void)trackId;
    const QDir folder(directory.isEmpty() ? m_resourceDirectory : directory);
    const std::optional<QString> summary = readTextFile(folder.filePath(QStringLiteral("gps_info_down")));
    if (!summary)
        return;
    const QList<QStringView> fields = QStringView(*summary).split(u',');
    const auto field = [&](int i) { return i < fields.size() ? fields.at(i) : QStringView(); };
    const qint64 startTime = leadingInteger(field(2));
    const qint64 endTime = leadingInteger(field(3));
    const qint64 duration = leadingInteger(field(6));
    const double speed = double(leadingFloat(field(7))) * 3.6; // kilometres per hour

    const std::optional<QString> pointText = readTextFile(folder.filePath(QStringLiteral("point_info_down")));
    if (!pointText)
        return;
    qDebug("pointInfosText %lld characters", qint64(pointText->size()));
    QVariantList points;
    qint64 offTheEarth = 0;
    for (const QStringView line : QStringTokenizer(*pointText, u"\r\n")) {
        const QList<QStringView> point = line.split(u',');
        if (point.size() < pointLineFields)
            continue;
        const qint64 time = leadingInteger(point.at(7));
        if (time < startTime || time > endTime)
            continue;
        if (!isPosition(point.at(2), point.at(3))) {
            ++offTheEarth;
            continue;
        }
        points << QVariantMap{
            {QStringLiteral("latitude"), point.at(2).toString()},
            {QStringLiteral("longtitude"), point.at(3).toString()},
            {QStringLiteral("speed"), point.at(9).toString()},
            {QStringLiteral("accuracy"), point.at(5).toString()},
            {QStringLiteral("altitude"), point.at(10).toString()},
            {QStringLiteral("gps_number"), QString::number(points.size())},
            {QStringLiteral("point_state"), QStringLiteral("1")},
            {QStringLiteral("location_time"), point.at(7).toString()},
        };
    }
    if (offTheEarth > 0)
        qWarning("point_info_down: %lld points without a readable position (a latitude within ±90°, a longitude within "
                 "±180°) left out",
                 offTheEarth);
    if (points.isEmpty())
        return;
    const QString track = JsonParse::jsonStringFromObject(QVariantMap{{QStringLiteral("points"), points}});

    CoreDataManager *manager = CoreDataManager::defaultManager();
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::infoKey, recordId);
    request.sortDescriptors = {{RecordAttribute::timeStart, false}};
    for (const RecordedInfoEntityPtr &record : manager->fetchObjectsWithRequest(request)) {
        record->setImageCloud(track);
        record->setValue(RecordAttribute::sportType, speed);
        record->setComplete(duration);
        manager->saveContext();
    }
}
