/*
 * Simulates an Orsk band: it declares the GATT services, answers reads and writes, and streams its
 * stored history as numbered binary records. Subscribing to one of the three record
 * characteristics starts sendStream, which sends one notification per record interval through the
 * radio's delayed delivery. A generation counter, bumped on each stream subscription change and on
 * disconnect, makes the pending deliveries of an older stream drop out. Command 0x01 restarts the
 * band under the loader name with the loader's services, and the loader's restarter brings the
 * application back, declared again through declareApplication.
 */
#include "SimulatedOrskBand.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "platform/Clock.h"
#include "platform/ble/simulation/SimulatedRadio.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QTime>

#include <algorithm>

namespace {

// The Orsk GATT map, as the band's firmware declares it.
const BleUuid commandService{0x1817};
const BleUuid commandPoint{0x2A5F};
// These record streams sit in the command service next to the command point.
const BleUuid stepSegments = BleUuid::fromString(QStringLiteral("6e400004-b5a3-f393-e0a9-e50e24dcca9e"));
const BleUuid stepStatistics = BleUuid::fromString(QStringLiteral("6e400005-b5a3-f393-e0a9-e50e24dcca9e"));
const BleUuid sleepSegments = BleUuid::fromString(QStringLiteral("6e400006-b5a3-f393-e0a9-e50e24dcca9e"));
const BleUuid findPhone = BleUuid::fromString(QStringLiteral("6e400007-b5a3-f393-e0a9-e50e24dcca9e"));
const BleUuid timeService{0x1820};
const BleUuid bandTime{0x2A61};
const BleUuid smartClock = BleUuid::fromString(QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e"));
const BleUuid batteryService{0x180F};
const BleUuid batteryLevelCharacteristic{0x2A19};
const BleUuid deviceInformationService{0x180A};
const BleUuid firmwareRevisionCharacteristic{0x2A26};
const BleUuid heartRateService{0x5722};
const BleUuid heartRate{0x5723};
const BleUuid dfuControlPoint = BleUuid::fromString(QStringLiteral("00001531-1212-efde-1523-785feabcd123"));
const BleUuid dfuPacket = BleUuid::fromString(QStringLiteral("00001532-1212-efde-1523-785feabcd123"));

const QString loaderName = QStringLiteral("DfuTarg");
// Byte count of a sleep record's first notification; the rest of its 40 bytes follow in the
// second.
constexpr int sleepHalf = 20;

// Writes the most significant byte first: 0x01020304 gives the bytes 01 02 03 04.
void appendUInt32(QByteArray &bytes, quint32 value)
{
    bytes.append(char(value >> 24));
    bytes.append(char(value >> 16));
    bytes.append(char(value >> 8));
    bytes.append(char(value));
}

quint32 recordTime(qint64 timeStamp)
{
    // Seconds since the record epoch, cut to 32 bits.
    return quint32(timeStamp - SimulatedOrskBand::recordEpoch());
}

// Numbers the records of a stream; a stream without records sends one record without data.
template <typename Item, typename Encode>
QList<QByteArray> numbered(const QList<Item> &items, int emptySize, Encode encode)
{
    // The empty stream's single record starts with 0xFF, followed by zeros, and has the size of a
    // real record of that stream.
    if (items.isEmpty()) {
        QByteArray none(emptySize, '\0');
        none[0] = char(0xFF);
        return {none};
    }
    QList<Item> sent = items;
    // Only 255 records fit, because the index and last index are one byte each and 0xFF is kept
    // for "nothing". The oldest records are dropped.
    if (sent.size() > SimulatedOrskBand::mostRecordsPerStream) {
        qWarning("SimulatedOrskBand: %lld records, only the last %d are sent", qint64(sent.size()),
                 SimulatedOrskBand::mostRecordsPerStream);
        sent = sent.mid(sent.size() - SimulatedOrskBand::mostRecordsPerStream);
    }
    QList<QByteArray> values;
    const int last = int(sent.size()) - 1;
    // Each record starts with its index and the last index. For three records the headers are 00
    // 02, 01 02 and 02 02, so the receiver can tell which record is the last.
    for (int i = 0; i <= last; ++i) {
        QByteArray bytes;
        bytes.append(char(i));
        bytes.append(char(last));
        encode(bytes, sent.at(i));
        values.append(bytes);
    }
    return values;
}

qint64 localStamp(const QDate &day, int hour, int minute)
{
    // Uses the test machine's local time, like recordEpoch, so the stamps and the epoch agree.
    return QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch();
}

} // namespace

SimulatedOrskBand::SimulatedOrskBand(const QString &name, const QString &identifier)
    : SimulatedBand(name, identifier)
    , m_applicationName(name)
{
    // The application services go on first, so setValue below finds the firmware revision
    // characteristic.
    declareApplication(*this);
    setValue(firmwareRevisionCharacteristic, m_firmwareRevision.toUtf8());
    // The loader's replies to the phone go out as notifications of the DFU control point.
    m_loader.setNotifier([this](const QByteArray &value) { notify(dfuControlPoint, value); });
    m_loader.setRestarter([this](bool activate) {
        if (activate) {
            // On activation the image counts as installed, and the revision changes only when one
            // was set for after the update. Without activation the band just restarts with its old
            // firmware.
            m_installedImage = m_loader.image();
            if (!m_revisionAfterUpdate.isEmpty())
                m_firmwareRevision = m_revisionAfterUpdate;
        }
        // The link drops only once the write is answered.
        if (SimulatedRadio *air = radio())
            air->deliverAfter(air->latency() * 2, this, [this] { restartIntoApplication(); });
    });
}

// Static, so restartIntoApplication can declare the same map on the band that restart hands to it.
// The battery starts at the byte 87.
void SimulatedOrskBand::declareApplication(SimulatedBand &band)
{
    band.addService(commandService);
    band.addCharacteristic(commandService, commandPoint, BleProperty::Write);
    band.addCharacteristic(commandService, stepSegments, BleProperty::Notify);
    band.addCharacteristic(commandService, stepStatistics, BleProperty::Notify);
    band.addCharacteristic(commandService, sleepSegments, BleProperty::Notify);
    band.addCharacteristic(commandService, findPhone, BleProperty::Notify);
    band.addService(timeService);
    band.addCharacteristic(timeService, bandTime, BleProperty::Write);
    band.addCharacteristic(timeService, smartClock, BleProperty::Write);
    band.addService(batteryService);
    band.addCharacteristic(batteryService, batteryLevelCharacteristic, BleProperty::Read | BleProperty::Notify,
                           QByteArray(1, char(87)));
    band.addService(deviceInformationService);
    band.addCharacteristic(deviceInformationService, firmwareRevisionCharacteristic, BleProperty::Read);
    band.addService(heartRateService);
    band.addCharacteristic(heartRateService, heartRate, BleProperty::Notify);
    // Only the command service appears in the advertisement.
    band.setAdvertisedServiceUuids({commandService});
}

qint64 SimulatedOrskBand::recordEpoch()
{
    // Taken in local time, so the epoch's seconds depend on the time zone.
    return QDateTime(QDate(2010, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
}

SimulatedBand *SimulatedOrskBand::makeForCatalogue(SimulatedRadio &radio, const QString &name, const QString &identifier)
{
    // Returning null lets the catalogue offer the name to the next maker.
    if (QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(name) != BLEDeviceControlTypeOrsk)
        return nullptr;
    auto *band = radio.addBand<SimulatedOrskBand>(name, identifier);
    // Seven whole days, ending the day before the simulated clock's present day.
    band->setHistory(makeHistory(7, qint64(Clock::now())));
    return band;
}

SimulatedOrskBand::History SimulatedOrskBand::makeHistory(int days, qint64 now)
{
    History history;
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    // The oldest day comes first, so the records are in time order; the present day is never
    // included.
    for (int back = days; back >= 1; --back) {
        const QDate day = today.addDays(-back);
        const int n = days - back; // 0 for the oldest day
        // The night that ends this morning: 23:00 to 07:10, slotValues alternating light and deep.
        Night night{localStamp(day.addDays(-1), 23, 0), localStamp(day, 7, 10), {}};
        // Seventeen half-hour slots span the night of 8 h 10 min, the last one partly. Values stay
        // in 10..69; for example, slot 1 of the oldest night is 17.
        for (int slot = 0; slot < 17; ++slot)
            night.slotValues.append(char((slot * 7 + n * 3) % 60 + 10));
        history.nights.append(night);

        const QList<StepSegment> walks{
            {localStamp(day, 8, 0), localStamp(day, 8, 30), quint32(1200 + 100 * n)},
            {localStamp(day, 12, 30), localStamp(day, 12, 50), quint32(800 + 50 * n)},
            {localStamp(day, 18, 0), localStamp(day, 18, 45), quint32(2500 + 10 * n)},
        };
        quint32 walked = 0;
        for (const StepSegment &walk : walks)
            walked += walk.steps;
        history.stepSegments += walks;
        // For the oldest day (n = 0) the walks sum to 1200 + 800 + 2500 = 4500, so the total is
        // 5000, stamped at 21:00.
        history.dayTotals.append(DayTotal{localStamp(day, 21, 0), walked + 500});
    }
    return history;
}

void SimulatedOrskBand::setStreamValues(const QString &stream, const QList<QByteArray> &values)
{
    // Keyed by the UUID's printed text, the same form streamValues looks up, so any spelling that
    // fromString accepts matches.
    m_streamValues.insert(BleUuid::fromString(stream).toString(), values);
}

QList<QByteArray> SimulatedOrskBand::stepSegmentValues() const
{
    // 2 header bytes plus steps, start and end make 14 bytes, the size of the empty record.
    return numbered(m_history.stepSegments, 14, [](QByteArray &bytes, const StepSegment &segment) {
        appendUInt32(bytes, segment.steps);
        appendUInt32(bytes, recordTime(segment.start));
        appendUInt32(bytes, recordTime(segment.end));
    });
}

QList<QByteArray> SimulatedOrskBand::stepStatisticsValues() const
{
    // 2 + 8 = 10 bytes per day total.
    return numbered(m_history.dayTotals, 10, [](QByteArray &bytes, const DayTotal &total) {
        appendUInt32(bytes, total.steps);
        appendUInt32(bytes, recordTime(total.time));
    });
}

QList<QByteArray> SimulatedOrskBand::sleepValues() const
{
    const QList<QByteArray> records = numbered(m_history.nights, 40, [](QByteArray &bytes, const Night &night) {
        // A zero byte follows the header, then two 4-byte times and 29 slot bytes: 40 bytes per
        // record.
        bytes.append('\0');
        appendUInt32(bytes, recordTime(night.start));
        appendUInt32(bytes, recordTime(night.end));
        QByteArray slotValues = night.slotValues.left(29);
        // Short nights are padded with zeros and long ones cut to 29 slots, so every record stays
        // 40 bytes.
        slotValues.append(QByteArray(29 - slotValues.size(), '\0'));
        bytes.append(slotValues);
    });
    // Each record travels in two notifications.
    QList<QByteArray> halves;
    for (const QByteArray &record : records)
        halves << record.left(sleepHalf) << record.mid(sleepHalf);
    return halves;
}

QList<QByteArray> SimulatedOrskBand::streamValues(const BleUuid &stream) const
{
    // Values set for a stream replace the history even when the list is empty; an empty list then
    // sends nothing.
    const auto overridden = m_streamValues.constFind(stream.toString());
    if (overridden != m_streamValues.constEnd())
        return overridden.value();
    if (stream == stepSegments)
        return stepSegmentValues();
    if (stream == stepStatistics)
        return stepStatisticsValues();
    // Only the three stream characteristics reach here, so any other stream is the sleep stream.
    return sleepValues();
}

quint8 SimulatedOrskBand::batteryLevel() const
{
    const QByteArray level = value(batteryLevelCharacteristic);
    // A missing value reads as 0.
    return level.isEmpty() ? 0 : quint8(level.at(0));
}

void SimulatedOrskBand::setBatteryLevel(quint8 level)
{
    setValue(batteryLevelCharacteristic, QByteArray(1, char(level)));
    // The stored value changes in every case, but a notification goes out only to a subscribed
    // phone.
    if (isSubscribed(batteryLevelCharacteristic))
        notify(batteryLevelCharacteristic, QByteArray(1, char(level)));
}

QString SimulatedOrskBand::firmwareRevision() const
{
    return QString::fromUtf8(value(firmwareRevisionCharacteristic));
}

void SimulatedOrskBand::setFirmwareRevision(const QString &revision)
{
    m_firmwareRevision = revision;
    // Keeps the member in step, so a restart into the application restores this revision.
    setValue(firmwareRevisionCharacteristic, revision.toUtf8());
}

bool SimulatedOrskBand::pressFindPhone(quint8 command)
{
    // Returns what notify reports.
    return notify(findPhone, QByteArray(1, char(command)));
}

void SimulatedOrskBand::restartIntoLoader()
{
    // Set before restart, so writes during the loader session go to the loader.
    m_inLoader = true;
    m_loader.begin();
    restart(loaderName, [this](SimulatedBand &band) {
        m_loader.declareServices(band);
        band.setAdvertisedServiceUuids({BleUuid::fromString(QStringLiteral("00001530-1212-efde-1523-785feabcd123"))});
    });
}

void SimulatedOrskBand::restartIntoApplication()
{
    m_inLoader = false;
    restart(m_applicationName, [this](SimulatedBand &band) {
        declareApplication(band);
        band.setValue(firmwareRevisionCharacteristic, m_firmwareRevision.toUtf8());
    });
}

void SimulatedOrskBand::didDisconnect()
{
    // Cancels any stream still scheduled; a later subscription starts again from record 0.
    m_streamGeneration++;
    SimulatedBand::didDisconnect();
}

QByteArray SimulatedOrskBand::didReceiveRead(const BleUuid &characteristic)
{
    // Every read is logged before the base class answers it.
    m_exchange.append(QStringLiteral("read %1").arg(characteristic.toString()));
    return SimulatedBand::didReceiveRead(characteristic);
}

void SimulatedOrskBand::didReceiveWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType type)
{
    m_exchange.append(QStringLiteral("write %1 %2").arg(characteristic.toString(), QString::fromLatin1(value.toHex())));
    // The base class sees every write first. In the loader only the DFU control point and packet
    // are acted on; other writes are only logged.
    SimulatedBand::didReceiveWrite(characteristic, value, type);
    if (m_inLoader) {
        if (characteristic == dfuControlPoint)
            m_loader.receiveControlPoint(value);
        else if (characteristic == dfuPacket)
            m_loader.receivePacket(value);
        return;
    }
    if (characteristic == commandPoint) {
        receiveCommand(value);
    } else if (characteristic == bandTime) {
        // Big-endian signed seconds: the bytes 00 00 01 00 give 256. Any other length keeps the
        // previous clock.
        if (value.size() == 4) {
            m_bandClock = qint32((quint32(quint8(value.at(0))) << 24) | (quint32(quint8(value.at(1))) << 16)
                                 | (quint32(quint8(value.at(2))) << 8) | quint32(quint8(value.at(3))));
        } else {
            qWarning("SimulatedOrskBand: a clock of %lld bytes ignored", qint64(value.size()));
        }
    } else if (characteristic == smartClock) {
        // The raw text is logged, then passed to the alarm slots.
        m_alarmTexts.append(QString::fromUtf8(value));
        m_alarms.take(m_alarmTexts.last());
    }
}

void SimulatedOrskBand::receiveCommand(const QByteArray &value)
{
    if (value == QByteArray::fromHex("01")) {
        // The link drops only once the write is answered.
        if (SimulatedRadio *air = radio())
            air->deliverAfter(air->latency() * 2, this, [this] { restartIntoLoader(); });
    } else if (value == QByteArray::fromHex("02")) {
        // Counted so tests can check how many confirmations the phone sent.
        ++m_connectionConfirmations;
    } else if (value == QByteArray::fromHex("99")) {
        m_heartRateOn = true;
    } else if (value == QByteArray::fromHex("15")) {
        m_heartRateOn = false;
    } else {
        // Other commands are only logged.
        qInfo("SimulatedOrskBand: command %s", value.toHex().constData());
    }
}

void SimulatedOrskBand::didChangeSubscription(const BleUuid &characteristic, bool subscribed)
{
    m_exchange.append(QStringLiteral("notify %1 %2").arg(characteristic.toString(), subscribed ? "on" : "off"));
    // The log line is written even when nothing else happens; only the three record streams,
    // outside the loader, start or stop a stream.
    if (m_inLoader || (characteristic != stepSegments && characteristic != stepStatistics && characteristic != sleepSegments))
        return;
    // Both on and off bump the generation, so turning a stream off, or subscribing again, stops
    // the previous run.
    const quint64 generation = ++m_streamGeneration;
    if (subscribed)
        sendStream(characteristic, streamValues(characteristic), 0, generation);
}

void SimulatedOrskBand::sendStream(const BleUuid &stream, const QList<QByteArray> &values, int next, quint64 generation)
{
    SimulatedRadio *air = radio();
    // Stops when there is no radio, at the end of the values, or once m_stallAfter records went
    // out. With a stall of 2, records 0 and 1 are sent, then the band falls silent; a negative
    // value never stalls.
    if (!air || next >= values.size() || (m_stallAfter >= 0 && next >= m_stallAfter))
        return;
    // The lambda holds its own copy of the values list, and every record waits one interval, the
    // first one included.
    air->deliverAfter(m_recordInterval, this, [this, stream, values, next, generation] {
        // A stale generation or a dropped subscription ends the chain without sending.
        if (generation != m_streamGeneration || !isSubscribed(stream))
            return;
        notify(stream, values.at(next));
        sendStream(stream, values, next + 1, generation);
    });
}
