// The upload files: every record's line, chosen by its sync state.

#include "QZVFileResourceManager.h"

#include "server/SignedInAccount.h"
#include "server/cloudsync/SyncFileFields.h"
#include "server/cloudsync/SyncFileLine.h"
#include "server/cloudsync/StoredTrackPoints.h"
#include "server/cloudsync/SyncFileSet.h"
#include "store/coredata/CoreDataManager.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"


#include <array>
#include <bit>
#include <memory>

namespace {

// The three files of a kind, in the order update, add, delete; each writer picks by flag.
enum FileSlot { UpdateFile = 0, AddFile = 1, DeleteFile = 2 };

// With `sendEveryRecord` the service holds none of the records yet, so a synced or updated
// record goes whole into the "_add" file.
int slotOfFlag(qint64 flag, bool sendEveryRecord)
{
    if (sendEveryRecord && (flag == QZVRecordStatusFlagSynced || flag == QZVRecordStatusFlagUpdated))
        return AddFile;
    switch (flag) {
    case QZVRecordStatusFlagUpdated: return UpdateFile;
    case QZVRecordStatusFlagAdded: return AddFile;
    case QZVRecordStatusFlagDeleted: return DeleteFile;
    default: return -1;
    }
}

void keyLine(SyncFileSet &files, int file, const RecordedInfoEntity &record)
{
    SyncFileLine(files.bytes(file)).text(record.infoKey()).end();
    files.addLine(file);
}

// The 19 fields of a record in every "sport_info_" file. A GPS workout's track travels
// only in the point files.
void sportInfoLine(SyncFileSet &files, int file, const RecordedInfoEntity &record, const QString &account)
{
    const AttributeValue &type = record.value(RecordAttribute::infoType);
    const bool gpsType = SyncFileFields::wholeNumber(type) == QLatin1String("5");
    SyncFileLine line(files.bytes(file));
    line.text(record.infoKey())
        .text(account)
        .text(record.timeDate())
        .text(record.timeDuration())
        .text(record.timeStart())
        .text(record.timeEnd())
        .wholeNumber(record.value(RecordAttribute::stepCount))
        .wholeNumber(record.value(RecordAttribute::distance))
        .wholeNumber(record.value(RecordAttribute::calorie))
        .text(record.weight())
        .text(record.bmi())
        .text(record.imageUrl())
        .text(record.feeling())
        .wholeNumber(record.value(RecordAttribute::sportType))
        .wholeNumber(type)
        .text(gpsType ? QString() : record.imageCloud())
        .wholeNumber(record.value(RecordAttribute::complete))
        .wholeNumber(record.value(RecordAttribute::statistics))
        .text(record.dataSource())
        .end();
    files.addLine(file);
}

// A track time "yyyyMMddHHmmss" as seconds since 1970: the time stamp reader takes
// minutes, so the seconds are added to what it reads; 0 when it cannot be read.
qint64 trackTimeStamp(QStringView time)
{
    const QString locationTime = time.toString();
    const qint64 stamp = qint64(BOTimeStampAssistor::timeStringToTimeStamp(locationTime));
    if (stamp != 0 || locationTime.size() != 14)
        return stamp;
    const qint64 minutes = qint64(BOTimeStampAssistor::timeStringToTimeStamp(locationTime.left(12)));
    bool ok = false;
    const int seconds = locationTime.mid(12).toInt(&ok);
    return minutes != 0 && ok && seconds < 60 ? minutes + seconds : minutes;
}

void gpsSportInfoLine(SyncFileSet &files, int file, const RecordedInfoEntity &record, const QString &account,
                      const StoredTrackPoints &track)
{
    const QStringView firstTime = track.isEmpty() ? QStringView() : track.points().first().locationTime;
    const QStringView lastTime = track.isEmpty() ? QStringView() : track.points().last().locationTime;
    const qint64 end = track.isEmpty() ? 0 : trackTimeStamp(lastTime);
    const QString duration = SyncFileFields::wholeNumber(record.value(RecordAttribute::complete));
    const QString distance = SyncFileFields::wholeNumber(record.value(RecordAttribute::distance));
    // Metres per second; a workout without duration has no speed rather than an infinite one.
    const float seconds = SyncFileFields::leadingFloat(duration);
    const float speed = seconds == 0.0f ? 0.0f : SyncFileFields::leadingFloat(distance) / seconds;
    SyncFileLine(files.bytes(file))
        .text(record.infoKey())
        .text(account)
        .text(firstTime)
        .text(lastTime)
        .integer(end - record.complete())
        .integer(end)
        .plain(duration)
        .plain(QString::asprintf("%f", double(speed)))
        .plain(distance)
        .wholeNumber(record.value(RecordAttribute::stepCount))
        .wholeNumber(record.value(RecordAttribute::calorie))
        .end();
    files.addLine(file);
}

void operationTimeInfoLine(SyncFileSet &files, int file, const RecordedInfoEntity &record, const QString &account,
                           const StoredTrackPoints &track)
{
    const QStringView firstTime = track.isEmpty() ? QStringView() : track.points().first().locationTime;
    SyncFileLine(files.bytes(file)).text(record.infoKey()).text(account).text(firstTime).text(firstTime).plain(QLatin1String("1")).end();
    files.addLine(file);
}

void pointMessageInfoLines(SyncFileSet &files, int file, const RecordedInfoEntity &record, const QString &account,
                           const StoredTrackPoints &track)
{
    const QString key = record.infoKey();
    for (const StoredTrackPoints::Point &point : track.points()) {
        SyncFileLine(files.bytes(file))
            .text(key)
            .text(account)
            .text(point.latitude)
            .text(point.longtitude)
            .plain(QLatin1String(""))
            .text(point.accuracy)
            .plain(QLatin1String("GPS"))
            .text(point.locationTime)
            .text(point.locationTime)
            .text(point.speed)
            .text(point.altitude)
            .text(point.pointState)
            .text(point.gpsNumber)
            .end();
        files.addLine(file);
    }
}

// The workouts, whose tracks go into the track files.
Predicate workoutCondition()
{
    return Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeGPSSport));
}

// A record the workout condition takes: its infoType equals 5 as the store compares it (a
// whole number, or a real of that value; never a text).
bool isWorkout(const RecordedInfoEntity &record)
{
    const AttributeValue &type = record.value(RecordAttribute::infoType);
    if (const qint64 *whole = std::get_if<qint64>(&type))
        return *whole == QZVRecordTypeGPSSport;
    if (const double *real = std::get_if<double>(&type))
        return *real == double(QZVRecordTypeGPSSport);
    return false;
}

// The "sport_info_" files: every record's line by its state, and the ledger of what went.
struct RecordFileWriter {
    enum { LocalFile = 3 };
    SyncFileSet *files;
    UploadedRecordLedger &written;
    const QString &account;
    bool sendEveryRecord;

    void visit(const RecordedInfoEntity &record)
    {
        const qint64 flag = record.infoStatusFlag();
        if (flag == QZVRecordStatusFlagSynced && !sendEveryRecord) {
            keyLine(*files, LocalFile, record);
            return;
        }
        const int slot = slotOfFlag(flag, sendEveryRecord);
        if (slot < 0)
            return;
        if (slot == DeleteFile)
            keyLine(*files, slot, record);
        else
            sportInfoLine(*files, slot, record, account);
        written.add(record);
    }
};

// The track files of a workout, for the kinds whose file sets are given.
struct TrackFileWriter {
    SyncFileSet *operation;
    SyncFileSet *pointFiles;
    SyncFileSet *sport;
    const QString &account;
    bool sendEveryRecord;

    void visit(const RecordedInfoEntity &record)
    {
        const int slot = slotOfFlag(record.infoStatusFlag(), sendEveryRecord);
        if (slot < 0)
            return;
        // The scratch record is refilled for the next row: keep the track's text while
        // its points view it.
        const QString trackText = record.imageCloud();
        const StoredTrackPoints track = StoredTrackPoints::read(trackText);
        if (slot == DeleteFile) {
            // A deleted record's key stands once in each file, and once per point in the
            // point file.
            for (SyncFileSet *files : {sport, operation})
                if (files)
                    keyLine(*files, DeleteFile, record);
            for (qsizetype i = 0; pointFiles && i < track.size(); ++i)
                keyLine(*pointFiles, DeleteFile, record);
            return;
        }
        if (sport)
            gpsSportInfoLine(*sport, slot, record, account, track);
        if (operation)
            operationTimeInfoLine(*operation, slot, record, account, track);
        if (pointFiles)
            pointMessageInfoLines(*pointFiles, slot, record, account, track);
    }
};

// Hands the stored records of the condition to `visit` in day order, one at a time, so
// that a long history never sits in memory at once.
bool walkRecordsByDay(const Predicate &condition, const std::function<void(const RecordedInfoEntity &)> &visit)
{
    FetchRequest request;
    request.predicate = condition;
    request.sortDescriptors = {{RecordAttribute::timeDate, true}};
    return CoreDataManager::defaultManager()->enumerateObjectsWithRequest(request, visit);
}

} // namespace

QStringList QZVFileResourceManager::uploadFileNames()
{
    return {
        QStringLiteral("sport_info_local"),
        QStringLiteral("sport_info_update"),
        QStringLiteral("sport_info_add"),
        QStringLiteral("sport_info_delete"),
        QStringLiteral("gps_sport_info_update"),
        QStringLiteral("gps_sport_info_add"),
        QStringLiteral("gps_sport_info_delete"),
        QStringLiteral("operation_time_info_update"),
        QStringLiteral("operation_time_info_add"),
        QStringLiteral("operation_time_info_delete"),
        QStringLiteral("point_message_info_update"),
        QStringLiteral("point_message_info_add"),
        QStringLiteral("point_message_info_delete"),
    };
}

void QZVFileResourceManager::recordInfoSaveToFile(bool writeEmptyFiles)
{
    uploadFilesSaveToFiles(writeEmptyFiles, true, NoTrackFiles);
}

void QZVFileResourceManager::uploadFilesSaveToFiles(bool writeEmptyFiles, bool recordFiles, TrackFiles trackKinds)
{
    std::unique_ptr<SyncFileSet> recordSet;
    if (recordFiles)
        recordSet = std::make_unique<SyncFileSet>(m_resourceDirectory,
                                                  QList<SyncFileSet::Output>{
                                                      {QStringLiteral("sport_info_update"), "infoEntityStringUpdate"},
                                                      {QStringLiteral("sport_info_add"), "infoEntityStringAdd"},
                                                      {QStringLiteral("sport_info_delete"), "infoEntityStringDeleted"},
                                                      {QStringLiteral("sport_info_local"), "infoEntityStringLocal"},
                                                  });
    // Each track kind's three files, in the order update, add, delete.
    std::array<std::unique_ptr<SyncFileSet>, 3> trackSets;
    const auto make = [&](TrackFiles kind, const QString &prefix, const char *logLabel) {
        if (trackKinds & kind)
            trackSets[size_t(std::countr_zero(unsigned(kind)))] = std::make_unique<SyncFileSet>(
                m_resourceDirectory, QList<SyncFileSet::Output>{{prefix + QStringLiteral("update"), logLabel},
                                                                {prefix + QStringLiteral("add"), logLabel},
                                                                {prefix + QStringLiteral("delete"), logLabel}});
    };
    make(OperationTimeFiles, QStringLiteral("operation_time_info_"), "GPS_OperationInfoString");
    make(PointMessageFiles, QStringLiteral("point_message_info_"), "GPS_PointInfoString");
    make(GpsSportFiles, QStringLiteral("gps_sport_info_"), "GPS_SportInfoString");

    UploadedRecordLedger written;
    if (!writeEmptyFiles) {
        const QString account = SignedInAccount::userID();
        if (recordFiles) {
            FetchRequest pending;
            if (!m_sendEveryRecord)
                pending.predicate = Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagSynced));
            written.reserve(CoreDataManager::defaultManager()->countForFetchRequest(pending));
        }
        RecordFileWriter recordWriter{recordSet.get(), written, account, m_sendEveryRecord};
        TrackFileWriter trackWriter{trackSets[0].get(), trackSets[1].get(), trackSets[2].get(), account, m_sendEveryRecord};
        const bool anyTrackFiles = trackKinds != NoTrackFiles;
        const Predicate condition = recordFiles ? Predicate() : workoutCondition();
        if (!walkRecordsByDay(condition, [&](const RecordedInfoEntity &record) {
                if (recordFiles)
                    recordWriter.visit(record);
                if (anyTrackFiles && isWorkout(record))
                    trackWriter.visit(record);
            }))
            m_uploadFilesWritten = false;
    }
    // Only records whose lines reached their files count as uploaded.
    if (recordSet) {
        if (recordSet->commit(&m_uploadFileBytes))
            m_uploadLedger = written;
        else
            m_uploadFilesWritten = false;
    }
    for (const auto &files : trackSets)
        if (files && !files->commit(&m_uploadFileBytes))
            m_uploadFilesWritten = false;
}

void QZVFileResourceManager::GPSSportInfoSaveToFile(bool writeEmptyFiles)
{
    uploadFilesSaveToFiles(writeEmptyFiles, false, GpsSportFiles);
}

void QZVFileResourceManager::GPSOperationInfoSaveToFile(bool writeEmptyFiles)
{
    uploadFilesSaveToFiles(writeEmptyFiles, false, OperationTimeFiles);
}

void QZVFileResourceManager::GPSPointInfoSaveToFile(bool writeEmptyFiles)
{
    uploadFilesSaveToFiles(writeEmptyFiles, false, PointMessageFiles);
}
