// The band's records: step segments, day totals and sleep records during a sync, and the
// battery, firmware revision and find-phone values.

#include "QZVDeviceControlOrsk.h"

#include "band/device/QZVDeviceControlParseDelegate.h"
#include "band/orsk/OrskRecords.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"

#include "store/profile/QZVUserInfo.h"

#include <QDebug>
#include <QSet>
#include <QStringDecoder>

#include <cmath>

namespace {

// A step count a band can have walked in one segment or day.
constexpr qint64 mostSteps = 500000;
// Step records older than this (25 days) are stale.
constexpr qint64 oldestStepRecord = 2160000;
// A day total may run a little ahead of the phone's clock, but not by more than a day.
constexpr qint64 latestDayTotalAhead = 86400;

// Truncates the helper's fractional time to whole seconds, so the range checks below compare
// integers.
qint64 now()
{
    return qint64(BOTimeStampAssistor::getCurrentTime());
}

// Maps a time to the start of its day. Segments and totals carry this value in timeDate, and
// saveTempleInfosToDataCenter matches on it to decide which segments to keep.
qint64 dayBeginning(qint64 timeStamp)
{
    return qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(timeStamp)));
}

} // namespace

// Builds the fields that every stored record shares. Distance and calorie come from the shared
// user profile and are cut to whole numbers. With zero steps, as for sleep records, they keep
// their defaults.
QZVMainPageRecordedInfo QZVDeviceControlOrsk::bandRecord(qint64 infoType, qint64 timeDate, qint64 stepCount) const
{
    QZVMainPageRecordedInfo record;
    record.infoType = infoType;
    record.timeDate = timeDate;
    record.stepCount = stepCount;
    record.dataSource = deviceInfoString();
    if (stepCount > 0) {
        const QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
        record.distance = std::trunc(QZVUserInfo::distanceMeasuredWithUserInfo(user, quint64(stepCount)));
        record.calorie = std::trunc(QZVUserInfo::calorieMeasuredWithUserInfo(user, quint64(stepCount)));
    }
    return record;
}

// Handles one value of the step-segment stream. It checks one segment and buffers it in
// m_stepSegmentInfos, where it waits for saveTempleInfosToDataCenter.
void QZVDeviceControlOrsk::parseStepSegmentsData(const QByteArray &data)
{
    qDebug("parseStepSegmentsData");
    // The index is read apart from the record, so the stream's end is known even when the record
    // itself can't be read.
    const OrskRecordIndex index = OrskRecords::readIndex(data);
    const std::optional<OrskStepSegmentRecord> record = OrskRecords::readStepSegment(data);
    if (!record) {
        qWarning("parseStepSegmentsData: dropped a value of %lld bytes (a step segment has %d)", qint64(data.size()),
                 OrskStepSegmentRecord::size);
    } else if (record->index != OrskRecordIndex::noDataIndex) {
        // Band times are offsets from a base. Adding m_basicTimeIntervalSince20100101 turns them
        // into phone-clock seconds.
        const qint64 start = m_basicTimeIntervalSince20100101 + record->start;
        const qint64 end = m_basicTimeIntervalSince20100101 + record->end;
        // A kept segment has 1 to 499,999 steps, started less than 2,160,000 s ago and ended no
        // later than now. One that started exactly 2,160,000 s ago is dropped.
        const qint64 current = now();
        // A segment that ends before it starts would be stored with a negative duration.
        if (record->steps == 0 || record->steps >= mostSteps || current - start >= oldestStepRecord || end > current
            || end < start) {
            qWarning("parseStepSegmentsData: dropped the segment %d (steps %u, start %lld, end %lld)", record->index,
                     record->steps, start, end);
        } else {
            QZVMainPageRecordedInfo segment = bandRecord(QZVRecordTypeSport, dayBeginning(start), record->steps);
            segment.timeStart = start;
            // The duration is stored in whole minutes, truncated: 5,399 s gives 89.
            segment.timeDuration = (end - start) / 60;
            m_stepSegmentInfos.append(segment);
        }
    }
    // Runs after every value, whether it was malformed, marked as having no data, dropped or kept,
    // so the sync always learns when the stream is done.
    parseStepCountInfoComplete(index.completesStream());
}

// Works the same way as the segment parser, for day totals. Each accepted total goes into
// m_stepStatisticsInfos and is only saved later.
void QZVDeviceControlOrsk::parseStepStatisticsData(const QByteArray &data)
{
    qDebug("parseStepStatisticsData");
    const OrskRecordIndex index = OrskRecords::readIndex(data);
    // -1 stands for an index the value did not carry.
    qDebug("parseStepStatisticsData:%d, %d", index.index ? int(*index.index) : -1,
           index.lastIndex ? int(*index.lastIndex) : -1);
    const std::optional<OrskStepStatisticsRecord> record = OrskRecords::readStepStatistics(data);
    if (!record) {
        qWarning("parseStepStatisticsData: dropped a value of %lld bytes (a day total has %d)", qint64(data.size()),
                 OrskStepStatisticsRecord::size);
    } else if (record->index != OrskRecordIndex::noDataIndex) {
        const qint64 time = m_basicTimeIntervalSince20100101 + record->time;
        const qint64 current = now();
        // A day total may be dated up to latestDayTotalAhead after now: one 86,400 s ahead is
        // kept, one 86,401 s ahead is dropped. There is no end time to check here.
        if (record->steps == 0 || record->steps >= mostSteps || current - time >= oldestStepRecord
            || time - current > latestDayTotalAhead) {
            qWarning("parseStepStatisticsData: dropped the day total %d (steps %u, time %lld)", record->index,
                     record->steps, time);
        } else {
            QZVMainPageRecordedInfo total = bandRecord(QZVRecordTypeStepStatistics, dayBeginning(time), record->steps);
            total.statistics = QZVRecordStatisticsSource;
            m_stepStatisticsInfos.append(total);
        }
    }
    parseStepStatisticsComplete(index.completesStream());
}

// A sleep record comes in two values. The first is held in m_sleepInfoTempleData and the stream is
// reported unfinished. The second is appended and the pair is parsed. Parsing empties the buffer,
// so a third value starts a new pair.
void QZVDeviceControlOrsk::receiveSleepSegmentsData(const QByteArray &data)
{
    if (!m_sleepInfoTempleData) {
        m_sleepInfoTempleData = data;
        parseSleepSegmentsInfoComplete(false);
        return;
    }
    m_sleepInfoTempleData->append(data);
    parseSleepSegmentsData();
}

void QZVDeviceControlOrsk::parseSleepSegmentsData()
{
    // The buffer is emptied before parsing, so a malformed pair can't run into the next record.
    const QByteArray joined = m_sleepInfoTempleData.value_or(QByteArray());
    m_sleepInfoTempleData.reset();
    qDebug("parseSleepSegmentsData");
    const OrskRecordIndex index = OrskRecords::readIndex(joined);
    const std::optional<OrskSleepSegmentRecord> record = OrskRecords::readSleepSegment(joined);
    if (!record) {
        qWarning("parseSleepSegmentsData: dropped a record of %lld bytes (a sleep record has %d)", qint64(joined.size()),
                 OrskSleepSegmentRecord::size);
    } else if (record->index != OrskRecordIndex::noDataIndex) {
        const qint64 start = m_basicTimeIntervalSince20100101 + record->start;
        const qint64 end = m_basicTimeIntervalSince20100101 + record->end;
        // A night of zero or negative length, or one ending in the future, is dropped. Unlike step
        // records, sleep has no age limit.
        if (start >= end || end > now()) {
            qWarning("parseSleepSegmentsData: dropped the night %d (start %lld, end %lld)", record->index, start, end);
        } else {
            // Unlike steps, a night is saved at once rather than buffered. It passes zero steps,
            // so bandRecord sets no distance or calorie.
            QZVMainPageRecordedInfo night = bandRecord(QZVRecordTypeSleep, dayBeginning(start), 0);
            night.timeStart = start;
            night.timeDuration = (end - start) / 60;
            // The feeling text is built from the slot values and the night's length in seconds.
            night.feeling = OrskRecords::sleepSlotFeelingString(record->slotValues, end - start);
            QZVDataCenter::defaultCenter()->sleepInfoSaveToDataBase(&night);
        }
    }
    parseSleepSegmentsInfoComplete(index.completesStream());
}

// Only the first byte counts, read as unsigned. Values 0 to 102 pass through, and any larger value
// becomes 0: for example 0xC8 (200) reports 0.
void QZVDeviceControlOrsk::parseBatteryData(const QByteArray &data)
{
    if (data.isEmpty()) {
        qWarning("parseBatteryData: empty value dropped");
        return;
    }
    quint64 value = quint8(data.at(0));
    if (value > 100 && value != 101 && value != 102)
        value = 0;
    if (m_deviceInfo)
        m_deviceInfo->setDeviceBatteryValue(value);
    qDebug("parseBatteryData:%d", int(value));
    if (m_parseDelegate)
        m_parseDelegate->deviceControlParseBatteryInfoComplete(value);
}

// Decodes the value as UTF-8 and splits it at the last "_". For "AB_C_12x" the name is "AB_C" and
// the version 12. For "AB_" or "AB_x" the version is 0. Bad UTF-8 or empty text gives an empty
// name and 0. The delegate is called in every case.
void QZVDeviceControlOrsk::parseFirmwareRevisionData(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    QString name;
    qint64 version = 0;
    if (decoder.hasError() || text.isEmpty()) {
        qWarning("parseFirmwareRevisionData: no firmware text in %s", data.toHex().constData());
    } else {
        // The name may itself hold "_": the version follows the last one. A text without
        // "_" is all name.
        const qsizetype split = text.lastIndexOf(QLatin1Char('_'));
        name = split < 0 ? text : text.left(split);
        if (split >= 0) {
            const QString last = text.mid(split + 1);
            qsizetype digits = 0;
            // unicode() < 128 keeps the run to ASCII digits, because isDigit also accepts digits
            // of other scripts.
            while (digits < last.size() && last.at(digits).isDigit() && last.at(digits).unicode() < 128)
                ++digits;
            bool ok = false;
            version = last.left(digits).toLongLong(&ok);
            // The version is also 0 when no digit follows the "_", or when the digits overflow
            // qint64.
            if (!ok)
                version = 0;
        }
        qDebug("parseFirmwareRevisionData:%s", qPrintable(text));
    }
    if (m_parseDelegate)
        m_parseDelegate->deviceControlParseFirmwareRevisionInfoComplete(name, version);
}

void QZVDeviceControlOrsk::receiveFindPhoneCommand(const QByteArray &data)
{
    if (data.isEmpty()) {
        qWarning("receiveFindPhoneCommand: empty value dropped");
        return;
    }
    // The same byte is logged unsigned but passed on signed, so 0xFF logs 255 and sends -1.
    const qint64 command = quint8(data.at(0));
    qDebug("receiveFindPhoneCommand:%lld", command);
    // The find-phone alarm (1 start, 2 stop) reads the byte as a signed value.
    QZVBLERetrieveConnectManager::sharedManager()->findPhoneWithCommand(qint8(data.at(0)));
}

void QZVDeviceControlOrsk::parseHeartRateData(const QByteArray &data)
{
    qDebug("parseHeartRateData:%s", data.toHex().constData());
    // The raw value goes to m_heartRateManager without any length check here.
    m_heartRateManager->processHeartRate(data);
}

// Runs at the end of a sync. It saves the buffered segments whose day has a total, then saves
// every total. Both buffers are cleared in every case. For example, with segments on days D1 and
// D2 but only a D1 total, only the D1 segments are saved.
void QZVDeviceControlOrsk::saveTempleInfosToDataCenter()
{
    if (!m_stepSegmentInfos.isEmpty() || !m_stepStatisticsInfos.isEmpty()) {
        // A segment is saved only when the same sync brought the band's total of its day.
        QSet<qint64> daysWithTotal;
        for (const QZVMainPageRecordedInfo &total : std::as_const(m_stepStatisticsInfos))
            daysWithTotal.insert(total.timeDate);
        QZVDataCenter *center = QZVDataCenter::defaultCenter();
        for (QZVMainPageRecordedInfo &segment : m_stepSegmentInfos) {
            if (daysWithTotal.contains(segment.timeDate))
                center->stepSegmentInfoSaveToDataBase(&segment);
        }
        for (const QZVMainPageRecordedInfo &total : std::as_const(m_stepStatisticsInfos))
            center->stepStatisticsInfoSaveToDataBase(&total);
    }
    m_stepSegmentInfos.clear();
    m_stepStatisticsInfos.clear();
}
