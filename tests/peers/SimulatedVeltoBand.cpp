/*
 * Simulates a band that speaks a text-and-tag protocol over one characteristic. didReceiveWrite
 * checks each frame's length and chip name, then dispatches it to the firmware assembler or to
 * handleRequest. handleRequest stores what the phone set or answers through reply, which builds
 * the 33-byte reply head and writes the frame back. Step and sleep history are serialised into
 * '|'-separated texts and split into numbered parts sized by longestPayload, so replies depend on
 * the current MTU. fillSampleHistory gives catalogue bands a repeatable history.
 */
#include "SimulatedVeltoBand.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "platform/Clock.h"
#include "platform/ble/simulation/SimulatedRadio.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

const BleUuid alertService{0x1802};
const BleUuid alertLevel{0x2A06};

// A request frame is one code byte, a 20-byte chip field and an 8-byte field (1 + 20 + 8 = 29); a
// reply adds four tag bytes before its payload.
constexpr int headerSize = 29; // code, chip-name field, "1000" field
constexpr int chipFieldSize = 20;
constexpr int tagOffset = 29;
constexpr int payloadOffset = 33;
constexpr int firmwareHeaderSize = 6;
// Tags travel as value + 0x20 in one byte, so 0xFF - 0x20 = 223 is the largest part count or index
// that fits.
constexpr int largestTag = 0xFF - 0x20;

// Request and reply codes the band knows.
enum : quint8 {
    requestSyncTime = 0x02,
    requestBattery = 0x03,
    requestFirmware = 0x05,
    requestDfuPacket = 0x06,
    requestAntiLostAlarmEnd = 0x15,
    requestAntiLostStatus = 0x16,
    requestPhotoResult = 0x51,
    requestCameraOpenResult = 0x53,
    requestCameraClosed = 0x54,
    requestSteps = 0x70,
    requestUserInfo = 0x74,
    requestSleep = 0x80,
    requestSedentary = 0x90,
    requestAlarm = 0x95,

    replyBattery = 0x03,
    replyFirmware = 0x05,
    replyAntiLostOn = 0x12,
    replyAntiLostOff = 0x13,
    replyAntiLostAlarmStart = 0x14,
    replyAntiLostAlarmEnd = 0x15,
    replyTakePhoto = 0x50,
    replyCameraOpen = 0x52,
    replyCameraClose = 0x54,
    replyStepPart = 0x71,
    replySleepNight = 0x81,
};

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString timeText(const QTime &time)
{
    return time.toString(QStringLiteral("HHmm"));
}

} // namespace

SimulatedVeltoBand::SimulatedVeltoBand(const QString &name, const QString &identifier)
    : SimulatedBand(name, identifier)
{
    addService(alertService);
    addCharacteristic(alertService, alertLevel, BleProperty::WriteWithoutResponse);
}

SimulatedVeltoBand *SimulatedVeltoBand::add(SimulatedRadio &radio, const QString &name, const QString &identifier)
{
    if (QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(name) != BLEDeviceControlTypeVelto)
        return nullptr;
    return radio.addBand<SimulatedVeltoBand>(name, identifier);
}

// The last day is the day before the Clock::now date, read as seconds since the epoch in local
// time, and the history covers seven days ending there.
SimulatedBand *SimulatedVeltoBand::makeForCatalogue(SimulatedRadio &radio, const QString &name, const QString &identifier)
{
    SimulatedVeltoBand *band = add(radio, name, identifier);
    if (band)
        band->fillSampleHistory(QDateTime::fromSecsSinceEpoch(qint64(Clock::now())).date().addDays(-1), 7);
    return band;
}

QString SimulatedVeltoBand::chipName() const
{
    // Model 8 ("Zolt5") carries the second chip.
    return QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(name()) == 8 ? QStringLiteral("MT2502_11C_W1418")
                                                                        : QStringLiteral("MT2501_11C_W1418");
}

void SimulatedVeltoBand::fillSampleHistory(const QDate &lastDay, int days)
{
    // Seeding from the name's hash makes the same name produce the same history on every run.
    QRandomGenerator random(quint32(qHash(name())));
    m_stepSegments.clear();
    m_sleepNights.clear();
    // Days are appended oldest first, which the step and sleep transfers rely on when they keep
    // the most recent entries.
    for (int back = days - 1; back >= 0; --back) {
        const QDate day = lastDay.addDays(-back);
        for (int hour : {7, 9, 12, 15, 18, 20}) {
            // Six half-hour segments a day, starting on the quarter hour; bounded excludes its
            // upper end, so steps run from 200 to 2399.
            const QTime start(hour, random.bounded(0, 4) * 15);
            m_stepSegments.append(StepSegment{day, start, start.addSecs(30 * 60), random.bounded(200, 2400)});
        }
        // Falls asleep between 22:00 and 22:50, deep sleep 50 minutes later, then light at 2:40,
        // deep at 4:10, and awake from 6:30 to 6:50.
        const QTime asleep(22, random.bounded(0, 6) * 10);
        m_sleepNights.append(SleepNight{day, {{1, asleep}, {2, asleep.addSecs(50 * 60)}, {1, QTime(2, 40)},
                                             {2, QTime(4, 10)}, {0, QTime(6, 30 + random.bounded(0, 3) * 10)}}});
    }
}

// Produces "steps|yyyyMMdd|HHmm|HHmm|", for example "1200|<date>|0700|0730|".
QString SimulatedVeltoBand::stepSegmentText(const StepSegment &segment)
{
    return QStringLiteral("%1|%2|%3|%4|").arg(segment.steps).arg(dateText(segment.date), timeText(segment.start),
                                                                   timeText(segment.end));
}

QString SimulatedVeltoBand::sleepNightText(const SleepNight &night)
{
    // The date, then a "state|HHmm|" pair for each stage.
    QString text = dateText(night.date) + QLatin1Char('|');
    for (const auto &stage : night.stages)
        text += QStringLiteral("%1|%2|").arg(stage.first).arg(timeText(stage.second));
    return text;
}

void SimulatedVeltoBand::setBatteryPercent(int percent)
{
    // The first tag selects the report form: 0 percent in the second tag, 1 charging, 2 charge
    // complete, 3 segment count and lit segments.
    m_batteryTags = {0, percent, 0, 0};
}

void SimulatedVeltoBand::setCharging()
{
    m_batteryTags = {1, 0, 0, 0};
}

void SimulatedVeltoBand::setChargeComplete()
{
    m_batteryTags = {2, 0, 0, 0};
}

void SimulatedVeltoBand::setBatterySegments(int segments, int lit)
{
    m_batteryTags = {3, 0, segments, lit};
}

void SimulatedVeltoBand::openCamera()
{
    reply(replyCameraOpen);
}

void SimulatedVeltoBand::pressShutter()
{
    reply(replyTakePhoto);
}

void SimulatedVeltoBand::closeCamera()
{
    // The band marks the camera closed itself; opening waits for the phone's 0x53 result in
    // handleRequest.
    m_cameraOpen = false;
    reply(replyCameraClose);
}

void SimulatedVeltoBand::setAntiLostOpen(bool open)
{
    m_antiLostOpen = open;
    reply(open ? replyAntiLostOn : replyAntiLostOff);
}

void SimulatedVeltoBand::raiseAntiLostAlarm()
{
    m_antiLostAlarmRinging = true;
    reply(replyAntiLostAlarmStart);
}

void SimulatedVeltoBand::endAntiLostAlarm()
{
    m_antiLostAlarmRinging = false;
    reply(replyAntiLostAlarmEnd);
}

void SimulatedVeltoBand::didReceiveWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType type)
{
    // The base class sees every write first; only alert-level frames are parsed here.
    SimulatedBand::didReceiveWrite(characteristic, value, type);
    if (characteristic != alertLevel)
        return;
    if (value.size() < headerSize) {
        qWarning("SimulatedVeltoBand %s: a %lld-byte frame is too short", qPrintable(name()), qint64(value.size()));
        return;
    }
    const QByteArray chip = value.mid(1, chipFieldSize);
    // The chip field is padded, so the name is matched as a prefix of the 20 bytes.
    if (!chip.startsWith(chipName().toLatin1())) {
        qWarning("SimulatedVeltoBand %s: frame for another chip ignored", qPrintable(name()));
        return;
    }
    const quint8 code = quint8(value.at(0));
    // Codes are recorded before dispatch, including unknown ones.
    m_requestCodes.append(code);
    if (code == requestDfuPacket) {
        receiveFirmwarePacket(value.mid(headerSize));
        return;
    }
    // Value field 1 is one byte (camera results) or empty, padded with 0xFF to four bytes.
    const QByteArray valueField1 = value.mid(headerSize, 4);
    handleRequest(code, valueField1, value.mid(headerSize + 4));
}

void SimulatedVeltoBand::handleRequest(quint8 code, const QByteArray &valueField1, const QByteArray &valueField2)
{
    switch (code) {
    case requestSyncTime:
        m_clockText = QString::fromUtf8(valueField2);
        break;
    case requestBattery:
        reply(replyBattery, m_batteryTags);
        break;
    case requestFirmware:
        reply(replyFirmware, {}, QStringLiteral("%1|%2|0").arg(m_firmwareName).arg(m_firmwareVersion).toUtf8());
        break;
    case requestAntiLostAlarmEnd:
        m_antiLostAlarmRinging = false;
        break;
    case requestAntiLostStatus:
        reply(m_antiLostOpen ? replyAntiLostOn : replyAntiLostOff);
        break;
    case requestPhotoResult:
    case requestCameraOpenResult: {
        // A result of 0xFF to the camera-open request opens the camera, and any other value leaves
        // it closed.
        const quint8 result = valueField1.isEmpty() ? 0 : quint8(valueField1.at(0));
        m_cameraResults.append(CameraResult{code, result});
        if (code == requestCameraOpenResult)
            m_cameraOpen = result == 0xFF;
        break;
    }
    case requestCameraClosed:
        m_cameraOpen = false;
        break;
    case requestSteps:
        sendStepTransfer();
        break;
    case requestUserInfo:
        m_userInfoText = QString::fromUtf8(valueField2);
        break;
    case requestSleep:
        sendSleepNights();
        break;
    case requestSedentary:
        m_sedentaryText = QString::fromUtf8(valueField2);
        break;
    case requestAlarm:
        m_alarmTexts.append(QString::fromUtf8(valueField2));
        m_alarms.take(m_alarmTexts.last());
        break;
    default:
        qWarning("SimulatedVeltoBand %s: unknown request 0x%02x", qPrintable(name()), code);
        break;
    }
}

void SimulatedVeltoBand::receiveFirmwarePacket(const QByteArray &packet)
{
    if (packet.size() < firmwareHeaderSize) {
        qWarning("SimulatedVeltoBand %s: firmware packet without its header", qPrintable(name()));
        return;
    }
    // Example header 10 00 01 00 03 00 means 16 chunk bytes, packet 1 of 3.
    const auto *header = reinterpret_cast<const uchar *>(packet.constData());
    const int length = qFromLittleEndian<quint16>(header);
    const int number = qFromLittleEndian<quint16>(header + 2);
    const int count = qFromLittleEndian<quint16>(header + 4);
    // Packet 1 always starts a fresh image, so a transfer restarted from the beginning is
    // accepted.
    if (number == 1)
        dropFirmwareImage();
    // After any mismatch the image is dropped and only a new packet 1 can start again.
    if (length != packet.size() - firmwareHeaderSize || number != m_firmwarePackets + 1 || number > count) {
        qWarning("SimulatedVeltoBand %s: firmware packet %d of %d (%d bytes) out of order, image dropped",
                 qPrintable(name()), number, count, length);
        dropFirmwareImage();
        return;
    }
    m_firmwareImage.append(packet.mid(firmwareHeaderSize));
    m_firmwarePackets = number;
    // The image counts as complete only when the last packet is in order; a later packet 1 clears
    // it.
    m_firmwareComplete = number == count;
}

void SimulatedVeltoBand::dropFirmwareImage()
{
    m_firmwareImage.clear();
    m_firmwarePackets = 0;
    m_firmwareComplete = false;
}

void SimulatedVeltoBand::sendStepTransfer()
{
    // Segment parts, each as full as the MTU allows, then the totals part.
    QStringList parts;
    QString part;
    QMap<QDate, int> totals;
    for (const StepSegment &segment : std::as_const(m_stepSegments)) {
        const QString text = stepSegmentText(segment);
        // Segments are packed greedily; a single segment longer than the limit still goes alone in
        // its own part.
        if (!part.isEmpty() && (part + text).toUtf8().size() > longestPayload()) {
            parts.append(part);
            part.clear();
        }
        part += text;
        totals[segment.date] += segment.steps;
    }
    if (!part.isEmpty())
        parts.append(part);

    // The most recent days' totals that fit.
    QString totalsText;
    // Walks the dates newest first and prepends them, so the text stays in ascending date order
    // while the oldest days that do not fit are dropped.
    for (auto it = totals.constEnd(); it != totals.constBegin();) {
        --it;
        const QString text = QStringLiteral("%1|%2|").arg(it.value()).arg(dateText(it.key()));
        if ((text + totalsText).toUtf8().size() > longestPayload()) {
            qInfo("SimulatedVeltoBand %s: totals before %s do not fit one reply", qPrintable(name()),
                  qPrintable(dateText(it.key())));
            break;
        }
        totalsText.prepend(text);
    }
    // The totals part is always sent last, even when empty.
    parts.append(totalsText);

    if (parts.size() > largestTag) {
        qWarning("SimulatedVeltoBand %s: history too long, only the last %d parts sent", qPrintable(name()), largestTag);
        // Trimming keeps the tail, so the totals part and the newest segments survive.
        parts = parts.mid(parts.size() - largestTag);
    }
    const int count = int(parts.size());
    for (int i = 0; i < count; ++i)
        reply(replyStepPart, {i + 1, count, 0, 0}, parts.at(i).toUtf8());
}

void SimulatedVeltoBand::sendSleepNights()
{
    if (m_sleepNights.isEmpty()) {
        // With no nights stored, one reply with zero tags is sent.
        reply(replySleepNight, {0, 0, 0, 0});
        return;
    }
    const int count = int(qMin<qsizetype>(m_sleepNights.size(), largestTag));
    const QList<SleepNight> nights = m_sleepNights.mid(m_sleepNights.size() - count);
    for (int i = 0; i < count; ++i)
        reply(replySleepNight, {i + 1, count, 1, 1}, sleepNightText(nights.at(i)).toUtf8());
}

void SimulatedVeltoBand::reply(quint8 replyCode, const QList<int> &tags, const QByteArray &payload)
{
    if (!m_answering)
        return;
    QByteArray frame;
    frame.append(char(quint8(replyCode + 0x20)));
    // The head is 1 code byte, 20 chip bytes and "1000" padded to 8 bytes with 0xFF, then four tag
    // bytes: 1 + 20 + 8 + 4 = 33, the payload offset.
    frame.append(chipName().toLatin1().leftJustified(chipFieldSize, char(0xFF)));
    frame.append(QByteArrayLiteral("1000").leftJustified(8, char(0xFF)));
    for (int i = 0; i < 4; ++i)
        frame.append(char(quint8(tags.value(i, 0) + 0x20)));
    Q_ASSERT(frame.size() == payloadOffset && tagOffset == payloadOffset - 4);
    frame.append(payload);
    writeToPhone(alertService, alertLevel, frame);
}

int SimulatedVeltoBand::longestPayload() const
{
    // Takes 3 bytes and the 33-byte head off the MTU, so an MTU of 185 leaves 149 payload bytes.
    return mtu() - 3 - payloadOffset;
}
