// The upload files: every record's line, chosen by its sync state.

#include "QZVFileResourceManager.h"

#include "server/SignedInAccount.h"
#include "server/cloudsync/RecordDayPager.h"
#include "server/cloudsync/SyncFileFields.h"
#include "server/cloudsync/SyncFileSet.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/JsonParse.h"
#include "store/model/QZVRecordEnumerations.h"

namespace {

using SyncFileFields::text;
using SyncFileFields::wholeNumber;

// The three files of a kind, in the order update, add, delete; each writer picks by flag.
enum FileSlot { UpdateFile = 0, AddFile = 1, DeleteFile = 2 };

int slotOfFlag(qint64 flag)
{
    switch (flag) {
    case QZVRecordStatusFlagUpdated: return UpdateFile;
    case QZVRecordStatusFlagAdded: return AddFile;
    case QZVRecordStatusFlagDeleted: return DeleteFile;
    default: return -1;
    }
}

QString keyLine(const RecordedInfoEntity &record)
{
    return SyncFileFields::line({text(record.infoKey())});
}

QString number(const RecordedInfoEntity &record, RecordAttribute attribute)
{
    return wholeNumber(record.value(attribute));
}

// The 19 fields of a record in every "sport_info_" file. A GPS workout's track travels
// only in the point files.
QString sportInfoLine(const RecordedInfoEntity &record, const QString &account)
{
    const QString type = number(record, RecordAttribute::infoType);
    return SyncFileFields::line({
        text(record.infoKey()),
        text(account),
        text(record.timeDate()),
        text(record.timeDuration()),
        text(record.timeStart()),
        text(record.timeEnd()),
        number(record, RecordAttribute::stepCount),
        number(record, RecordAttribute::distance),
        number(record, RecordAttribute::calorie),
        text(record.weight()),
        text(record.bmi()),
        text(record.imageUrl()),
        text(record.feeling()),
        number(record, RecordAttribute::sportType),
        type,
        type == QLatin1String("5") ? QString() : text(record.imageCloud()),
        number(record, RecordAttribute::complete),
        number(record, RecordAttribute::statistics),
        text(record.dataSource()),
    });
}

// The points of a GPS record's track; none when the track is missing or unreadable.
QVariantList trackPoints(const RecordedInfoEntity &record)
{
    return JsonParse::objectFromJsonString(record.imageCloud()).toMap().value(QStringLiteral("points")).toList();
}

QString pointValue(const QVariant &point, const char *key)
{
    return text(point.toMap().value(QString::fromLatin1(key)).toString());
}

// A track time "yyyyMMddHHmmss" as seconds since 1970: the time stamp reader takes
// minutes, so the seconds are added to what it reads; 0 when it cannot be read.
qint64 trackTimeStamp(const QString &locationTime)
{
    const qint64 stamp = qint64(BOTimeStampAssistor::timeStringToTimeStamp(locationTime));
    if (stamp != 0 || locationTime.size() != 14)
        return stamp;
    const qint64 minutes = qint64(BOTimeStampAssistor::timeStringToTimeStamp(locationTime.left(12)));
    bool ok = false;
    const int seconds = locationTime.mid(12).toInt(&ok);
    return minutes != 0 && ok && seconds < 60 ? minutes + seconds : minutes;
}

QString gpsSportInfoLine(const RecordedInfoEntity &record, const QString &account, const QVariantList &points)
{
    const QString firstTime = points.isEmpty() ? QString() : pointValue(points.first(), "location_time");
    const QString lastTime = points.isEmpty() ? QString() : pointValue(points.last(), "location_time");
    const qint64 end = points.isEmpty() ? 0 : trackTimeStamp(points.last().toMap().value(QStringLiteral("location_time")).toString());
    const QString duration = number(record, RecordAttribute::complete);
    const QString distance = number(record, RecordAttribute::distance);
    // Metres per second; a workout without duration has no speed rather than an infinite one.
    const float seconds = SyncFileFields::leadingFloat(duration);
    const float speed = seconds == 0.0f ? 0.0f : SyncFileFields::leadingFloat(distance) / seconds;
    return SyncFileFields::line({
        text(record.infoKey()),
        text(account),
        firstTime,
        lastTime,
        QString::number(end - record.complete()),
        QString::number(end),
        duration,
        QString::asprintf("%f", double(speed)),
        distance,
        number(record, RecordAttribute::stepCount),
        number(record, RecordAttribute::calorie),
    });
}

QString operationTimeInfoLine(const RecordedInfoEntity &record, const QString &account, const QVariantList &points)
{
    const QString firstTime = points.isEmpty() ? QString() : pointValue(points.first(), "location_time");
    return SyncFileFields::line({text(record.infoKey()), text(account), firstTime, firstTime, QStringLiteral("1")});
}

QString pointMessageInfoLine(const RecordedInfoEntity &record, const QString &account, const QVariant &point)
{
    return SyncFileFields::line({
        text(record.infoKey()),
        text(account),
        pointValue(point, "latitude"),
        pointValue(point, "longtitude"),
        QString(),
        pointValue(point, "accuracy"),
        QStringLiteral("GPS"),
        pointValue(point, "location_time"),
        pointValue(point, "location_time"),
        pointValue(point, "speed"),
        pointValue(point, "altitude"),
        pointValue(point, "point_state"),
        pointValue(point, "gps_number"),
    });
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
    enum { LocalFile = 3 };
    SyncFileSet files(m_resourceDirectory, {
                                               {QStringLiteral("sport_info_update"), "infoEntityStringUpdate"},
                                               {QStringLiteral("sport_info_add"), "infoEntityStringAdd"},
                                               {QStringLiteral("sport_info_delete"), "infoEntityStringDeleted"},
                                               {QStringLiteral("sport_info_local"), "infoEntityStringLocal"},
                                           });
    UploadedRecordLedger written;
    if (!writeEmptyFiles) {
        const QString account = SignedInAccount::userID();
        RecordDayPager pager{Predicate()};
        for (QList<RecordedInfoEntityPtr> page = pager.nextPage(); !page.isEmpty(); page = pager.nextPage()) {
            for (const RecordedInfoEntityPtr &record : std::as_const(page)) {
                const qint64 flag = record->infoStatusFlag();
                if (flag == QZVRecordStatusFlagSynced) {
                    files.append(LocalFile, keyLine(*record));
                    continue;
                }
                const int slot = slotOfFlag(flag);
                if (slot < 0)
                    continue;
                files.append(slot, slot == DeleteFile ? keyLine(*record) : sportInfoLine(*record, account));
                written.add(*record);
            }
        }
    }
    // Only records whose lines reached their files count as uploaded.
    if (files.commit())
        m_uploadLedger = written;
    else
        m_uploadFilesWritten = false;
}

void QZVFileResourceManager::writeTrackFiles(bool writeEmptyFiles, const QString &filePrefix, const char *logLabel,
                                             const TrackLines &lines, bool keyLinePerPoint)
{
    SyncFileSet files(m_resourceDirectory, {{filePrefix + QStringLiteral("update"), logLabel},
                                            {filePrefix + QStringLiteral("add"), logLabel},
                                            {filePrefix + QStringLiteral("delete"), logLabel}});
    if (!writeEmptyFiles) {
        const QString account = SignedInAccount::userID();
        RecordDayPager pager(Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeGPSSport)));
        for (QList<RecordedInfoEntityPtr> page = pager.nextPage(); !page.isEmpty(); page = pager.nextPage()) {
            for (const RecordedInfoEntityPtr &record : std::as_const(page)) {
                const int slot = slotOfFlag(record->infoStatusFlag());
                if (slot < 0)
                    continue;
                const QVariantList points = trackPoints(*record);
                if (slot == DeleteFile) {
                    // A deleted record's key stands once per point in the point file.
                    const qsizetype count = keyLinePerPoint ? points.size() : 1;
                    for (qsizetype i = 0; i < count; ++i)
                        files.append(DeleteFile, keyLine(*record));
                    continue;
                }
                for (const QString &line : lines(*record, account, points))
                    files.append(slot, line);
            }
        }
    }
    if (!files.commit())
        m_uploadFilesWritten = false;
}

void QZVFileResourceManager::GPSSportInfoSaveToFile(bool writeEmptyFiles)
{
    writeTrackFiles(writeEmptyFiles, QStringLiteral("gps_sport_info_"), "GPS_SportInfoString",
                    [](const RecordedInfoEntity &record, const QString &account, const QVariantList &points) {
                        return QStringList{gpsSportInfoLine(record, account, points)};
                    },
                    false);
}

void QZVFileResourceManager::GPSOperationInfoSaveToFile(bool writeEmptyFiles)
{
    writeTrackFiles(writeEmptyFiles, QStringLiteral("operation_time_info_"), "GPS_OperationInfoString",
                    [](const RecordedInfoEntity &record, const QString &account, const QVariantList &points) {
                        return QStringList{operationTimeInfoLine(record, account, points)};
                    },
                    false);
}

void QZVFileResourceManager::GPSPointInfoSaveToFile(bool writeEmptyFiles)
{
    writeTrackFiles(writeEmptyFiles, QStringLiteral("point_message_info_"), "GPS_PointInfoString",
                    [](const RecordedInfoEntity &record, const QString &account, const QVariantList &points) {
                        QStringList lines;
                        for (const QVariant &point : points)
                            lines << pointMessageInfoLine(record, account, point);
                        return lines;
                    },
                    true);
}
