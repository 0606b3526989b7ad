// Velto band record parsing as the band's history grows:
//  (a) one step part as the band writes it (a full 511-byte reply of 20 segments) read
//      into segment records,
//  (b) a whole step transfer of N days (segment parts, then the day totals) read and
//      saved into an empty store through the data centre's writers.

#include "band/velto/QZVDeviceControlVelto.h"
#include "platform/Environment.h"
#include "store/coredata/CoreDataManager.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <benchmark/benchmark.h>

namespace {

QByteArray reply(quint8 tag0, quint8 tag1, const QByteArray &payload)
{
    QByteArray frame(1, char(0x91));
    frame += QByteArray("MT2501_11C_W1418").leftJustified(20, char(0xFF));
    frame += QByteArray("1000").leftJustified(8, char(0xFF));
    frame += char(tag0 + 0x20);
    frame += char(tag1 + 0x20);
    frame += QByteArray(2, 0x20);
    return frame + payload;
}

// The parts of a transfer of `days` days with 20 segments a day, one day per part.
QList<QByteArray> transfer(int days)
{
    QList<QByteArray> parts;
    QByteArray totals;
    const QDate first(2016, 1, 1);
    const int count = days + 1;
    for (int day = 0; day < days; ++day) {
        const QByteArray date = first.addDays(day).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        QByteArray payload;
        for (int slot = 0; slot < 20; ++slot) {
            const QTime start = QTime(7, 0).addSecs(slot * 1800);
            payload += QByteArray::number(100 + slot) + '|' + date + '|' + start.toString("HHmm").toLatin1() + '|'
                + start.addSecs(1500).toString("HHmm").toLatin1() + '|';
        }
        parts << reply(quint8(day + 1), quint8(count), payload);
        totals += QByteArray::number(20 * 100 + 190) + '|' + date + '|';
    }
    parts << reply(quint8(count), quint8(count), totals);
    return parts;
}

void BM_OneStepPart(benchmark::State &state)
{
    const QByteArray part = transfer(1).first();
    QZVDeviceControlVelto control;
    for (auto _ : state) {
        control.parseReceivedDate(part);
        benchmark::DoNotOptimize(control.stepSegmentInfos().size());
        control.setStepSegmentInfos({});
    }
}

void BM_WholeTransferSaved(benchmark::State &state)
{
    // A transfer's totals fit one reply only for a few days, as on the band.
    const QList<QByteArray> parts = transfer(int(state.range(0)));
    QZVDeviceControlVelto control;
    for (auto _ : state) {
        state.PauseTiming();
        CoreDataManager::defaultManager()->deleteAllObjectsWithEntityName(QStringLiteral("RecordedInfoEntity"));
        state.ResumeTiming();
        for (const QByteArray &part : parts)
            control.parseReceivedDate(part);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 21);
}

} // namespace

BENCHMARK(BM_OneStepPart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTransferSaved)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
