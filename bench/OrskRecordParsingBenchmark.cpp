// Orsk band record parsing as the synced history grows:
//  (a) reading the binary records alone (step segments, day totals, sleep records with
//      their slot texts),
//  (b) one whole sync of the last N days (the most a band keeps: 25) through the Orsk
//      control into an empty record store: checks, records, merging writers.

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/BLECommand.h"
#include "band/orsk/OrskGattMap.h"
#include "band/orsk/OrskRecords.h"
#include "band/orsk/QZVDeviceControlOrsk.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/ble/BleCharacteristic.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 2016-05-10 12:00 Asia/Shanghai.
constexpr qint64 now = 1462852800;
// Step segments per synthetic day; segment indices run over the whole sync, so 25 days give
// indices 0 to 199, each kept in one byte.
constexpr int walksPerDay = 8;

// Appends value as four bytes, most significant first: 0x01020304 becomes 01 02 03 04.
void append32(QByteArray &bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// The two leading bytes of every notification: this record's index in its stream and the stream's
// last index, each cut to one byte by the char conversion.
QByteArray indexBytes(int index, int last)
{
    QByteArray bytes;
    bytes.append(char(index));
    bytes.append(char(last));
    return bytes;
}

// The notifications of one sync of the last `days` days, stream by stream.
struct SyncValues {
    // Two notifications per night: a night's 40 bytes are sent as its first 20 and its last 20.
    QList<QByteArray> sleep;
    QList<QByteArray> segments;
    QList<QByteArray> totals;
};

// Builds the days oldest first: day 0 begins `days` days before the day of `now`, and the last day
// is the one before it. Every time is written as seconds after epoch. A night is its header, a
// zero byte, a start at 23:00 the evening before, an end at 07:00 and 29 slot bytes, 40 bytes in
// all; a walk is 14 bytes and a day total 10.
SyncValues syncValues(int days, qint64 epoch)
{
    SyncValues values;
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(now)));
    const int lastSegment = days * walksPerDay - 1;
    for (int day = 0; day < days; ++day) {
        const qint64 begin = LocalCalendar::dayStartAddingDays(today, day - days);
        QByteArray night = indexBytes(day, days - 1);
        night.append('\0');
        append32(night, quint32(begin - 3600 - epoch));
        append32(night, quint32(begin + 7 * 3600 - epoch));
        // Slot values cycle through 20 to 59: slot 6 gives 20 + 42 % 40 = 22.
        for (int slot = 0; slot < 29; ++slot)
            night.append(char(20 + (slot * 7) % 40));
        values.sleep << night.left(20) << night.mid(20);
        for (int walk = 0; walk < walksPerDay; ++walk) {
            QByteArray segment = indexBytes(day * walksPerDay + walk, lastSegment);
            // Walks start 90 minutes apart from 08:00 and last 30 minutes, so walk 7 runs 18:30 to
            // 19:00.
            const qint64 start = begin + 8 * 3600 + walk * 5400;
            append32(segment, quint32(500 + walk * 10));
            append32(segment, quint32(start - epoch));
            append32(segment, quint32(start + 1800 - epoch));
            values.segments << segment;
        }
        QByteArray total = indexBytes(day, days - 1);
        append32(total, quint32(8000 + day));
        append32(total, quint32(begin + 20 * 3600 - epoch));
        values.totals << total;
    }
    return values;
}

void BM_ReadRecords(benchmark::State &state)
{
    const SyncValues values = syncValues(int(state.range(0)), 1262275200);
    QList<QByteArray> nights;
    // Joins each pair of sleep notifications back into one 40-byte night, since readSleepSegment
    // is handed whole nights.
    for (int i = 0; i + 1 < values.sleep.size(); i += 2)
        nights << values.sleep.at(i) + values.sleep.at(i + 1);
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QByteArray &value : values.segments)
            sum += OrskRecords::readStepSegment(value)->steps;
        for (const QByteArray &value : values.totals)
            sum += OrskRecords::readStepStatistics(value)->steps;
        for (const QByteArray &value : nights) {
            const auto night = OrskRecords::readSleepSegment(value);
            sum += OrskRecords::sleepSlotFeelingString(night->slotValues, night->end - night->start).size();
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts parsed records, a night counting once: 7 days give 56 + 7 + 7 = 70 items a round.
    state.SetItemsProcessed(state.iterations() * (values.segments.size() + values.totals.size() + nights.size()));
}

// Wraps value in a notify characteristic of the stream's UUID and hands it to the control's update
// parser, one notification per call.
void receive(QZVDeviceControlOrsk &control, const QString &stream, const QByteArray &value)
{
    auto characteristic = std::make_shared<BleCharacteristic>(BleUuid::fromString(stream), BleProperty::Notify);
    characteristic->setValue(value);
    control.parseUpdateValueForCharacteristic(characteristic);
}

void BM_SyncIntoStore(benchmark::State &state)
{
    QZVDeviceControlOrsk control;
    auto band = std::make_shared<QZVBLEDeviceInfo>();
    band->setDeviceName(QStringLiteral("Orsk 2"));
    band->setDeviceUUID(QStringLiteral("5B0E7A3C-1F8D-4C52-9A6E-3D2B7F1C9E40"));
    control.setDeviceInfo(band);
    // The offsets are taken from the control's own basicTimeIntervalSince20100101, after its
    // device info is set, so the values and the control share one base.
    const SyncValues values = syncValues(int(state.range(0)), control.basicTimeIntervalSince20100101());
    CoreDataManager *manager = CoreDataManager::defaultManager();
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed: each round syncs into an empty record store instead of merging into the last
        // round's records.
        manager->deleteAllObjectsWithEntityName(ManagedObjectModel::entityName);
        state.ResumeTiming();
        // Each round sends the step fetch command before the notifications, which then follow
        // stream by stream: sleep, segments, totals.
        control.sendDeviceCommand(BLECommandFetchSteps, QVariant());
        for (const QByteArray &value : values.sleep)
            receive(control, BLEUUIDOrskSleepSegments, value);
        for (const QByteArray &value : values.segments)
            receive(control, BLEUUIDOrskStepSegments, value);
        for (const QByteArray &value : values.totals)
            receive(control, BLEUUIDOrskStepStatistics, value);
    }
    state.SetItemsProcessed(state.iterations() * (values.sleep.size() / 2 + values.segments.size() + values.totals.size()));
}

} // namespace

BENCHMARK(BM_ReadRecords)->Arg(7)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncIntoStore)->Arg(7)->Arg(25)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());
    // Fixes the Clock at the instant syncValues takes its days from, so code reading the Clock
    // agrees with the generated days.
    Clock::setFixed(double(now));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
