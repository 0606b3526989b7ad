// The replies a Velto band writes into the phone's GATT service: battery, firmware, the
// step transfer and sleep nights, camera and anti-loss events.
#include "QZVDeviceControlVelto.h"

#include "VeltoCodes.h"
#include "VeltoReplyFrame.h"
#include "VeltoRetrieveConnectHooks.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/device/QZVDeviceControlParseDelegate.h"
#include "platform/CheckedNumber.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVUserInfo.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDebug>
#include <QSet>
#include <QStringDecoder>

#include <cmath>

namespace {

// The sport type stored on each sleep night record written by parseSleepInfoWithData.
constexpr qint64 sleepSportType = 1;

// True only for a non-empty text made solely of ASCII digits, so "-5", " 5" and "12a" fail before
// any toInt or toLongLong reads them.
bool isDecimal(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "HHmm" of a clock time, 0000 to 2359.
bool isClockTime(const QString &text)
{
    // Example: "2359" passes; "2400" fails the hour check and "0960" the minute check.
    return text.size() == 4 && isDecimal(text) && text.left(2).toInt() < 24 && text.mid(2).toInt() < 60;
}

// "yyyyMMddHHmm" in local time as whole seconds; nothing for a text that names no instant.
std::optional<qint64> localTimeStamp(const QString &text)
{
    // A result of zero or below is taken as the assistor's failure, so an instant at or before the
    // epoch also yields nothing.
    const double timeStamp = BOTimeStampAssistor::timeStringToTimeStamp(text);
    if (timeStamp <= 0)
        return std::nullopt;
    return qint64(timeStamp);
}

// Minutes from start to end, where an end not after the start is that clock time on the
// next day (a day with a summer-time change is not 24 hours long).
qint64 minutesAcrossMidnight(qint64 start, qint64 end)
{
    // Example: a start at 23:30 and an end at 06:10 on the same date has end ≤ start, so the end
    // moves to 06:10 next day, giving 400 minutes. An end equal to the start counts as a whole
    // day.
    if (end <= start)
        end = LocalCalendar::sameClockTimeAddingDays(end, 1);
    return (end - start) / 60;
}

// A text's items at "|", only whole groups of `groupSize` (a trailing empty item after the
// last "|" falls away).
QStringList wholeGroups(const QString &text, int groupSize)
{
    QStringList items = text.split(QLatin1Char('|'));
    // Example: "a|b|c|d|e|" splits into six items, the last one empty. With groupSize 4, the 6 % 4
    // = 2 leftover items are dropped, leaving a to d.
    items = items.mid(0, items.size() - items.size() % groupSize);
    return items;
}

} // namespace

// Decodes one band write once and routes it by reply code to the battery, firmware, step, sleep,
// camera or anti-loss handling. Codes not listed are only logged.
void QZVDeviceControlVelto::parseReceivedDate(const QByteArray &data)
{
    const VeltoReplyFrame frame(data);
    qDebug("infoChars:%s", frame.examinedText().constData());
    if (frame.isEmpty()) {
        qWarning("Velto reply ignored: an empty write");
        return;
    }
    const quint8 code = frame.replyCode();
    // Only these three replies read the four tag bytes, so only they need a write of at least 33
    // bytes. Firmware reads payloadText, which copes with a short write, and the rest use the code
    // byte alone.
    const bool readsTags = code == VeltoReplyCodeBattery || code == VeltoReplyCodeStepPart
        || code == VeltoReplyCodeSleepNight;
    if (readsTags && !frame.hasTags()) {
        qWarning("Velto reply 0x%02x ignored: %lld bytes, too short for its tags", code, qint64(data.size()));
        return;
    }

    switch (code) {
    case VeltoReplyCodeBattery:
        // The tag bytes go in raw, offset included; the battery parser subtracts 0x20 where it
        // needs a value.
        parseBackDevicBatteryInfoWithTag0(frame.tagByte(0), frame.tagByte(1), frame.tagByte(2), frame.tagByte(3));
        break;
    case VeltoReplyCodeFirmware:
        parseFirmwareRevisionInfo(frame.payloadText());
        break;
    case VeltoReplyCodeStepPart:
        parseStepPart(frame);
        break;
    case VeltoReplyCodeSleepNight:
        parseSleepNight(frame);
        break;
    case VeltoReplyCodeCameraOpen:
        cameraDeviceOpen();
        break;
    case VeltoReplyCodeTakePhoto:
        cameraDeviceTakePhoto();
        break;
    case VeltoReplyCodeCameraClose:
        cameraDeviceClose();
        break;
    case VeltoReplyCodeAntiLostOn:
    case VeltoReplyCodeAntiLostOff:
    case VeltoReplyCodeAntiLostAlarmStart:
    case VeltoReplyCodeAntiLostAlarmEnd:
        if (VeltoRetrieveConnectHooks *manager = retrieveConnectManager()) {
            // On and off share one call, passing whether the code is the on code.
            if (code == VeltoReplyCodeAntiLostOn || code == VeltoReplyCodeAntiLostOff)
                manager->setIsAntiLostOpen(code == VeltoReplyCodeAntiLostOn);
            else if (code == VeltoReplyCodeAntiLostAlarmStart)
                manager->antiLostAlarmStart();
            else
                manager->antiLostAlarmEndIsDeviceControl(true);
        } else {
            // Without a registered reconnection manager, anti-loss events are lost; they are not
            // kept for later.
            qWarning("Velto anti-loss reply 0x%02x dropped: no reconnection manager", code);
        }
        break;
    default:
        qDebug("Velto reply 0x%02x ignored: unknown code", code);
        break;
    }
}

// Chooses the value by raw tag 0: 0x21 and 0x22 give the values 101 and 102, 0x23 a segment
// reading, and anything else tag 1 as a plain percent.
void QZVDeviceControlVelto::parseBackDevicBatteryInfoWithTag0(int tag0, int tag1, int tag2, int tag3)
{
    quint64 batteryValue = 0;
    QString segmentInfo;
    if (tag0 == 0x21) {
        batteryValue = 101;
    } else if (tag0 == 0x22) {
        batteryValue = 102;
    } else if (tag0 == 0x23) {
        const int segments = tag2 - veltoByteOffset;
        const int lit = tag3 - veltoByteOffset;
        // Tags 2 and 3 less 0x20 are the segment and lit counts. Example: raw 0x25 and 0x23 give 5
        // and 3, so the value is 3 × 100 / 5 = 60 with segment info "5-3". One segment or fewer,
        // or more lit than segments, leaves 0 and empty info.
        if (segments > 1 && lit >= 0 && segments >= lit) {
            batteryValue = quint64(lit * 100 / segments);
            segmentInfo = QStringLiteral("%1-%2").arg(segments).arg(lit);
        }
    } else {
        const int percent = tag1 - veltoByteOffset;
        // A percent outside 0 to 100 is reported as 0, not clamped.
        batteryValue = percent >= 0 && percent <= 100 ? quint64(percent) : 0;
    }
    // The device info is updated only when present, but the delegate is told the value either way.
    if (m_deviceInfo) {
        m_deviceInfo->setDeviceBatterySegmentInfo(segmentInfo);
        m_deviceInfo->setDeviceBatteryValue(batteryValue);
    }
    parseBatteryInfoComplete(batteryValue);
}

void QZVDeviceControlVelto::parseFirmwareRevisionInfo(const QString &text)
{
    qDebug("parseFirmwareRevisionData:%s", qPrintable(text));
    // Only a three-item split is used: item 0 as the firmware name, item 1 as its version. Any
    // other shape reports an empty name and version 0, as does a non-numeric item 1 through
    // toLongLong.
    const QStringList items = text.split(QLatin1Char('|'));
    if (items.size() == 3)
        parseFirmwareRevisionInfoComplete(items.at(0), items.at(1).toLongLong());
    else
        parseFirmwareRevisionInfoComplete(QString(), 0);
}

void QZVDeviceControlVelto::parseStepPart(const VeltoReplyFrame &frame)
{
    const QString payload = frame.payloadText();
    // Equal tags 0 and 1 mark the last part. Earlier parts only add segments to m_stepSegmentInfos
    // and report progress, so nothing is saved until the last part arrives.
    if (frame.tag(0) != frame.tag(1)) {
        parseStepSegmentsString(payload);
        parseStepCountInfoComplete(false);
        return;
    }
    // The last part: the day totals, then the whole transfer is saved.
    if (!payload.isEmpty())
        parseStepStatisticsInfosString(payload);
    // Saving also clears both lists, so the next transfer starts empty.
    saveTempleInfosToDataCenter();
    parseStepCountInfoComplete(true);
}

void QZVDeviceControlVelto::parseStepSegmentsString(const QString &text)
{
    // Each group of four items is the step count, the date, the start time and the end time.
    const QStringList items = wholeGroups(text, 4);
    for (qsizetype i = 0; i < items.size(); i += 4)
        stepSegmentInfoDealWithInfoArray(items.mid(i, 4));
}

void QZVDeviceControlVelto::stepSegmentInfoDealWithInfoArray(const QStringList &infoArray)
{
    // A malformed field drops only this segment; the rest of the part is still read.
    if (infoArray.size() != 4)
        return;
    const QString &steps = infoArray.at(0);
    const QString &date = infoArray.at(1);
    const QString &start = infoArray.at(2);
    const QString &end = infoArray.at(3);
    if (!isDecimal(steps) || !stepInfoDateStringIsValid(date) || !isClockTime(start) || !isClockTime(end))
        return;
    const std::optional<qint64> stepCount = CheckedNumber::toInteger(steps, "Velto step segment");
    if (!stepCount)
        return;
    // The day is the date at 00:00 local time; saveTempleInfosToDataCenter matches segments to day
    // totals by this value.
    const std::optional<qint64> day = localTimeStamp(date + QStringLiteral("0000"));
    const std::optional<qint64> startTime = localTimeStamp(date + start);
    const std::optional<qint64> endTime = localTimeStamp(date + end);
    if (!day || !startTime || !endTime)
        return;

    QZVMainPageRecordedInfo segment = bandRecord(QZVRecordTypeSport);
    segment.timeDate = *day;
    segment.timeStart = *startTime;
    // Example: 2350 to 0010 is read as crossing midnight, giving 20 minutes.
    segment.timeDuration = minutesAcrossMidnight(*startTime, *endTime);
    segment.stepCount = *stepCount;
    // Distance and calorie come from the profile's formulas for the step count, truncated toward
    // zero.
    segment.distance = std::trunc(QZVUserInfo::distanceMeasuredWithUserInfo(QZVUserInfo::sharedUserInfo(), quint64(segment.stepCount)));
    segment.calorie = std::trunc(QZVUserInfo::calorieMeasuredWithUserInfo(QZVUserInfo::sharedUserInfo(), quint64(segment.stepCount)));
    m_stepSegmentInfos.append(segment);
}

void QZVDeviceControlVelto::parseStepStatisticsInfosString(const QString &text)
{
    // Each pair of items is a day's step total and its date; a bad pair is skipped and the rest
    // are still read.
    const QStringList items = wholeGroups(text, 2);
    for (qsizetype i = 0; i < items.size(); i += 2) {
        const QString &steps = items.at(i);
        const QString &date = items.at(i + 1);
        if (!isDecimal(steps) || !stepInfoDateStringIsValid(date))
            continue;
        const std::optional<qint64> stepCount = CheckedNumber::toInteger(steps, "Velto day total");
        if (!stepCount)
            continue;
        const std::optional<qint64> day = localTimeStamp(date + QStringLiteral("0000"));
        if (!day)
            continue;
        QZVMainPageRecordedInfo total = bandRecord(QZVRecordTypeStepStatistics);
        total.statistics = QZVRecordStatisticsSource;
        total.timeDate = *day;
        total.stepCount = *stepCount;
        total.distance = std::trunc(QZVUserInfo::distanceMeasuredWithUserInfo(QZVUserInfo::sharedUserInfo(), quint64(total.stepCount)));
        total.calorie = std::trunc(QZVUserInfo::calorieMeasuredWithUserInfo(QZVUserInfo::sharedUserInfo(), quint64(total.stepCount)));
        m_stepStatisticsInfos.append(total);
    }
}

bool QZVDeviceControlVelto::stepInfoDateStringIsValid(const QString &dateString)
{
    // Only the length and a lower bound are tested, and a text with non-digits reads as 0 and
    // fails. Month and day ranges are not checked here.
    return dateString.size() == 8 && dateString.toLongLong() >= 20150101;
}

void QZVDeviceControlVelto::saveTempleInfosToDataCenter()
{
    if (!m_stepSegmentInfos.isEmpty() || !m_stepStatisticsInfos.isEmpty()) {
        // Segments are kept only for days the transfer also gave a total for.
        QSet<qint64> daysWithTotal;
        for (const QZVMainPageRecordedInfo &total : std::as_const(m_stepStatisticsInfos))
            daysWithTotal.insert(total.timeDate);
        // Example: totals for two days and segments for three keep only the segments of those two
        // days. With no totals at all, every segment is dropped.
        m_stepSegmentInfos.removeIf([&](const QZVMainPageRecordedInfo &segment) {
            return !daysWithTotal.contains(segment.timeDate);
        });

        QZVDataCenter *dataCenter = QZVDataCenter::defaultCenter();
        for (QZVMainPageRecordedInfo &segment : m_stepSegmentInfos)
            dataCenter->stepSegmentInfoSaveToDataBase(&segment);
        for (const QZVMainPageRecordedInfo &total : std::as_const(m_stepStatisticsInfos))
            dataCenter->stepStatisticsInfoSaveToDataBase(&total);
    }
    // Both lists are cleared even when nothing was saved.
    m_stepSegmentInfos.clear();
    m_stepStatisticsInfos.clear();
}

void QZVDeviceControlVelto::parseSleepNight(const VeltoReplyFrame &frame)
{
    // Tag 0 at zero, which is raw byte 0x20, ends the sleep sync at once with nothing stored.
    if (frame.tag(0) == 0) {
        parseSleepInfoComplete(true); // the band has no sleep data
        return;
    }
    parseSleepInfoWithData(frame.wholePayload());
    // Completion is reported only when tag 0 equals tag 1 and tag 2 equals tag 3; otherwise more
    // nights are expected.
    parseSleepInfoComplete(frame.tag(0) == frame.tag(1) && frame.tag(2) == frame.tag(3));
}

void QZVDeviceControlVelto::parseSleepInfoWithData(const QByteArray &data)
{
    // A strict UTF-8 decode: an invalid sequence drops the whole night instead of storing
    // replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    qDebug("parseSleepInfoWithData:%s", qPrintable(text));
    if (text.isEmpty() || decoder.hasError())
        return;

    // date|state|time|...|state|time| : the date, then state and time pairs.
    QStringList items = text.split(QLatin1Char('|'));
    if (items.size() < 3)
        return;
    // Example: for "D|1|2310|2|0130|" with D an eight-digit date, the start text is D plus 2310.
    // After the date and the empty last item are removed, the pairs are (1,2310) and (2,0130), so
    // the end text is D plus 0130.
    const QString startText = items.at(0) + items.at(2);
    items.removeFirst();
    // Removing the last item relies on the text ending in "|", leaving only state and time pairs.
    items.removeLast();
    // Twelve characters is an eight-character date plus a four-character time. An odd item count
    // would leave a state without its time.
    if (startText.size() != 12 || items.isEmpty() || items.size() % 2 != 0 || items.last().size() != 4)
        return;
    for (qsizetype i = 0; i < items.size(); i += 2) {
        // Each state must be a decimal of at most 3 and each time a valid clock time, or the whole
        // night is dropped.
        if (!isDecimal(items.at(i)) || items.at(i).toInt() > 3 || !isClockTime(items.at(i + 1)))
            return;
    }
    // The end takes the start's date. In the example above, 0130 is not after 2310, so it moves to
    // the next day, giving 140 minutes.
    const QString endText = startText.left(8) + items.last();
    const std::optional<qint64> start = localTimeStamp(startText);
    const std::optional<qint64> end = localTimeStamp(endText);
    if (!start || !end)
        return;

    QZVMainPageRecordedInfo night = bandRecord(QZVRecordTypeSleep);
    night.sportType = sleepSportType;
    // The day is the start's local midnight, so a night that begins before midnight is filed under
    // that evening's date.
    night.timeDate = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(*start)));
    night.timeStart = *start;
    night.timeDuration = minutesAcrossMidnight(*start, *end);
    // The whole decoded text, states and times included, is stored in the feeling field.
    night.feeling = text;
    QZVDataCenter::defaultCenter()->sleepInfoSaveToDataBase(&night);
}

QZVMainPageRecordedInfo QZVDeviceControlVelto::bandRecord(qint64 infoType) const
{
    QZVMainPageRecordedInfo record;
    record.infoType = infoType;
    // Each band record carries its type and this device's info string as its data source.
    record.dataSource = deviceInfoString();
    return record;
}

bool QZVDeviceControlVelto::refuseCameraInBackground(qint64 resultCommand)
{
    VeltoRetrieveConnectHooks *manager = retrieveConnectManager();
    // Nothing is refused without a manager or while the app is active. Otherwise the band is
    // answered with failure and the caller skips the delegate.
    if (!manager || manager->isAppBecomeActive())
        return false;
    QZVBLEDeviceManager::sharedManager()->sendDeviceCommand(resultCommand, 1); // 1: failed
    return true;
}

void QZVDeviceControlVelto::cameraDeviceOpen()
{
    if (!refuseCameraInBackground(BLECommandCameraOpenResult) && m_parseDelegate)
        m_parseDelegate->deviceControlCameraDeviceOpen();
}

void QZVDeviceControlVelto::cameraDeviceTakePhoto()
{
    if (!refuseCameraInBackground(BLECommandPhotoResult) && m_parseDelegate)
        m_parseDelegate->deviceControlCameraDeviceTakePhoto();
}

void QZVDeviceControlVelto::cameraDeviceClose()
{
    // Closing is passed on even in the background, unlike opening and taking a photo.
    if (m_parseDelegate)
        m_parseDelegate->deviceControlCameraDeviceClose();
}

void QZVDeviceControlVelto::parseStepCountInfoComplete(bool complete)
{
    // After the last step part, this model asks for the sleep nights next and reports the steps as
    // not yet complete, so completion comes from the sleep reply.
    if (complete && m_isDeviceOrsk3) {
        // This model's sync goes on with the sleep nights.
        requireDeviceSleepInfo();
        passBackParseStepCountInfoComplete(false);
        return;
    }
    passBackParseStepCountInfoComplete(complete);
}

void QZVDeviceControlVelto::parseSleepInfoComplete(bool complete)
{
    // Sleep completion goes through the step-count callback; there is no sleep callback of its
    // own.
    passBackParseStepCountInfoComplete(complete);
}

void QZVDeviceControlVelto::passBackParseStepCountInfoComplete(bool complete)
{
    if (m_parseDelegate)
        m_parseDelegate->deviceControlParseStepCountInfoComplete(complete);
}

void QZVDeviceControlVelto::parseBatteryInfoComplete(quint64 battery)
{
    if (m_parseDelegate)
        m_parseDelegate->deviceControlParseBatteryInfoComplete(battery);
}

void QZVDeviceControlVelto::parseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion)
{
    if (m_parseDelegate)
        m_parseDelegate->deviceControlParseFirmwareRevisionInfoComplete(firmware, firmwareVersion);
}
